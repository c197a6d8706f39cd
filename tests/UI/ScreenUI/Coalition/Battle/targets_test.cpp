// The target list and the preview: the score tier table, the tier words per coalition and
// server, the refresh lock, the search rule, and the preview's win line, challenge and
// stamina purchase up to the position list that closes both.
#include <climits>

#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkPreview.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkSoldiers.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/EditBox.h"
#include "tests/UI/ScreenUI/Coalition/Battle/BattleKit.h"

namespace kt::test {
namespace {

// Encodes the "l8" reply: the count, then for each entry a 0, the coalition id, its server id and
// the score. Both ids are needed, since coalition ids repeat across servers.
Bytes scores(std::vector<std::tuple<int, std::string, int>> rows) {
    Wire w;
    w.i32(static_cast<int32_t>(rows.size()));
    for (const auto& [id, sid, score] : rows) w.i32(0).i32(id).str(sid).i32(score);
    return w.bytes;
}

class Targets : public BattleTest {
protected:
    // Two coalitions with the same id on two servers, and a third.
    KTCoalitionAtkLayer* open() {
        // The list opens on the "lf" reply without a press. Rows 0 and 1 share id 301 and differ
        // by server id, so code that matches on the id alone picks the wrong row in the tests
        // below.
        reply("lf", 0,
              coalitionPage({{.server = "S1",
                              .id = 301,
                              .name = "Wolves",
                              .level = 3,
                              .members = 12,
                              .creator = "Rex",
                              .serverId = "s_1"},
                             {.server = "S2", .id = 301, .name = "Owls", .creator = "Uma", .serverId = "s_2"},
                             {.server = "S2", .id = 302, .name = "Bears", .creator = "Bo", .serverId = "s_2"}}));
        stepFrames(2);
        return topScreen<KTCoalitionAtkLayer>();
    }
    static std::string tierOf(KTCoalitionAtkLayer* list, int i) { return labelOf(list->cells.at(i), "tier"); }
    // Opens the preview from the row's own button; the thirty frames let the popup finish opening
    // before it is looked up.
    KTCoalitionAtkPreview* preview(KTCoalitionAtkLayer* list, int i) {
        tapNode(findByName(list->cells.at(i), "challenge"));
        stepFrames(30);
        return popupOf<KTCoalitionAtkPreview>();
    }
};

TEST_F(Targets, TierTableScoresInTheirRangeAboveTheLastInTheLastElseTierZero) {
    // Ranges [0, 99], [100, 199], [300, 399].
    struct Case {
        int score, tier;
    };
    // Both ends of a range belong to it. A score in the gap, such as 250, and one below the first
    // range fall back to tier 0, while one above 399 takes the last tier, 2. The int limits check
    // that the comparisons do not overflow.
    for (Case c : {Case{0, 0}, Case{99, 0}, Case{100, 1}, Case{199, 1}, Case{250, 0}, Case{300, 2}, Case{399, 2},
                   Case{400, 2}, Case{INT_MAX, 2}, Case{-5, 0}, Case{INT_MIN, 0}})
        EXPECT_EQ(KTCoalitionAtkLayer::getInforIndex(c.score), c.tier) << "score " << c.score;
    // A configuration without ranges.
    engine::FileUtils::shared()->setResourceRoot(fixturePath("coalition"));
    // The table is read from the shared KTStatic, so a new one is put in its place, and the
    // resource root is switched before init() loads from it. A score of 150 is tier 1 in the
    // normal table, so the 0 here shows that the bare one is in use.
    auto bare = engine::adopt(new KTStatic());
    KTStatic::replaceShared(bare);
    bare->init();
    EXPECT_EQ(KTCoalitionAtkLayer::getInforIndex(150), 0) << "no ranges";
}

TEST_F(Targets, RowsShowEachTargetAndTierWordsFollowCoalitionAndServer) {
    KTCoalitionAtkLayer* list = open();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cells.size(), 3u);
    EXPECT_EQ(labelOf(list->cells[0], "name"), "S1Wolves");
    EXPECT_EQ(labelOf(list->cells[0], "level"), "Lv3");
    EXPECT_EQ(labelOf(list->cells[2], "rank"), "NO.3");
    EXPECT_EQ(labelOf(list->cells[0], "members"), "成    员：12");
    EXPECT_EQ(labelOf(list->cells[0], "creator"), "军    长：Rex");
    EXPECT_EQ(labelOf(list, "level"), "Level：2");
    EXPECT_EQ(labelOf(list, "stamina"), "可挑战次数：3");
    EXPECT_EQ(tierOf(list, 0), "") << "no word before scores arrive";

