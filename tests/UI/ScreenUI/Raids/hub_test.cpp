// The wars hub through the scene graph: the door's entries and their gates, which list each
// page asks for ("cl" frames byte for byte) or shows from the model, the robbery refresh's
// confirmation, the refresh cool-down, the enemy-bar tap, the back button, the messages
// it answers, and its models emptied at the return to the login screen.
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Raids/KeltoOpponentCells.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Raids/RaidsTestKit.h"

namespace kt::test {
namespace {

using Hub = RaidsTest;

// Packs the values in the given order, each as one i32 of the test kit's Wire. An expected request
// body can then be compared with argsOf() in a single check that fails on a wrong value, a wrong
// order or a missing field alike.
Bytes ints(std::initializer_list<int32_t> values) {
    Wire w;
    for (int32_t v : values) w.i32(v);
    return w.bytes;
}

engine::Node* entry(KeltoWarsLayer* wars, const char* name) { return findByName(wars, name); }

// Goes through both doors twice. The first tap finds no stored list and has to send "cl"; the
// second finds the list that the reply left in the model and has to open the page without a frame.
TEST_F(Hub, TheDoorsEntriesAskForTheirListsOnceAndThenShowTheStoredOnes) {
    struct Row {
        const char* label = "";
        const char* entry = "";
        int page = 0;
        Bytes cl{};
    } rows[] = {
        {.label = "rank battle", .entry = "rankEntry", .page = 1, .cl = ints({0, 0, 0})},
        {.label = "robbery from the door", .entry = "robberyEntry", .page = 2, .cl = ints({1, 0, 0})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The model outlives the layer, so a list left from before would let the first tap open
        // the page without asking, and the check for "cl" would fail.
        fights()->clearOpponentLists();
        KeltoWarsLayer* wars = openDoor();
        ASSERT_NE(wars, nullptr);
        stepSeconds(0.3);  // the entries come in
        settle();
        tapNode(entry(wars, row.entry));
        // An assert, since the reply below only makes sense once this one request has gone out.
        ASSERT_EQ(sent.codes(), std::vector<std::string>{"cl"});
        EXPECT_EQ(argsOf("cl"), row.cl);
        EXPECT_EQ(wars->page, row.page);
        EXPECT_EQ(wars->listKind, row.page);
        // The 0 is the result code of a request that went well. A refused one, as "ca" further
        // down, is answered with 1 and no body.
        reply("cl", 0, raids::listReply(0, {rival(9001, "Rival"), rival(9002, "Other")}));
        EXPECT_EQ(wars->currentTab, KeltoWarsLayer::kRivals);
        EXPECT_EQ(findAll<KeltoFightCell>(wars->list).size(), 2u);
        // Back to the door and in again: the stored list opens at once.
        tapNode(wars->backButton);
        EXPECT_EQ(wars->page, KeltoWarsLayer::kDoor);
        stepSeconds(0.3);
        settle();
        tapNode(entry(wars, row.entry));
        // The "cl" of the first tap is not counted again here, so an empty log speaks for the
        // second tap alone.
        EXPECT_TRUE(sent.frames().empty());
        EXPECT_EQ(findAll<KeltoFightCell>(wars->list).size(), 2u);
    }
}

// A won fight sets a free refresh, and the next refresh uses it up. The test walks the whole
// cycle: asked before the fight, sent at once after it, asked again once the free one is gone.
TEST_F(Hub, TheRobberyRefreshAsksFirstUntilAFightIsWonAndThenOnce) {
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRobberyPage, {rival(9001, "Rival")}, 1);
    ASSERT_NE(wars, nullptr);
    tapNode(wars->refreshButton);
    // The question comes before the request, so nothing may go out while it is still unanswered.
    EXPECT_TRUE(sent.frames().empty());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTag, "title01");
    EXPECT_EQ(alert()->getMessages().front(), tip(50364));
    settle();
    // Called directly in place of playing a fight. It has to come after the settle(), with the
    // question from the first tap out of the way, so that the next tap reaches the button.
    wars->afterWonFight();
    tapNode(wars->refreshButton);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"cl"});
    // The second value tells a refresh from a first opening: the door's robbery entry sends {1, 0,
    // 0} for the same list.
    EXPECT_EQ(argsOf("cl"), ints({1, 1, 0})) << "a refresh from the robbery page";
    // The flag is already spent when the request goes out, before the reply comes.
    EXPECT_FALSE(wars->freeRefresh);
    reply("cl", 0, raids::listReply(1, {rival(9003, "Next")}));
    settle();
    tapNode(wars->refreshButton);
    EXPECT_TRUE(sent.frames().empty()) << "only once";
    EXPECT_NE(alert(), nullptr);
}

