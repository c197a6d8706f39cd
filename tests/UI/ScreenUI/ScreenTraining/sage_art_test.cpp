// The sage-art training screen through its scene graph: owned counts by material, the
// labels and their colours, the checks before "1h" and its bytes, the reply's success
// display and the offer of the magic screen, the redraw after a silver shortage, the
// material hints and the balance of the big-picture sheets.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/HoneShowLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenMagicSelect.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingMagicLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenMagicIntroduce.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/AudioEngine.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/platform/TMResource.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

using kt::services::Wire;

// One id for each kind of material the screen treats differently. They have to agree with the
// fixture tables: hero ids are looked up in "hero", the scroll's name in "item".
constexpr int kSage = 20104;    // star 5: the picker lists it
constexpr int kFodder = 10101;  // a hero card used as a material
constexpr int kSpear = 40101;   // equipment
constexpr int kScroll = 47125;  // an item
constexpr int kGem = 43201;     // a gem: not a material the screen can count
const char* kSageSheet = "TP/20104_big.png.plist";

// A missing or malformed file is reported as a failure but does not stop the test, since the fatal
// gtest macros cannot be used in a function that returns a value. The caller then goes on with
// whatever was parsed.
Json::Value readFixture(const std::string& name) {
    std::ifstream in(fixturePath("potential/localization_EN/static/") + name + ".json");
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    if (!Json::parseFromStream(b, in, &v, &errors)) ADD_FAILURE() << name << ": " << errors;
    return v;
}

// Builds an array of [id, count] arrays, the form of a "magicStuff" row. The order matters: the
// position in the row is the slot number on the screen.
Json::Value pairs(std::initializer_list<std::pair<int, int>> list) {
    Json::Value out(Json::arrayValue);
    for (const auto& [id, n] : list) {
        Json::Value p(Json::arrayValue);
        p.append(id);
        p.append(n);
        out.append(p);
    }
    return out;
}

// Fixture for the sage-art screen. A test adds a card with some magic slots filled, gives the
// player materials, opens the screen on that card, taps the train button and answers "1h" itself.
// Results are read from the scene graph, the player's record and the popup stack.
class SageArtTest : public TrainingTest {
public:
    // The table's steps reach the fixture through these.
    using CardTest::doc;
    using TrainingTest::addCard;
    using TrainingTest::addStack;

protected:
    const char* resourceRoot() const override { return "potential"; }
    // The base SetUp runs first because the document and the picture table used below come from
    // it. The tables are read from files, patched as local copies and handed over together by
    // installStatic.
    void SetUp() override {
        TrainingTest::SetUp();
        Json::Value hero = readFixture("hero");
        // A reference into the hero table, so each append adds one row of materials. A card with n
        // filled slots trains with row n: row 0 mixes silver, hero, equipment and item, row 1
        // holds the gem, rows 2 and 3 ask for scrolls alone.
        Json::Value& stuff = hero[std::to_string(kSage)]["magicStuff"];
        stuff.append(pairs({{TrainingMagicLayer::kSilver, 300}, {kFodder, 1}, {kSpear, 1}, {kScroll, 2}}));
        stuff.append(pairs({{TrainingMagicLayer::kGold, 50}, {kGem, 1}, {kScroll, 1}, {kFodder, 1}}));
        stuff.append(pairs({{kScroll, 1}, {kScroll, 1}, {kScroll, 1}, {kScroll, 1}}));
        // The same item in four slots adds up: 3 + 1 + 1 + 1 means six scrolls in all.
        stuff.append(pairs({{kScroll, 3}, {kScroll, 1}, {kScroll, 1}, {kScroll, 1}}));
        hero[std::to_string(kFodder)]["name"] = "Fodder";
        hero[std::to_string(kFodder)]["star"] = 2;
        // A picture id unlike the hero id shows which of the two names the icon.
        hero[std::to_string(kFodder)]["pid"] = "777";
        Json::Value item = readFixture("item");
        item["49113"]["name"] = "Gold";
        item["49113"]["type"] = 12;
        Json::Value tip = readFixture("tip");
        // @1 takes the count and @2 the material's name, giving for example "Needs 50 x Gold".
        tip["50603"] = "Needs @1 x @2";
        tip["50843"] = "Choose a card";
        tip["50848"] = "Open its sage art?";
        tip["50849"] = "Materials missing";
        installStatic({{"hero", hero}, {"item", item}, {"tip", tip}, {"config", readFixture("config")}});
        pictures.set("xianrenxiulianbeijin.png", {300, 400});
        pictures.set("noKelto.png", {100, 120});
        pictures.set("squadHeadBg_1.png", {60, 60});
        pictures.set("squadCellBg02.png", {60, 24});
        pictures.set("xiuliananniu.png", {80, 40});
        doc()["level"] = 40;
        // Clears notices already on the root, so that takeToasts returns only what the test itself
        // causes.
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParent();
    }

