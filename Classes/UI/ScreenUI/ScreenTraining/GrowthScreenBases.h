// The frames two pairs of growth screens share, so each pair lays out alike from one place.
//
// TwoHeadLayer (card evolution, equipment forge): a title over the backdrop, the silver and
// gold counters, the close and help buttons, the thing chosen as it is (left) and as it will
// be (right) with the cost panel between, and under the dividing line the star groups to
// choose from, standing on the hub's bottom bar.
//
// SplitLayer (the two decompositions): a title with its animation, the silver counter, the
// close button, at the foot a panel with the choice's summary, its yield and the decompose
// button, and between them the star groups to choose from.
#pragma once

#include <json/json.h>

#include <functional>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/KTLayer.h"

class KTPopup;
class MyScrollView;
class PageOfCard;
namespace engine {
class LabelTTF;
}

class TwoHeadLayer : public KTLayer {
public:
    static constexpr int kListTutorialTag = 200008;
    static constexpr int kMarkTutorialTag = 200009;
    static constexpr int kCostTutorialTag = 200010;

    const char* typeName() const override { return "TwoHeadLayer"; }

protected:
    struct Parts {
        TMButton* help = nullptr;
        engine::Node* costPanel = nullptr;
        MyScrollView* list = nullptr;
    };
    // The whole layout, after KTLayer::init: the help button (its picture and action)
    // beside the title, the heads on either side of the cost panel.
    Parts buildTwoHeads(const char* titleFrame, const char* helpFrame, engine::SelCallFuncO help, engine::Node* left,
                        engine::Node* right);
};

class SplitLayer : public KTLayer {
public:
    const char* typeName() const override { return "SplitLayer"; }

protected:
    struct Parts {
        TMButton* decompose = nullptr;
        MyScrollView* list = nullptr;
    };
    // The whole layout, after KTLayer::init: the two lines (coloured and anchored by the
    // screen) on the foot panel, the decompose button (its action; off until a choice).
    Parts buildSplit(const char* titleFrame, engine::SelCallFuncO decompose, engine::LabelTTF* summary,
                     engine::LabelTTF* yield);
    // A tap at `at` on a face of the cells toggles its choice mark; `choose(id, add)` changes
    // the choice (the record's `idKey`) and tells whether an add was taken. The first
    // three faces of the first group end their tutorial step. True when a face was hit.
    static bool toggleTappedFace(const std::vector<PagedCardCell*>& cells, const engine::Vec2& at, const char* idKey,
                                 const std::function<bool(int id, bool add)>& choose);
};

namespace kt::growthscreen {

// The empty cost panel: a question mark over a blank face, and "0/0".
void addNoMaterial(engine::Node* panel);
// The material's face at the cost panel's top (null when it has none).
PageOfCard* addMaterialFace(engine::Node* panel, int material);
// "owned/need" of the material, under its name.
void addMaterialCount(engine::Node* panel, int material, int need);
// The cost panel's action button, named, at (2, y).
void addPanelButton(engine::Node* panel, TMButton* button, const char* name, float y);
// The silver line centred at the cost panel's foot; its width and height.
engine::Size addSilverLine(engine::Node* panel, int silver);

// A head's stars down its left edge (each named `name` when one is given).
void addStars(engine::Node* head, int stars, const char* name);
// A head's star-step badge showing that step.
void addStarStep(engine::Node* head, int shown);
// The attack, defence and body values along a head's foot, each after its icon: `value(i)`
// makes the label of value i, placed `gap` of the icon's width past the icon's centre.
void addStatRow(engine::Node* head, const std::function<engine::LabelTTF*(int i)>& value, float gap);

// A help popup's close button and its title at the top of the panel; the panel's centre
// and size (300 by 300 at the origin when the popup has none), and the title.
struct HelpFrame {
    engine::Vec2 centre;
    engine::Size size;
    engine::Sprite* title = nullptr;
};
HelpFrame addHelpTitle(KTPopup* popup, const char* titleFrame);

// The line in the middle of an empty list that says there is nothing to choose.
engine::LabelTTF* addNothingListed(MyScrollView* list, int tip, const char* name);

// The cells as the grid walks take them.
template <class Cell>
std::vector<PagedCardCell*> cellsOf(const std::vector<engine::RefPtr<Cell>>& cells) {
    std::vector<PagedCardCell*> list;
    for (auto& c : cells) list.push_back(c.get());
    return list;
}

// The record of the face a tap at `at` chose in the cells, or null.
template <class Cell>
const Json::Value* tappedRecord(const std::vector<engine::RefPtr<Cell>>& cells, const engine::Vec2& at) {
    return kt::grid::walkSingleChoice(cellsOf(cells), at).record;
}

}  // namespace kt::growthscreen
