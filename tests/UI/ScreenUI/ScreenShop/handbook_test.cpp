// The handbook: the got lists ("uc") replace the record's all four or none, the screen asks
// for them when it opens and draws the hero tab on their reply, star groups page nine at a
// time, commemorative and event heroes keep groups of their own, and the count shows got
// over collectible.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/HandbookCell.h"
#include "Classes/UI/ScreenUI/ScreenShop/HandbookLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenShop/BoxTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

// Writes each inner list as its length followed by its ids, so {{10101, 10102}, {}, {41101}, {}}
// goes out as 2, 10101, 10102, 0, 1, 41101, 0. Nothing forces four lists, which lets a test pass
// three and append a broken fourth by hand.
Wire lists(const std::vector<std::vector<int>>& four) {
    Wire w;
    for (const std::vector<int>& l : four) {
        w.i32(static_cast<int32_t>(l.size()));
        for (int id : l) w.i32(id);
    }
    return w;
}

class HandbookTest : public BoxTest {
protected:
    // The book has no scroll view until a "uc" reply arrives, so a test must reply before it looks
    // for cells or groups.
    HandbookLayer* openBook() {
        HandbookLayer* book = HandbookLayer::create();
        hub->addScreenUiChild(book);
        stepFrames(1);
        return book;
    }
    static std::vector<HandbookCell*> cells(HandbookLayer* book) { return findAll<HandbookCell>(book->scrollView); }
    // Finds the cell by its group number, since the hero tab runs from 7 down to 1 and a position
    // would not match. Gives nullptr when no cell has the group, so callers assert before using
    // it.
    static HandbookCell* group(HandbookLayer* book, int g) {
        for (HandbookCell* c : cells(book)) {
            if (c->group == g) return c;
        }
        return nullptr;
    }
    static std::vector<TMTouchableSpriteSimple*> areas(HandbookCell* cell) {
        std::vector<TMTouchableSpriteSimple*> out;
        for (auto* a : findAll<TMTouchableSpriteSimple>(cell->pageNode)) {
            // The exact type name is compared so that a node of a derived class is not counted as
            // a frame.
            if (std::string(a->typeName()) == "TMTouchableSpriteSimple") out.push_back(a);
        }
        return out;
    }
};

TEST_F(HandbookTest, TheGotListsReplaceTheRecordsAllFourOrNone) {
    // The starting ids differ from those in the reply, so a list that was merged instead of
    // replaced would still show 1, 2 or 3.
    rec()->gotCardIds = {1, 2};
    rec()->gotWeaponIds = {3};
    MessageLog log({kt::msg::kHandbookListsRead});
    reply("uc", 0, lists({{10101, 10102}, {}, {41101}, {}}));
    EXPECT_EQ(rec()->gotCardIds, (std::vector<int>{10101, 10102}));
    EXPECT_TRUE(rec()->gotWeaponIds.empty()) << "an empty list empties";
    EXPECT_EQ(rec()->gotArmorIds, std::vector<int>{41101});
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kHandbookListsRead});
    // In the second row three lists are whole and the last promises two ids but holds one. A
    // reader that stored each list as it went would already have put {1} in the cards by then.
    const struct {
        const char* name;
        int status;
        Wire body;
    } rows[] = {
        {"refused", 3, lists({{1}, {1}, {1}, {1}})},
        {"cut in the last list", 0, lists({{1}, {1}, {1}}).i32(2).i32(5)},
        {"a count past the bytes", 0, Wire().i32(INT32_MAX).i32(1)},
    };
    // The rows share the record left by the good reply above, so after each one the cards must
    // still be 10101 and 10102.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        MessageLog none({kt::msg::kHandbookListsRead});
        reply("uc", r.status, r.body);
        EXPECT_EQ(rec()->gotCardIds, (std::vector<int>{10101, 10102}));
        EXPECT_EQ(rec()->gotArmorIds, std::vector<int>{41101});
        EXPECT_TRUE(none.ids.empty());
    }
}

TEST_F(HandbookTest, OpeningAsksForTheListsAndEveryReplyDrawsTheHeroTab) {
    HandbookLayer* book = openBook();
    EXPECT_EQ(onlyRequest("uc"), std::vector<int32_t>{});
    EXPECT_EQ(book->scrollView, nullptr) << "nothing before the reply";
    // 99999 is no collectible hero: it adds to the got number but not to the total, hence 2 of 13.
    reply("uc", 0, lists({{10101, 99999}, {}, {}, {}}));
    EXPECT_EQ(book->openTab, 0);
    ASSERT_NE(book->scrollView, nullptr);
    EXPECT_EQ(book->scrollView->itemTotal, 7);
    std::vector<int> groups;
    for (HandbookCell* c : cells(book)) groups.push_back(c->group);
    EXPECT_EQ(groups, (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));
    // Got counts every id of the list; the total only the collectible heroes.
    EXPECT_EQ(textOf(book->countLabel), "Got 2 of 13");
    // Leaves the hero tab first, so that the next reply has a tab to switch back from.
    book->buttonDown(2);
    EXPECT_EQ(book->openTab, 2);
    reply("uc", 0, lists({{10101}, {}, {}, {}}));
    EXPECT_EQ(book->openTab, 0) << "whatever tab was open";
    EXPECT_EQ(textOf(book->countLabel), "Got 1 of 13");
}