    // A card the picker lists: star step 2, level 60, style -1, `filled` magic slots set.
    Json::Value& addSage(int id, int filled) {
        Json::Value c = card(id, kSage, 60, 2);
        c["card_style"] = -1;
        c["card_magic"] = Json::Value(Json::arrayValue);
        // Filled slots hold 10, 11, 12 and so on, and -99 marks an empty one: filled = 2 gives 10,
        // 11, -99, -99.
        for (int i = 0; i < 4; ++i) c["card_magic"].append(i < filled ? 10 + i : -99);
        return addCard(c);
    }
    // Every material of level 0 owned once over.
    void ownLevelZero() {
        // Row 0 also asks for 300 silver, which is not granted here: it has to come from the
        // player's record.
        addCard(card(50, kFodder, 1));
        Json::Value spear;
        spear["props_id"] = 60;
        spear["props_index"] = kSpear;
        spear["props_type"] = 0;
        spear["props_count"] = 1;
        doc()["propsListJson"]["60"] = spear;
        addStack(61, kScroll, 2);
    }
    // The chosen id travels through the shared ReturnTrainingData and must be set before create(),
    // as the screen draws from it. An id of 0 opens the empty state.
    TrainingMagicLayer* open(int cardId) {
        ReturnTrainingData::shared()->magicCardId = cardId;
        TrainingMagicLayer* screen = TrainingMagicLayer::create();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    // The "n/m" labels of the four slots and whether each is red.
    static std::vector<std::string> counts(TrainingMagicLayer* s) {
        // A slot without a label gives "-", and a label that is neither pure red nor pure green
        // ends in " ?", so a wrong colour shows up in the failure message.
        std::vector<std::string> out;
        for (int k = 0; k < 4; ++k) {
            engine::Node* plate = findByName(s->contentNode, "plate" + std::to_string(k));
            engine::Node* label = plate ? findByName(plate, "count") : nullptr;
            if (!label) {
                out.push_back("-");
                continue;
            }
            const bool red = label->getColor() == engine::Color3B(255, 0, 0);
            const bool green = label->getColor() == engine::Color3B(0, 255, 0);
            out.push_back(textOf(label) + (red ? " red" : green ? " green" : " ?"));
        }
        return out;
    }
    // Reading also removes the notices, so each call returns only those shown since the last one.
    std::vector<std::string> takeToasts() {
        std::vector<std::string> out;
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) {
            out.push_back(n->getTextLabel()->getString());
            n->removeFromParent();
        }
        return out;
    }
    // A closed alert can still be on the root for a while, so closed ones are passed over. Returns
    // null when none is open.
    MyAlertView* openAlert() {
        for (MyAlertView* a : onRoot<MyAlertView>())
            if (!a->isClosed()) return a;
        return nullptr;
    }
    // Null when the stack is empty or when the top screen is of another type, so one check covers
    // both.
    template <class T>
    T* topScreen() {
        engine::Array* stack = hub->getScreenStack();
        return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    }
    // Lists the popups of one type from the bottom of the stack up; without a stack the list is
    // empty.
    template <class T>
    std::vector<T*> popups() {
        std::vector<T*> out;
        engine::Array* stack = hub->getPopupStack();
        for (unsigned i = 0; stack && i < stack->count(); ++i)
            if (auto* p = dynamic_cast<T*>(stack->objectAtIndex(i))) out.push_back(p);
        return out;
    }
    int uid() const { return GameLayer::instance()->getUserID(); }
    // A "1h" reply filling the card's slots with `values`: no cards or items removed.
    static Wire magicReply(int silver, int gold, std::initializer_list<int> values) {
        // The values follow their own count. For example magicReply(4700, 500, {21}) writes 4700,
        // 500, 1, 21, 0, 0, 0, where the closing zeros are the counts of empty lists.
        Wire w;
        w.i32(silver).i32(gold).i32(static_cast<int>(values.size()));
        for (int v : values) w.i32(v);
        return w.i32(0).i32(0).i32(0);
    }
};