// The cool-down starts with the reply to the refresh. While it runs, the button is disabled and
// the label counts down; when it ends, both change back together.
TEST_F(Hub, ARankRefreshCoolsDownForFourSeconds) {
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRankPage, {rival(9001, "Rival")});
    ASSERT_NE(wars, nullptr);
    tapNode(wars->refreshButton);
    // Unlike the robbery page, a rank refresh asks with the same three zeros as the first opening,
    // so the request does not show that it was a refresh.
    EXPECT_EQ(argsOf("cl"), ints({0, 0, 0}));
    reply("cl", 0, raids::listReply(0, {rival(9002, "Fresh")}));
    // The cast gives access to isEnabled(). It is asserted because a null pointer here would crash
    // the checks below instead of failing them.
    auto* refresh = dynamic_cast<engine::MenuItem*>(wars->refreshButton);
    ASSERT_NE(refresh, nullptr);
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_TRUE(wars->countdownLabel->isVisible());
    // The helper's first tick counts its first second.
    EXPECT_EQ(textOf(wars->countdownLabel), "00:00:03");
    // Two more ticks take the label from 3 to 1. The extra 0.05 seconds put the check a little
    // past the second tick and not on its edge.
    stepSeconds(2.05);
    EXPECT_EQ(textOf(wars->countdownLabel), "00:00:01");
    EXPECT_FALSE(refresh->isEnabled());
    // Together with the step before, 3.15 seconds have passed. That covers the three ticks left
    // after the immediate first one, so the four counted seconds are over.
    stepSeconds(1.1);
    EXPECT_TRUE(refresh->isEnabled());
    EXPECT_FALSE(wars->countdownLabel->isVisible());
}

// The touches are tried from the ones that must do nothing to the ones that must work, on one and
// the same bar. A "ct" therefore has to come from the tap that is being checked.
TEST_F(Hub, EnemiesComeFromTheirTabAndABarTapOpensThatPlayersSquad) {
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRobberyPage, {rival(9001, "Rival")});
    ASSERT_NE(wars, nullptr);
    tapNode(wars->tabButtons[1]);
    // The enemies of the robbery page are asked for with 11, its rivals with 1.
    EXPECT_EQ(argsOf("cl"), ints({11, 0, 0}));
    reply("cl", 0, raids::listReply(0, {rival(5001, "Foe", 12, 1000), rival(5002, "Foe 2", 13, 1001)}));
    EXPECT_EQ(wars->currentTab, KeltoWarsLayer::kEnemies);
    ASSERT_EQ(wars->enemyCells.size(), 2u);
    // The model numbers its lists from 0, one below the page: the robbery page is 2 and its list
    // 1. The enemies' reply must not overwrite the rivals kept there.
    EXPECT_EQ(fights()->rival(1, 0)["id"].asInt(), 9001) << "the rivals stay";
    settle();
    KeltoEnemyCell* first = wars->enemyCells[0].get();
    // Taken once in world coordinates; the points touched below are all offsets from this
    // rectangle.
    const engine::Rect bar = worldRect(first->bar);
    // A drag of more than 2 points opens nothing.
    drag(engine::Vec2(bar.getMidX() - 40, bar.getMidY()), engine::Vec2(bar.getMidX() - 20, bar.getMidY()), 2);
    // The drag runs 20 points, from 40 to 20 left of the middle. Both ends lie on the bar, as the
    // tap at 60 left of the middle further down proves, so only the movement can have ruled it
    // out.
    EXPECT_EQ(sent.count("ct"), 0u);
    // Outside every bar, nothing.
    tap(engine::Vec2(bar.getMinX() - 5, bar.getMidY()));
    EXPECT_EQ(sent.count("ct"), 0u);
    tap(engine::Vec2(bar.getMidX() - 60, bar.getMidY()));
    ASSERT_EQ(sent.count("ct"), 1u);
    // The id is that of the first enemy in the reply, whose cell was tapped.
    EXPECT_EQ(argsOf("ct"), ints({5001, 0}));
    // The bar's revenge button is the revenge, not a look at the squad.
    settle();
    tapNode(first->revengeButton);
    // The button belongs to the same cell as the bar, so one touch could set off both. Only the
    // preview may open.
    EXPECT_EQ(sent.count("ct"), 0u);
    EXPECT_NE(topPopup<KeltoWarsPreview>(), nullptr);
}

