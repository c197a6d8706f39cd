// The parts of another player's squad view: a small face of the strip, the pager of the
// members' large pictures (its own scroll delegate) and one large picture. Each reads the
// viewed-squad model and the open view (ChoiceSquadLayer) it is built for.
#pragma once

#include <string>
#include <vector>

#include "Classes/widgets/MyScrollViewDelegate.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/KTShared.h"

class MyScrollView;
class PageOfCard;

// One member's small face in the strip, tag 0 in the cell.
class ChoiceSquadCell : public engine::Layer {
public:
    static ChoiceSquadCell* create(int member);
    virtual bool initChoiceSquadCell(int member);
    const char* typeName() const override { return "ChoiceSquadCell"; }

    int member = 0;
    PageOfCard* face = nullptr;  // null when the face cannot be made
};

// One member's large picture ("<picture id>_big.png" from its own sheet, taken while the
// cell lives).
class ChoiceSquadBigCell : public engine::Layer {
public:
    static ChoiceSquadBigCell* create(int member);
    ~ChoiceSquadBigCell() override;
    virtual bool initChoiceSquadBigCell(int member);
    const char* typeName() const override { return "ChoiceSquadBigCell"; }

    int member = 0;
    engine::Sprite* picture = nullptr;
    std::string sheet;
};

// The pager of the members' large pictures, one page each; the page it settles on becomes
// the chosen member. One while it exists.
class ChoiceSquadBigLayer : public engine::Layer,
                            public MyScrollViewDelegate,
                            public KTSharedScreen<ChoiceSquadBigLayer> {
public:
    static ChoiceSquadBigLayer* instance() { return shared(); }
    // Builds the pager over the open view's panel (again, when called again).
    bool initChoiceSquadBigLayer(int first);
    void scrollViewDidScroll(MyScrollView* view) override;
    const char* typeName() const override { return "ChoiceSquadBigLayer"; }

    MyScrollView* pager = nullptr;
    std::vector<ChoiceSquadBigCell*> cells;  // children of the pager

private:
    friend class KTShared<ChoiceSquadBigLayer, KTSharedKind::Screen>;
    ChoiceSquadBigLayer() = default;
    ~ChoiceSquadBigLayer() override = default;
};
