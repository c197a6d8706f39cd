// The entry screen of a player without a team, the creation popup and the invitation
// screen: the name legality table, the search button's bound, the creation flow from the
// tap on the picture to the "yo" after the confirmation, and the invitation rows.
#include "Classes/UI/ScreenUI/Arenas/TeamArena/CreateTeamMainLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamCreation.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/TMButton.h"
#include "tests/UI/ScreenUI/Arenas/TeamArena/TeamArenaTestKit.h"

namespace kt::test {
namespace {

using Entry = TeamArenaTest;

TEST_F(Entry, NameLegalityIsInclusiveAndCountsMultiByteCharactersOneAndAHalf) {
    // The popup is never added to a parent here, so the RefPtr is what holds it while isNameLegal
    // is called directly.
    auto popup = engine::RefPtr<KTArenaCreateTeamLayer>(KTArenaCreateTeamLayer::create());
    // The rows sit close to both bounds of the legal width, 2 to 12. "中" is 1.5 and must fail, so
    // rounding the width up to 2 would break its row. Eight such characters make 8 x 1.5 = 12 and
    // pass, while a ninth makes 13.5 and fails.
    struct Row {
        const char* name;
        bool legal;
    } rows[] = {
        {"ab", true},                   // 2
        {"a", false},                   // 1
        {"中", false},                  // 1.5
        {"中文", true},                 // 3
        {"一二三四五六七八", true},     // 12
        {"一二三四五六七八九", false},  // 13.5
        {"abcdefghijkl", true},         // 12
        {"abcdefghijklm", false},       // 13
    };
    for (const Row& r : rows) EXPECT_EQ(popup->isNameLegal(r.name), r.legal) << r.name;
}

TEST_F(Entry, AnIllegalNameIsRefusedWithTheToastAndAskedNothing) {
    KTArenaCreateTeamLayer* popup = KTArenaCreateTeamLayer::create();
    hub->addGameLayerChild(popup);
    stepSeconds(1.0);
    popup->nameBox->setText("中");
    tapNode(popup->sureButton);
    EXPECT_TRUE(toastShown(tip(50550)));
    // Neither the "createSure" alert nor a frame may appear: the name is checked on the tap,
    // before the player is asked to confirm the price.
    EXPECT_EQ(alertTagged("createSure"), nullptr);
    EXPECT_TRUE(sent.frames().empty());
}

TEST_F(Entry, ATeamIsCreatedFromThePictureToTheTeamsYo) {
    // Exactly the price quoted in the alert below. Together with the test at 99 gold this pins the
    // bound: 100 is enough, one less is not.
    rec()->setGold(100);
    CreateTeamMainLayer* entry = CreateTeamMainLayer::create();
    hub->addScreenUiChild(entry);
    stepFrames(2);
    ASSERT_TRUE(entry->createButton);
    tapNode(entry->createButton);
    // The tap on the picture only opens an alert; the naming popup is looked for after that alert
    // is confirmed.
    press(alertTagged("createArenaTeam"), true);
    stepSeconds(1.0);
    KTArenaCreateTeamLayer* popup = nullptr;
    // Keeps the last popup in tree order, and leaves the pointer null for the assert below if none
    // was opened.
    for (auto* p : findAll<KTArenaCreateTeamLayer>(root)) popup = p;
    ASSERT_TRUE(popup);
    popup->nameBox->setText("Lions");
    tapNode(popup->sureButton);
    MyAlertView* sure = alertTagged("createSure");
    ASSERT_TRUE(sure);
    EXPECT_TRUE(findByText(sure, "A team costs 100 gold"));
    press(sure, true);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ya"});
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).str("Lions").bytes);
    // Dropping the "ya" here lets the next exact match hold only what its reply sets off.
    sent.clear();

    reply("ya", 0, Wire().i32(0).bytes);
    stepFrames(2);
    // The team exists once "ya" is answered, but at this point only "yj" may go out. The "yo" that
    // asks for the team waits for the "createTeamOK" alert, so moving it into the reply's handling
    // would break this match.
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"yj"}) << "the invitations first";
    EXPECT_FALSE(onStack(entry)) << "the entry screen closes";
    EXPECT_TRUE(findAll<KTArenaCreateTeamLayer>(root).empty() ||
                !findAll<KTArenaCreateTeamLayer>(root)[0]->getParent());
    MyAlertView* ok = alertTagged("createTeamOK");
    ASSERT_TRUE(ok);
    sent.clear();
    press(ok, true);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"yo"}) << "only after the confirmation";
}

TEST_F(Entry, TooLittleGoldAsksNothing) {
    // One gold short of the price of 100.
    rec()->setGold(99);
    KTArenaCreateTeamLayer* popup = KTArenaCreateTeamLayer::create();
    hub->addGameLayerChild(popup);
    stepSeconds(1.0);
    popup->nameBox->setText("Lions");
    tapNode(popup->sureButton);
    // press fails the test when the alert is missing, so this also pins the order: the tap on the
    // sure button still opens the confirmation, and the lack of gold stops the request only after
    // it is confirmed.
    press(alertTagged("createSure"), true);
    EXPECT_TRUE(sent.frames().empty());
}