// A rival's row shows each of its heroes, in the reply's order, as a small face with its
// stars and no level.
TEST_F(Hub, ARivalRowShowsItsHeroesWithoutTheirLevels) {
    for (const int page : {KeltoWarsLayer::kRankPage, KeltoWarsLayer::kRobberyPage}) {
        SCOPED_TRACE(page);
        raids::Opponent r = rival(9001, "Rival");
        // The repeated hero and the unsorted order are deliberate: dropping duplicates would leave
        // two faces instead of three, and sorting would put 10101 first.
        r.heroes = {10102, 10101, 10102};
        KeltoWarsLayer* wars = openPage(page, {r});
        ASSERT_NE(wars, nullptr);
        const std::vector<PageOfCard*> faces = findAll<PageOfCard>(findAll<KeltoFightCell>(wars->list).at(0));
        ASSERT_EQ(faces.size(), r.heroes.size());
        for (size_t i = 0; i < faces.size(); ++i) {
            EXPECT_EQ(faces[i]->shownTypeId, r.heroes[i]);
            EXPECT_EQ(faces[i]->cardSize, PageOfCard::kSmallCard);
            EXPECT_NE(faces[i]->starLayer, nullptr);
            // A face may have no level label at all or a hidden one, and both count as not shown.
            // The null test has to come first, because isVisible() is called through the pointer.
            // The icon is checked the same way.
            EXPECT_TRUE(!faces[i]->levelLabel || !faces[i]->levelLabel->isVisible());
            EXPECT_TRUE(!faces[i]->levelIcon || !faces[i]->levelIcon->isVisible());
        }
        // The page is taken down and a frame run before the loop opens the next one, so the rows
        // found there belong to the new page.
        hub->removeAllGameLayerChildren();
        stepFrames(1);
    }
}

