// The coalition list: the page requests and the paging bars, the rows' numbering, the
// apply limit and the applied face, the founding checks and the ranking mode.
#include "Classes/UI/ScreenUI/Coalition/Entry/KTCoalitionCreateLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Entry/KtCoalitionLayer.h"
#include "engine/Menu.h"
#include "tests/UI/ScreenUI/Coalition/Screens/ScreensKit.h"

namespace kt::test {
namespace {

// Ids and names run in step: row i gets id 300 + first + i and the name C plus first + i, so
// rowsFrom(0, 20) gives ids 300 to 319, named C0 to C19. Tests that expect id 302 after tapping
// row 2 rely on this.
std::vector<CoalitionEntry> rowsFrom(int first, int n) {
    std::vector<CoalitionEntry> rows;
    for (int i = 0; i < n; ++i) rows.push_back({.id = 300 + first + i, .name = "C" + std::to_string(first + i)});
    return rows;
}

class ListTest : public ScreensTest {
protected:
    // One page as the server answers it; the zone page is followed by the own state.
    void page(int n, std::initializer_list<int> applied = {}) {
        // The rows start at C0 whichever page was asked for, so a rank such as 21 in a test can
        // only come from the offset the list keeps itself.
        reply("ll", 0, coalitionPage(rowsFrom(0, n)));
        // Type 0 is the zone list. After a tap on the world button the type differs and no "ls" is
        // sent, so the applied ids passed in have no effect there.
        if (m->get_coaType() == 0) {
            Wire w;
            // The applied ids follow four leading ints and their own count. With no ids the count
            // is 0, which clears the waiting applications of an earlier page.
            w.ints({0, 0, 0, 0}).i32(static_cast<int32_t>(applied.size()));
            for (int id : applied) w.i32(id);
            reply("ls", 0, w.bytes);
        }
        stepFrames(1);
    }
    KtCoalitionLayer* open(int mode = 0) { return push(KtCoalitionLayer::create(mode)); }
};

struct PagingCase {
    std::string label;
    std::vector<std::string> taps;  // "world", "zone", "next", "prev", "search"
    std::vector<int> pageRows;      // the rows each answer brings, one per tap
    std::vector<int> asked;         // kind, count, offset of the last "ll"
    std::string name;               // its name
    bool prevOn, nextOn;
    // An empty string skips the rank check, which the empty page needs because it has no cell 0 to
    // read.
    std::string firstRank;
};

class Paging : public ListTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(Paging, AsksForThePageAndSetsTheBars) {
    const PagingCase& c = GetParam();
    KtCoalitionLayer* list = open();
    // The first page must be full, as a short one would turn Next off before the first tap.
    page(20);
    // Recording starts after the opening request, so the number of "ll" frames can be compared
    // with the number of taps.
    SentFrames sent;
    for (size_t i = 0; i < c.taps.size(); ++i) {
        const std::string& t = c.taps[i];
        if (t == "world") tapNode(list->worldButton);
        if (t == "zone") tapNode(list->zoneButton);
        if (t == "next") tapNode(list->nextItem);
        if (t == "prev") tapNode(list->prevItem);
        if (t == "search") {
            list->searchBox->setText("C1");
            // The handler is called by hand after setText because it is what turns the search
            // button on; without it the tap below would do nothing.
            list->editBoxTextChanged(list->searchBox, "C1");
            tapNode(list->searchButton);
        }
        stepFrames(1);
        // Each tap is answered before the next one, since the answer's row count decides whether
        // Next can be tapped again.
        page(c.pageRows[i]);
    }
    const auto asked = intsOf(sent, "ll", 3);
    // One request per tap exactly: a tap swallowed by a disabled bar or a doubled request stops
    // the test before the last request is compared.
    ASSERT_EQ(asked.size(), c.taps.size());
    EXPECT_EQ(asked.back(), c.asked);
    EXPECT_EQ(stringOf(sent, "ll", 3), c.name);
    EXPECT_EQ(list->prevItem->isEnabled(), c.prevOn);
    EXPECT_EQ(list->nextItem->isEnabled(), c.nextOn);
    if (!c.firstRank.empty()) EXPECT_EQ(textOf(findByName(list->cells.at(0), "rank")), c.firstRank);
}

// A page holds 20 rows, so Next moves the offset from 0 to 20 and the first rank reads 21, and 7
// rows turn Next off. Searching from the third page asks at offset 0 with the name, yet the kept
// offset stays at 40: the first row shows NO.41 and Prev stays on. Prev then goes from 40 to 20,
// drops the name and returns to rank 21. Changing to the world list starts again at offset 0 with
// kind 1.
INSTANTIATE_TEST_SUITE_P(
    List, Paging,
    ::testing::Values(
        PagingCase{"NextFromAFullPage", {"next"}, {20}, {0, 20, 20}, "", true, true, "Rank：21"},
        PagingCase{"ShortPageStopsNext", {"next"}, {7}, {0, 20, 20}, "", true, false, "Rank：21"},
        PagingCase{"NextThenPrevBackToZero", {"next", "prev"}, {20, 20}, {0, 20, 0}, "", false, true, "Rank：1"},
        PagingCase{"EmptyPageGreysBoth", {"next"}, {0}, {0, 20, 20}, "", true, false, ""},
        PagingCase{
            "WorldResetsOffsets", {"next", "next", "world"}, {20, 20, 20}, {1, 20, 0}, "", false, true, "Rank：1"},
        PagingCase{
            "SearchOnThirdPage", {"next", "next", "search"}, {20, 20, 3}, {0, 20, 0}, "C1", true, false, "NO.41"},
        PagingCase{"PrevAfterSearchEndsIt",
                   {"next", "next", "search", "prev"},
                   {20, 20, 3, 20},
                   {0, 20, 20},
                   "",
                   true,
                   true,
                   "Rank：21"}),
    [](const auto& info) { return info.param.label; });

TEST_F(ListTest, OpeningDrawsTheKeptRowsThenAsksForTheZonePage) {
    // One row is left in the model before opening. The cell count is checked before any reply
    // arrives, so that cell can only come from the kept data.
    m->coalitionList = Json::Value(Json::arrayValue);
    m->coalitionList.append(Json::Value(Json::objectValue))["factionName"] = "Old";
    // Created before open(), unlike in the paging test, because here the opening request itself is
    // under test.
    SentFrames sent;
    KtCoalitionLayer* list = open();
    ASSERT_EQ(list->cells.size(), 1u);
    EXPECT_EQ(intsOf(sent, "ll", 3), (std::vector<std::vector<int>>{{0, 20, 0}}));
    EXPECT_FALSE(list->prevItem->isEnabled());
}

TEST_F(ListTest, PrevIsOffOnTheFirstPageAndNeverAsksBelowZero) {
    KtCoalitionLayer* list = open();
    page(20);
    SentFrames sent;
    tapNode(list->prevItem);
    stepFrames(1);
    EXPECT_EQ(sent.count("ll"), 0u) << "a grey Prev takes no tap";
    // Offset 10 is less than one page, and the handler is called directly to get past the disabled
    // bar. 10 - 20 would be negative, so the request must go out with offset 0.
    list->zoneOffset = 10;
    list->upButtDown();
    EXPECT_EQ(intsOf(sent, "ll", 3), (std::vector<std::vector<int>>{{0, 20, 0}}));
}

TEST_F(ListTest, EmptyPageStandsTheNextBar115UnderTheTop) {
    KtCoalitionLayer* list = open();
    page(0);
    EXPECT_TRUE(list->cells.empty());
    EXPECT_FALSE(list->nextItem->isEnabled());
    EXPECT_FALSE(list->prevItem->isEnabled());
    // Y grows upwards from the bottom, so 115 under the top is the view height minus 115.
    EXPECT_FLOAT_EQ(list->nextItem->getPositionY(), list->list->getViewSize().height - 115);
}

TEST_F(ListTest, FiveWaitingApplicationsRefuseTheSixthAndFourSendTheFifth) {
    KtCoalitionLayer* list = open();
    // None of the five ids is on the page, whose rows are 300 to 319. Row 0 therefore keeps a live
    // apply button, and it is the count of five that refuses the tap.
    page(20, {901, 902, 903, 904, 905});
    SentFrames sent;
    tapNode(findByName(list->cells.at(0), "apply"));
    stepFrames(1);
    EXPECT_EQ(sent.count("le"), 0u);
    // The toast carries the limit as its argument, and no "le" frame leaves the client.
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50625 5"});

    // A fresh page with four ids replaces the five, so the next tap makes the fifth application.
    // Row 2 has id 300 + 2 = 302.
    page(20, {901, 902, 903, 904});
    tapNode(findByName(list->cells.at(2), "apply"));
    stepFrames(1);
    EXPECT_EQ(intsOf(sent, "le", 1), (std::vector<std::vector<int>>{{302}}));
}

TEST_F(ListTest, AnAcceptedApplicationTurnsThatRowToTheAppliedFace) {
    KtCoalitionLayer* list = open();
    // Id 301 is row 1, so that row is drawn as applied from the start, while rows 0 and 2 are
    // still open.
    page(3, {301});
    auto* appliedAlready = dynamic_cast<TMButton*>(findByName(list->cells.at(1), "apply"));
    EXPECT_FALSE(appliedAlready->isTouchEnabled()) << "a coalition applied to takes no touch";
    auto* apply = dynamic_cast<TMButton*>(findByName(list->cells.at(2), "apply"));
    tapNode(apply);
    stepFrames(1);
    // The reply carries only a status and no coalition id; the list has to remember which row it
    // asked for.
    reply("le", 0);
    stepFrames(1);
    // The applied face's tag is the row index plus kAppliedFaceTag, so the index must be added
    // again when looking in another row.
    EXPECT_TRUE(list->cells.at(2)->getChildByTag(2 + KtCoalitionLayer::kAppliedFaceTag)->isVisible());
    EXPECT_FALSE(apply->isTouchEnabled());
    EXPECT_FALSE(list->cells.at(0)->getChildByTag(KtCoalitionLayer::kAppliedFaceTag)->isVisible());
}

// Two requests are under way at once and are answered in the order they were sent. The first reply
// accepts row 0 and the second, with status 202, refuses row 1. A list that remembered only its
// latest tap would mark row 1 on the first reply.
TEST_F(ListTest, EachApplicationReplyTurnsTheRowItsRequestNamed) {
    KtCoalitionLayer* list = open();
    page(4);
    auto* first = dynamic_cast<TMButton*>(findByName(list->cells.at(0), "apply"));
    auto* second = dynamic_cast<TMButton*>(findByName(list->cells.at(1), "apply"));
    tapNode(first);
    stepFrames(1);
    tapNode(second);  // the first one's wait is over, its reply still to come
    stepFrames(1);
    reply("le", 0);
    stepFrames(1);
    reply("le", 202);
    stepFrames(1);
    EXPECT_TRUE(list->cells.at(0)->getChildByTag(KtCoalitionLayer::kAppliedFaceTag)->isVisible());
    EXPECT_FALSE(first->isTouchEnabled());
    EXPECT_FALSE(list->cells.at(1)->getChildByTag(1 + KtCoalitionLayer::kAppliedFaceTag)->isVisible());
    EXPECT_TRUE(second->isTouchEnabled()) << "a refused application keeps its button";
}

TEST_F(ListTest, WorldRowsHaveNoApplyButtonAndNameTheirServer) {
    KtCoalitionLayer* list = open();
    tapNode(list->worldButton);
    stepFrames(1);
    page(2);
    EXPECT_EQ(findByName(list->cells.at(0), "apply"), nullptr);
    // World rows mix servers, so the server stands in brackets before the name; the zone search
    // and apply tests have no such prefix to deal with.
    EXPECT_EQ(textOf(findByName(list->cells.at(0), "name")), "【S1】C0");
}

TEST_F(ListTest, FoundingChecksTheLevelThenTheBanner) {
    KtCoalitionLayer* list = open();
    page(1);
    // One level short of 20. The toast must come alone, without the creation popup.
    rec()->setLevel(19);
    tapNode(list->foundButton);
    stepFrames(1);
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50554 20"});
    EXPECT_EQ(popupOf<KTCoalitionCreateLayer>(), nullptr);

    rec()->setLevel(20);
    // The level now passes, so the missing item 47150 is what stops the founding, this time with
    // an alert rather than a toast.
    rec()->setItemCount(47150, 0);
    tapNode(list->foundButton);
    stepFrames(1);
    EXPECT_EQ(popupOf<KTCoalitionCreateLayer>(), nullptr);
    MyAlertView* alert = findAll<MyAlertView>(root).empty() ? nullptr : findAll<MyAlertView>(root).back();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, "50555");

