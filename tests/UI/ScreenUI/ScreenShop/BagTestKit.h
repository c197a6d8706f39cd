// The bag tests' fixture: the shop fixture with the tutorial over, the bag opened on the
// hub's screen stack, and the parts of the bag a test reads or touches.
#pragma once

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/BagCell.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/widgets/PageOfCard.h"
#include "tests/UI/ScreenUI/ScreenShop/ShopTestKit.h"

namespace kt::test {

class BagTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        TutorialManager::shared()->setTutStateForTests(200);
    }
    BagLayer* openBag() {
        BagLayer* b = BagLayer::open();
        stepFrames(2);
        settle();
        return b;
    }
    // Frames until the cells below the view have their faces too.
    void settle() {
        for (int i = 0; i < 50 && bag() && bag()->facesOwed(); ++i) stepFrames(1);
    }
    static BagLayer* bag() { return BagLayer::existing(); }
    // The cells of a grouped tab.
    static std::vector<BagCell*>& cells(int tab) {
        return tab == BagLayer::kTabHeroes ? bag()->keltoCells
               : tab == BagLayer::kTabGems ? bag()->gemCells
                                           : bag()->equipCells;
    }
    // The owned ids of a cell's page, slot order.
    static std::vector<int> pageIds(BagCell* cell) {
        std::vector<int> out;
        for (engine::Node* f : cell->faces) out.push_back(touchArea(f)->getTag());
        return out;
    }
    static std::vector<std::vector<int>> groupIds(int tab) {
        std::vector<std::vector<int>> out;
        for (BagCell* c : cells(tab)) out.push_back(pageIds(c));
        return out;
    }
    static engine::Node* touchArea(engine::Node* face) {
        for (engine::Node* c : face->getChildren()) {
            if (dynamic_cast<TMTouchableSpriteSimple*>(c)) return c;
        }
        return nullptr;
    }
    // The face of an owned id on the page shown, or null.
    static PageOfCard* faceOf(int tab, int id) {
        if (tab == BagLayer::kTabItems) {
            for (engine::Node* row : bag()->itemRows) {
                for (engine::Node* c : row->getChildren()) {
                    auto* face = dynamic_cast<PageOfCard*>(c);
                    if (face && touchArea(face) && touchArea(face)->getTag() == id) return face;
                }
            }
            return nullptr;
        }
        for (BagCell* cell : cells(tab)) {
            for (engine::Node* f : cell->faces) {
                if (touchArea(f)->getTag() == id) return dynamic_cast<PageOfCard*>(f);
            }
        }
        return nullptr;
    }
    void touchFace(int tab, int id) {
        PageOfCard* face = faceOf(tab, id);
        ASSERT_NE(face, nullptr) << "no face of " << id;
        tapNode(touchArea(face));
        stepFrames(1);
    }
    static int selectedId(const char* key) {
        return bag()->selectedCard ? bag()->selectedCard->get_cardValue()[key].asInt() : 0;
    }
    static bool smallButtonsOut() { return bag()->introduceButton->isVisible(); }
    void pressTab(TMButton* tab) {
        tapNode(tab);
        stepFrames(1);
        settle();
    }
};

}  // namespace kt::test
