// Another player's squad: the "ct" reply read into its own model and shown read-only.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/UI/GameSeams.h"
#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMStream.h"
#include "framework/platform/TMResource.h"
#include "host/services/LoginRecord.h"
#include "tests/UI/ScreenUI/Squads/SquadsTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

namespace login = kt::services::login;
using kt::services::Bytes;

login::Card card(int id, int index, int group, int pos, int level = 10) {
    login::Card c;
    c.id = id;
    c.head[0] = index;
    c.head[2] = level;
    c.head[12 + group] = pos;
    return c;
}

login::Item piece(int id, int type, int index, int group, int pos) {
    login::Item it;
    it.id = id;
    it.type = type;
    it.index = index;
    it.equip[1 + group] = pos;
    return it;
}

// Player 77's squad 1: heroes on 2 and 1, a second card on 103, one at 100 and one of
// another squad; a spear on position 2; two gems; one pet.
login::ViewedSquad viewed() {
    login::ViewedSquad v;
    v.id = 77;
    v.level = 33;
    v.name = "Rival";
    v.group = 1;
    v.lists.cards = {card(11, 10101, 1, 2), card(12, 10102, 1, 1, 1), card(13, 10103, 1, 103), card(14, 10104, 1, 100),
                     card(15, 10104, 0, 1)};
    v.lists.items = {piece(21, 0, 40101, 1, 2), piece(22, 1, 45101, 1, 5)};
    v.lists.gems = {{31, 21, 0, 9001}, {32, -1, -1, 9002}};
    login::Pet pet;
    pet.id = 41;
    pet.index = 901;
    pet.pos[1] = 1;
    v.lists.pets = {pet};
    return v;
}

class OtherSquadTest : public SquadsTest {
protected:
    ReturnChoiceSquadData* model() { return ReturnChoiceSquadData::shared(); }
    ChoiceSquadLayer* view() { return ChoiceSquadLayer::existing(); }
    int popups() const { return static_cast<int>(hub->getPopupStack()->count()); }
    // The panel, the strip's frame and the faces at sizes that keep the back button clear
    // of the strip.
    void panelSizes() {
        pictures.set("bg_yellow.png", {300, 420});
        pictures.set("backButt.png", {40, 40});
        pictures.set("publicSmallHeadBg.png", {260, 70});
        pictures.set("squadBgMark_0.png", {20, 70});
        pictures.set("squadRectNormal_0.png", {50, 50});
        pictures.set("10101_small.png", {50, 50});
    }
};

TEST_F(OtherSquadTest, ReplySplitsMembersFromSecondCardsAndKeysGemsById) {
    dispatchReply("ct", 0, viewed().bytes());
    const Json::Value& squad = model()->getChoiceSquadJson();
    EXPECT_EQ(model()->viewedGroup, 1);
    EXPECT_EQ(squad["name"].asString(), "Rival");
    EXPECT_EQ(squad["level"].asInt(), 33);
    std::vector<int> members;
    for (const Json::Value& c : squad["cardListJson"]) members.push_back(c["card_id"].asInt());
    EXPECT_EQ(members, (std::vector<int>{11, 12}));
    ASSERT_EQ(model()->secondCardsJson["cardListJson"].size(), 1u);
    EXPECT_EQ(model()->secondCardsJson["cardListJson"][0]["card_id"].asInt(), 13);
    EXPECT_EQ(model()->secondHeroes.size(), 1u);
    EXPECT_EQ(squad["gemListJson"]["31"]["gem_index"].asInt(), 9001);
    EXPECT_EQ(squad["gemListJson"]["32"]["gem_itemid"].asInt(), -1);
    EXPECT_EQ(squad["propsListJson"].size(), 2u);
    EXPECT_EQ(squad["monsterListJson"][0]["monster_pos1"].asInt(), 1);
    EXPECT_EQ(model()->othersData["cardListJson"].size(), 5u);
    // The viewed squad's power is its own: both members counted, the player's untouched.
    EXPECT_GT(model()->totalAttack, 0);
    EXPECT_EQ(model()->getViewedHeroes().size(), 2u);  // the love-room hero only adds its share
    EXPECT_EQ(ReturnBaseData::viewedSquad().group, 1);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->memberCount(), 2);
    EXPECT_EQ(view()->shownName, "Blade");
}