// The rows show the list the model stores, whichever way it came: off the wire, kept through
// a later reply that was cut, or stored by hand in the model's document.
TEST_F(Hub, TheRowsShowTheStoredListHoweverItCame) {
    // Reads the names from the labels on the screen and not from the model, so a row that was not
    // redrawn is caught.
    auto names = [](KeltoWarsLayer* wars) {
        std::vector<std::string> shown;
        for (KeltoFightCell* row : findAll<KeltoFightCell>(wars->list))
            shown.push_back(textOf(findByName(row, "name")));
        return shown;
    };
    // Holds just an id, a name and one hero, so the row has to be drawn although the other fields
    // of a rival are absent.
    auto handList = [] {
        Json::Value list(Json::arrayValue);
        list[0]["id"] = 4;
        list[0]["name"] = "By hand";
        list[0]["cards_index"][0] = 10103;
        return list;
    };
    struct Row {
        const char* label;
        std::function<void()> after;  // what happens once the list was read
        std::vector<std::string> shown;
    } rows[] = {
        {"as read", [] {}, {"Rival", "Other"}},
        {"through a cut reply",
         [] {
             // The reply is built whole and then loses its last 6 bytes, so much of it could still
             // be read. It has to be refused as a whole, with neither of its names reaching the
             // stored list.
             Bytes cut = raids::listReply(0, {rival(7001, "Cut"), rival(7002, "Cut too")});
             cut.resize(cut.size() - 6);
             engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(cut));
             EXPECT_FALSE(fights()->returnKeltoFightData(s.get(), 0));
         },
         {"Rival", "Other"}},
        {"stored by hand", [&] { fights()->keltoFightJson["0"]["rival"] = handList(); }, {"By hand"}},
        {"emptied by hand", [] { fights()->keltoFightJson = Json::Value(Json::objectValue); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        fights()->clearOpponentLists();
        KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRankPage, {rival(9001, "Rival"), rival(9002, "Other")});
        ASSERT_NE(wars, nullptr);
        // Checks the starting point, so a different result after row.after() can only come from
        // that step.
        EXPECT_EQ(names(wars), (std::vector<std::string>{"Rival", "Other"}));
        row.after();
        // Tapping the rivals' tab makes the page build its rows again from what the model holds
        // now.
        tapNode(wars->tabButtons[0]);
        EXPECT_EQ(names(wars), row.shown);
        hub->removeAllGameLayerChildren();
        stepFrames(1);
    }
}

// The list is empty in each case, so the rank and the page decide about the picture: rank 1 on the
// rank page shows it, rank 2 there does not, and rank 1 on the robbery page does not either.
TEST_F(Hub, AnEmptyRankListShowsTheTopRankPictureOnlyToTheFirst) {
    for (int rank : {1, 2}) {
        SCOPED_TRACE(rank);
        rec()->setRank(rank);
        fights()->clearOpponentLists();
        KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRankPage, {});
        ASSERT_NE(wars, nullptr);
        EXPECT_EQ(wars->topRankPicture != nullptr, rank == 1);
        EXPECT_EQ(wars->list->itemTotal, 0);
    }
    // Rank 1 and cleared lists repeat the case in which the picture was shown, so the page is the
    // only difference left.
    fights()->clearOpponentLists();
    rec()->setRank(1);
    KeltoWarsLayer* robbery = openPage(KeltoWarsLayer::kRobberyPage, {});
    EXPECT_EQ(robbery->topRankPicture, nullptr) << "only the rank battle";
}

TEST_F(Hub, EachPageHidesWhatItHasNot) {
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRobberyPage, {rival(9001, "Rival")});
    tapNode(wars->tabButtons[2]);
    // The exchange tab has its own request, "xx", and does not go through the opponent lists'
    // "cl".
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"xx"});
    reply("xx", 0, raids::exchangeReply({}));
    EXPECT_EQ(wars->currentTab, KeltoWarsLayer::kExchange);
    EXPECT_FALSE(wars->refreshButton->isVisible()) << "no credit refresh on the robbery page";
    EXPECT_EQ(textOf(wars->exchangeValueLabel), "Score: 0");
    EXPECT_NE(findByName(wars, "exchangeRules"), nullptr);
    KeltoWarsLayer* fragments = openPage(KeltoWarsLayer::kFragmentPage, {rival(9001, "Rival")});
    EXPECT_FALSE(fragments->tabButtons[2]->isVisible()) << "no exchange on the pet-fragment page";
    EXPECT_EQ(textOf(fragments->petLabel), "Fox fragment 2");
    // The fragment page opens on a tab value of its own, not on kRivals, yet fills the same kind
    // of list with the same kind of cell.
    EXPECT_EQ(fragments->currentTab, KeltoWarsLayer::kFragmentRivals);
    EXPECT_EQ(findAll<KeltoFightCell>(fragments->list).size(), 1u);
}

