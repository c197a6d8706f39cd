// The fight preview: its lose row's silver and its chance words, the day's free rank
// challenges against the paid one, the stamina check, the battle mode of each kind and
// view, and the quick grab's own requests, with the frames it sends byte for byte; and the
// opponent rows that open it.
#include "Classes/UI/ScreenUI/Raids/KeltoOpponentCells.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Raids/RaidsTestKit.h"

namespace kt::test {
namespace {

using Preview = RaidsTest;

// Packs i32 values for the byte comparisons. Being in an unnamed namespace, it does not clash with
// the function of the same name in the hub's tests.
Bytes ints(std::initializer_list<int32_t> values) {
    Wire w;
    for (int32_t v : values) w.i32(v);
    return w.bytes;
}

// Rank and fragment fights cost a hundredth of the silver, rounded down and capped at 500000: 99
// gives 0, and 50000100 would give 500001 but is cut to the cap. Robberies and revenges of kinds 6
// and 8 cost 5 percent up to the limit passed in. Kind 4 costs nothing.
TEST(PreviewFigures, TheLoseRowsSilver) {
    struct Row {
        const char* label = "";
        int kind = 0;
        int silver = 0;
        int loss = 0;
    } rows[] = {
        {.label = "rank, below 100", .kind = 1, .silver = 99, .loss = 0},
        {.label = "rank, 100", .kind = 1, .silver = 100, .loss = 1},
        {.label = "rank, a hundredth of 499999", .kind = 1, .silver = 49999900, .loss = 499999},
        {.label = "rank, beyond the cap", .kind = 1, .silver = 50000100, .loss = 500000},
        {.label = "fragments as rank", .kind = 3, .silver = 2000, .loss = 20},
        {.label = "robbery, 5 %", .kind = 2, .silver = 2000, .loss = 100},
        {.label = "robbery at the loot limit", .kind = 2, .silver = 60000, .loss = 3000},
        {.label = "robbery beyond it", .kind = 6, .silver = 1000000, .loss = 3000},
        {.label = "mail revenge", .kind = 8, .silver = 200, .loss = 10},
        {.label = "no rows", .kind = 4, .silver = 1000, .loss = 0},
    };
    for (const Row& row : rows) {
        // The 3000 is the loot limit. 5 percent of 60000 reaches it exactly, while 5 percent of
        // 1000000 would be 50000 and is held at 3000.
        EXPECT_EQ(KeltoWarsPreview::lossOf(row.kind, row.silver, 3000), row.loss) << row.label;
    }
}

// The pairs sit on both sides of each border. A larger difference means a poorer chance, and 10,
// 20, -10 and -20 still belong to the band nearer to zero.
TEST(PreviewFigures, TheChanceWordsByLevelDifference) {
    const std::pair<int, const char*> rows[] = {{21, "Very low"}, {20, "Low"},   {11, "Low"},   {10, "Normal"},
                                                {-10, "Normal"},  {-11, "High"}, {-20, "High"}, {-21, "Very High"}};
    // Compares the characters; a plain equality check would compare the addresses of two strings.
    for (const auto& [d, word] : rows) EXPECT_STREQ(KeltoWarsPreview::chanceWord(d), word) << d;
}

// Runs one row through three states: below the limit it fights at once, at the limit it asks
// first, and after the answer it fights only if there is enough gold.
TEST_F(Preview, ARankChallengeIsFreeBelowTheDaysLimitAndPaidFromIt) {
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRankPage, {rival(9001, "Rival", 40, 2000, 25)});
    ASSERT_NE(wars, nullptr);
    auto* row = findAll<KeltoFightCell>(wars->list).at(0);
    // Below the limit of 3: the fight, and the hub's counts redraw.
    rec()->setTodayChallenged(2);
    tapNode(row->challengeButton);
    KeltoWarsPreview* preview = topPopup<KeltoWarsPreview>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(textOf(findByName(preview, "opponentName")), ":Rival");
    // The 40 is the rank given to the rival above, the place the player could win.
    EXPECT_EQ(textOf(findByName(findByName(preview, "win"), "third")), "up to 40");
    // A hundredth of the rival's 2000 silver would be 20, so this figure does not come from the
    // rival's purse.
    EXPECT_EQ(textOf(findByName(findByName(preview, "lose"), "silver")), "-50");
    // Has to exist before the tap in order to record what the tap posts. The comparison below also
    // fails if the message is posted twice.
    MessageLog posts({kt::msg::kWarsHubRefresh});
    tapNode(preview->challengeButton);
    EXPECT_EQ(posts.ids, std::vector<int>{kt::msg::kWarsHubRefresh});
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"cb"});
    // The fields are the kind, the opponent's id, the fragment's two numbers and the mail's id. A
    // rank fight has neither fragment nor mail and sends 0, 0 and -1.
    EXPECT_EQ(argsOf("cb"), ints({1, 9001, 0, 0, -1}));
    EXPECT_EQ(topPopup<KeltoWarsPreview>(), nullptr) << "closed";
    settle();
    // At the limit: the paid challenge asks first.
    rec()->setTodayChallenged(3);
    // The same row is used again, so the count of 3 has to be read at the time of the challenge
    // and not when the row was built.
    tapNode(row->challengeButton);
    preview = topPopup<KeltoWarsPreview>();
    tapNode(preview->challengeButton);
    EXPECT_TRUE(sent.frames().empty());
    // Keeps a reference of its own, because the alert is answered twice below and must stay alive
    // even after it is no longer shown.
    engine::RefPtr<MyAlertView> paid(alert());
    ASSERT_NE(paid.get(), nullptr);
    EXPECT_EQ(paid->alertTag, "title");
    EXPECT_EQ(paid->getMessages().front(), tip(50023));
    // Too little gold: the top-up offer, no fight.
    rec()->setGold(19);
    // Button 0 is the one that agrees. The handler is called directly, so the same alert can be
    // answered once with 19 gold and once with 20.
    paid->pressedTag = 0;
    preview->AlertViewButtDown(paid.get());
    EXPECT_EQ(sent.count("cb"), 0u);
    EXPECT_NE(alert(), paid.get()) << "the top-up offer";
    // The price is 20: one less was turned down above, and exactly 20 is enough.
    rec()->setGold(20);
    preview->AlertViewButtDown(paid.get());
    EXPECT_EQ(argsOf("cb"), ints({1, 9001, 0, 0, -1}));
}