TEST_F(OtherSquadTest, TheRecordReadsTheViewedSquadWhereverItsSourceWasLost) {
    ReturnChoiceSquadData::shared();                // the model made before
    ReturnBaseData::setViewedSquadSource(nullptr);  // as a reset leaves it
    kt::ui::installGameSeams();                     // what every program of the game does at load
    dispatchReply("ct", 0, viewed().bytes());
    EXPECT_EQ(ReturnBaseData::viewedSquad().group, 1);
    EXPECT_EQ(ReturnBaseData::viewedSquad().record, &model()->getChoiceSquadJson());
}

TEST_F(OtherSquadTest, ThePlayersOwnSquadAndValuesStay) {
    doc()["cardListJson"]["1"]["card_id"] = 1;
    doc()["cardListJson"]["1"]["card_index"] = 10104;
    doc()["cardListJson"]["1"]["card_level"] = 10;
    doc()["cardListJson"]["1"]["card_pos0"] = 1;
    rec()->calculateAttackAndDefense();
    const auto armed = rec()->getHerosArmed();
    const int attack = rec()->getTotalAttack();
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kSquadChanged});
    dispatchReply("ct", 0, viewed().bytes());
    EXPECT_EQ(rec()->getHerosArmed(), armed);
    EXPECT_EQ(rec()->getTotalAttack(), attack);
    EXPECT_EQ(rec()->getCurrentSquad(), 0);
    EXPECT_TRUE(log.ids.empty());
}

TEST_F(OtherSquadTest, CardPageShowsStatsBondsEquipmentAndLocks) {
    dispatchReply("ct", 0, viewed().bytes());
    ChoiceSquadLayer* v = view();
    ASSERT_NE(v, nullptr);
    // Blade: three bonds, a fourth "None" line, the fifth bar hidden; the spear on its slot.
    EXPECT_EQ(v->bondLines, (std::vector<std::string>{"Twin Edge", "Lone Edge", "Third", "-"}));
    EXPECT_FALSE(v->bondBars[4]->isVisible());
    EXPECT_EQ(v->equipNames[0], "Spear");
    EXPECT_EQ(v->equipNames[1], "");
    int attack = 0, defense = 0;
    model()->getHeroTotalAttackAndDefense(11, attack, defense);
    EXPECT_GT(attack, 0);
    EXPECT_EQ(v->attackLabel->getString(), std::to_string(attack));
    // Shield: five bonds lift the bars; level 1 is under no lock here, but no skills either.
    const float home = v->bondBars[0]->getPositionY();
    v->updateCardLayer(1);
    EXPECT_EQ(v->shownName, "Shield");
    EXPECT_TRUE(v->bondBars[4]->isVisible());
    EXPECT_FLOAT_EQ(v->bondBars[0]->getPositionY(), home + 2);
    // Out of range asks show nothing new.
    v->updateCardLayer(7);
    EXPECT_EQ(v->shownMember, 1);
    model()->getHeroTotalAttackAndDefense(14, attack, defense);  // position 100: no hero
    EXPECT_EQ(attack, 0);
    EXPECT_EQ(model()->getTotalBodyArtValue(999), 0);
    EXPECT_FALSE(model()->isHeroSkillActivated(999, 0));
}