TEST_F(SageArtTest, OwnedCountsFollowTheMaterialsKind) {
    struct Case {
        const char* name;
        int material;
        std::function<void(SageArtTest&)> arrange;
        int owned;
    };
    const std::vector<Case> cases = {
        {"silver", TrainingMagicLayer::kSilver, [](SageArtTest& t) { t.doc()["silver"] = 1234; }, 1234},
        {"gold", TrainingMagicLayer::kGold, [](SageArtTest& t) { t.doc()["gold"] = 77; }, 77},
        {"free hero cards only", kFodder,
         [](SageArtTest& t) {
             t.addCard(card(50, kFodder, 1));
             t.addCard(card(51, kFodder, 1));
             // A position other than 0 puts this copy in the squad, where it cannot be used up:
             // three are owned, two are counted.
             Json::Value inSquad = card(52, kFodder, 1);
             inSquad["card_pos0"] = 3;
             t.addCard(inSquad);
         },
         2},
        {"free equipment", kSpear,
         [](SageArtTest& t) {
             Json::Value p;
             p["props_id"] = 60;
             p["props_index"] = kSpear;
             p["props_type"] = 0;
             p["props_count"] = 1;
             t.doc()["propsListJson"]["60"] = p;
         },
         1},
        {"an item stack", kScroll, [](SageArtTest& t) { t.addStack(61, kScroll, 9); }, 9},
        {"a gem counts none", kGem,
         [](SageArtTest& t) {
             // A gem really is owned here, so the expected 0 comes from the rule and not from an
             // empty bag.
             Json::Value g;
             g["gem_id"] = 70;
             g["gem_index"] = kGem;
             t.doc()["gemListJson"]["70"] = g;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case arranged, so the counts cannot add up across cases. The
        // level from SetUp is set again afterwards.
        reset();
        doc()["level"] = 40;
        c.arrange(*this);
        EXPECT_EQ(TrainingMagicLayer::ownedCount(c.material), c.owned);
    }
}

// The same card is seen first with silver alone, then with everything. A label shows the smaller
// of owned and needed, so 5000 silver against 300 reads "300/300", and a material is red until the
// need is met.
TEST_F(SageArtTest, LabelsCapTheOwnedCountAndTrainingWaitsForEveryMaterial) {
    addSage(1, 0);
    doc()["silver"] = 5000;
    SentFrames sent;
    TrainingMagicLayer* screen = open(1);
    EXPECT_EQ(counts(screen), (std::vector<std::string>{"300/300 green", "0/1 red", "0/1 red", "0/2 red"}));
    // The price in silver is separate from the silver among the materials and goes by the filled
    // slots: 100, 200, 300 and 400 for none to three.
    EXPECT_EQ(textOf(findByName(screen->contentNode, "cost")), "100");
    EXPECT_NE(findByName(screen->contentNode, "picture"), nullptr);
    // The hero material's icon takes its "pid", the item's its id.
    auto* icon = dynamic_cast<engine::Sprite*>(findByName(screen->contentNode, "icon1"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPictureName(), "777_small.png");
    tapNode(screen->trainButton);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Materials missing"});
    EXPECT_TRUE(sent.frames().empty());

    ownLevelZero();
    // With the stack of 2 from ownLevelZero this makes 7 scrolls in two stacks, still shown as
    // "2/2".
    addStack(62, kScroll, 5);  // more than needed
    // Owning new materials does not redraw by itself; this message does. The redraw builds a new
    // train button, so the pointer has to be read from the screen again.
    TMMessageManager::shared()->postMessage(kt::msg::kSageArtCardChosen);
    EXPECT_EQ(counts(screen), (std::vector<std::string>{"300/300 green", "1/1 green", "1/1 green", "2/2 green"}));
    tapNode(screen->trainButton);
    EXPECT_TRUE(takeToasts().empty());
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"1h"});
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(uid()).i32(1).bytes);
}

