// The thing viewer's gem parts: an owned piece's four slots (a piece with a hidden
// attribute: the Helm) with the gems set in them and whether all suit their slots, a slot tap opening the inlay screen
// on the piece, and a gem's composite button opening the composite screen on the gem.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemInlayView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "tests/UI/ScreenUI/ScreenGem/GemTestKit.h"

namespace kt::test {
namespace {

class GemThingSlotsTest : public GemTest {
protected:
    ScreenThings* show(int kind, const Json::Value& record) {
        ScreenThings* detail = ScreenThings::create();
        detail->initScreenThings(1, kind, record, false, 0, false, 0);
        hub->addScreenUiChild(detail);
        stepFrames(2);
        return detail;
    }
};

TEST_F(GemThingSlotsTest, APiecesSlotsShowItsGemsAndWhetherAllSuit) {
    struct Case {
        std::vector<int> slots;
        std::vector<int> gems;  // static id per slot, 0 for none
        bool activated;
    };
    for (const Case& c : {Case{{0, 1, 2}, {43101, 43402, 0}, false}, Case{{2, 1}, {43502, 43201}, true}}) {
        doc()["gemListJson"] = Json::Value(Json::objectValue);
        addPiece(70, c.slots, 40102);
        for (size_t i = 0; i < c.gems.size(); ++i) {
            if (c.gems[i]) addGem(10 + static_cast<int>(i), c.gems[i], 70, static_cast<int>(i));
        }
        ScreenThings* detail = show(0, doc()["propsListJson"]["70"]);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            KTGemSlotView* slot = detail->gemSlots[i];
            ASSERT_NE(slot, nullptr);
            const int colour = i < static_cast<int>(c.slots.size()) ? c.slots[static_cast<size_t>(i)] : -1;
            EXPECT_EQ(slot->getColor(), colour);
            const bool set = i < static_cast<int>(c.gems.size()) && c.gems[static_cast<size_t>(i)] != 0;
            EXPECT_EQ(slot->isSet(), set);
            // An empty slot of the piece wears the viewer's cover; a missing one nothing.
            EXPECT_EQ(slot->isLock(), !set && colour != -1);
        }
        EXPECT_EQ(detail->gemSlotsActivated, c.activated);
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(GemThingSlotsTest, ASlotOpensTheInlayScreenOnThePiece) {
    addPiece(70, {0, 1}, 40102);
    ScreenThings* detail = show(0, doc()["propsListJson"]["70"]);
    tapSlot(detail->gemSlots[1]);
    stepFrames(2);
    ASSERT_NE(gems()->inlayView(), nullptr);
    EXPECT_EQ(model().equipId, 70);
    EXPECT_EQ(topScreen<KTGemInlayView>(), gems()->inlayView());
}

TEST_F(GemThingSlotsTest, AGemsCompositeButtonOpensTheCompositeOnTheGem) {
    addGem(5, 43102);
    ScreenThings* detail = show(9, gem(5));
    EXPECT_EQ(detail->gemSlots[0], nullptr) << "a gem has no slots";
    ASSERT_NE(detail->compositeButton, nullptr);
    tapNode(detail->compositeButton);
    stepFrames(2);
    ASSERT_NE(gems()->compositeView(), nullptr);
    EXPECT_EQ(model().compositeGems[0], 5);
    EXPECT_EQ(model().compositeGems[1], 0);
}

}  // namespace
}  // namespace kt::test
