// The strengthen screen as a whole and its strengthen mode: what it offers by kind and
// mode, the groups, the exp, silver and level a selection gives, select-all and the
// maximum, page turns, the warnings before feeding, the "hu" / "iu" bytes and the busy
// state, the replies and the re-open under the success display, the empty-list alerts
// and the advice at the maximum level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/HoneShowLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenTraining/HoneTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

using kt::services::WireReader;

class HoneScreenTest : public HoneTest {};

TEST_F(HoneScreenTest, CandidatesByKindAndMode) {
    addHero(1, 20101);
    addHero(2, 20201);
    addHero(3, 20301)["card_pos0"] = 1;  // in a squad
    addHero(4, 20501);
    addHero(5, 20401);  // four stars, but its parent has one
    addHero(6, 20402);
    addHero(7, 20101)["card_pos5"] = 4;  // in the last squad
    addHero(8, 20201)["card_pos6"] = 1;  // no seventh squad: spare
    Json::Value& placedLate = addHero(9, 20201);
    placedLate["card_pos2"] = 0;
    placedLate["card_pos4"] = 3;  // a squad after one it is not in
    addPiece(11, 40201, 0);
    addPiece(12, 40301, 0);
    addPiece(13, 41101, 1);
    addPiece(14, 43301, 33);
    addPiece(15, 40501, 0)["props_pos1"] = 1;  // worn
    addPiece(16, 47140, 4);
    addPiece(17, 40301, 0)["props_pos5"] = 2;  // worn in the last squad
    Json::Value& wornLate = addPiece(18, 40301, 0);
    wornLate["props_pos0"] = 0;
    wornLate["props_pos3"] = 1;                // worn in a squad after one it is not in
    addPiece(19, 40301, 0)["props_posX"] = 1;  // not a squad's key: spare
    addGem(21, 43050);
    addGem(22, 43401, 2, 11);  // set in a piece
    addGem(23, 43401);
    struct Case {
        int kind, mode, target;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {2, 0, 1, {2, 4, 5, 6, 8}},
        {2, 1, 1, {1, 2, 4, 5, 6, 8}},
        {2, 2, 4, {6}},
        {0, 0, 11, {12, 19}},
        {100, 0, 11, {12, 19}},
        {0, 1, 11, {11, 12, 13, 14, 19}},
        {1, 1, 13, {11, 12, 13, 14, 19}},
        {1, 0, 13, {}},
        {9, 1, 0, {21, 23}},
        {9, 0, 0, {21, 23}},
        {4, 1, 16, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " mode " + std::to_string(c.mode));
        const Json::Value target = c.kind == 2 ? cardOf(c.target) : c.kind == 9 ? Json::Value() : pieceOf(c.target);
        const Json::Value list = ScreenHone::candidatesFor(c.kind, c.mode, target);
        const char* key = c.kind == 2 ? "card_id" : c.kind == 9 ? "gem_id" : "props_id";
        std::vector<int> got;
        for (const Json::Value& t : list) got.push_back(t[key].asInt());
        EXPECT_EQ(got, c.ids);
        if (c.kind == 9) {
            EXPECT_EQ(list[0]["gem_level"].asInt(), 1) << "the static level";
            EXPECT_EQ(list[1]["gem_level"].asInt(), 4);
        }
    }
    // The bag's equipment tab opens as weapons; the items tab offers nothing.
    EXPECT_EQ(open(100, Json::Value(), 1)->kind, 0);
}

// Inside a group: the reserved indices first, then the index descending, as the shared
// sort orders every list of owned things.
TEST_F(HoneScreenTest, GroupsByStarAndStepLowestFirstReservedIndicesFirst) {
    Json::Value list(Json::arrayValue);
    auto add = [&](int id, int index, int step) {
        Json::Value c = card(id, index, 1, step);
        list.append(c);
    };
    add(1, 20501, 0);  // class 4
    add(2, 20301, 0);  // class 2
    add(3, 20101, 0);  // class 0
    add(4, 20201, 1);  // class 2
    add(5, 19991, 0);  // class 0, reserved
    add(6, 99999, 0);  // no static star: class 0
    EXPECT_EQ(groupIds(ScreenHone::groupCandidates(2, list), "card_id"),
              (std::vector<std::vector<int>>{{5, 6, 3}, {2, 4}, {1}}));
}