TEST_F(OtherSquadTest, TheCardPageHeadsWithTheLevelIconAndPutsEachValueBesideItsIconOnItsBar) {
    pictures.set("squadCellBg05.png", {200, 30});
    pictures.set("gongjiIcon.png", {20, 20});
    pictures.set("fangyuIcon.png", {20, 20});
    dispatchReply("ct", 0, viewed().bytes());
    ChoiceSquadLayer* v = view();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->levelIcon, nullptr);
    EXPECT_EQ(v->levelIcon->getPictureName(), "common_icon_lv.png");
    EXPECT_TRUE(v->levelIcon->isVisible());
    // The name ends left of the icon; the level, in the bitmap font, starts right of it.
    auto* level = dynamic_cast<engine::LabelBMFont*>(findByName(v->cardLayer, "level"));
    ASSERT_NE(level, nullptr) << "the level is a bitmap-font label";
    EXPECT_EQ(level->getString(), "10");
    EXPECT_EQ(level->getFntFile(), "buld_qianhuangsezi.fnt");
    engine::Node* name = findByName(v->cardLayer, "name");
    ASSERT_NE(name, nullptr);
    const float iconX = v->levelIcon->getPositionX();
    EXPECT_LT(name->boundingBox().getMaxX(), iconX);
    EXPECT_GT(level->boundingBox().getMinX(), iconX);
    EXPECT_FLOAT_EQ(level->getPositionY(), v->levelIcon->getPositionY());
    EXPECT_FLOAT_EQ(name->getPositionY(), v->levelIcon->getPositionY());

    ASSERT_NE(v->statBars[0], nullptr);
    ASSERT_NE(v->statBars[1], nullptr);
    EXPECT_LT(v->statBars[1]->getPositionY(), v->statBars[0]->getPositionY()) << "the second bar under the first";
    EXPECT_LT(v->statBars[0]->getPositionY(), v->levelIcon->getPositionY()) << "the bars under the name";
    struct Row {
        const char* what;
        engine::Sprite* icon;
        const char* picture;
        engine::LabelTTF* label;
        int bar;
    };
    const Row rows[] = {
        {"attack", v->attackIcon, "gongjiIcon.png", v->attackLabel, 0},
        {"defence", v->defenceIcon, "fangyuIcon.png", v->defenceLabel, 0},
        {"body art", v->bodyArtIcon, "common_bodyArt.png", v->bodyArtLabel, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.icon, nullptr);
        EXPECT_EQ(r.icon->getPictureName(), r.picture);
        const engine::Rect bar = v->statBars[r.bar]->boundingBox();
        EXPECT_TRUE(bar.containsPoint(r.icon->getPosition())) << "the icon lies on its bar";
        EXPECT_FLOAT_EQ(r.label->getPositionY(), r.icon->getPositionY());
        EXPECT_GE(r.label->getPositionX(), r.icon->boundingBox().getMaxX()) << "the value starts where its icon ends";
        EXPECT_FALSE(r.label->getString().empty());
    }
    EXPECT_FLOAT_EQ(v->reductionLabel->getPositionY(), v->statBars[1]->getPositionY());
    EXPECT_GT(v->reductionLabel->getPositionX(), v->bodyArtLabel->getPositionX());
    EXPECT_LT(v->defenceIcon->getPositionX(), v->statBars[0]->boundingBox().getMaxX());
}

TEST_F(OtherSquadTest, AnActiveSkillGlowsOnItsIcon) {
    struct Case {
        int active;
        bool first, second;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
        SCOPED_TRACE(c.active);
        login::ViewedSquad v = viewed();
        login::Card& blade = v.lists.cards[0];
        blade.head[7] = 7001;
        blade.head[8] = 7002;
        blade.head[10] = c.active;
        dispatchReply("ct", 0, v.bytes());
        ChoiceSquadLayer* shown = view();
        ASSERT_NE(shown, nullptr);
        engine::Node* icons[2] = {findByName(shown, "skillIcon0"), findByName(shown, "skillIcon1")};
        ASSERT_NE(icons[0], nullptr);
        ASSERT_NE(icons[1], nullptr);
        EXPECT_EQ(findByName(icons[0], "skillGlow") != nullptr, c.first);
        EXPECT_EQ(findByName(icons[1], "skillGlow") != nullptr, c.second);
        hub->removeAllGameLayerChildren();
        stepFrames(1);
    }
}

