// The slot machine's reels and close, and the continuous result's rows, pages and counts.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Classes/UI/ScreenUI/ScreenRecruiting/ContiniousRecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingSlotLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnHRData.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMRollingLayer.h"
#include "tests/UI/ScreenUI/Campaigns/Story/StoryTestKit.h"

namespace kt::test {
namespace {

class Reveal : public StoryTest {
protected:
    // star and type are passed apart and need not agree, which lets a test pair star 1 with type
    // 10301. The reels are spinning when this returns.
    RecruitingSlotLayer* openSlot(int star, int type) {
        Json::Value card(Json::objectValue);
        card["card_id"] = 1;
        card["card_index"] = type;
        RecruitingSlotLayer* slot = RecruitingSlotLayer::create();
        slot->initRecruitingSlotLayer(star, type, card);
        hub->addGameLayerChild(slot);
        return slot;
    }
    // The id follows from the type, so two cards of one type are equal in every field unless their
    // step differs.
    static Json::Value card(int type, int step = 0) {
        Json::Value c(Json::objectValue);
        c["card_id"] = 1000 + type;
        c["card_index"] = type;
        c["starStep"] = step;
        return c;
    }
    ContiniousRecruitingLayer* openList(const std::vector<Json::Value>& cards, int fragments = 0) {
        Json::Value results(Json::arrayValue);
        for (const Json::Value& c : cards) results.append(c);
        // The fragment count and the rebate are not arguments of the list; it takes them from the
        // shared result while it is built, so they must be set before initLayer.
        ReturnHRData::shared()->fragmentCount = fragments;
        ReturnHRData::shared()->rebateGold = 150;
        ContiniousRecruitingLayer* list = ContiniousRecruitingLayer::create();
        list->initLayer(results, 0);
        hub->addGameLayerChild(list);
        return list;
    }
};

TEST_F(Reveal, DecoysComeFromTheEligibleHeroesOnlyFewerWhenFewerExist) {
    Json::Value heroes(Json::objectValue);
    for (auto [id, star] : std::vector<std::pair<int, int>>{
             {10301, 3}, {10302, 3}, {10401, 4}, {10215, 4}, {10501, 5}, {10502, 5}, {10236, 5}}) {
        Json::Value h(Json::objectValue);
        h["name"] = "Hero";
        h["star"] = star;
        h["pid"] = "0";
        h["isColl"] = 1;
        heroes[std::to_string(id)] = h;
    }
    installStatic({{"hero", heroes}});
    // The decoys are picked at random, so several seeds are tried; a single lucky pick could hide
    // a repeated or unfit hero.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        engine::Random::seed(seed);
        RecruitingSlotLayer* slot = openSlot(5, 10501);
        const std::vector<int>& ids = slot->reelIds();
        // Star 3: two; star 4: only one eligible (10215 is never shown); star 5: two.
        ASSERT_EQ(ids.size(), 6u) << "seed " << seed;
        EXPECT_NE(ids[0], ids[1]);
        EXPECT_EQ(ids[2], 10401);
        // Two of star 3 and one of star 4 fill places 0 to 2, star 5's first decoy is at 3, so the
        // card is at 4 and the list has 2 + 1 + 3 = 6 entries.
        EXPECT_EQ(ids[4], 10501) << "the card between its star's decoys";
        EXPECT_NE(ids[3], ids[5]);
        for (int id : ids) EXPECT_TRUE(RecruitingSlotLayer::validateCandidate(id)) << id;
        hub->removeAllGameLayerChildren();
    }
}

TEST_F(Reveal, AThreeStarCardClosesAtTheFirstTapAfterTheReels) {
    RecruitingSlotLayer* slot = openSlot(3, 10301);
    tap(engine::Vec2(win().width / 2, win().height / 2));
    EXPECT_NE(slot->getParent(), nullptr) << "taps while the reels spin do nothing";
    // Stops the reels without waiting for the spin. A three-star card has no flip after it, so
    // busy ends as soon as both stand.
    slot->cardReel()->immediateStop();
    slot->starReel()->immediateStop();
    stepFrames(2);
    EXPECT_FALSE(slot->busy);
    EXPECT_EQ(slot->getChildByName("bigCard"), nullptr);
    tap(engine::Vec2(win().width / 2, win().height / 2));
    EXPECT_EQ(onPopups<RecruitingSlotLayer>(), nullptr);
}

// The tag of the reel's item in the middle of its window, -1 when none stands there.
int shownOn(TMRollingLayer* reel) {
    // An item counts as shown within one unit of the window's middle. While a reel is between two
    // items none fits and the result is -1.
    const float middle = reel->getContentSize().height * 0.5f;
    for (engine::Node* item : reel->getChildren())
        if (std::fabs(item->getPositionY() - middle) < 1) return item->getTag();
    return -1;
}

TEST_F(Reveal, ACardBelowThreeStarsStillStopsTheReelsOnItAndItsStar) {
    // Star 1 lies below the stars that have decoys, so the reels must still have an entry to stop
    // on for it.
    RecruitingSlotLayer* slot = openSlot(1, 10301);
    // The spin runs its natural course here. The limit of 1800 frames, 30 seconds at 60 a second,
    // turns a reel that never finds its stop into a failed assertion instead of an endless loop.
    for (int i = 0; i < 60 * 30 && slot->busy; ++i) stepFrames(1);
    ASSERT_FALSE(slot->busy) << "the reels found their stop";
    EXPECT_EQ(shownOn(slot->starReel()), 1);
    EXPECT_EQ(shownOn(slot->cardReel()), 10301);
    tap(engine::Vec2(win().width / 2, win().height / 2));
    EXPECT_EQ(onPopups<RecruitingSlotLayer>(), nullptr) << "a tap closes it";
}

TEST_F(Reveal, AFiveStarCardFlipsOverATurningGlow) {
    RecruitingSlotLayer* slot = openSlot(5, 10501);
    // Stopping the card reel alone starts the flip; busy stays on until the flip is over, so a tap
    // cannot close the layer halfway.
    slot->cardReel()->immediateStop();
    stepFrames(2);
    ASSERT_NE(slot->getChildByName("glow"), nullptr);
    EXPECT_NE(slot->getChildByName("bigCard"), nullptr);
    EXPECT_TRUE(slot->busy);
    tap(engine::Vec2(win().width / 2, win().height / 2));
    EXPECT_NE(slot->getParent(), nullptr) << "taps during the flip do nothing";
    stepSeconds(3);
    EXPECT_FALSE(slot->busy);
}

// A card's total is its star plus its step. Each total from 4 up that occurs gets a row, the
// highest first; totals of 3, 2 and 1 are only counted. With step 2, 10401 makes 6, while the two
// cards without steps make 4, so there are two rows and no empty one for 5.
TEST_F(Reveal, ResultRowsByTotalStarHighestFirst) {
    struct Case {
        const char* label;
        std::vector<Json::Value> cards;
        int rows;
        std::vector<int> rowSizes;
        std::vector<int> counts;  // three-, two-, one-star
    } cases[] = {
        {"totals 6 and 4, none of 5", {card(10401, 2), card(10401), card(10402)}, 2, {1, 2}, {0, 0, 0}},
        {"a 3-star card with step 1 counts as 4", {card(10301, 1), card(10301)}, 1, {1}, {1, 0, 0}},
        {"only 1- to 3-star cards: no row", {card(10301), card(10101), card(10102)}, 0, {}, {1, 2, 0}},
        {"a total above 10 joins the first row", {card(10501, 7), card(10501, 5)}, 1, {2}, {0, 0, 0}},
        {"a star step at the int limit does not wrap", {card(10501, INT_MAX), card(10301, INT_MIN)}, 1, {1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ContiniousRecruitingLayer* list = openList(c.cards);
        EXPECT_EQ(list->rows, c.rows);
        ASSERT_EQ(list->getkeltoCells().size(), c.rowSizes.size());
        // In the case above ten, 5 + 7 = 12 joins 5 + 5 = 10 in one row. At the int limits the sum
        // must not wrap: INT_MAX stays in the top row, and INT_MIN falls below every row and every
        // count, even for a three-star hero.
        for (size_t r = 0; r < c.rowSizes.size(); ++r)
            EXPECT_EQ(list->getkeltoCells()[r]->group().size(), static_cast<unsigned>(c.rowSizes[r])) << "row " << r;
        EXPECT_EQ((std::vector<int>{list->threeStars, list->twoStars, list->oneStars}), c.counts);
        hub->removeAllGameLayerChildren();
    }
}

TEST_F(Reveal, RowsFollowTheRecordsCardOrder) {
    ContiniousRecruitingLayer* list = openList({card(10401), card(10402), card(10401)});
    const Json::Value row = list->getkeltosData()[0];
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(
        (std::vector<int>{row[0]["card_index"].asInt(), row[1]["card_index"].asInt(), row[2]["card_index"].asInt()}),
        (std::vector<int>{10402, 10401, 10401}))
        << "higher types first";
    hub->removeAllGameLayerChildren();

    // The record's own sort of a list is the order of each row: front types first, then
    // types downwards, then ids upwards, equal cards as they came.
    auto made = [](int type, int id, int step, int level) {
        // The level has no part in the order; it numbers the cards 1 to 12 as they were put in, so
        // the sorted result can be read as a list of levels.
        Json::Value c = card(type, step);
        c["card_id"] = id;
        c["card_level"] = level;
        return c;
    };
    // 1999x is missing from the hero table (star 0): its step alone makes its total.
    const std::vector<Json::Value> cards = {
        made(10401, 30, 0, 1), made(19995, 7, 4, 2),   made(10401, 10, 0, 3),       made(10302, 5, 1, 4),
        made(19991, 2, 4, 5),  made(10401, 10, 0, 6),  made(19995, 3, 4, 7),        made(10402, 99, 0, 8),
        made(10301, 1, 1, 9),  made(10401, -4, 0, 10), made(10401, INT_MIN, 0, 11), made(10401, INT_MAX, 0, 12)};
    Json::Value expected(Json::arrayValue);
    // The record's sort works on a list of groups, so the cards are wrapped as group 0.
    expected.append(Json::Value(Json::arrayValue));
    for (const Json::Value& c : cards) expected[0].append(c);
    ReturnBaseData::sortJsonByIndex(2, expected, 0);
    list = openList(cards);
    // All twelve cards make a total of 4, such as 10302 with 3 + 1, so one row holds them and its
    // order can be compared whole.
    ASSERT_EQ(list->rows, 1);
    const Json::Value all = list->getkeltosData()[0];
    auto levels = [](const Json::Value& v) {
        std::vector<int> out;
        for (const Json::Value& c : v) out.push_back(c["card_level"].asInt());
        return out;
    };
    EXPECT_EQ(levels(all), levels(expected[0]));
    // Types 19995 and 19991 lead with 7, 2, 5, then comes 10402 with 8. Type 10401 follows by id:
    // INT_MIN, -4, 10, 10, 30, INT_MAX, which is 11, 10, 3, 6, 1, 12. The two cards of id 10 keep
    // their input order, 3 before 6. A comparison by subtracting ids would overflow at the limits.
    EXPECT_EQ(levels(all), (std::vector<int>{7, 2, 5, 8, 11, 10, 3, 6, 1, 12, 4, 9})) << "ids upward, the limits too";
    EXPECT_EQ(all, expected[0]) << "each card whole";
}

TEST_F(Reveal, SevenCardsOfOneTotalPageInTwo) {
    std::vector<Json::Value> seven(7, card(10401));
    ContiniousRecruitingLayer* list = openList(seven);
    ASSERT_EQ(list->getkeltoCells().size(), 1u);
    RecruitingCell* row = list->getkeltoCells()[0].get();
    EXPECT_EQ(row->pageCount, 2);
    // Grey marks a direction without a page, white one that can be turned to.
    const engine::Color3B grey{110, 110, 110}, white{255, 255, 255};
    EXPECT_EQ(row->prevItem->getLabel()->getColor(), grey);
    EXPECT_EQ(row->nextItem->getLabel()->getColor(), white);
    auto faces = [row] {
        int n = 0;
        for (engine::Node* c : row->pageNode->getChildren()) n += c->getName() == "face" ? 1 : 0;
        return n;
    };
    // A page holds six faces, so seven cards need two pages. The faces are counted anew after the
    // turn, because the page node must drop the old six before it shows the last one.
    EXPECT_EQ(faces(), 6);
    row->nextButtDown();
    EXPECT_EQ(row->currentPage, 2);
    EXPECT_EQ(faces(), 1);
    EXPECT_EQ(row->nextItem->getLabel()->getColor(), grey);
    EXPECT_EQ(row->prevItem->getLabel()->getColor(), white);
    row->nextButtDown();
    EXPECT_EQ(row->currentPage, 2) << "no page past the last";
}

TEST_F(Reveal, HeaderAndRebateLine) {
    // A lone two-star card makes no row, so the rebate line has to place itself by the header and
    // not by a last row.
    ContiniousRecruitingLayer* list = openList({card(10101)}, 0);
    auto* count = dynamic_cast<engine::LabelTTF*>(list->getspilit()->getChildByName("fragmentCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "x 0");
    auto* rebate = dynamic_cast<engine::LabelTTF*>(list->rebateLine);
    ASSERT_NE(rebate, nullptr);
    // 1000000 less the rebate of 150 set by openList is 999850.
    EXPECT_EQ(rebate->getString(), "Spent 999850 Gold, rebate 150 Gold") << "the kind's price less the rebate";
    EXPECT_LT(rebate->getPositionY(), list->getspilit()->getPositionY()) << "just below the header without rows";
}

}  // namespace
}  // namespace kt::test