TEST_F(HoneScreenTest, ExpCostAndPredictedLevel) {
    addHero(1, 20501);                                   // five stars, level 1
    addHero(2, 20201, 3, 50);                            // two stars at level 3: 50 + 100 + 200 banked, half counts
    addHero(3, 20201, 1, 50);                            // at level 1: 50 banked
    for (int id = 4; id <= 6; ++id) addHero(id, 20101);  // one star: "exp" 10
    ScreenHone* screen = open(2, cardOf(1), 0);
    EXPECT_EQ(textOf(screen->infoLabel), "Pick things to feed");
    struct Step {
        int id;
        int exp, cost;
        std::string info;
    };
    const Step steps[] = {
        {2, 205, 50, "1 picked, 205 exp, level 2"},  {3, 260, 100, "2 picked, 260 exp, level 3"},
        {4, 270, 150, "3 picked, 270 exp, level 3"}, {5, 280, 200, "4 picked, 280 exp, level 3"},
        {6, 290, 250, "5 picked, 290 exp, level 3"},  // five times the target's star cost
    };
    for (const Step& s : steps) {
        screen->collectionId(0, s.id);
        screen->getNeedJson();
        EXPECT_EQ(screen->expSum, s.exp);
        EXPECT_EQ(screen->cost, s.cost);
        EXPECT_EQ(textOf(screen->infoLabel), s.info);
        EXPECT_EQ(textOf(screen->costLabel), std::to_string(s.cost));
    }
    for (int id : {2, 3, 4, 5, 6}) screen->collectionId(1, id);
    screen->getNeedJson();
    EXPECT_EQ(textOf(screen->infoLabel), "0 picked, 0 exp");
}

TEST_F(HoneScreenTest, PredictedLevelStopsAtTheMaximum) {
    addHero(1, 20301);  // three stars: 100, 150, 200, 250, 300
    addHero(2, 20101);
    ScreenHone* screen = open(2, cardOf(1), 0);
    struct Case {
        int add, level;
        bool atMaximum;
    };
    const Case cases[] = {{0, 1, false},   {99, 1, false}, {250, 2, false}, {251, 3, false},
                          {700, 4, false}, {701, 5, true}, {1000, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add);
        EXPECT_EQ(screen->mayBeLevel(c.add), c.level);
        EXPECT_EQ(screen->atMaximum, c.atMaximum);
    }
    // A target already at the top: refused from the start.
    doc()["cardListJson"]["1"]["card_level"] = 5;
    hub->closeScreenChildrens();
    screen = open(2, cardOf(1), 0);
    EXPECT_TRUE(screen->atMaximum);
    tapFace(screen, 0, 0);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"That reaches the top level"});
    EXPECT_TRUE(selected(screen).empty());
}

TEST_F(HoneScreenTest, SelectAllStopsAtTheMaximumAndADeselectLiftsIt) {
    addHero(1, 20301);
    for (int id = 2; id <= 10; ++id) addHero(id, 20501);  // 100 exp each; the eighth reaches level 5
    ScreenHone* screen = open(2, cardOf(1), 0);
    ASSERT_EQ(screen->cells.size(), 1u);
    HoneCell* cell = screen->cells[0].get();
    tapNode(cell->allItem);
    EXPECT_EQ(selected(screen), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(screen->atMaximum);
    EXPECT_TRUE(cell->allMark->isVisible());
    EXPECT_TRUE(cell->tickOf(7)->isVisible());
    EXPECT_FALSE(cell->tickOf(8)->isVisible());
    tapFace(screen, 0, 8);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"That reaches the top level"});
    tapFace(screen, 0, 0);  // off again
    EXPECT_FALSE(cell->tickOf(0)->isVisible());
    EXPECT_FALSE(cell->allMark->isVisible());
    EXPECT_FALSE(screen->atMaximum);
    tapFace(screen, 0, 8);
    EXPECT_EQ(selected(screen), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(takeToasts().empty());
    // Select-all on while at the maximum is refused; off drops the page.
    tapNode(cell->allItem);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"That reaches the top level"});
    cell->allMark->setVisible(true);
    tapNode(cell->allItem);
    EXPECT_TRUE(selected(screen).empty());
    EXPECT_EQ(textOf(screen->infoLabel), "0 picked, 0 exp");
}