TEST_F(OtherSquadTest, APetBondCountsTheViewedPlayersPetsInTheViewedSquad) {
    struct Case {
        int petGroup;
        bool active;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.petGroup);
        login::ViewedSquad v = viewed();
        v.lists.cards.push_back(card(16, 10105, 1, 3));  // Tamer: bond with pet 901 placed
        v.lists.pets[0].pos = {};
        v.lists.pets[0].pos[static_cast<size_t>(c.petGroup)] = 1;
        dispatchReply("ct", 0, v.bytes());
        EXPECT_EQ(model()->isHeroSkillActivated(16, 0), c.active);
        hub->removeAllGameLayerChildren();
        stepFrames(1);
    }
    // The player's own pets do not count for the viewed squad.
    doc()["monsterListJson"][0]["monster_index"] = 901;
    doc()["monsterListJson"][0]["monster_level"] = 1;
    doc()["monsterListJson"][0]["monster_pos1"] = 1;
    EXPECT_FALSE(model()->isHeroSkillActivated(16, 0));
}

TEST_F(OtherSquadTest, StripAndPagerChooseTheSameMember) {
    dispatchReply("ct", 0, viewed().bytes());
    stepFrames(30);  // the opening animation
    ChoiceSquadLayer* v = view();
    ASSERT_EQ(v->stripCells.size(), 2u);
    PageOfCard* second = v->stripCells[1]->face;
    v->checkCollideByTouch(worldCenter(second->picture));
    EXPECT_EQ(v->shownMember, 1);
    MyScrollView* pager = v->bigLayer->pager;
    EXPECT_FLOAT_EQ(pager->getContentOffset().x, -pager->itemExtent);
    EXPECT_TRUE(second->selectionFrame == nullptr || second->selectionFrame->isVisible());
    pager->currentPage = 0;
    v->bigLayer->scrollViewDidScroll(pager);
    EXPECT_EQ(v->shownMember, 0);
}

TEST_F(OtherSquadTest, TheViewIsBuiltOfItsCellsAndThePagerOfLargePictures) {
    dispatchReply("ct", 0, viewed().bytes());
    stepFrames(30);
    ChoiceSquadLayer* v = view();
    ASSERT_EQ(v->stripCells.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        ChoiceSquadCell* cell = v->stripCells[i].get();
        EXPECT_EQ(cell->getParent()->getParent(), v->strip) << "in the strip's content";
        ASSERT_NE(cell->face, nullptr);
        EXPECT_EQ(cell->getChildByTag(0), cell->face);
        EXPECT_FLOAT_EQ(cell->face->getScale(), 0.9f);
    }
    ChoiceSquadBigLayer* pages = v->bigLayer;
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages, ChoiceSquadBigLayer::existing());
    EXPECT_EQ(pages->getParent(), v);
    EXPECT_EQ(pages->pager->delegate, pages);
    ASSERT_EQ(pages->cells.size(), 2u);
    // Blade's and Shield's large pictures (Shield's by its picture id), each from its own
    // sheet while the view is open.
    const char* frames[] = {"10101_big.png", "1203_big.png"};
    const char* sheets[] = {"TP/10101_big.png.plist", "TP/1203_big.png.plist"};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(pages->cells[i]->picture->getPictureName(), frames[i]);
        EXPECT_EQ(pages->cells[i]->sheet, sheets[i]);
        EXPECT_GT(TMResource::shared()->getUseCount(sheets[i]), 0) << sheets[i];
    }
    v->backButtDown();
    stepFrames(2);
    EXPECT_EQ(ChoiceSquadBigLayer::existing(), nullptr);
    for (const char* sheet : sheets) EXPECT_EQ(TMResource::shared()->getUseCount(sheet), 0) << sheet;
}

