// The detail screen's sections: the equipment skill by star and caller, the gem link and
// whether the slots wake the hidden attribute, the star-step lines, the suited heroes, and
// a hero's skills, sage art and combination skills, redrawn when a skill changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/ScreenUI/Squads/ThingSkillPanels.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelBMFont.h"
#include "engine/ParticleSystem.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"
#include "tests/UI/ScreenUI/Squads/DetailTestKit.h"

namespace kt::test {
namespace {

class DetailSectionsTest : public DetailTest {
protected:
    static std::string pictureOf(engine::Node* n) {
        auto* s = dynamic_cast<engine::Sprite*>(n);
        return s ? s->getPictureName() : std::string("<none>");
    }
    // The picture a menu item shows.
    static std::string itemPicture(engine::MenuItem* item) {
        auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
        return sprite ? pictureOf(sprite->getNormalImage()) : std::string("<none>");
    }
    // Whether a sprite under the node shows that picture.
    static bool shows(engine::Node* node, const std::string& name) {
        for (engine::Sprite* s : findAll<engine::Sprite>(node)) {
            if (s->getPictureName() == name) return true;
        }
        return false;
    }
    static std::string complexText(engine::Node* label) {
        std::string out;
        if (!label) return "<none>";
        for (engine::Node* c : label->getChildren()) {
            if (auto* l = dynamic_cast<engine::LabelTTF*>(c)) out += l->getString();
        }
        return out;
    }
};

TEST_F(DetailSectionsTest, TheExpBarOfTheLevelAndStarAndTheAnniversaryBadge) {
    struct Case {
        const char* label;
        int kind, index, level, exp;
        bool owned;
        // The bar's end and the value it shows, after the record's exp has been held between 0 and
        // that end.
        int maximum, shown;
        const char* badge;
    };
    // The end grows with star and level: a star 4 hero at level 2 has 400, a star 5 weapon at
    // level 2 has 500. Exp 90 against an end of 30 shows 30, and exp -5 shows 0. The badge goes by
    // the hero's index: 10104 has the same one whether owned or static.
    const std::vector<Case> cases = {
        {"hero of star 4 at level 2", 2, 10101, 2, 150, true, 400, 150, "<none>"},
        {"past the level's exp", 2, 10102, 1, 90, true, 30, 30, "liangzhounian.png"},
        {"negative exp", 2, 10104, 1, -5, true, 60, 0, "sanzhounian.png"},
        {"static view", 2, 10104, 0, 0, false, 0, 0, "sanzhounian.png"},
        {"weapon of star 5", 0, 40102, 2, 70, true, 500, 70, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScreenThings* s = nullptr;
        // A static view has no record to take a level or exp from, so both the end and the value
        // are 0.
        if (!c.owned) {
            s = showStatic(c.kind, c.index);
        } else if (c.kind == 2) {
            Json::Value& hero = addHero(5, c.index, c.level);
            // The exp is written through the reference into the player's document before show(),
            // so the screen is built from the finished record.
            hero["card_exp"] = c.exp;
            s = show(2, 2, hero);
        } else {
            Json::Value& piece = addPiece(11, c.index);
            piece["props_level"] = c.level;
            piece["props_exp"] = c.exp;
            s = show(2, 0, piece);
        }
        auto* bar = dynamic_cast<TMProgressBar*>(findByName(s->scrollView, "expProgress"));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getProgressMax(), c.maximum);
        EXPECT_EQ(bar->getProgress(), c.shown);
        EXPECT_EQ(pictureOf(findByName(s->scrollView, "anniversaryBadge")), c.badge);
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

// Two conditions have to hold together. The star 3 piece fails the first though it comes from the
// squad, and caller 0 fails the second though the piece has star 5.
TEST_F(DetailSectionsTest, TheEquipmentSkillBlockNeedsFourStarsAndAnOwner) {
    struct Case {
        const char* label;
        int index;
        int caller;
        bool block;
    };
    for (const Case& c : {Case{"star 5 from the squad", 40102, 2, true}, Case{"star 5 from the bag", 40102, 1, true},
                          Case{"star 5 from a picker", 40102, 3, true}, Case{"star 3", 40101, 2, false},
                          Case{"recruiting view", 40102, 0, false}}) {
        SCOPED_TRACE(c.label);
        ScreenThings* s = show(c.caller, 0, addPiece(11, c.index, {0}));
        // The icon member stays null when there is no block, so it doubles as the sign that the
        // block was drawn. The title picture is checked beside it, so a half-drawn block is
        // caught.
        EXPECT_EQ(s->equipSkillIcon != nullptr, c.block);
        EXPECT_EQ(findByName(s->scrollView, "jinshuFont.png") != nullptr, c.block);
        // The height of the gem link is compared for this index alone; the star 3 case ends with
        // the two checks above.
        if (c.index == 40102) {
            // The gem link stands 100 points higher without the block.
            engine::Node* panel = findByName(s->scrollView, "publicEffect03.png");
            ASSERT_NE(panel, nullptr);
            // Measured from the face: 310 points below it with the skill block, 210 without.
            EXPECT_FLOAT_EQ(panel->getPositionY(), s->face->getPositionY() - 210 - (c.block ? 100 : 0));
        }
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(DetailSectionsTest, TheEquipmentSkillIconShowsTheSkillOrALock) {
    Json::Value& piece = addPiece(11, 40102);
    piece["props_skillIdx"] = 9001;
    // Three thresholds are reached, which gives level 3. The fourth lies above 350 and not above
    // 600, as the level table below shows.
    piece["props_skillExp"] = 350;  // past 0, 100 and 300
    ScreenThings* s = show(2, 0, piece);
    ASSERT_NE(s->equipSkillIcon, nullptr);
    EXPECT_EQ(s->equipSkillLevel, 3);
    EXPECT_EQ(dynamic_cast<engine::LabelBMFont*>(findByName(s->scrollView, "equipSkillLevel"))->getString(), "3");
    EXPECT_EQ(text(s->scrollView, "equipSkillName"), "Keen");
    EXPECT_TRUE(shows(s->equipSkillIcon, "equipSkill_2.png"));
    EXPECT_NE(findByName(s->scrollView, "equipSkillGlow"), nullptr);
    EXPECT_EQ(findByName(s->equipSkillIcon, "squadLockIcon.png"), nullptr);

    // The second piece is given no skill, so the block is still drawn for its star and owner, but
    // with the empty background, a dark tint, a lock, no glow and no name.
    ScreenThings* none = show(2, 0, addPiece(12, 40102));
    EXPECT_EQ(none->equipSkillLevel, 0);
    EXPECT_TRUE(shows(none->equipSkillIcon, "skillBg.png"));
    EXPECT_EQ(none->equipSkillIcon->getColor(), engine::Color3B(100, 100, 100));
    EXPECT_NE(findByName(none->equipSkillIcon, "squadLockIcon.png"), nullptr);
    EXPECT_EQ(findByName(none->scrollView, "equipSkillGlow"), nullptr);
    EXPECT_EQ(text(none->scrollView, "equipSkillName"), "");
}

// The level is the number of thresholds at or below the exp, held between 1 and 4. Exp 99 gives 1
// and 100 gives 2, so a threshold counts as soon as it is equalled. A negative exp still gives 1,
// so the level 0 on the locked icon above stands for having no skill, not for low exp.
TEST_F(DetailSectionsTest, SkillLevelsCountTheThresholdsReached) {
    struct Case {
        int exp, level;
    };
    for (const Case& c : {Case{-5, 1}, Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{600, 4}, Case{1 << 30, 4}}) {
        EXPECT_EQ(ReturnEquipSkillData::getSkillLevelWithExp(c.exp), c.level) << c.exp;
    }
}

TEST_F(DetailSectionsTest, EverySlotOfThePieceNeedsAGemOfItsColour) {
    struct Case {
        const char* label;
        // The colour of each slot, 0 for red and 1 for blue. The gem list beside it must have the
        // same length, because the checks below index both with the slot number.
        std::vector<int> slots;
        std::vector<int> gems;  // static gem per slot, 0 for none
        bool activated;
    };
    // A piece without slots counts as woken, since no slot is left unfilled. A violet gem wakes a
    // blue slot while a red one does not, so suiting a slot is wider than being of the same
    // colour.
    const std::vector<Case> cases = {
        {"no slots", {}, {}, true},
        {"red and blue set", {0, 1}, {43101, 43201}, true},
        {"violet suits a blue slot", {1}, {43402}, true},
        {"one slot empty", {0, 1}, {43101, 0}, false},
        {"red in a blue slot", {1}, {43101}, false},
        {"a gem of no colour", {0}, {43050}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared on each pass because the gems stay tied to piece 11. Gem 21 from the red and
        // blue case would otherwise still fill slot 1 in the case that expects it to be empty.
        doc()["gemListJson"] = Json::Value(Json::objectValue);
        Json::Value& piece = addPiece(11, 40102, c.slots);
        for (size_t i = 0; i < c.gems.size(); ++i) {
            // Gem ids start at 20 and follow the slot number; a 0 in the table adds no gem. So
            // {43101, 0} puts gem 20 into slot 0 and leaves slot 1 open.
            if (c.gems[i]) addGem(20 + static_cast<int>(i), c.gems[i], 11, static_cast<int>(i));
        }
        ScreenThings* s = show(2, 0, piece);
        EXPECT_EQ(s->gemSlotsActivated, c.activated);
        EXPECT_EQ(pictureOf(findByName(s->scrollView, "hiddenAttribute")),
                  c.activated ? "bs_jihuoshu.png" : "bs_weijihuoshu.png");
        // The particle effect and the unlit dot exclude each other, so both are checked in both
        // states.
        EXPECT_EQ(findByName(s->scrollView, "dakuang.plist") != nullptr, c.activated);
        EXPECT_EQ(findByName(s->scrollView, "bs_weijihuodin.png") != nullptr, !c.activated);
        // Four slot views exist whatever the piece has. Those past its own slots carry colour -1
        // and hold no gem; for the piece with one slot that is views 1 to 3. The inPiece test
        // comes first in each expression, so the short vectors are not read past their end.
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(s->gemSlots[i], nullptr);
            const bool inPiece = i < static_cast<int>(c.slots.size());
            EXPECT_EQ(s->gemSlots[i]->getColor(), inPiece ? c.slots[static_cast<size_t>(i)] : -1) << i;
            EXPECT_EQ(s->gemSlots[i]->isSet(), inPiece && c.gems[static_cast<size_t>(i)] != 0) << i;
        }
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

// The tip and the value come from one entry of the piece's static data. Without such an entry, or
// without an owned record, both are 0 and the whole gem link is left out.
TEST_F(DetailSectionsTest, TheHiddenAttributeIsTheFirstPositiveEntry) {
    struct Case {
        const char* label;
        int index;
        bool owned;
        int tip;  // 0: no gem link
        int value;
        const char* text;
    };
    for (const Case& c :
         {Case{"body", 40102, true, 50429, 35, "Body +35"}, Case{"attack", 40103, true, 50427, 12, "Attack +12"},
          Case{"four entries", 45101, true, 0, 0, ""}, Case{"static view", 40102, false, 0, 0, ""}}) {
        SCOPED_TRACE(c.label);
        // Index 45101 is shown as kind 1, the other owned pieces as kind 0. The static case does
        // not go through addPiece at all.
        ScreenThings* s =
            c.owned ? show(2, c.index == 45101 ? 1 : 0, addPiece(11, c.index, {0})) : showStatic(0, c.index);
        EXPECT_EQ(s->hiddenTip, c.tip);
        EXPECT_EQ(s->hiddenValue, c.value);
        if (c.tip == 0) {
            // With no link the slot views themselves are null. That differs from a piece with a
            // link but no slots, where all four exist with colour -1.
            EXPECT_EQ(s->gemSlots[0], nullptr);
            EXPECT_EQ(findByName(s->scrollView, "publicEffect03.png"), nullptr);
        } else {
            engine::Node* words = findByName(s->scrollView, "hiddenText");
            EXPECT_EQ(complexText(words), c.text);
            // Not woken (an empty slot): the attribute's run turns green on orange.
            auto* run = dynamic_cast<engine::LabelTTF*>(words->getChildren().back());
            ASSERT_NE(run, nullptr);
            EXPECT_EQ(run->getFontSize(), 14);
            EXPECT_EQ(run->getColor(), engine::Color3B(0, 255, 0));
        }
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(DetailSectionsTest, GemSlotAreaOpensTheInlayOnThePiece) {
    ScreenThings* s = show(2, 0, addPiece(11, 40102, {0, 1}));
    engine::Node* area = findByName(s->scrollView, "gemSlotArea");
    ASSERT_NE(area, nullptr);
    // The point is given in the area's own coordinates and turned into world ones, so the tap
    // lands inside it wherever the list has placed the panel.
    const engine::Vec2 middle = area->convertToWorldSpace(engine::Vec2(130, 80));
    tap(middle);
    stepFrames(2);
    // The detail has to leave the stack as the inlay opens, so both the missing screen and the new
    // top one are checked.
    EXPECT_FALSE(onStack(s));
    EXPECT_EQ(topScreenName(), "KTGemInlayView");
}

TEST_F(DetailSectionsTest, StarStepLinesReachedAreOrange) {
    struct Line {
        std::string head, gain;
    };
    // One static list serves all cases. The third step has a head but no gain, so its second label
    // must exist with an empty text. Strings are compared exactly, including the blank after
    // "10%".
    const std::vector<Line> lines = {
        {"Step bonus:", "atk +10% "}, {"Step gain:", "atk +5 def +6"}, {"Step bonus:", ""}};
    struct Case {
        const char* label;
        int index;
        bool owned;
        int reached;
    };
    for (const Case& c : {Case{"one step reached", 40102, true, 1}, Case{"through its picture id", 40103, true, 2},
                          Case{"static view", 40102, false, 0}}) {
        SCOPED_TRACE(c.label);
        Json::Value& piece = addPiece(11, c.index, {0});
        piece["starStep"] = c.reached;
        ScreenThings* s = c.owned ? show(2, 0, piece) : showStatic(0, c.index);
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE(n);
            auto* head =
                dynamic_cast<engine::LabelTTF*>(findByName(s->scrollView, "starStep" + std::to_string(n) + "a"));
            auto* gain =
                dynamic_cast<engine::LabelTTF*>(findByName(s->scrollView, "starStep" + std::to_string(n) + "b"));
            ASSERT_NE(head, nullptr);
            ASSERT_NE(gain, nullptr);
            EXPECT_EQ(head->getString(), lines[static_cast<size_t>(n)].head);
            EXPECT_EQ(gain->getString(), lines[static_cast<size_t>(n)].gain);
            const bool orange = n < c.reached;
            EXPECT_EQ(head->getColor(), orange ? engine::Color3B(255, 127, 0) : engine::Color3B(166, 166, 166));
            EXPECT_EQ(head->isStrokeEnabled(), orange);
            // The gain starts where the head ends, so its place depends on the width of the text
            // drawn before it.
            EXPECT_FLOAT_EQ(gain->getPositionX(), head->getPositionX() + head->getContentSize().width);
        }
        // The list stops after its three entries; no further label is made.
        EXPECT_EQ(findByName(s->scrollView, "starStep3a"), nullptr);
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

// Five heroes are enough to fill one row and begin a second: the fifth face shares the first one's
// x and stands lower.
TEST_F(DetailSectionsTest, SuitedHeroesFourARowAndTheListReachesTheLast) {
    ScreenThings* s = show(2, 0, addPiece(11, 40102, {0}));
    std::vector<engine::Node*> faces, plates;
    for (int i = 0; i < 5; ++i) {
        faces.push_back(findByName(s->scrollView, "relatedHero" + std::to_string(i)));
        plates.push_back(findByName(s->scrollView, "relatedName" + std::to_string(i)));
        ASSERT_NE(faces.back(), nullptr) << i;
        ASSERT_NE(plates.back(), nullptr) << i;
    }
    // Faces are numbered from 0, so number 5 would be a sixth.
    EXPECT_EQ(findByName(s->scrollView, "relatedHero5"), nullptr);
    EXPECT_EQ(text(plates[0], "name"), "Blade");
    EXPECT_EQ(text(plates[2], "name"), "Scout");
    EXPECT_FLOAT_EQ(faces[1]->getPositionY(), faces[0]->getPositionY());
    EXPECT_GT(faces[1]->getPositionX(), faces[0]->getPositionX());
    EXPECT_FLOAT_EQ(faces[4]->getPositionX(), faces[0]->getPositionX());
    EXPECT_LT(faces[4]->getPositionY(), faces[0]->getPositionY());
    const float topLower = s->titleSprite->getPositionY() - s->titleSprite->getContentSize().height;
    // The length runs from the lower edge of the title down to the last name plate, less 10. With
    // the edge at 400 and the plate at -100 it would be 490.
    EXPECT_FLOAT_EQ(s->scrollLength, topLower - plates[4]->getPositionY() - 10);
    // The scroll view has to be given the same length, or the list would stop short of the last
    // row or run past it.
    EXPECT_FLOAT_EQ(s->scrollView->itemExtent, s->scrollLength);
}

// Index 40199 holds malformed static entries. The screen must still open: the tip is kept with a
// value of 0, the step lines keep their head with an empty gain, and no suited hero is drawn.
TEST_F(DetailSectionsTest, EntriesOfTheWrongShapeShowEmptyLines) {
    ScreenThings* s = show(2, 0, addPiece(11, 40199, {0}));
    EXPECT_EQ(s->hiddenTip, 50429);
    EXPECT_EQ(s->hiddenValue, 0);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(text(s->scrollView, "starStep" + std::to_string(n) + "a"), "Step bonus:") << n;
        EXPECT_EQ(text(s->scrollView, "starStep" + std::to_string(n) + "b"), "") << n;
    }
    EXPECT_EQ(findByName(s->scrollView, "relatedHero0"), nullptr) << "suited heroes not in a list";
}

TEST_F(DetailSectionsTest, AHerosSkillsLocksGlowsAndTheRecordCopy) {
    Json::Value& blade = addHero(5, 10101, 10);  // below the second skill's level 20
    // A 0 in the record means that no skill is stored there, and the screen falls back on the
    // hero's own first skill.
    blade["skill0"] = 0;
    // With 2 here the second icon glows and the first does not. The glow is independent of the
    // lock, which the second icon also has.
    blade["activeSkills"] = 2;
    ScreenThings* s = show(2, 2, blade);
    EXPECT_EQ(s->skill1Id, 7001) << "the hero's own first skill";
    EXPECT_EQ(s->thing["skill0"].asInt(), 7001);
    // The fallback is written into the screen's own copy. Were it written to the document, opening
    // a detail would change the player's hero.
    EXPECT_EQ(owned("cardListJson", 5)["skill0"].asInt(), 0) << "the player's record keeps its 0";
    EXPECT_EQ(s->skill2Id, 7002);
    EXPECT_EQ(itemPicture(s->skill1Icon), "buff_3.png");
    EXPECT_EQ(itemPicture(s->skill2Icon), "buff_4.png");
    EXPECT_TRUE(s->skill1Icon->isVisible());
    EXPECT_EQ(text(s->skill1Icon, "name"), "Fire");
    EXPECT_EQ(text(s->skill2Icon, "name"), "Frost");
    EXPECT_EQ(pictureOf(s->skill1Mark), "skillMark_2.png");
    EXPECT_EQ(pictureOf(s->skill2Mark), "skillMark_1.png");
    EXPECT_EQ(findByName(s->scrollView, "skillLock0"), nullptr);
    EXPECT_NE(findByName(s->scrollView, "skillLock1"), nullptr);
    EXPECT_EQ(s->skill1Icon->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(s->skill2Icon->getColor(), engine::Color3B(110, 110, 110));
    EXPECT_EQ(findByName(s->scrollView, "skillGlow0"), nullptr);
    ASSERT_NE(findByName(s->scrollView, "skillGlow1"), nullptr);
    EXPECT_EQ(findByName(s->scrollView, "skillGlow1")->getPosition(), s->skill2Icon->getPosition());
    EXPECT_EQ(s->sageArtItem, nullptr);
}

// The icon needs both a fitting style and the last star step; the glow needs in addition at least
// one opened entry.
TEST_F(DetailSectionsTest, TheSageArtIconOfAGodAtItsLastStep) {
    struct Case {
        const char* label;
        int style, step;
        std::vector<int> magic;
        bool icon, glow;
    };
    // An entry of -99 is one not opened. Four of them leave the icon grey, and a single 3 among
    // them lights it. The last two cases have that 3 as well but get no icon, one for its step and
    // one for its style.
    const std::vector<Case> cases = {
        {"god, no sage art yet", -3, 2, {-99, -99, -99, -99}, true, false},
        {"all elements, one open", -1, 2, {3, -99, -99, -99}, true, true},
        {"step 1", -3, 1, {3, -99, -99, -99}, false, false},
        {"an element", 2, 2, {3, -99, -99, -99}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Json::Value& scout = addHero(6, 10104, 60);
        scout["card_style"] = c.style;
        scout["starStep"] = c.step;
        for (int m : c.magic) scout["card_magic"].append(m);
        ScreenThings* s = show(2, 2, scout);
        // An assertion, not an expectation, since the block below reads through the icon whenever
        // the table says it is there.
        ASSERT_EQ(s->sageArtItem != nullptr, c.icon);
        // The sage art takes room: the skills move 50 points to the left.
        EXPECT_FLOAT_EQ(s->skill2Icon->getPositionX() - s->skill1Icon->getPositionX(),
                        2 * engine::Sprite::create("thing_skillBg.png")->getContentSize().width);
        if (c.icon) {
            EXPECT_EQ(text(s->sageArtItem, "name"), "Sage art");
            EXPECT_EQ(findByName(s->scrollView, "sageArtGlow") != nullptr, c.glow);
            EXPECT_EQ(s->sageArtItem->getColor(),
                      c.glow ? engine::Color3B(255, 255, 255) : engine::Color3B(166, 166, 166));
        }
        hub->closeScreenChildrens();
        stepFrames(1);
    }
    Json::Value& plain = addHero(7, 10104, 60);
    // The place is kept as a number because the screen it was read from is closed before the
    // second one opens. The same record is then given the style and step that bring the icon, so
    // the 50 points come from the icon alone.
    const float plainX = show(2, 2, plain)->skill1Icon->getPositionX();
    hub->closeScreenChildrens();
    plain["card_style"] = -3;
    plain["starStep"] = 2;
    EXPECT_FLOAT_EQ(show(2, 2, plain)->skill1Icon->getPositionX(), plainX - 50);
}

TEST_F(DetailSectionsTest, OneCombinationPanelPerBond) {
    ScreenThings* blade = show(2, 2, addHero(5, 10101));
    // The expected array is built on the spot, and its order matters: the names have to come in
    // the order of the hero's bonds.
    EXPECT_EQ(blade->getHeroSkillsNameJson(), [] {
        Json::Value names(Json::arrayValue);
        names.append("Duo");
        names.append("Solo");
        return names;
    }());
    EXPECT_EQ(findAll<ThingSkillDescribe>(blade->scrollView).size(), 2u);
    // Panels are numbered from 0, so this is the second and lowest of the two.
    engine::Node* last = findByName(blade->scrollView, "combination1");
    ASSERT_NE(last, nullptr);
    const float topLower = blade->titleSprite->getPositionY() - blade->titleSprite->getContentSize().height;
    // The scroll length ends at the last panel, without the 10 points taken off in the list of
    // suited heroes. A hero with no bonds has nothing to subtract, so the length is the title's
    // lower edge itself.
    EXPECT_FLOAT_EQ(blade->scrollLength, topLower - last->getPositionY());
    hub->closeScreenChildrens();
    ScreenThings* shield = show(2, 2, addHero(6, 10102));
    EXPECT_TRUE(findAll<ThingSkillDescribe>(shield->scrollView).empty());
    EXPECT_FLOAT_EQ(shield->scrollLength, topLower);
}

// The screen works on a copy of the record, so a change in the document shows up when the message
// arrives. Level 30 is above the second skill's level of 20, so no lock is involved.
TEST_F(DetailSectionsTest, AChangedSkillRedrawsItsIcon) {
    ScreenThings* s = show(2, 2, addHero(5, 10101, 30));
    doc()["cardListJson"]["5"]["skill1"] = 7004;
    TMMessageManager::shared()->postMessage(kt::msg::kSkillsChangedOrSquadSwitched);
    stepFrames(1);
    EXPECT_EQ(s->skill2Id, 7004);
    EXPECT_EQ(itemPicture(s->skill2Icon), "buff_6.png");
    EXPECT_EQ(text(s->skill2Icon, "name"), "Storm");
    // The old name has to be gone from the icon, not just covered by the new one.
    EXPECT_EQ(findAllByText(s->skill2Icon, "Frost").size(), 0u);
    EXPECT_EQ(pictureOf(s->skill2Mark), "skillMark_4.png");
    EXPECT_EQ(itemPicture(s->skill1Icon), "buff_3.png") << "the other skill is as it was";

    // A piece's detail keeps its record, though a card has the piece's id.
    ScreenThings* piece = show(2, 0, addPiece(5, 40101));
    // Held by value, so it still has the old content if the message alters the screen's record.
    // Card 5 is in the document at this point, and a redraw that looked the id up among the cards
    // would replace the piece by the hero.
    const Json::Value before = piece->thing;
    TMMessageManager::shared()->postMessage(kt::msg::kSkillsChangedOrSquadSwitched);
    stepFrames(1);
    EXPECT_EQ(piece->thing, before);
}

}  // namespace
}  // namespace kt::test