// Select-all reads the page's things again after the card list was written between taps:
// a card sold elsewhere is not chosen, a card's new index is the one kept.
TEST_F(HoneScreenTest, SelectAllFollowsAWriteOfTheCardListBetweenTaps) {
    addHero(1, 20601);
    for (int id = 2; id <= 4; ++id) addHero(id, 20101);
    ScreenHone* screen = open(2, cardOf(1), 0);
    ASSERT_EQ(screen->cells.size(), 1u);
    HoneCell* cell = screen->cells[0].get();
    tapNode(cell->allItem);
    ASSERT_EQ(selected(screen), (std::vector<int>{2, 3, 4}));
    tapNode(cell->allItem);
    ASSERT_TRUE(selected(screen).empty());
    doc()["cardListJson"].removeMember("3");
    doc()["cardListJson"]["4"]["card_index"] = 20102;
    tapNode(cell->allItem);
    EXPECT_EQ(selected(screen), (std::vector<int>{2, 4}));
    EXPECT_EQ(screen->selectedIndices, (std::vector<int>{20101, 20102}));
}

// A selection written whole before any choice (a saved one put back) is what the choices
// work on: an id in it twice leaves it at one removal, one already in it is not added again.
TEST_F(HoneScreenTest, ChoicesFollowASelectionWrittenWhole) {
    addHero(1, 20601);
    for (int id = 2; id <= 4; ++id) addHero(id, 20101);
    struct Case {
        const char* what;
        std::vector<int> written;
        int op, id;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"an id twice, taken out", {2, 3, 2}, 1, 2, {3}},
        {"an id in it, added", {2, 3}, 0, 3, {2, 3}},
        {"a new id, added at the end", {3, 2}, 0, 4, {3, 2, 4}},
        {"an id not in it, taken out", {3}, 1, 4, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub->closeScreenChildrens();
        ScreenHone* screen = open(2, cardOf(1), 0);
        Json::Value written(Json::arrayValue);
        for (const int id : c.written) written.append(id);
        screen->selectedIds = written;
        screen->collectionId(c.op, c.id);
        screen->getNeedJson();
        EXPECT_EQ(selected(screen), c.after);
        EXPECT_EQ(textOf(screen->infoLabel).rfind(std::to_string(c.after.size()) + " picked", 0), 0u)
            << textOf(screen->infoLabel);
    }
}

TEST_F(HoneScreenTest, APageTurnDropsItsWholeGroupOnly) {
    addHero(1, 20601);
    for (int id = 2; id <= 14; ++id) addHero(id, 20101);  // 13 one-star cards: two pages
    addHero(20, 20201);
    ScreenHone* screen = open(2, cardOf(1), 0);
    ASSERT_EQ(screen->cells.size(), 2u);
    HoneCell* ones = screen->cells[0].get();
    EXPECT_EQ(ones->pageCount, 2);
    EXPECT_EQ(screen->cells[1]->pageCount, 1);
    EXPECT_EQ(ones->faceFrames[0]->getTutorialTag(), HoneCell::kFirstTutorialTag);
    EXPECT_EQ(ones->faceFrames[2]->getTutorialTag(), HoneCell::kFirstTutorialTag + 2);
    tapFace(screen, 0, 0);
    tapFace(screen, 0, 1);
    pickFace(screen, 1, 0);
    EXPECT_EQ(selected(screen), (std::vector<int>{2, 3, 20}));
    tapNode(ones->nextItem);
    EXPECT_EQ(ones->currentPage, 2);
    EXPECT_EQ(selected(screen), std::vector<int>{20});
    EXPECT_FALSE(ones->tickOf(0)->isVisible());
    tapFace(screen, 0, 0);  // the thirteenth card
    EXPECT_EQ(selected(screen), (std::vector<int>{20, 14}));
    EXPECT_EQ(screen->tappedId, 14);
}

TEST_F(HoneScreenTest, ATouchOnABarOrOneThatMovesSelectsNothing) {
    addHero(1, 20601);
    addHero(2, 20101);
    ScreenHone* screen = open(2, cardOf(1), 0);
    const engine::Vec2 face = worldCenter(screen->cells[0]->faceFrames[0]);
    drag(face, face + engine::Vec2(0, 20));
    EXPECT_TRUE(selected(screen).empty());
    tap(worldCenter(screen->topBar));
    tap(worldCenter(screen->bottomBar));
    EXPECT_TRUE(selected(screen).empty());
    tap(face);
    EXPECT_EQ(selected(screen), std::vector<int>{2});
}