    // The alert is closed before the button is tapped again, and one item 47150 is then added so
    // that both conditions hold.
    alert->closeAlertView();
    stepFrames(1);
    rec()->appendItemData(9001, 47150, 1, Json::Value());
    tapNode(list->foundButton);
    stepFrames(1);
    EXPECT_NE(popupOf<KTCoalitionCreateLayer>(), nullptr);
}

TEST_F(ListTest, RankingMarksOnlyTheOwnCoalitionByNameAndId) {
    m->coalitionInfo["factionName"] = "C1";
    m->coalitionInfo["factionId"] = 301;
    KtCoalitionLayer* list = open(1);
    tapNode(list->worldButton);
    stepFrames(1);
    // The rows are written out because rowsFrom gives no clashes: row 0 matches in both name and
    // id, row 1 only in name and row 2 only in id. Only row 0 may carry the mark.
    reply("ll", 0, coalitionPage({{.id = 301, .name = "C1"}, {.id = 999, .name = "C1"}, {.id = 301, .name = "X"}}));
    stepFrames(1);
    ASSERT_EQ(list->cells.size(), 3u);
    EXPECT_NE(findByName(list->cells[0], "ownMark"), nullptr);
    EXPECT_EQ(findByName(list->cells[1], "ownMark"), nullptr);
    EXPECT_EQ(findByName(list->cells[2], "ownMark"), nullptr);
    EXPECT_EQ(findByName(list->cells[0], "apply"), nullptr);
    // Mode 1 is for looking only: it offers neither an apply button nor founding.
    EXPECT_FALSE(list->foundButton->isVisible());
}

TEST_F(ListTest, SearchButtonTurnsOnAtTheMinimumDisplayLength) {
    KtCoalitionLayer* list = open();
    struct Typed {
        std::string text;
        bool on;
    };
    // Minimum 2: one byte is too short; one two-byte character (1.5) still is; two are 3.
    for (const Typed& t : {Typed{"a", false}, Typed{"ab", true}, Typed{"\xc3\xa9", false},
                           Typed{"\xc3\xa9\xc3\xa9", true}, Typed{"a\n", false}}) {
        // The newline case is two bytes long and would reach the minimum of 2 if the line break
        // counted; it must leave the button off.
        list->editBoxTextChanged(list->searchBox, t.text);
        EXPECT_EQ(list->searchButton->isTouchEnabled(), t.on) << t.text;
        // Touch and grey face must change together, or the button would look live while refusing
        // taps.
        EXPECT_EQ(list->searchButton->isGrayScale(), !t.on) << t.text;
    }
}

}  // namespace
}  // namespace kt::test