// Level 5 is below each level gate of the door, so all four entries have to answer with a toast.
// Level 30 then meets the highest of these gates exactly, which shows that the level named in the
// toast is itself enough.
TEST_F(Hub, TheDoorGatesItsEntriesByLevel) {
    rec()->setLevel(5);
    rec()->setRank(321);
    KeltoWarsLayer* wars = openDoor();
    stepSeconds(0.3);
    EXPECT_EQ(textOf(wars->rankLabel), "Lv.10") << "the unlock level instead of the rank";
    EXPECT_EQ(textOf(wars->silverLabel), "Lv.12");
    settle();
    for (const char* name : {"rankEntry", "robberyEntry", "worldWarEntry", "arenaEntry"}) tapNode(entry(wars, name));
    EXPECT_TRUE(sent.frames().empty());
    // One toast for each entry, in the order in which they were tapped.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Rank battles open at level 10", "Reach level 12 first",
                                                  "World war opens at level 30", "The team arena is not open yet"}));
    // A pushed rank replaces the label all the same.
    rec()->setRank(7);
    // The level is still 5 here, so the label changes although the rank entry itself remains
    // locked.
    TMMessageManager::shared()->postMessage(kt::msg::kRankPushed);
    EXPECT_EQ(textOf(wars->rankLabel), "7");
    rec()->setLevel(30);
    settle();
    tapNode(entry(wars, "worldWarEntry"));
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"4a"});
    settle();  // the wait overlay takes the touches until the reply
    tapNode(entry(wars, "arenaEntry"));
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"yo"});
}

// With fightListIndex at 2 the door is built but its entries wait off the screen. The hub's fight
// tab sets the index to -1 and lets them in.
TEST_F(Hub, TheDoorBehindThePetFragmentListKeepsItsEntriesOut) {
    // As the pet screen opens it: the door, then the pet-fragment page's numbers.
    KeltoWarsLayer* wars = KeltoWarsLayer::instance();
    // Set before the layer is initialised and shown, so it already holds when the entries would
    // start to come in.
    wars->fightListIndex = 2;
    wars->initKeltoWarsLayer(0);
    hub->showScreen(wars);
    wars->currentTab = 3;
    wars->listKind = 3;
    // Longer than the 0.3 seconds other tests give the entries to arrive, so one that was wrongly
    // let in would be seen by now.
    stepSeconds(0.5);
    const float W = root->winSize.width;
    for (TMTouchableSpriteSimple* e : wars->doorEntries) {
        const engine::Rect r = worldRect(e);
        // Out means wholly past the right or the left edge. The later check is the reverse: at
        // least a part of the entry lies between the two edges.
        EXPECT_TRUE(r.getMinX() >= W || r.getMaxX() <= 0) << r.getMinX();
    }
    hub->fightButtDown();  // the fight tab: the entries come in
    stepSeconds(0.5);
    EXPECT_EQ(wars->fightListIndex, -1);
    for (TMTouchableSpriteSimple* e : wars->doorEntries) {
        const engine::Rect r = worldRect(e);
        EXPECT_LT(r.getMinX(), W);
        EXPECT_GT(r.getMaxX(), 0);
    }
}

TEST_F(Hub, ANegativePageOnlyClearsAndTheBackButtonLeavesAsTheOpenerWants) {
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRankPage, {rival(9001, "Rival")});
    // The roots and the list are dropped and their pointers nulled, while page keeps its old
    // value. Code that runs afterwards must therefore look at the pointers and not at page.
    wars->initKeltoWarsLayer(-1);
    EXPECT_EQ(wars->tabRoot, nullptr);
    EXPECT_EQ(wars->viewRoot, nullptr);
    EXPECT_EQ(wars->list, nullptr);
    EXPECT_EQ(wars->page, KeltoWarsLayer::kRankPage) << "no page built";
    // Pushed by another screen: back only pops it.
    hub->closeCurrentScreen();
    stepFrames(1);
    KeltoWarsLayer* pushed = KeltoWarsLayer::instance();
    pushed->initKeltoWarsLayer(1);
    pushed->backOnlyCloses = true;
    hub->addScreenUiChild(pushed);
    stepFrames(1);
    // Without this, a layer that was never on the stack would pass the check after the tap.
    ASSERT_TRUE(hub->getScreenStack()->containsObject(pushed));
    tapNode(pushed->backButton);
    stepFrames(1);
    EXPECT_FALSE(hub->getScreenStack()->containsObject(pushed));
    // existing() only looks and does not create, so null means that the shared layer was released
    // when it was popped.
    EXPECT_EQ(KeltoWarsLayer::existing(), nullptr) << "let go";
}