TEST_F(HoneScreenTest, WarningsComeFromTheThingsSelectedAtThePress) {
    addHero(1, 20601);
    addHero(2, 20501);
    addHero(3, 20501);
    addHero(4, 20102);  // a role-creation hero
    addHero(5, 20201);
    ScreenHone* screen = open(2, cardOf(1), 0);
    SentFrames sent;
    // Two five-star cards of one index, one taken off again: the other is still fed.
    screen->collectionId(0, 2);
    screen->collectionIndex(0, 20501);
    screen->collectionId(0, 3);
    screen->collectionIndex(0, 20501);
    screen->collectionId(1, 3);
    screen->collectionIndex(1, 20501);
    screen->getNeedJson();
    EXPECT_TRUE(screen->selectedIndices.empty()) << "the index set lost it";
    screen->publicHoneButtDown();
    EXPECT_EQ(alertTag(), "50013");
    EXPECT_EQ(lastAlert()->getMessages().front(), "Feed valuable cards?");
    press(1);
    EXPECT_TRUE(sent.frames().empty());
    screen->collectionId(1, 2);
    screen->collectionId(0, 4);
    screen->getNeedJson();
    screen->publicHoneButtDown();
    EXPECT_EQ(alertTag(), "50013");
    press(0);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"hu"});
}

TEST_F(HoneScreenTest, ATipsOwnConversionsAreFilledSafely) {
    install({{"tip", [] {
                  Json::Value t;
                  t["51278"] = "%s picked, %d exp";
                  return t;
              }()}});
    addHero(1, 20601);
    addHero(2, 20101);
    ScreenHone* screen = open(2, cardOf(1), 0);
    tapFace(screen, 0, 0);
    EXPECT_EQ(textOf(screen->infoLabel), "%s picked, %d exp");
}

TEST_F(HoneScreenTest, StrengtheningSendsOnceAndARefusalKeepsTheSelection) {
    addHero(1, 20301);
    addHero(2, 20101);
    addHero(3, 20201);
    ScreenHone* screen = open(2, cardOf(1), 0);
    tapFace(screen, 0, 0);  // the one-star group first
    tapFace(screen, 1, 0);
    ASSERT_EQ(selected(screen), (std::vector<int>{2, 3}));
    SentFrames sent;
    screen->publicHoneButtDown();
    screen->publicHoneButtDown();  // busy: nothing more
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hu"});
    WireReader in(sent.frames()[0].payload);
    in.i32();  // the user
    EXPECT_EQ(in.i32(), 1);
    EXPECT_EQ(in.i32(), 2);
    EXPECT_EQ(in.i32(), 2);
    EXPECT_EQ(in.i32(), 3);
    EXPECT_EQ(sent.frames()[0].payload.size(), 20u);
    EXPECT_EQ(ReturnBaseData::instance()->honeTargetId, 1);
    EXPECT_TRUE(screen->busy);
    dispatchReply("hu", 5);
    EXPECT_FALSE(screen->busy);
    EXPECT_EQ(topScreen<ScreenHone>(), screen);
    EXPECT_EQ(selected(screen), (std::vector<int>{2, 3}));
    EXPECT_TRUE(screen->cells[0]->tickOf(0)->isVisible());
    EXPECT_TRUE(popups<HoneShowLayer>().empty());
    sent.clear();
    screen->publicHoneButtDown();
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"hu"});
}

TEST_F(HoneScreenTest, TooLittleSilverOpensTheSilverPopup) {
    doc()["silver"] = 10;
    addHero(1, 20301);  // 30 silver a material
    addHero(2, 20101);
    ScreenHone* screen = open(2, cardOf(1), 0);
    tapFace(screen, 0, 0);
    SentFrames sent;
    screen->publicHoneButtDown();
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_FALSE(screen->busy);
}

