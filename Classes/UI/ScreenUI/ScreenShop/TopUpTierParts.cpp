/*
 * Builds the shared pieces of the timed top-up screens, mostly placing parts as fractions of the
 * picture they sit on. A tier cell makes a thing's face, places it under a parent and then lays a
 * button over it; the button's tag carries the thing id to showThing, which opens the viewer. The
 * countdown labels come from clockPart and are refilled through Clock. Nothing is kept here
 * between calls.
 */
#include "Classes/UI/ScreenUI/ScreenShop/TopUpTierParts.h"

#include <string>

#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"

namespace kt::topup {

namespace {
constexpr const char* kFont = "FZYHJW.ttf";
}

// x and y are fractions: 0.5 on a board 200 wide puts the label's x at 100. The label becomes the
// board's child, so the returned pointer is good only while the board keeps it.
engine::LabelBMFont* clockPart(engine::Sprite* board, float x, float y, const std::string& text) {
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, "buld_lansegongfang.fnt");
    label->setScale(0.6f);
    const engine::Size b = board->getContentSize();
    label->setPosition(x * b.width, y * b.height);
    board->addChild(label);
    return label;
}

// Sets the list up without adding it to a parent; the caller does that and fills in the cells.
MyScrollView* makeTierList(const engine::Size& view, const engine::Vec2& at, int tiers,
                           MyScrollViewDelegate* delegate) {
    MyScrollView* list = MyScrollView::create(view, nullptr);
    list->setPosition(at);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->setIsSwallowTouch(false);
    list->dragOutside = true;
    list->noSnap = true;
    list->itemExtent = 148;
    list->itemTotal = tiers;
    list->delegate = delegate;
    return list;
}

// Hours are not wrapped into days: 3725 shows 1, 2 and 5, and 90000 shows 25, 0 and 0. A label
// that is null is skipped, so a board may lack some parts.
void Clock::show(int total) {
    if (total < 0) total = 0;
    if (hours) hours->setString(std::to_string(total / 3600));
    if (minutes) minutes->setString(std::to_string(total % 3600 / 60));
    if (seconds) seconds->setString(std::to_string(total % 60));
}

// Returns null when no face can be made for the id; test for that before addThingButton, which
// reads the face's size at once.
PageOfCard* makeTierThing(const Json::Value& pair) {
    const int id = kt::json::toInt(kt::json::element(pair, 0));
    const int count = kt::json::toInt(kt::json::element(pair, 1));
    KTStatic* data = KTStatic::shared();
    const int kind = KTStatic::getCardType(id);
    PageOfCard* face = PageOfCard::create(kind, 2, Json::Value(), true, id, false, 0, -2, false, false, -1, 0);
    if (!face) return nullptr;
    // Without a picture of its own, the face itself gives the size and its origin stands in for
    // the picture's position.
    engine::Node* picture = face->picture ? static_cast<engine::Node*>(face->picture) : face;
    const engine::Size ps = picture->getContentSize();
    const engine::Vec2 pp = face->picture ? face->picture->getPosition() : engine::Vec2();
    engine::Sprite* plate = engine::Sprite::create("setSquadNameBg.png");
    plate->setScaleX(1.05f);
    plate->setScaleY(0.8f);
    plate->setAnchorPoint(engine::Vec2(0, 1));
    plate->setPosition(-0.5f * ps.width - 7, -0.5f * ps.height);
    face->addChild(plate);
    const engine::Size pl = plate->getContentSize();
    engine::LabelTTF* name = engine::LabelTTF::create(data->getIndexName(id), kFont, 12);
    // Uses the plate's unscaled size, since a child's position is scaled together with its parent.
    name->setPosition(pl.width * 0.5f - 3, pl.height * 0.5f);
    // Undoes the plate's own scale, so the name shows at its size.
    name->setScaleX(0.952f);
    name->setScaleY(1.25f);
    plate->addChild(name);
    engine::Sprite* badge = engine::Sprite::create("common_jiaobiao.png");
    badge->setPosition(pp.x + 0.3f * ps.width, pp.y + 0.3f * ps.height);
    face->addChild(badge);
    engine::LabelTTF* n = BoFont::createStroke(std::to_string(count).c_str(), kFont, 10, engine::Color3B::white(), 1,
                                               engine::Color3B::black());
    const engine::Size ns = n->getContentSize();
    // Nudged by a tenth of the text's own size, so a longer count moves further right.
    n->setPosition(badge->getPositionX() + 0.1f * ns.width, badge->getPositionY() + 0.1f * ns.height);
    face->addChild(n);
    return face;
}

// Copies the face's size and position once, so the face must already be in its final place, and a
// later move of the face leaves the button behind.
TMButton* addThingButton(engine::Node* parent, PageOfCard* face, int thingId, int priority, engine::Object* target,
                         engine::SelCallFuncO handler, const engine::Rect& onlyInside) {
    TMButton* button = TMButton::buttonWithSize(face->getContentSize(), priority, target, handler, 0.9f);
    // Makes the position mean the button's centre through the anchor set next; otherwise the
    // button would sit off the face.
    button->ignoreAnchorPointForPosition(false);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setPosition(face->getPosition());
    button->setTag(thingId);
    button->setIsSwallowTouch(false);
    button->setConditionalTouchRect(onlyInside);
    parent->addChild(button, 5);
    return button;
}

void showThing(engine::Object* sender) {
    // A sender that is not a node has no tag to read, so it opens nothing.
    auto* button = dynamic_cast<engine::Node*>(sender);
    ScreenUI* hub = ScreenUI::existing();
    if (!button || !hub) return;
    ScreenThings* viewer = ScreenThings::create();
    viewer->initScreenThingsForHandbook(KTStatic::getCardType(button->getTag()), button->getTag());
    hub->addScreenUiChild(viewer);
}

}  // namespace kt::topup