// One filled slot selects row 1. Gold, scroll and hero card are all there, so the gem alone keeps
// the materials from being ready and the training from being sent.
TEST_F(SageArtTest, AGemMaterialIsRedRefusedAndHasNoHint) {
    addSage(1, 1);
    doc()["gold"] = 500;
    addStack(61, kScroll, 5);
    addCard(card(50, kFodder, 1));
    SentFrames sent;
    TrainingMagicLayer* screen = open(1);
    EXPECT_EQ(counts(screen), (std::vector<std::string>{"50/50 green", "0/1 red", "1/1 green", "1/1 green"}));
    EXPECT_FALSE(screen->materialsReady);
    EXPECT_EQ(textOf(findByName(screen->contentNode, "cost")), "200");
    struct Hint {
        int slot;
        std::vector<std::string> shown;
    };
    // The name in a hint comes from the table of the material's kind. The gem gives no notice at
    // all, not one with an empty name.
    for (const Hint& h : {Hint{0, {"Needs 50 x Gold"}}, Hint{1, {}}, Hint{2, {"Needs 1 x Training scroll"}},
                          Hint{3, {"Needs 1 x Fodder"}}}) {
        SCOPED_TRACE(h.slot);
        tapNode(findByName(screen->contentNode, "material" + std::to_string(h.slot)));
        EXPECT_EQ(takeToasts(), h.shown);
    }
    tapNode(screen->trainButton);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Materials missing"});
    EXPECT_TRUE(sent.frames().empty());
}

// The five scrolls cover the four slots of row 2, so the material check passes and the silver
// check is the one that stops the training, one short of 300. The screen then waits for a single
// player update to draw itself again.
TEST_F(SageArtTest, SilverShortOpensThePopupAndTheNextPlayerUpdateRedrawsOnce) {
    addSage(1, 2);
    addStack(61, kScroll, 5);
    doc()["silver"] = 299;  // stepcost[2] is 300
    SentFrames sent;
    TrainingMagicLayer* screen = open(1);
    engine::RefPtr<TMButton> before(screen->trainButton);  // held, so a new one cannot reuse its address
    tapNode(before);
    stepFrames(1);
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_TRUE(screen->waitingForPlayerUpdate);
    EXPECT_FALSE(popups<NotEnoughLayer>().empty());
    EXPECT_EQ(screen->trainButton, before.get()) << "nothing redrawn yet";

    doc()["silver"] = 900;  // bought
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    EXPECT_FALSE(screen->waitingForPlayerUpdate);
    // A redraw replaces the button, so comparing pointers tells whether one took place.
    TMButton* redrawn = screen->trainButton;
    EXPECT_NE(redrawn, before.get());
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    EXPECT_EQ(screen->trainButton, redrawn) << "a later update does not redraw";
    // The shortage popup is still up and has to go before a tap can reach the button below it.
    hub->removeAllGameLayerChildren();
    stepFrames(1);
    tapNode(redrawn);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"1h"});
}