TEST_F(HoneScreenTest, EquipmentSendsIuWithItsKind) {
    addPiece(11, 43301, 33);
    addPiece(12, 43301, 33);
    addPiece(13, 40201, 0);  // another kind: not offered
    ScreenHone* screen = open(33, pieceOf(11), 0);
    ASSERT_EQ(screen->cells.size(), 1u);
    tapFace(screen, 0, 0);
    SentFrames sent;
    screen->publicHoneButtDown();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"iu"});
    WireReader in(sent.frames()[0].payload);
    in.i32();
    EXPECT_EQ(in.i32(), 33);
    EXPECT_EQ(in.i32(), 11);
    EXPECT_EQ(in.i32(), 1);
    EXPECT_EQ(in.i32(), 12);
    EXPECT_EQ(ReturnBaseData::instance()->honeTargetId2, 11);
    // The answer: level 2, the material gone; a fresh screen under the display.
    Json::Value raised = pieceOf(11);
    raised["props_level"] = 2;
    MessageLog log({kt::msg::kEquipmentChanged});
    dispatchReply("iu", 0, honeReply(4321, {raised}, {12}, false));
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kEquipmentChanged});
    EXPECT_EQ(doc()["silver"].asInt(), 4321);
    EXPECT_TRUE(pieceOf(12).isNull());
    ScreenHone* fresh = topScreen<ScreenHone>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh, ScreenHone::existing());
    EXPECT_TRUE(fresh->afterSuccess);
    EXPECT_EQ(fresh->target["props_level"].asInt(), 2);
    EXPECT_EQ(popups<HoneShowLayer>().size(), 1u);
    const std::vector<std::string> played = effects();
    EXPECT_NE(std::find(played.begin(), played.end(), "sound/otherSound/os_11.mp3"), played.end());
}

TEST_F(HoneScreenTest, SuccessReopensUnderTheDisplayAndTheEmptyAlertWaitsForItsClose) {
    addHero(1, 20301);
    addHero(2, 20101);
    ScreenHone* screen = open(2, cardOf(1), 0);
    tapFace(screen, 0, 0);
    SentFrames sent;
    screen->publicHoneButtDown();
    Json::Value same = cardOf(1);
    same["card_exp"] = 10;  // no new level
    dispatchReply("hu", 0, honeReply(4000, {same}, {2}, true));
    ScreenHone* fresh = topScreen<ScreenHone>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->candidates.empty());
    EXPECT_EQ(lastAlert(), nullptr) << "no alert before the display closes";
    for (const std::string& e : effects()) EXPECT_NE(e, "sound/otherSound/os_11.mp3");
    auto shown = popups<HoneShowLayer>();
    ASSERT_EQ(shown.size(), 1u);
    shown[0]->closeHoneShow();
    stepFrames(1);
    EXPECT_EQ(alertTag(), "hero");
    EXPECT_EQ(lastAlert()->getMessages().front(), "No free hero");
    press(1);
    // Once only.
    TMMessageManager::shared()->postMessage(kt::msg::kSuccessDisplayClosed, fresh);
    EXPECT_EQ(lastAlert(), nullptr);
}

// The screen a success replaces leaves the stage with the reply and is freed in a frame
// after it, so the reply's frame does not pay for its tree too; nothing keeps it longer.
TEST_F(HoneScreenTest, TheScreenASuccessReplacesIsFreedAFrameLater) {
    addHero(1, 20301);
    addHero(2, 20101);
    addHero(3, 20101);
    engine::RefPtr<ScreenHone> old(open(2, cardOf(1), 0));
    tapFace(old.get(), 0, 0);
    old->publicHoneButtDown();
    dispatchReply("hu", 0, honeReply(4000, {cardOf(1)}, {2}, true));
    ASSERT_NE(topScreen<ScreenHone>(), nullptr);
    EXPECT_FALSE(old->isRunning());
    EXPECT_FALSE(old->isSingleReference());
    stepFrames(1);
    EXPECT_TRUE(old->isSingleReference()) << "only the test holds the replaced screen";
}