TEST_F(OtherSquadTest, AMemberChosenThroughThePagerIsBroughtIntoTheStrip) {
    panelSizes();
    login::ViewedSquad eight = viewed();
    eight.lists.cards.clear();
    for (int i = 0; i < 8; ++i) eight.lists.cards.push_back(card(21 + i, 10101, 1, i + 1));
    dispatchReply("ct", 0, eight.bytes());
    stepFrames(30);
    ChoiceSquadLayer* v = view();
    ASSERT_EQ(v->memberCount(), 8);
    auto markX = [v](int i) {
        engine::Node* mark = v->stripCells[static_cast<size_t>(i)]->face->selectionFrame;
        return mark->getParent()->convertToWorldSpace(mark->getPosition()).x;
    };
    const float left = v->leftMark->getPositionX() + v->leftMark->getContentSize().width * 0.5f;
    const float right = v->rightMark->getPositionX() - v->rightMark->getContentSize().width * 0.5f;
    const float item = v->strip->itemExtent;
    ASSERT_GT(markX(7), right) << "the last face starts past the strip's end";
    MyScrollView* pager = v->bigLayer->pager;
    auto settleOn = [&](int page) {
        pager->currentPage = page;
        v->bigLayer->scrollViewDidScroll(pager);
    };
    // Past the right end: moved left by whole faces, just enough.
    const float before = v->strip->getContentOffset().x;
    const float past = markX(7) - right;
    settleOn(7);
    EXPECT_EQ(v->shownMember, 7);
    EXPECT_TRUE(v->stripCells[7]->face->selectionFrame->isVisible());
    EXPECT_FALSE(v->stripCells[0]->face->selectionFrame->isVisible());
    EXPECT_FLOAT_EQ(v->strip->getContentOffset().x, before - item * (std::floor(past / item) + 1));
    EXPECT_LE(markX(7), right);
    // Inside: the strip stays.
    const float shifted = v->strip->getContentOffset().x;
    settleOn(6);
    EXPECT_FLOAT_EQ(v->strip->getContentOffset().x, shifted);
    // Past the left end: one face back to the right.
    ASSERT_LT(markX(0), left);
    settleOn(0);
    EXPECT_FLOAT_EQ(v->strip->getContentOffset().x, shifted + std::trunc(item));
}

TEST_F(OtherSquadTest, AStripTouchIsATapUnlessOneMoveWentMoreThanTwoPoints) {
    panelSizes();
    dispatchReply("ct", 0, viewed().bytes());
    stepFrames(30);
    ChoiceSquadLayer* v = view();
    const engine::Vec2 at = worldCenter(v->stripCells[1]->face->picture);
    drag(at, at + engine::Vec2(0, 3), 1);
    EXPECT_EQ(v->shownMember, 0);
    drag(at, at + engine::Vec2(0, 3), 3);
    EXPECT_EQ(v->shownMember, 1);
}

TEST_F(OtherSquadTest, EmptySquadOpensEmptyAndAnOutsideTouchCloses) {
    login::ViewedSquad v = viewed();
    v.group = 3;  // nobody there
    dispatchReply("ct", 0, v.bytes());
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->memberCount(), 0);
    EXPECT_EQ(view()->cardLayer, nullptr);
    stepFrames(30);
    EXPECT_EQ(popups(), 1);
    tap(engine::Vec2(1, 1));  // outside the panel
    stepFrames(2);
    EXPECT_EQ(popups(), 0);
    EXPECT_EQ(view(), nullptr);
}

TEST_F(OtherSquadTest, ASecondReplyReplacesTheOpenView) {
    dispatchReply("ct", 0, viewed().bytes());
    stepFrames(2);
    ChoiceSquadLayer* first = view();
    login::ViewedSquad other = viewed();
    other.name = "Second";
    dispatchReply("ct", 0, other.bytes());
    stepFrames(2);
    EXPECT_EQ(popups(), 1);
    EXPECT_NE(view(), nullptr);
    EXPECT_EQ(model()->getChoiceSquadJson()["name"].asString(), "Second");
    view()->backButtDown();
    stepFrames(2);
    EXPECT_EQ(popups(), 0);
    (void)first;
}