TEST_F(HandbookTest, EachThingTabCountsAndGroupsItsOwnKind) {
    HandbookLayer* book = openBook();
    // The second list feeds tab 1 and the fourth tab 3. The third is empty, so tab 2 counts 0 of
    // 1.
    reply("uc", 0, lists({{}, {40101}, {}, {42101}}));
    const struct {
        int tab;
        std::string count;
        int star;
        std::vector<int> faces;
    } rows[] = {
        {1, "Got 1 of 2", 3, {40101, 40102}},
        {2, "Got 0 of 1", 2, {41101}},
        {3, "Got 1 of 1", 5, {42101}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tab);
        book->buttonDown(r.tab);
        // A thing tab has five groups, against seven on the hero tab.
        EXPECT_EQ(book->scrollView->itemTotal, 5);
        EXPECT_EQ(textOf(book->countLabel), r.count);
        HandbookCell* c = group(book, r.star);
        ASSERT_NE(c, nullptr);
        // A got thing's area carries its id; an empty frame's none.
        std::vector<int> tags;
        for (TMTouchableSpriteSimple* a : areas(c)) tags.push_back(a->getTag());
        std::vector<int> want;
        // The wanted tag comes from the record: on tab 1 the weapon 40101 was got and keeps its
        // id, while 40102 was not and gives -1.
        for (int id : r.faces)
            want.push_back(rec()->userGot(id, HandbookLayer::kTabKinds[static_cast<size_t>(r.tab)]) ? id : -1);
        EXPECT_EQ(tags, want);
    }
}

TEST_F(HandbookTest, GroupsPageNineAtATimeAndSpecialHeroesKeepTheirOwn) {
    HandbookLayer* book = openBook();
    // The two got heroes are the first and the tenth of the 3-star group, so each page has one:
    // nine frames on page 0 and a single one on page 1.
    reply("uc", 0, lists({{10101, 10110}, {}, {}, {}}));
    HandbookCell* three = group(book, 3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(areas(three).size(), 9u);
    EXPECT_FALSE(three->prevButton->isVisible());
    // The two buttons end differently: the previous one is hidden on the first page, while the
    // next one is a null pointer on the last. Check the next button for null before calling it.
    ASSERT_NE(three->nextButton, nullptr);
    EXPECT_EQ(areas(three)[0]->getTag(), 10101) << "a got face carries its id";
    EXPECT_EQ(areas(three)[1]->getTag(), -1);
    three->nextBtnDown();
    EXPECT_EQ(three->page, 1);
    // The areas are fetched anew after the page turn, because those of the first page no longer
    // stand for what is shown.
    ASSERT_EQ(areas(three).size(), 1u);
    EXPECT_EQ(areas(three)[0]->getTag(), 10110);
    EXPECT_TRUE(three->prevButton->isVisible());
    EXPECT_EQ(three->nextButton, nullptr);

    const struct {
        int group;
        std::vector<std::string> names;
    } rows[] = {
        {7, {"Hero Of Old"}},
        {6, {"Festival Girl", "Guest"}},
        {4, {}},  // the 4-star heroes are all special, copied or not collectible
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.group);
        HandbookCell* c = group(book, r.group);
        // A group without heroes still has its cell, as group 4 shows: the cell is found and holds
        // no areas.
        ASSERT_NE(c, nullptr);
        std::vector<std::string> names;
        for (const Json::Value& rec : HandbookCell::groupList(r.group, 2)) names.push_back(rec["name"].asString());
        EXPECT_EQ(names, r.names);
        EXPECT_EQ(areas(c).size(), r.names.size());
        EXPECT_EQ(c->nextButton, nullptr);
    }
}

TEST_F(HandbookTest, AnEmptyFrameOffersTheShopAndAGotFaceOpensItsDetail) {
    HandbookLayer* book = openBook();
    reply("uc", 0, lists({{10101}, {}, {}, {}}));
    HandbookCell* three = group(book, 3);
    ASSERT_NE(three, nullptr);
    // Drops the "uc" sent on opening, so that the answer to the alert accounts for the whole list
    // of codes.
    sent->clear();
    // Area 1 is an empty frame with tag -1. Touching it only asks; "xl" goes out once the player
    // agrees.
    three->cellTouched(areas(three)[1]);
    EXPECT_EQ(alertTag(), "addFriend");
    answerAlert(true);
    EXPECT_EQ(sent->codes(), std::vector<std::string>{"xl"});
    three->cellTouched(areas(three)[0]);
    EXPECT_EQ(topScreenName(), "ScreenThings");
}

}  // namespace
}  // namespace kt::test