// Three filled slots select the last row and the price of 400. The reply fills the fourth, after
// which the card has nothing left to train, so both the screen and the picker must drop it.
TEST_F(SageArtTest, TheLastLevelTrainsThenTheCardLeavesScreenAndPicker) {
    addSage(1, 3);
    addStack(61, kScroll, 6);
    doc()["silver"] = 5000;
    SentFrames sent;
    TrainingMagicLayer* screen = open(1);
    EXPECT_EQ(textOf(findByName(screen->contentNode, "cost")), "400");
    EXPECT_EQ(counts(screen), (std::vector<std::string>{"3/3 green", "1/1 green", "1/1 green", "1/1 green"}));
    tapNode(screen->trainButton);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"1h"});
    // Earlier sounds are cleared and the message log starts after the tap, so both hold only what
    // the reply brings about.
    engine::AudioEngine::shared()->clearCalls();
    MessageLog log({kt::msg::kSkillsChangedOrSquadSwitched, kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged,
                    kt::msg::kSageArtTrained});
    // 5000 - 400 leaves 4600 silver. The four values replace the whole slot list, including the
    // three the card already had.
    dispatchReply("1h", 0, magicReply(4600, 500, {10, 11, 12, 13}).bytes);
    stepFrames(1);
    // The player update of the new silver comes first, then the reply's own messages.
    EXPECT_EQ(log.ids,
              (std::vector<int>{kt::msg::kPlayerValuesChanged, kt::msg::kSkillsChangedOrSquadSwitched,
                                kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kSageArtTrained}));
    EXPECT_EQ(cardOf(1)["card_magic"][3].asInt(), 13);
    EXPECT_EQ(rec()->getSilver(), 4600);
    // The success display shows the trained card; the screen is empty.
    auto shown = popups<HoneShowLayer>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->record["card_id"].asInt(), 1);
    EXPECT_EQ(engine::AudioEngine::shared()->callsOf("playEffect").back().file, TrainingMagicLayer::kSuccessSound);
    EXPECT_EQ(ReturnTrainingData::shared()->magicCardId, 0);
    EXPECT_EQ(screen->lastTrainedCardId, 1);
    EXPECT_NE(findByName(screen->contentNode, "noCard"), nullptr);
    // The pointer has to be reset along with the content, or it would refer to a button that was
    // removed.
    EXPECT_EQ(screen->trainButton, nullptr);
    EXPECT_TRUE(ScreenMagicSelect::eligible().empty());
    // Chosen again, a full card still draws the empty state.
    ReturnTrainingData::shared()->magicCardId = 1;
    TMMessageManager::shared()->postMessage(kt::msg::kSageArtCardChosen);
    EXPECT_EQ(screen->shownCardId, 0);
    EXPECT_NE(findByName(screen->contentNode, "noCard"), nullptr);
}

// The message about a closed display carries the screen that opened it. An offer needs both: the
// message must name this screen, and a card must have been trained here.
TEST_F(SageArtTest, OnlyItsOwnDisplayLeadsToTheMagicScreen) {
    addSage(1, 0);
    addSage(2, 0);
    ownLevelZero();
    TrainingMagicLayer* screen = open(1);
    // A display another screen opened, and one closed before anything was trained here.
    TMMessageManager::shared()->postMessage(kt::msg::kSuccessDisplayClosed, nullptr);
    TMMessageManager::shared()->postMessage(kt::msg::kSuccessDisplayClosed, screen);
    EXPECT_EQ(openAlert(), nullptr);

    tapNode(screen->trainButton);
    dispatchReply("1h", 0, magicReply(4700, 500, {21}).bytes);
    stepFrames(1);
    // Another card is chosen while the display is up; the offer still names the trained one.
    ReturnTrainingData::shared()->magicCardId = 2;
    TMMessageManager::shared()->postMessage(kt::msg::kSageArtCardChosen);
    auto shown = popups<HoneShowLayer>();
    ASSERT_EQ(shown.size(), 1u);
    // Closing the display posts the message that leads to the offer, so the alert can be looked
    // for only after this.
    shown[0]->closeHoneShow();
    stepFrames(1);
    MyAlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, TrainingMagicLayer::kAlertTag);
    // Cancel does nothing.
    alert->pressedTag = 1;
    // The answers are handed over directly instead of through the buttons. The alert thus stays
    // open between cancel and confirm, and it has to be closed by hand afterwards.
    screen->AlertViewButtDown(alert);
    EXPECT_EQ(topScreen<TrainingMagicLayer>(), screen);
    alert->pressedTag = 0;
    screen->AlertViewButtDown(alert);
    alert->closeAlertView();
    stepFrames(2);
    auto* magic = topScreen<ScreenMagicIntroduce>();
    ASSERT_NE(magic, nullptr);
    // Card 1 was trained while card 2 is now the chosen one. The 21 shows that the magic screen
    // got the record as it stands after the reply.
    EXPECT_EQ(magic->card["card_id"].asInt(), 1);
    EXPECT_EQ(magic->card["card_magic"][0].asInt(), 21);
}