TEST_F(Preview, NoStaminaOpensTheOfferAndSendsNothing) {
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRobberyPage, {rival(9001, "Rival")});
    // Changed after the page was opened; the preview still opens, and the check comes with its
    // challenge button.
    rec()->setStamina(0);
    tapNode(findAll<KeltoFightCell>(wars->list).at(0)->challengeButton);
    KeltoWarsPreview* preview = topPopup<KeltoWarsPreview>();
    ASSERT_NE(preview, nullptr);
    tapNode(preview->challengeButton);
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_NE(NotEnoughLayer::existing(), nullptr);
    EXPECT_TRUE(hub->getPopupStack()->containsObject(preview)) << "the preview stays";
}

// The kind of a fight is the page's number, and a revenge from the enemy view adds 4: robbery is 2
// and its revenge 6. A quick grab sends no "cb" but "cd" with the id alone, or "ca" with the id
// and the fragment.
TEST_F(Preview, EachKindFightsInItsModeAndTheQuickGrabSendsItsOwnRequest) {
    struct Row {
        const char* label = "";
        int page = 0;
        bool enemies = false;
        bool quick = false;
        const char* code = "";
        Bytes args{};
    } rows[] = {
        {.label = "rank", .page = 1, .code = "cb", .args = ints({1, 9001, 0, 0, -1})},
        {.label = "rank revenge", .page = 1, .enemies = true, .code = "cb", .args = ints({5, 9001, 0, 0, -1})},
        {.label = "robbery", .page = 2, .code = "cb", .args = ints({2, 9001, 0, 0, -1})},
        {.label = "robbery revenge", .page = 2, .enemies = true, .code = "cb", .args = ints({6, 9001, 0, 0, -1})},
        {.label = "silver grab", .page = 2, .quick = true, .code = "cd", .args = ints({9001})},
        {.label = "fragments", .page = 3, .code = "cb", .args = ints({3, 9001, 80101, 1, -1})},
        {.label = "fragment revenge", .page = 3, .enemies = true, .code = "cb", .args = ints({7, 9001, 80101, 1, -1})},
        {.label = "fragment grab", .page = 3, .quick = true, .code = "ca", .args = ints({9001, 80101, 1})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        fights()->clearOpponentLists();
        KeltoWarsLayer* wars = openPage(row.page, {rival(9001, "Rival")});
        ASSERT_NE(wars, nullptr);
        if (row.enemies) {
            tapNode(wars->tabButtons[1]);
            // The enemy has the same id as the rival, so the expected frames of a page's fight and
            // its revenge differ in the kind alone.
            reply("cl", 0, raids::listReply(0, {rival(9001, "Rival")}));
            settle();
            tapNode(wars->enemyCells.at(0)->revengeButton);
        } else {
            auto* cell = findAll<KeltoFightCell>(wars->list).at(0);
            tapNode(row.quick ? cell->quickGrabButton : cell->challengeButton);
        }
        KeltoWarsPreview* preview = topPopup<KeltoWarsPreview>();
        ASSERT_NE(preview, nullptr);
        // Checked before the preview's button is tapped, since it is the row's button that sets
        // the flag.
        EXPECT_EQ(quick()->isQuickGrab, row.quick);
        tapNode(preview->challengeButton);
        ASSERT_EQ(sent.codes(), std::vector<std::string>{row.code});
        EXPECT_EQ(argsOf(row.code), row.args);
        settle();
    }
}

// The kind passed to the preview has to decide, not the view the hub happens to show behind it.
TEST_F(Preview, AMailRevengeStaysARevengeWhateverTheHubShows) {
    // The hub on its enemy view, and a revenge opened from the mail.
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRobberyPage, {rival(9001, "Rival")});
    tapNode(wars->tabButtons[1]);
    reply("cl", 0, raids::listReply(0, {}));
    settle();
    for (const auto& [kind, expected] :
         {std::pair{6, ints({6, 5005, 0, 0, -1})}, std::pair{8, ints({8, 5005, 80101, 2, 99})}}) {
        SCOPED_TRACE(kind);
        // Set for both kinds, although only 8 may send them. Kind 6 has to leave them out and send
        // 0, 0 and -1, even with values waiting here.
        root->targetMonster = 80101;
        root->targetMonsterSplit = 2;
        root->revengeMessageId = 99;
        KeltoWarsPreview* preview = KeltoWarsPreview::instance();
        // The loot text and the target go in before the init call, so they are there when the
        // panel is built.
        preview->lootText = "Rich";
        preview->targetUserId = 5005;
        preview->initKeltoWarsPreview(kind, "Hero", "Foe");
        hub->addGameLayerChild(preview);
        EXPECT_EQ(textOf(findByName(findByName(preview, "win"), "silver")), "Rich");
        tapNode(preview->challengeButton);
        EXPECT_EQ(argsOf("cb"), expected);
        settle();
        stepFrames(1);
    }
}