    // 150 lies in [100, 199], which is tier 1, "Fair". It belongs to id 301 on s_2, so row 1 gets
    // the word and row 0 stays blank.
    reply("l8", 0, scores({{301, "s_2", 150}}));
    EXPECT_EQ(tierOf(list, 0), "") << "the same coalition id on another server";
    EXPECT_EQ(tierOf(list, 1), "Fair");
    // 350 is in the last range and 250 falls in the gap, so it drops to tier 0. Row 1 is not in
    // this reply and keeps its earlier word. Coalition 999 has no row and must be skipped.
    reply("l8", 0, scores({{301, "s_1", 350}, {302, "s_2", 250}, {999, "s_1", 50}}));
    EXPECT_EQ(tierOf(list, 0), "Strong");
    EXPECT_EQ(tierOf(list, 1), "Fair");
    EXPECT_EQ(tierOf(list, 2), "Weak") << "a score in the gap";
}

TEST_F(Targets, AnEmptyListShowsNoRowsAndIgnoresScores) {
    reply("lf", 0, coalitionPage({}));
    stepFrames(2);
    auto* list = topScreen<KTCoalitionAtkLayer>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->cells.empty());
    // The score names a coalition that has no cell, so the handler has to cope with finding no
    // match in an empty list.
    reply("l8", 0, scores({{301, "s_1", 350}}));
    EXPECT_TRUE(list->cells.empty());
}

TEST_F(Targets, RefreshIsLockedForTheFirstSecondsThenAsksForTheWholeList) {
    KTCoalitionAtkLayer* list = open();
    SentFrames sent;
    EXPECT_EQ(labelOf(list, "refreshCountdown"), "00:03") << "three seconds shown at once";
    tapNamed(list, "refresh");
    EXPECT_EQ(sent.count("lf"), 0u);
    // At 3.2 seconds the label has reached zero but the lock still holds. It ends one tick later,
    // when the label is cleared, so the button works after about four seconds and not three.
    stepSeconds(3.2);
    EXPECT_EQ(labelOf(list, "refreshCountdown"), "00:00");
    tapNamed(list, "refresh");
    EXPECT_EQ(sent.count("lf"), 0u);
    stepSeconds(1);
    EXPECT_EQ(labelOf(list, "refreshCountdown"), "");
    tapNamed(list, "refresh");
    EXPECT_EQ(sent.count("lf"), 1u);
    EXPECT_EQ(stringOf(sent, "lf"), "");
}

TEST_F(Targets, SearchNeedsTheMinimumDisplayLengthAndTheReplyReplacesTheList) {
    KTCoalitionAtkLayer* list = open();
    // Kept now because the old list is freed when the reply replaces it, after which its pointer
    // must not be used.
    const unsigned oldList = list->objectId();
    SentFrames sent;
    list->searchBox->typeText("ab");
    tapNamed(list, "searchButton");
    EXPECT_EQ(sent.count("lf"), 0u) << "length 2 below the minimum 2.5";
    list->searchBox->setText("");
    // The Chinese character takes three bytes in UTF-8, so the text is four bytes long. Measuring
    // bytes would let it through; the display length of 2 must not.
    list->searchBox->typeText("a\xE7\x8B\xBC");  // 1 + 1.5, truncated to 2
    tapNamed(list, "searchButton");
    EXPECT_EQ(sent.count("lf"), 0u);
    list->searchBox->setText("");
    // Three plain letters give length 3, above the minimum of 2.5, so this search is sent with the
    // text as typed.
    list->searchBox->typeText("Owl");
    tapNamed(list, "searchButton");
    ASSERT_EQ(sent.count("lf"), 1u);
    EXPECT_EQ(stringOf(sent, "lf"), "Owl");
    reply("lf", 0, coalitionPage({{.id = 301, .name = "Owls", .serverId = "s_2"}}));
    stepFrames(2);
    EXPECT_EQ(hub->getScreenStack()->count(), 1u) << "the old list closed, the new one open";
    auto* fresh = topScreen<KTCoalitionAtkLayer>();
    ASSERT_NE(fresh, nullptr);
    // Told apart by serial: the new list may be made where the freed one was.
    EXPECT_NE(fresh->objectId(), oldList);
    EXPECT_EQ(fresh->cells.size(), 1u);
}