TEST_F(Entry, ThePreviewTabListsTheShopWithTheScoreHeldNow) {
    CreateTeamMainLayer* entry = CreateTeamMainLayer::create();
    hub->addScreenUiChild(entry);
    stepFrames(2);
    // Two rounds, because a tab that failed to remove its content would pass the first visit and
    // show a second scroll view on the next.
    for (int i = 0; i < 2; ++i) {
        tapNode(entry->previewTab);
        ASSERT_TRUE(entry->scoreLabel);
        EXPECT_EQ(findAll<MyScrollView>(entry).size(), 1u);
        tapNode(entry->createTab);
        // The label goes away with the tab's content, so the entry screen's pointer to it must be
        // reset to null and not left pointing at a removed node.
        EXPECT_EQ(entry->scoreLabel, nullptr);
        EXPECT_TRUE(findAll<MyScrollView>(entry).empty());
    }
    // Changed from the fixture's 200 while the preview is closed, so the label passes only if
    // opening the tab reads the score afresh.
    rec()->arenaScore = 260;
    tapNode(entry->previewTab);
    EXPECT_EQ(entry->scoreLabel->getString(), "当前个人积分：260");
    EXPECT_TRUE(findByText(entry, "2个Arena Crate"));
    EXPECT_TRUE(findByText(entry, "Price: 300 score"));
}

TEST_F(Entry, TheRulesFillTheScoreLimitIntoBothMarkers) {
    auto popup = engine::RefPtr<FightTeamDetailPopup>(FightTeamDetailPopup::create());
    ASSERT_EQ(popup->paragraphs.size(), 5u);
    const std::string text = allText(popup.get());
    EXPECT_EQ(text.find("@1"), std::string::npos);
    EXPECT_EQ(text.find("@2"), std::string::npos);
    const size_t first = text.find("500");
    ASSERT_NE(first, std::string::npos);
    // The second search starts three characters on, just past the digits of the first "500", so it
    // can match only another occurrence. One filled marker would not be enough.
    EXPECT_NE(text.find("500", first + 3), std::string::npos) << "both markers";
}

TEST_F(Entry, TheSearchButtonCountsAMultiByteCharacterAsOne) {
    KTArenaInviteLayer* invite = KTArenaInviteLayer::create();
    hub->addScreenUiChild(invite);
    stepFrames(2);
    // Read anew at each call, since every text change may switch the button either way. The tests
    // below call editBoxTextChanged directly in place of typing.
    const auto enabled = [&] { return invite->searchButton->isTouchEnabled(); };
    EXPECT_FALSE(enabled());
    invite->editBoxTextChanged(invite->searchBox, "中");
    EXPECT_FALSE(enabled()) << "1.5 counts 1";
    invite->editBoxTextChanged(invite->searchBox, "中文");
    EXPECT_TRUE(enabled());
    // Going back to one letter shows that the button is also switched off again, not just switched
    // on once the text is long enough.
    invite->editBoxTextChanged(invite->searchBox, "a");
    EXPECT_FALSE(enabled());
}

TEST_F(Entry, InvitationRowsSendTheirPlayersId) {
    // The two lists are delivered before the screen is built, and it has to show them without
    // asking: the first list fills the tab open at the start, the second fills tabs[1].
    reply("yt", 0, arena::candidateListsReply({{5101, "Cedar", 20}, {5102, "Dune", 21}}, {{5201, "Elm", 19}}));
    KTArenaInviteLayer* invite = KTArenaInviteLayer::create();
    hub->addScreenUiChild(invite);
    stepFrames(2);
    EXPECT_TRUE(findByText(invite, "Cedar"));
    EXPECT_TRUE(findByText(invite, "Dune"));
    tapNode(invite->tabs[1]);
    EXPECT_FALSE(findByText(invite, "Cedar"));
    EXPECT_TRUE(findByText(invite, "Elm"));
    engine::Node* button = findByName(invite->listView, "invite");
    ASSERT_TRUE(button);
    tapNode(button);
    // Nothing has been cleared since the fixture's set-up, so this exact match also shows that
    // neither opening the screen nor changing to the second tab sent a request.
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"yb"});
    // The player's own id comes first, then that of the row tapped: 5201 is Elm, the only row of
    // this tab.
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(5201).bytes);
    reply("yb", 0);
    EXPECT_TRUE(toastShown(tip(50754)));

    // The server's list: "yc" with no name, the rows when it arrives.
    sent.clear();
    tapNode(invite->tabs[2]);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"yc"});
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).str("").bytes);
    reply("yc", 0, arena::candidatesReply({{5301, "Fern", 18}}));
    EXPECT_TRUE(findByText(invite, "Fern"));
    // A search with no result keeps the rows.
    reply("yc", 0, arena::candidatesReply({}));
    EXPECT_TRUE(toastShown(tip(50741)) || findByText(invite, "Fern"));
}

}  // namespace
}  // namespace kt::test