TEST_F(Hub, ARefusedFragmentGrabRefreshesTheListAndSaysSo) {
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kFragmentPage, {rival(9001, "Rival")});
    ASSERT_NE(wars, nullptr);
    // Result code 1 without a body, sent as if a grab had just been refused.
    reply("ca", 1);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTag, "50055");
    // The second and third values name the fragment, so the list is asked for again for the same
    // one.
    EXPECT_EQ(argsOf("cl"), ints({2, 80101, 1})) << "the list asked for again";
    // The old rivals are dropped as soon as the refusal comes. The list is null at this point
    // because the new "cl" has not been answered yet.
    EXPECT_TRUE(fights()->rivals(2).isNull());
}

// The same label serves two pages: it counts the day's challenges on the rank page and shows the
// silver on the robbery page. Each half changes the record first and then posts the message that
// makes the page read it.
TEST_F(Hub, ChallengeCountsAndSilverFollowTheirMessages) {
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRankPage, {rival(9001, "Rival")});
    rec()->setTodayChallenged(2);
    TMMessageManager::shared()->postMessage(kt::msg::kWarsHubRefresh);
    EXPECT_EQ(textOf(wars->challengeLabel), "Challenges today: 2");
    EXPECT_EQ(textOf(wars->infoLabels[0]), "Rank score: 200");
    EXPECT_EQ(textOf(wars->infoLabels[1]), "Your rank: 40");
    KeltoWarsLayer* robbery = openPage(KeltoWarsLayer::kRobberyPage, {rival(9001, "Rival")});
    rec()->setSilver(777);
    rec()->setTodaySilver(55);
    TMMessageManager::shared()->postMessage(kt::msg::kFightReplied);
    EXPECT_EQ(textOf(robbery->challengeLabel), "Silver: 777");
    EXPECT_EQ(textOf(robbery->infoLabels[0]), "Looted today: 55");
}

// Puts a value in each holder first, as one that was empty from the start would pass the checks
// whether or not it is cleared.
TEST_F(Hub, TheHubsModelsAreEmptiedAtTheReturnToTheLoginScreen) {
    fights()->keltoFightJson["0"]["rival"][0]["id"] = 1;
    fights()->rankRewardJson["bets_rank"] = 3;
    fights()->claimedTierIndex = 2;
    exchange()->itemExchangeData[0]["id"] = 1;
    quick()->quickResultData[0]["isWin"] = 1;
    quick()->warsReplayMeta["user_data"] = 1;
    quick()->isQuickGrab = true;
    // The change of state alone has to do the clearing; the test calls no clear method.
    root->setGameState(GameLayer::kStateLogin);
    EXPECT_TRUE(fights()->keltoFightJson.empty());
    EXPECT_TRUE(fights()->rankRewardJson.empty());
    EXPECT_EQ(fights()->claimedTierIndex, 0);
    EXPECT_TRUE(exchange()->itemExchangeData.empty());
    EXPECT_TRUE(quick()->quickResultData.empty());
    EXPECT_TRUE(quick()->warsReplayMeta.empty());
    EXPECT_FALSE(quick()->isQuickGrab);
    // Goes back to the main game and fetches the hub again, because the fixture's pointer was
    // taken before the login state and may no longer be the current one.
    root->setGameState(GameLayer::kStateMainGame);
    hub = ScreenUI::existing();
}

}  // namespace
}  // namespace kt::test