// The tutorial's step comes first on purpose: the preview survives the touch there, and the second
// pass closes that same preview.
TEST_F(Preview, ATouchOutsideThePanelClosesItButNotAtTheTutorialsStep) {
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRankPage, {rival(9001, "Rival")});
    auto* cell = findAll<KeltoFightCell>(wars->list).at(0);
    for (int step : {58, 0}) {
        SCOPED_TRACE(step);
        TutorialManager::shared()->setTutStateForTests(step);
        // Opens a preview only if none is there; in the second pass the one from step 58 is still
        // open.
        if (!topPopup<KeltoWarsPreview>()) tapNode(cell->challengeButton);
        KeltoWarsPreview* preview = topPopup<KeltoWarsPreview>();
        ASSERT_NE(preview, nullptr);
        tap(engine::Vec2(2, 2));
        EXPECT_EQ(topPopup<KeltoWarsPreview>() != nullptr, step == 58);
        EXPECT_TRUE(sent.frames().empty());
    }
}

// ---- the rows ----------------------------------------------------------------------------------

TEST_F(Preview, OnlyTheRobberyRowsHaveAQuickGrabAndOnlyTheFirstRowATutorialTag) {
    for (int page : {1, 2, 3}) {
        SCOPED_TRACE(page);
        fights()->clearOpponentLists();
        KeltoWarsLayer* wars = openPage(page, {rival(1, "A"), rival(2, "B")});
        auto rows = findAll<KeltoFightCell>(wars->list);
        ASSERT_EQ(rows.size(), 2u);
        // The fragment page's rows have the button as well; only the rank page's rows go without
        // it.
        EXPECT_EQ(rows[0]->quickGrabButton != nullptr, page != 1);
        EXPECT_EQ(rows[0]->challengeButton->getTutorialTag(), KeltoFightCell::kFirstRowTutorialTag);
        // -1 is the value of a button without a tutorial tag. If both rows had the tag, the
        // tutorial could not tell which one it means.
        EXPECT_EQ(rows[1]->challengeButton->getTutorialTag(), -1);
        EXPECT_EQ(textOf(findByName(rows[0], "level")), "Lv: 20");
        EXPECT_EQ(textOf(findByName(rows[0], "rank")), "Rank: 40");
    }
}

