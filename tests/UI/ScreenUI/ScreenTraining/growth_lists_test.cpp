// The growth screens' card lists as cells of the paged card grid, each with its own
// values: decomposition (star box at the right, header 15 lower, margins, a mark on every
// frame), evolution, body art (extent in 7 steps, a nameless hero ending its page) and
// rebirth (a header of rebirths, plates moved, Prev and Next only inside the list).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthCardCell.h"
#include "Classes/UI/ScreenUI/ScreenTraining/RenewalLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/SelectableCardCell.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "tests/UI/ScreenUI/ScreenTraining/CardGrowthTestKit.h"

namespace kt::test {
namespace {

constexpr float kReference = 74;  // the height of "squadRectNormal_0.png"

class GrowthListsTest : public CardGrowthTest {
protected:
    void SetUp() override {
        CardGrowthTest::SetUp();
        pictures.set("squadHeadBg_0.png", {50, 50});
        pictures.set("publicStarBar.png", {300, 20});
        pictures.set("publicStarBox.png", {40, 20});
        pictures.set("squadCellBg02.png", {60, 24});
    }
    std::vector<engine::RefPtr<GrowthCardCell>> build(const PagedCardStyle& style, const Json::Value& groups) {
        view = MyScrollView::create(engine::Size(320, 300), nullptr);
        std::vector<engine::RefPtr<GrowthCardCell>> cells;
        buildGrowthCells(style, groups, view.get(), cells);
        return cells;
    }
    static Json::Value cardsOf(int hero, int count, int firstId) {
        Json::Value g(Json::arrayValue);
        for (int i = 0; i < count; ++i) g.append(card(firstId + i, hero, 60, 2));
        return g;
    }
    // Direct children of that name, or sprites of that picture.
    static size_t named(engine::Node* node, const std::string& name) {
        size_t n = 0;
        for (engine::Node* c : node->getChildren()) n += c->getName() == name;
        return n;
    }
    static size_t drawn(engine::Node* node, const std::string& picture) {
        size_t n = 0;
        for (engine::Node* c : node->getChildren()) {
            auto* s = dynamic_cast<engine::Sprite*>(c);
            n += s && s->getPictureName() == picture;
        }
        return n;
    }
    RenewalLayer* openRebirth() {
        RenewalLayer* screen = RenewalLayer::create();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    engine::RefPtr<MyScrollView> view;
};

TEST_F(GrowthListsTest, EachListKeepsItsOwnValues) {
    struct Case {
        const char* name;
        PagedCardStyle style;
        int perPage;
        bool boxRight;
        float drop, margin, extra;
        int steps;
        size_t marks;
        engine::Vec2 plate;
    };
    const Case cases[] = {
        {"decomposition", GrowthCardCell::decompositionStyle(), 12, true, 15, 10, 20, 5, 12, {0, 0}},
        {"evolution", GrowthCardCell::evolutionStyle(), 8, false, 0, 0, 0, 5, 0, {0, 0}},
        {"body art", SelectableCardCell::bodyArtStyle(), 8, false, 0, 0, 0, 7, 0, {0, 0}},
        {"rebirth", SelectableCardCell::rebirthStyle(), 8, false, 0, 0, 0, 5, 0, {4, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value groups(Json::arrayValue);
        groups.append(cardsOf(10103, c.perPage + 1, 100));  // two pages
        groups.append(cardsOf(10101, 1, 200));
        auto cells = build(c.style, groups);
        ASSERT_EQ(cells.size(), 2u);
        GrowthCardCell* first = cells[0].get();
        EXPECT_EQ(first->pageCount, 2);
        ASSERT_NE(first->pageMenu, nullptr);
        EXPECT_EQ(first->faces.size(), static_cast<size_t>(c.perPage));
        EXPECT_FLOAT_EQ(first->barY(), 300 - 10 - c.drop);
        const float box = c.boxRight ? GameLayer::instance()->winSize.width - 40 * 0.7f : 40 * 0.6f;
        EXPECT_FLOAT_EQ(first->starBox->getPositionX(), box);
        // The next header under the last row's frames, by the list's margin.
        const float lastRow = first->getChildByTag(c.perPage - 4)->getPositionY();
        EXPECT_FLOAT_EQ(cells[1]->barY(), lastRow - 1.5f * kReference - c.margin);
        EXPECT_FLOAT_EQ(cells[1]->getAllPageHigh(),
                        first->barY() - (cells[1]->getChildByTag(0)->getPositionY() - kReference) + c.extra);
        EXPECT_EQ(view->itemTotal, c.steps);
        EXPECT_FLOAT_EQ(view->itemExtent * static_cast<float>(c.steps), cells[1]->getAllPageHigh());
        EXPECT_EQ(cells[1]->marks.size(), c.marks);
        engine::Node* frame = first->getChildByTag(0);
        EXPECT_FLOAT_EQ(first->getChildByTag(PagedCardCell::kPlateTagBase)->getPositionX(),
                        frame->getPositionX() + c.plate.x);
    }
}

// A hero without a name shows its face, frame and plate, no label, and ends the page:
// the later records are not drawn and a tap on their places picks nothing.
TEST_F(GrowthListsTest, BodyArtNamelessHeroEndsItsPage) {
    mergeTables({{"hero", json(R"({"10199": {"star": 5}})")}});
    addCard(card(1, 10201, 60, 0));  // 5 stars each, the highest index first
    addCard(card(2, 10199, 60, 0));
    addCard(card(3, 10103, 60, 0));
    BodyArtLayer* screen = BodyArtLayer::create();
    hub->addScreenUiChild(screen);
    stepFrames(2);
    ASSERT_EQ(screen->cells.size(), 1u);
    SelectableCardCell* cell = screen->cells[0].get();
    ASSERT_EQ(cell->size(), 3);
    ASSERT_EQ(cell->records[1]["card_index"].asInt(), 10199);
    EXPECT_EQ(cell->faces.size(), 2u);
    EXPECT_TRUE(cell->getChildByTag(1)->isVisible());
    EXPECT_TRUE(cell->getChildByTag(PagedCardCell::kPlateTagBase + 1)->isVisible());
    EXPECT_FALSE(cell->getChildByTag(2)->isVisible());
    EXPECT_EQ(named(cell->pageLayer, "name"), 1u);
    const int before = screen->cardId;
    screen->checkByCollideCard(cell->convertToWorldSpace(cell->getChildByTag(2)->getPosition()));
    EXPECT_EQ(screen->cardId, before);
    screen->checkByCollideCard(cell->convertToWorldSpace(cell->getChildByTag(0)->getPosition()));
    EXPECT_EQ(screen->cardId, 1);
}

// The rebirth list's header counts the first card's rebirths (from the player record),
// the box hidden at none and no step badge; Prev and Next take only presses inside the list.
TEST_F(GrowthListsTest, RebirthHeaderCountsRebirthsAndPagesOnlyInsideTheList) {
    auto god = [this](int id, int renewals) {
        Json::Value c = card(id, 10107, 60, 2);
        c["card_style"] = -3;
        c["renewal_times"] = renewals;
        addCard(c);
    };
    for (int id = 1; id <= 9; ++id) god(id, 2);
    god(20, 0);
    RenewalLayer* screen = openRebirth();
    ASSERT_EQ(screen->cells.size(), 2u);
    SelectableCardCell* twice = screen->cells[0].get();
    SelectableCardCell* never = screen->cells[1].get();
    EXPECT_EQ(drawn(twice, "renewalIcon.png"), 2u);
    EXPECT_EQ(drawn(twice, "squadHeadStar.png"), 0u);
    EXPECT_EQ(named(twice, "stepBadge"), 0u);
    EXPECT_TRUE(twice->starBox->isVisible());
    EXPECT_EQ(drawn(never, "renewalIcon.png"), 0u);
    EXPECT_FALSE(never->starBox->isVisible());

    ASSERT_NE(twice->nextItem, nullptr);
    // The Next item lies under the list's bottom edge: pressed there it does nothing.
    const engine::Vec2 item = twice->convertToWorldSpace(twice->nextItem->getPosition());
    const engine::Rect list = screen->scrollView->getRect();
    ASSERT_LT(item.y, list.getMinY());
    tapNode(twice->nextItem);
    EXPECT_EQ(twice->currentPage, 1);
    // Scrolled up into the list, it turns the page.
    twice->setPositionY(twice->getPositionY() + list.getMinY() - item.y + 20);
    tapNode(twice->nextItem);
    EXPECT_EQ(twice->currentPage, 2);
}

}  // namespace
}  // namespace kt::test