TEST_F(OtherSquadTest, CutOrHostileRepliesKeepTheModelAndShowNothing) {
    dispatchReply("ct", 0, viewed().bytes());
    view()->backButtDown();
    stepFrames(2);
    const Json::Value kept = model()->getChoiceSquadJson();
    const Bytes whole = viewed().bytes();
    for (size_t cut : {size_t(3), size_t(20), whole.size() / 2, whole.size() - 1}) {
        dispatchReply("ct", 0, Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_EQ(model()->getChoiceSquadJson(), kept) << cut;
        EXPECT_EQ(view(), nullptr) << cut;
    }
    // A card count far beyond the bytes and a group outside the squad keys.
    kt::services::Wire huge;
    huge.i32(1).i32(1).str("x").i32(1).i32(0).i32(0x7fffffff);
    dispatchReply("ct", 0, huge.bytes);
    EXPECT_EQ(model()->getChoiceSquadJson(), kept);
    login::ViewedSquad odd = viewed();
    odd.group = -7;
    dispatchReply("ct", 0, odd.bytes());
    EXPECT_EQ(model()->getChoiceSquadJson()["cardListJson"].size(), 0u);
    // A refused view only closes the wait.
    view()->backButtDown();
    stepFrames(2);
    dispatchReply("ct", 1);
    EXPECT_EQ(view(), nullptr);
}

// The cards and items of a reply as the player record's readers make them in new entries.
Json::Value freshlyRead(const login::ViewedSquad& v) {
    kt::services::Wire w;
    v.lists.writeLists(w);
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(w.bytes));
    Json::Value doc(Json::objectValue);
    Json::Value& cards = doc["cardListJson"] = Json::Value(Json::arrayValue);
    for (int i = 0, n = s->readInt(); i < n; ++i) {
        s->readInt();
        Json::Value card(Json::objectValue);
        card["card_id"] = s->readInt();
        ReturnBaseData::updateCard(card, s.get());
        cards.append(card);
    }
    Json::Value& items = doc["propsListJson"] = Json::Value(Json::arrayValue);
    for (int i = 0, n = s->readInt(); i < n; ++i) {
        s->readInt();
        Json::Value item(Json::objectValue);
        item["props_id"] = s->readInt();
        ReturnBaseData::updateItem(item, s.get());
        items.append(item);
    }
    return doc;
}

TEST_F(OtherSquadTest, AReplyReadOverAnEarlierOneKeepsNothingOfIt) {
    login::ViewedSquad next = viewed();
    next.lists.cards[1].magic = {9};
    next.lists.pets[0].splits = {4};
    next.lists.buildings = {{1, 92200, 1, 0, 0, 0, 0, 0, 0}};
    // A bigger squad whose entries differ from `next` at the same places: a longer magic
    // list, a stack where `next` has a weapon and the other way round, other gem ids,
    // more buildings, pets with longer piece lists.
    login::ViewedSquad bigger = viewed();
    bigger.lists.cards[0].magic = {5, 6, 7};
    bigger.lists.cards[1].magic = {1, 2, 3};
    for (int i = 0; i < 6; ++i) bigger.lists.cards.push_back(card(60 + i, 10101, 1, 0));
    bigger.lists.items[0].type = 4;
    bigger.lists.items[0].count = 3;
    bigger.lists.items[1].slots = {1, 2};
    bigger.lists.items.push_back(piece(23, 0, 40101, 1, 1));
    bigger.lists.items.back().slots = {1, 2};
    bigger.lists.gems = {{91, 21, 0, 9001}, {92, -1, -1, 9002}, {93, -1, -1, 9002}};
    bigger.lists.buildings = {{1, 92200, 3, 0, 0, 0, 0, 0, 0}, {2, 92210, 3, 0, 0, 0, 0, 0, 0}};
    bigger.lists.pets[0].splits = {1, 2, 3};
    bigger.lists.pets.push_back(bigger.lists.pets[0]);
    Bytes cut = bigger.bytes();
    cut.resize(cut.size() - 6);

    dispatchReply("ct", 0, next.bytes());
    const int attack = model()->totalAttack;
    const int defence = model()->totalDefence;
    const Json::Value fresh = freshlyRead(next);
    struct Case {
        const char* name;
        std::vector<Bytes> before;
    };
    const Case cases[] = {
        {"a bigger squad", {bigger.bytes()}},
        {"a bigger squad read twice", {bigger.bytes(), bigger.bytes()}},
        {"an empty squad", {login::ViewedSquad{}.bytes()}},
        {"a bigger squad, then a cut one", {bigger.bytes(), cut}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Bytes& b : c.before) dispatchReply("ct", 0, b);
        dispatchReply("ct", 0, next.bytes());
        const Json::Value& squad = model()->getChoiceSquadJson();
        EXPECT_EQ(model()->othersData["cardListJson"], fresh["cardListJson"]);
        EXPECT_EQ(squad["propsListJson"], fresh["propsListJson"]);
        EXPECT_FALSE(squad["propsListJson"][0].isMember("props_count"));
        EXPECT_FALSE(squad["propsListJson"][1].isMember("props_slot"));
        EXPECT_EQ(squad["cardListJson"][1]["card_magic"], fresh["cardListJson"][1]["card_magic"]);
        EXPECT_FALSE(squad["cardListJson"][0].isMember("card_magic"));
        EXPECT_EQ(squad["gemListJson"].getMemberNames(), (std::vector<std::string>{"31", "32"}));
        ASSERT_EQ(squad["monsterListJson"].size(), 1u);
        const Json::Value& pet = squad["monsterListJson"][0];
        EXPECT_EQ(pet["monster_splits"].size(), 1u);
        EXPECT_EQ(pet["monster_splitsNum"].asInt(), 1);
        EXPECT_EQ(pet.size(), 14u);
        EXPECT_EQ(model()->othersData["buildListJson"].size(), 1u);
        EXPECT_EQ(model()->othersData["buildListNum"].asInt(), 1);
        EXPECT_EQ(model()->othersData["buildListJson"][0]["build_level"].asInt(), 1);
        EXPECT_EQ(model()->secondCardsJson["cardListJson"].size(), 1u);
        EXPECT_EQ(model()->totalAttack, attack);
        EXPECT_EQ(model()->totalDefence, defence);
    }
}