// The flag is kept in the shared quick-grab data and not in the row, so it can outlast the preview
// it was set for. A plain challenge has to reset it, or the next fight would still count as a
// grab.
TEST_F(Preview, APlainChallengeDisarmsTheQuickGrab) {
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRobberyPage, {rival(1, "A")});
    auto* row = findAll<KeltoFightCell>(wars->list).at(0);
    tapNode(row->quickGrabButton);
    EXPECT_TRUE(quick()->isQuickGrab);
    tap(engine::Vec2(2, 2));  // the preview closes
    tapNode(row->challengeButton);
    EXPECT_FALSE(quick()->isQuickGrab);
    EXPECT_NE(topPopup<KeltoWarsPreview>(), nullptr);
}

TEST_F(Preview, ThePetProtectionAsksOnlyOnTheFragmentPage) {
    ReturnUpdateSplitsData::shared()->avoidWarActive = true;
    KeltoWarsLayer* robbery = openPage(KeltoWarsLayer::kRobberyPage, {rival(1, "A")});
    tapNode(findAll<KeltoFightCell>(robbery->list).at(0)->challengeButton);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_NE(topPopup<KeltoWarsPreview>(), nullptr);
    // Clears away the robbery's preview, which would otherwise be found by the checks below that
    // no preview is open yet.
    hub->removeAllGameLayerChildren();
    stepFrames(1);

    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kFragmentPage, {rival(1, "A")});
    auto* row = findAll<KeltoFightCell>(wars->list).at(0);
    // The question has to stand in front of both buttons, as either would start a fight over a
    // fragment.
    for (const bool quickGrab : {true, false}) {
        SCOPED_TRACE(quickGrab);
        tapNode(quickGrab ? row->quickGrabButton : row->challengeButton);
        MyAlertView* ask = alert();
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->alertTag, "50353");
        EXPECT_EQ(topPopup<KeltoWarsPreview>(), nullptr);
        ask->pressedTag = 1;  // cancel
        // Answered through the handler and not by a tap, so the same alert can be refused first
        // and then accepted.
        row->AlertViewButtDown(ask);
        EXPECT_EQ(topPopup<KeltoWarsPreview>(), nullptr);
        // The button sets the flag before the question is put, and refusing does not undo it, so
        // the later yes still opens the right kind of preview.
        EXPECT_EQ(quick()->isQuickGrab, quickGrab) << "as the button left it";
        ask->pressedTag = 0;  // sure
        row->AlertViewButtDown(ask);
        EXPECT_NE(topPopup<KeltoWarsPreview>(), nullptr);
        // Leaves no alert or preview behind, so the second pass cannot find those of the first.
        hub->removeAllGameLayerChildren();
        settle();
        stepFrames(1);
    }
}

// The two lists treat the borders differently. For a rival, 0 silver counts as inside the first
// row. For an enemy the lower bound is left out and the upper one included: 1000 is still "Poor",
// 1001 is "Rich", and 0 fits no row and leaves the text empty.
TEST_F(Preview, TheEnemyAdviceTakesNoSilverAtARowsLowerBound) {
    // Rows: [0, 1000] "Poor" and the last [1000, 5000] "Rich".
    KeltoWarsLayer* wars = openPage(KeltoWarsLayer::kRobberyPage, {rival(1, "A", 40, 0)});
    auto* rivalRow = findAll<KeltoFightCell>(wars->list).at(0);
    EXPECT_EQ(rivalRow->infoText, "Poor") << "a rival's advice takes the lower bound";
    tapNode(wars->tabButtons[1]);
    reply("cl", 0, raids::listReply(0, {rival(1, "A", 1, 1000), rival(2, "B", 1, 1001), rival(3, "C", 1, 0)}));
    ASSERT_EQ(wars->enemyCells.size(), 3u);
    EXPECT_EQ(wars->enemyCells[0]->infoText, "Poor");
    EXPECT_EQ(wars->enemyCells[1]->infoText, "Rich");
    EXPECT_EQ(wars->enemyCells[2]->infoText, "");
    // The 1 at the end is the rank given to the first enemy in the reply.
    EXPECT_EQ(textOf(findByName(wars->enemyCells[0].get(), "rank")), "忍界排位战排名: 1");
}

}  // namespace
}  // namespace kt::test
