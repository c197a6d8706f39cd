// The gem help panels: each opener's texts in order, the wrapping of the rich texts, and a
// tap anywhere closing the panel without reaching the screen below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemInlayView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemReadmeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "framework/TMComplexLabel.h"
#include "tests/UI/ScreenUI/ScreenGem/GemTestKit.h"

namespace kt::test {
namespace {

// Opens the four gem help panels through the controller and checks their tips, their stacking and
// how a tap closes them. An open panel is read back as the last entry of the hub's popup stack,
// after two stepped frames. The layout test then measures the panel's texts directly, while the
// tap test sends real touch input with the inlay screen beneath.
class GemReadmeTest : public GemTest {
protected:
    KTGemReadmeView* top() const {
        // Null both for an empty stack and for a last popup of another type, so null means only
        // that no help panel is on top.
        engine::Array* stack = hub->getPopupStack();
        return stack->count() ? dynamic_cast<KTGemReadmeView*>(stack->lastObject()) : nullptr;
    }
    static std::vector<std::string> names(const KTGemReadmeView* panel) {
        std::vector<std::string> out;
        for (engine::Node* t : panel->texts) out.push_back(t->getName());
        return out;
    }
};

TEST_F(GemReadmeTest, EachPanelShowsItsTipsInOrder) {
    struct Case {
        void (KTGemController::*open)();
        const char* type;
        std::vector<std::string> tips;
    };
    const std::vector<Case> cases = {
        {&KTGemController::openCompositeReadmePopup,
         "KTGemCompositeReadmeView",
         {"50411", "50412", "50413", "50518", "50898"}},
        {&KTGemController::openFuseReadmePopup, "KTGemFuseReadmeView", {"50899", "50900", "50901", "50902", "50904"}},
        {&KTGemController::openInlayReadmePopup, "KTGemInlayReadmeView", {"50419", "50420", "50421"}},
        {&KTGemController::openRecastReadmePopup, "KTGemRecastReadmeView", {"50416", "50417", "50418"}},
    };
    for (const Case& c : cases) {
        (gems()->*c.open)();
        stepFrames(2);
        KTGemReadmeView* panel = top();
        ASSERT_NE(panel, nullptr) << c.type;
        // The cast in top() proves only the shared base class; the type name tells the four panels
        // apart.
        EXPECT_STREQ(panel->typeName(), c.type);
        EXPECT_EQ(names(panel), c.tips);
        // Each text stands below the one before it.
        for (size_t i = 1; i < panel->texts.size(); ++i)
            EXPECT_LT(panel->texts[i]->getPositionY(), panel->texts[i - 1]->getPositionY()) << c.type << " " << i;
        // Taken off so that the next case cannot find this panel if its own fails to open.
        hub->removeGameLayerChild(panel);
        stepFrames(1);
    }
}

TEST_F(GemReadmeTest, LongRichTextsWrapAndPushTheNextOnesDown) {
    gems()->openCompositeReadmePopup();
    stepFrames(2);
    KTGemReadmeView* panel = top();
    ASSERT_NE(panel, nullptr);
    // 50411 is one line, 50412 several.
    auto* wrapped = dynamic_cast<TMComplexLabel*>(panel->texts[1]);
    ASSERT_NE(wrapped, nullptr);
    // Position plus width is the right edge only for parts anchored at their left side.
    float widest = 0;
    for (engine::Node* part : wrapped->getChildren())
        widest = std::max(widest, part->getPositionX() + part->getContentSize().width);
    EXPECT_LE(widest, 0.7f * panel->yellowPanel->getContentSize().width + 1);
    auto* oneLine = dynamic_cast<TMComplexLabel*>(panel->texts[0]);
    EXPECT_GT(wrapped->getHeight(), 2 * oneLine->getHeight());
    const float gapAfterShort = panel->texts[0]->getPositionY() - panel->texts[1]->getPositionY();
    const float gapAfterLong = panel->texts[1]->getPositionY() - panel->texts[2]->getPositionY();
    // The step down to a text uses that text's own height plus 24, so a wrapped text 90 high must
    // stand 114 below the single line above it.
    EXPECT_FLOAT_EQ(gapAfterShort, static_cast<float>(wrapped->getHeight()) + 24);
    EXPECT_GT(gapAfterLong, 0);
}

TEST_F(GemReadmeTest, ATapAnywhereClosesItAndNothingBelowReacts) {
    addPiece(70, {0});
    gems()->openInlayView(70);
    stepFrames(2);
    KTGemInlayView* inlay = gems()->inlayView();
    gems()->openInlayReadmePopup();
    stepFrames(2);
    // Without an open panel here, the null after the tap would prove nothing.
    ASSERT_NE(top(), nullptr);
    // On the slot below the panel: the panel closes, the picker stays shut.
    tapSlot(inlay->slotViews[0]);
    stepFrames(2);
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(gems()->selectView(), nullptr);
}

}  // namespace
}  // namespace kt::test