// Under the success display the fresh screen's cells come one a frame after the reply, so
// that the reply's frame does not build them all; once built they stand where a direct build
// puts them, hold their groups in order and take taps.
TEST_F(HoneScreenTest, ASuccessBuildsTheFreshCellsOverTheFramesAfterTheReply) {
    addHero(1, 20601);
    for (int id = 2; id <= 14; ++id) addHero(id, 20101);  // one star: two pages
    addHero(20, 20201);
    addHero(21, 20301);
    addHero(22, 20301);
    engine::RefPtr<ScreenHone> old(open(2, cardOf(1), 0));
    tapFace(old.get(), 0, 0);
    old->publicHoneButtDown();
    dispatchReply("hu", 0, honeReply(4000, {cardOf(1)}, {2}, true));
    ScreenHone* fresh = topScreen<ScreenHone>();
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(fresh->groups.size(), 3u);
    EXPECT_FALSE(fresh->listComplete());
    EXPECT_TRUE(fresh->cells.empty()) << "nothing built in the reply's frame";
    for (size_t built = 1; built <= 3; ++built) {
        stepFrames(1);
        EXPECT_EQ(fresh->cells.size(), built);
    }
    EXPECT_TRUE(fresh->listComplete());
    stepFrames(2);
    ASSERT_EQ(fresh->cells.size(), 3u);
    // Each cell's ids in its order and the height of its bar.
    auto layout = [fresh] {
        std::vector<std::pair<std::vector<int>, float>> out;
        for (const auto& cell : fresh->cells) {
            out.emplace_back();
            for (const Json::Value& r : cell->records) out.back().first.push_back(r["card_id"].asInt());
            out.back().second = cell->barY();
        }
        return out;
    };
    const auto later = layout();
    std::vector<int> first = later[0].first;
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(later[1].first, std::vector<int>{20});
    EXPECT_EQ(later[2].first.size(), 2u);
    pickFace(fresh, 2, 1);
    EXPECT_EQ(selected(fresh), std::vector<int>{later[2].first[1]});
    // The same record built at once: the same cells in the same places.
    fresh->initScreenHone(2, cardOf(1), true, 0);
    EXPECT_TRUE(fresh->listComplete());
    EXPECT_EQ(layout(), later);
}

// Opened by a tap, the screen shows its first group's cell at once and builds the others one
// a frame from the frame after the tap's; built, they stand as a build at once puts them.
TEST_F(HoneScreenTest, ATapOpensWithTheFirstCellAndBuildsTheOthersOverTheNextFrames) {
    addHero(1, 20601);
    for (int id = 2; id <= 14; ++id) addHero(id, 20101);
    addHero(20, 20201);
    addHero(21, 20301);
    ScreenHone* screen = ScreenHone::instance();
    screen->openScreenHone(2, cardOf(1), 0);
    hub->addScreenUiChild(screen);
    ASSERT_EQ(screen->groups.size(), 3u);
    EXPECT_EQ(screen->cells.size(), 1u);
    for (size_t built : {1u, 2u, 3u}) {
        SCOPED_TRACE(built);
        stepFrames(1);
        EXPECT_EQ(screen->cells.size(), built);
    }
    EXPECT_TRUE(screen->listComplete());
    auto layout = [screen] {
        std::vector<std::pair<std::vector<int>, float>> out;
        for (const auto& cell : screen->cells) {
            out.emplace_back();
            for (const Json::Value& r : cell->records) out.back().first.push_back(r["card_id"].asInt());
            out.back().second = cell->barY();
        }
        return out;
    };
    const auto spread = layout();
    pickFace(screen, 1, 0);
    EXPECT_EQ(selected(screen), std::vector<int>{20});
    screen->initScreenHone(2, cardOf(1), false, 0);
    EXPECT_EQ(layout(), spread);
}

TEST_F(HoneScreenTest, OnlyItsOwnRequestsAnswerReachIt) {
    addHero(1, 20301);
    addHero(2, 20101);
    ScreenHone* screen = open(2, cardOf(1), 0);
    tapFace(screen, 0, 0);
    // Other growth screens post 65, 66 and 198 too.
    for (int id : {kt::msg::kCardsChanged, kt::msg::kEquipmentChanged, kt::msg::kEquipmentDecomposed})
        TMMessageManager::shared()->postMessage(id);
    EXPECT_EQ(topScreen<ScreenHone>(), screen);
    EXPECT_EQ(selected(screen), std::vector<int>{2});
    EXPECT_TRUE(popups<HoneShowLayer>().empty());
    // Another display's close is not this screen's.
    TMMessageManager::shared()->postMessage(kt::msg::kSuccessDisplayClosed, nullptr);
    EXPECT_EQ(lastAlert(), nullptr);
}

TEST_F(HoneScreenTest, NothingToOfferAtOpening) {
    struct Case {
        int kind, mode;
        std::string alert, toast;
    };
    const Case cases[] = {
        {2, 0, "hero", ""},
        {0, 0, "item", ""},
        {4, 0, "item", ""},
        {2, 1, "", "没有可出售的卡牌！！"},
        {0, 1, "", "没有可出售的卡牌！！"},
        {9, 1, "", "没有可出售的宝石！！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " mode " + std::to_string(c.mode));
        open(c.kind, Json::Value(), c.mode);
        EXPECT_EQ(alertTag(), c.alert);
        EXPECT_EQ(takeToasts(), c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
        if (!c.alert.empty()) press(1);
        hub->closeScreenChildrens();
        stepFrames(1);
    }
    // "item": the screen closes and the shop is asked for.
    SentFrames sent;
    open(0, Json::Value(), 0);
    press(0);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"xl"});
    EXPECT_EQ(topScreen<ScreenHone>(), nullptr);
    EXPECT_EQ(ScreenHone::existing(), nullptr);
    // "hero": the recruiting screen.
    open(2, Json::Value(), 0);
    press(0);
    EXPECT_EQ(topScreenName(), "RecruitingLayer");
}