// The trained card is looked up when the display closes, not when the reply arrives. If its record
// has gone by then, there is nothing to open and no question is asked.
TEST_F(SageArtTest, TheTrainedCardGoneMeansNoOffer) {
    addSage(1, 0);
    ownLevelZero();
    TrainingMagicLayer* screen = open(1);
    tapNode(screen->trainButton);
    dispatchReply("1h", 0, magicReply(4700, 500, {21}).bytes);
    stepFrames(1);
    doc()["cardListJson"].removeMember("1");
    popups<HoneShowLayer>().at(0)->closeHoneShow();
    stepFrames(1);
    EXPECT_EQ(openAlert(), nullptr);
}

// The second argument is the status of the reply: 0 is success, and the 7 here is a refusal with
// an empty body. The card stays on the screen and neither a display nor a notice appears.
TEST_F(SageArtTest, ARefusedTrainingChangesNothing) {
    addSage(1, 0);
    ownLevelZero();
    TrainingMagicLayer* screen = open(1);
    tapNode(screen->trainButton);
    dispatchReply("1h", 7, {});
    stepFrames(1);
    EXPECT_TRUE(popups<HoneShowLayer>().empty());
    EXPECT_EQ(screen->shownCardId, 1);
    EXPECT_TRUE(takeToasts().empty());
}

TEST_F(SageArtTest, AReplyWrittenTwiceStillOffersTheTrainedCardsMagicScreen) {
    addSage(1, 0);
    ownLevelZero();
    // Six scrolls in all, so one removal leaves 4 and a second one would leave 2; the two outcomes
    // cannot be confused.
    addStack(62, kScroll, 4);
    TrainingMagicLayer* screen = open(1);
    tapNode(screen->trainButton);
    // The scrolls of the training as the reply's bag record, then the same reply again.
    Wire w;
    // The third closing count is 1 here, followed by one bag record for the scroll. Its last
    // number, 2, is the amount taken away and not the amount left: 6 becomes 4.
    w.i32(4700).i32(500).i32(1).i32(21).i32(0).i32(0).i32(1).i32(0).i32(kScroll).i32(2);
    const int before = rec()->getItemCount(kScroll);
    dispatchReply("1h", 0, w.bytes);
    stepFrames(1);
    dispatchReply("1h", 0, w.bytes);
    stepFrames(1);
    EXPECT_EQ(rec()->getItemCount(kScroll), before - 2);
    EXPECT_EQ(screen->lastTrainedCardId, 1);
    auto shown = popups<HoneShowLayer>();
    // The repeated reply must neither open a second display nor forget the trained card, or
    // closing the display would not lead to the offer.
    ASSERT_EQ(shown.size(), 1u);
    shown[0]->closeHoneShow();
    stepFrames(1);
    MyAlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, TrainingMagicLayer::kAlertTag);
}