// The reader beside the model (what a check of the view against the server's bytes uses)
// reads a reply part for part as the model keeps it, and never touches the model.
TEST_F(OtherSquadTest, TheReaderBesideTheModelReadsAsTheModelKeepsAndLeavesItAlone) {
    login::ViewedSquad bigger = viewed();
    for (int i = 0; i < 4; ++i) bigger.lists.cards.push_back(card(60 + i, 10101, 1, 0));
    bigger.lists.gems = {{91, 21, 0, 9001}, {92, -1, -1, 9002}, {93, -1, -1, 9002}};
    dispatchReply("ct", 0, bigger.bytes());
    dispatchReply("ct", 0, viewed().bytes());
    const Json::Value others = model()->othersData;
    const Json::Value squad = model()->getChoiceSquadJson();

    const Bytes whole = viewed().bytes();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(whole));
    Json::Value read(Json::arrayValue);
    int group = -1;
    ASSERT_TRUE(ReturnChoiceSquadData::readOthersInto(s.get(), read, group));
    EXPECT_EQ(group, 1);
    for (const char* part : {"id", "level", "name", "cardListJson", "buildListJson"})
        EXPECT_EQ(read[part], others[part]) << part;
    for (const char* part : {"propsListJson", "gemListJson", "monsterListJson"})
        EXPECT_EQ(read[part], squad[part]) << part;
    EXPECT_EQ(model()->othersData, others);
    EXPECT_EQ(model()->getChoiceSquadJson(), squad);

    engine::RefPtr<TMInputStream> cut(TMInputStream::createWithData(Bytes(whole.begin(), whole.end() - 3)));
    EXPECT_FALSE(ReturnChoiceSquadData::readOthersInto(cut.get(), read, group));
    EXPECT_FALSE(ReturnChoiceSquadData::readOthersInto(nullptr, read, group));
    EXPECT_EQ(model()->othersData, others);
}

TEST_F(OtherSquadTest, SendCommandAsksForThePlayer) {
    SentFrames sent;
    ChoiceSquadLayer::sendCommand(77);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ct"});
    kt::services::WireReader in(sent.frames()[0].payload);
    in.i32();
    EXPECT_EQ(in.i32(), 77);
    EXPECT_EQ(in.i32(), 0);
}

}  // namespace
}  // namespace kt::test