TEST_F(HoneScreenTest, AdviceAtTheMaximumLevel) {
    struct Case {
        int kind, index, playerLevel;
        std::string tag, text, opened, toast;
    };
    const Case cases[] = {
        {2, 20501, 30, "50509", "Evolve it now?", "EvolutionLayer", ""},
        {2, 20601, 30, "50509", "Advance it now?", "EvolutionLayer", ""},
        {2, 20501, 20, "50509", "Evolve it now?", "", "Opens at level 25"},
        {0, 40501, 20, "50786", "Forge it now?", "EquipEvolutionLayer", ""},  // "openLevel", not 30
        {0, 40601, 20, "50786", "Temper it now?", "EquipEvolutionLayer", ""},
        {0, 40501, 19, "50786", "Forge it now?", "", "Opens at level 20"},
        {0, 40301, 30, "", "", "", ""},  // three stars: no advice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        doc()["level"] = c.playerLevel;
        const Json::Value target = c.kind == 2 ? addHero(1, c.index, 5) : addPiece(1, c.index, 0, 5);
        ScreenHone* screen = open(c.kind, target, 0);
        takeToasts();
        while (lastAlert()) press(1);
        screen->tipEvolution();
        EXPECT_EQ(alertTag(), c.tag);
        if (c.tag.empty()) continue;
        EXPECT_EQ(lastAlert()->getMessages().front(), c.text);
        press(0);
        if (!c.opened.empty()) {
            EXPECT_EQ(topScreenName(), c.opened);
            EXPECT_EQ(ScreenHone::existing(), nullptr);
        } else {
            EXPECT_EQ(takeToasts(), std::vector<std::string>{c.toast});
            EXPECT_EQ(topScreen<ScreenHone>(), screen);
        }
        hub->closeScreenChildrens();
        stepFrames(1);
        doc()["cardListJson"] = Json::Value(Json::objectValue);
        doc()["propsListJson"] = Json::Value(Json::objectValue);
    }
}

TEST_F(HoneScreenTest, OpenersPassTheirThing) {
    addHero(1, 20301);
    addHero(2, 20101);
    EvolutionLayer* evolution = EvolutionLayer::createWithHeroId(1);
    hub->addScreenUiChild(evolution);
    stepFrames(1);
    MyAlertView* alert = MyAlertView::openMyAlertView("50498", "x", evolution, "sure", "cancel");
    CardGrowthTest::press(alert, 0);
    stepFrames(1);
    ScreenHone* screen = topScreen<ScreenHone>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->kind, 2);
    EXPECT_EQ(screen->mode, 0);
    EXPECT_EQ(screen->target["card_id"].asInt(), 1);
    EXPECT_EQ(screen->cells.size(), 1u);
}

TEST_F(HoneScreenTest, TheHiddenThingsButtonShowsTheTargetOverTheScreen) {
    const Json::Value target = addHero(1, 20301);
    addHero(2, 20101);
    ScreenHone* screen = open(2, target, 0);
    ASSERT_NE(screen->thingItem, nullptr);
    EXPECT_FALSE(screen->thingItem->isVisible());
    screen->thingItem->activate();
    stepFrames(1);
    const std::vector<ScreenThings*> shown = findAll<ScreenThings>(screen);
    ASSERT_EQ(shown.size(), 1u);
    ScreenThings* detail = shown[0];
    EXPECT_EQ(detail->getParent(), screen);
    EXPECT_EQ(detail->getZOrder(), 5);
    EXPECT_EQ(detail->caller, 2);
    EXPECT_EQ(detail->kind, 2);
    EXPECT_EQ(detail->thing["card_id"].asInt(), 1);
    EXPECT_EQ(topScreen<ScreenHone>(), screen) << "over the screen, not on the stack";
}

}  // namespace
}  // namespace kt::test