TEST_F(SageArtTest, ThePictureAreaOpensThePickerWhoseChoiceIsDrawn) {
    addSage(1, 0);
    TrainingMagicLayer* screen = open(0);
    EXPECT_EQ(textOf(findByName(screen->contentNode, "invite")), "Choose a card");
    EXPECT_EQ(counts(screen), (std::vector<std::string>{"-", "-", "-", "-"}));
    tapNode(findByName(screen->contentNode, "pick"));
    stepFrames(2);
    auto* picker = topScreen<ScreenMagicSelect>();
    ASSERT_NE(picker, nullptr);
    // The choice is written into the picker and its button method called directly, so no cell has
    // to be found. Both the record and the id are set, as a tap on a card would leave the picker
    // with a full choice.
    picker->chosenCard = cardOf(1);
    picker->chosenCardId = 1;
    picker->publicEquipButtDown();
    stepFrames(2);
    EXPECT_EQ(topScreen<TrainingMagicLayer>(), screen);
    EXPECT_EQ(screen->shownCardId, 1);
    EXPECT_NE(findByName(screen->contentNode, "picture"), nullptr);
}

TEST_F(SageArtTest, TheBigPictureSheetIsHeldOnceAndGivenBack) {
    addSage(1, 0);
    Json::Value other = card(2, 20101, 60, 2);  // another hero, another sheet
    // The style and the empty slots of card 1 are copied, so the second card can be trained too
    // and differs just in its hero and hence in its sheet.
    other["card_style"] = -1;
    other["card_magic"] = cardOf(1)["card_magic"];
    addCard(other);
    const std::string otherSheet = "TP/20101_big.png.plist";
    TMResource* r = TMResource::shared();
    {
        // The reference keeps the screen alive through onClose() and the frames after it. It is
        // dropped at the end of the block, so the last check sees the count once the screen is let
        // go.
        engine::RefPtr<TrainingMagicLayer> screen(open(1));
        EXPECT_EQ(r->getUseCount(kSageSheet), 1);
        // Drawing the same card again must not take the sheet a second time, which would leave a
        // count of 2 and keep the sheet loaded after closing.
        TMMessageManager::shared()->postMessage(kt::msg::kSageArtCardChosen);  // the same card
        EXPECT_EQ(r->getUseCount(kSageSheet), 1);
        ReturnTrainingData::shared()->magicCardId = 2;
        TMMessageManager::shared()->postMessage(kt::msg::kSageArtCardChosen);
        EXPECT_EQ(r->getUseCount(kSageSheet), 0);
        EXPECT_EQ(r->getUseCount(otherSheet), 1);
        // The empty state needs no sheet, so going to it has to give back the one held.
        ReturnTrainingData::shared()->magicCardId = 0;
        TMMessageManager::shared()->postMessage(kt::msg::kSageArtCardChosen);
        EXPECT_EQ(r->getUseCount(otherSheet), 0);
        ReturnTrainingData::shared()->magicCardId = 1;
        TMMessageManager::shared()->postMessage(kt::msg::kSageArtCardChosen);
        EXPECT_EQ(r->getUseCount(kSageSheet), 1);
        // Closing happens while a sheet is held, the case where it could stay behind; the count
        // must end at 0.
        screen->onClose();
        stepFrames(2);
    }
    EXPECT_EQ(r->getUseCount(kSageSheet), 0);
}

// The rules need no chosen card. Each paragraph carries its tip id as its tag, so the check does
// not depend on the texts themselves.
TEST_F(SageArtTest, TheRulesShowFourParagraphsAndCloseOnATap) {
    TrainingMagicLayer* screen = open(0);
    tapNode(findByName(screen, "help"));
    stepFrames(2);
    auto rules = popups<MagicDetailPopup>();
    ASSERT_EQ(rules.size(), 1u);
    for (int tip : {50851, 50852, 50853, 50854}) EXPECT_NE(findByTag(rules[0], tip), nullptr) << tip;
    rules[0]->onClickBg();
    stepFrames(2);
    EXPECT_TRUE(popups<MagicDetailPopup>().empty());
}

}  // namespace
}  // namespace kt::test