TEST_F(Targets, TheWinLineShowsTheFirstMatchingScoreWithItsSign) {
    KTCoalitionAtkLayer* list = open();
    m->scoreList = Json::Value(Json::arrayValue);
    // The scores are put straight into the shared data. For row 0 the first entry has the right id
    // but the wrong server, and the third repeats the second, so the search must pass over -5 and
    // stop at 40.
    for (auto [id, sid, score] : {std::tuple{301, "s_2", -5}, std::tuple{301, "s_1", 40}, std::tuple{301, "s_1", 90}}) {
        Json::Value e;
        e["factionId"] = id;
        e["factionSid"] = sid;
        e["score"] = score;
        m->scoreList.append(e);
    }
    rec()->baseDataJson["nickName"] = "Zed";
    KTCoalitionAtkPreview* first = preview(list, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(labelOf(first, "winValue"), "+40") << "the first of two matching entries";
    EXPECT_EQ(labelOf(first, "lossValue"), "+0");
    EXPECT_EQ(labelOf(first, "ownSide"), "Zed的大军");
    // The target side is named after the coalition's creator, Rex, and not after the coalition,
    // Wolves.
    EXPECT_EQ(labelOf(first, "targetSide"), "Rex的大军");
    // The first popup is closed and given time to go, so the next lookup cannot return it again.
    first->onClose();
    stepFrames(30);
    KTCoalitionAtkPreview* negative = preview(list, 1);
    ASSERT_NE(negative, nullptr);
    // The sign must come from the score itself; a fixed "+" in front would give "+-5".
    EXPECT_EQ(labelOf(negative, "winValue"), "-5") << "a loss of score never reads as a gain";
    negative->onClose();
    stepFrames(30);
    EXPECT_EQ(labelOf(preview(list, 2), "winValue"), "+0") << "no score entry";
}

TEST_F(Targets, AChallengeSpendsStaminaAndThePositionListClosesPreviewAndList) {
    KTCoalitionAtkLayer* list = open();
    // Row 1 shares its id with row 0, so the request has to carry the server id s_2 as well to
    // name the right target.
    KTCoalitionAtkPreview* p = preview(list, 1);
    ASSERT_NE(p, nullptr);
    SentFrames sent;
    tapNamed(p, "challenge");
    ASSERT_EQ(intsOf(sent, "lk", 1), std::vector<std::vector<int>>{{301}});
    EXPECT_EQ(stringOf(sent, "lk", 1), "s_2");
    reply("lk", 0, Wire().i32(kNow).bytes);
    stepFrames(2);
    // Stamina drops from 3 to 2 in the local record after the "lk" reply, without a new record
    // from the server.
    EXPECT_EQ(kt::json::intAt(m->coalitionInfo, "factionStatminaCnt"), 2);
    EXPECT_EQ(popupOf<KTCoalitionAtkPreview>(), p) << "the popup waits for the position list";

    // An empty position list is enough: no defenders, none held, 300 seconds left. It must take
    // away both the popup and the target list, leaving the positions as the one screen on the
    // stack.
    reply("lj", 0, Wire().i32(0).i32(0).i32(300).bytes);
    stepFrames(30);
    EXPECT_EQ(popupOf<KTCoalitionAtkPreview>(), nullptr);
    EXPECT_EQ(hub->getScreenStack()->count(), 1u);
    EXPECT_NE(topScreen<KTCoalitionAtkSoldiers>(), nullptr);
}

TEST_F(Targets, WithoutStaminaTheChallengeOffersAPurchaseAndNeverChallenges) {
    setRecord("factionStatminaCnt", 0);
    KTCoalitionAtkLayer* list = open();
    KTCoalitionAtkPreview* p = preview(list, 0);
    ASSERT_NE(p, nullptr);
    SentFrames sent;
    // Done twice, so that a cancelled offer is shown to leave the button usable and to make the
    // same offer again.
    for (int i = 0; i < 2; ++i) {
        tapNamed(p, "challenge");
        ASSERT_NE(lastAlert(), nullptr);
        EXPECT_EQ(lastAlert()->alertTag, "50599");
        EXPECT_EQ(lastAlert()->getTextLabel()->getString(), "T50599 30");
        answer(false);
    }
    EXPECT_EQ(sent.count("lk"), 0u);
    EXPECT_EQ(sent.count("l#"), 0u) << "cancel buys nothing";

    // 10 gold is less than the price of 30, so a yes has to lead to the shortage popup and no
    // purchase request.
    rec()->setGold(10);
    tapNamed(p, "challenge");
    answer(true);
    EXPECT_EQ(sent.count("l#"), 0u) << "short of the 30 gold";
    EXPECT_NE(NotEnoughLayer::existing(), nullptr) << "the gold shortage popup";
    // Clears the shortage popup and the alerts still open, so that the next answer() goes to the
    // new purchase offer.
    if (NotEnoughLayer* shortage = NotEnoughLayer::existing()) shortage->removeFromParentAndCleanup(true);
    while (MyAlertView* other = lastAlert()) other->closeAlertView();
    stepFrames(2);

    rec()->setGold(100);
    tapNamed(p, "challenge");
    answer(true);
    EXPECT_EQ(sent.count("l#"), 1u);
    // The price is taken once the purchase is confirmed: 100 - 30 = 70.
    reply("l#", 0, Wire().i32(1).bytes);
    stepFrames(2);
    EXPECT_EQ(rec()->getGold(), 70);
    EXPECT_EQ(popupOf<KTCoalitionAtkPreview>(), p) << "the popup stays";
    // The bought point must count at once: the same popup now sends the challenge instead of
    // offering another purchase.
    tapNamed(p, "challenge");
    EXPECT_EQ(sent.count("lk"), 1u);
}

}  // namespace
}  // namespace kt::test
