// The two frames, built in the order the screens have always drawn them, and the pieces
// both screens of a pair draw alike.
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthScreenBases.h"

#include <algorithm>
#include <string>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// The list's settings on both pairs: vertical, the cells hanging down from the top of
// the view (the content scrolls up), no snapping, dragged on past its edges.
MyScrollView* starGroupList(float y, float width, float viewH) {
    MyScrollView* list = MyScrollView::create();
    list->setPosition(0, y);
    list->setContentOffSize(engine::Size(width, viewH));
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->noSnap = true;
    list->dragOutside = true;
    // One item exactly as tall as the view: until a larger extent is set, there is no content
    // beyond the view to scroll to.
    list->itemExtent = viewH;
    list->itemTotal = 1;
    // Touches go on to the screen behind the list, which needs them for its own hit test of the
    // faces.
    list->setIsSwallowTouch(false);
    return list;
}

// Touches claimed, the screen's sheets taken, the backdrop, the title at the top (raised
// by `raise`) and the silver counter `silverBelow` under the window's top edge.
engine::Sprite* backdrop(KTLayer* layer, const char* sheet, const char* titleFrame, float raise, float silverX,
                         float silverBelow) {
    layer->setTouchMode(engine::TouchMode::OneByOne);
    layer->setSwallowsTouches(true);
    // Both sheets are taken before the first sprite is made, because the sprites below are looked
    // up by frame name.
    layer->use(sheet);
    layer->use("TP/VIP.plist");
    const engine::Size w = GameLayer::instance()->winSize;
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    background->setPosition(w.width * 0.5f, background->getContentSize().height * 0.5f);
    layer->addChild(background);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(titleFrame);
    // With a raise of 0 the title's top edge meets the window's top; a raise of 15 pushes it 15
    // points beyond.
    title->setPosition(w.width * 0.5f, w.height - title->getContentSize().height * 0.5f + raise);
    layer->addChild(title, 1);
    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, kWhite);
    silver->setPosition(silverX, w.height - silverBelow);
    layer->addChild(silver, 1);
    // Returned because both callers measure the rest of their layout from the title's position.
    return title;
}

}  // namespace

// ---- TwoHeadLayer ----------------------------------------------------------------------------

TwoHeadLayer::Parts TwoHeadLayer::buildTwoHeads(const char* titleFrame, const char* helpFrame,
                                                engine::SelCallFuncO help, engine::Node* left, engine::Node* right) {
    // The silver counter goes to x 10, 65 under the top edge, which puts it 20 below the gold
    // counter in the same column.
    engine::Sprite* title = backdrop(this, "TP/RZJH.plist", titleFrame, 15, 10, 65);
    const engine::Size w = GameLayer::instance()->winSize;
    Parts parts;
    KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, kWhite);
    gold->setPosition(10, w.height - 45);
    addChild(gold, 1);
    _drawCloseBtn();
    parts.help = TMButton::buttonWithSpriteFrameName(helpFrame, 0, this, help, 0.9f);
    parts.help->setPosition(w.width - parts.help->getContentSize().width * 0.5f - 2, title->getPositionY() + 10);
    addChild(parts.help, 1);

    // The upper layout hangs from this height. The heads and the cost panel lie 90 under the
    // title's centre and the shadow 85 lower, so a title at 450 gives heads at 360 and a list top
    // at 275. Moving the title moves them all and changes the list's height.
    const float headY = title->getPositionY() - 90;
    left->setPosition(65, headY);
    addChild(left, 2);
    right->setPosition(w.width - 65, headY);
    addChild(right, 2);
    // Left empty here; the screen fills it through the parts it gets back.
    parts.costPanel = engine::Node::create();
    parts.costPanel->setPosition(w.width * 0.5f, headY);
    addChild(parts.costPanel, 2);

    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("sdsj_fengexianyinying.png");
    // Anchored at its top edge, so its y is also the upper limit of the list.
    shadow->setAnchorPoint(engine::Vec2(0.5f, 1));
    shadow->setPosition(w.width * 0.5f, headY - 85);
    addChild(shadow);
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("sdsj_fengexian.png");
    line->setPosition(shadow->getPosition());
    addChild(line, 1);

    // The list stands on the hub's bottom bar, whose tabs would take its taps.
    const Frame f = frame();
    // The bar's y is taken as its centre, so half its height is added to reach its top. A bar at
    // 30 with height 60 gives 60; with no bar, or a lower one, the floor stays at 40.
    const float floor = std::max(40.f, f.bottomH > 0 ? f.bottom.y + f.bottomH / 2 : 0.f);
    // Fills the space from the floor to the shadow's top; the clamp keeps the height from going
    // negative in a low window.
    parts.list = starGroupList(floor, w.width, std::max(0.f, shadow->getPositionY() - floor));
    parts.list->setTutorialTag(kListTutorialTag);
    addChild(parts.list);
    return parts;
}

// ---- SplitLayer ------------------------------------------------------------------------------

SplitLayer::Parts SplitLayer::buildSplit(const char* titleFrame, engine::SelCallFuncO decompose,
                                         engine::LabelTTF* summary, engine::LabelTTF* yield) {
    engine::Sprite* title = backdrop(this, "TP/RZFJ.plist", titleFrame, 0, 200, 60);
    const engine::Size w = GameLayer::instance()->winSize;
    Parts parts;
    // The flash is optional: if it can't be created, the screen is built without it.
    if (BoFlash* flash = BoFlash::create("rzfj")) {
        flash->setPosition(title->getPositionX(), title->getPositionY() + 10);
        flash->playTo("play");
        addChild(flash, 1);
    }
    _drawCloseBtn();
    // The lower parts stand on the hub's bottom bar, whose tabs would take their taps.
    const Frame f = frame();
    // There is no minimum here, unlike the two-head frame: without a bar the foot stands on the
    // window's bottom edge.
    const float floor = f.bottomH > 0 ? f.bottom.y + f.bottomH / 2 : 0;
    engine::Sprite* foot = engine::Sprite::createWithSpriteFrameName("spsj_zhezhao.png");
    const float footH = foot->getContentSize().height;
    foot->setPosition(w.width * 0.5f, floor + footH * 0.5f);
    addChild(foot, 1);
    // The caller makes both labels and neither may be null; they are added and placed without a
    // check.
    for (engine::LabelTTF* label : {summary, yield}) addChild(label, 1);
    summary->setPosition(10, foot->getPositionY() + 20);
    yield->setPosition(10, foot->getPositionY());
    parts.decompose = TMButton::buttonWithSpriteFrameName("spsj_fenjieanniu.png", 0, this, decompose, 0.9f);
    parts.decompose->setScale(0.9f);
    parts.decompose->setPosition(w.width - parts.decompose->getContentSize().width * 0.5f + 10,
                                 foot->getPositionY() + 25);
    // Starts deaf to touches. The screen must switch them on through the returned parts before a
    // press can start a decomposition.
    parts.decompose->setTouchEnabled(false);
    addChild(parts.decompose, 1);

    // The list begins on top of the foot and ends 10 under the title's centre. With the title at
    // 400, a foot of 60 and a floor of 50, it starts at 110 and is 280 high, reaching 390.
    parts.list = starGroupList(floor + footH, w.width, std::max(0.f, title->getPositionY() - 10 - footH - floor));
    addChild(parts.list);
    return parts;
}

// Finds the first frame under the point and flips that card's choice. True means a card was hit,
// even if `choose` refused to add it; false means no frame was hit, or one without a card. The
// owner keeps the list of chosen ids, and only the marks are changed here.
bool SplitLayer::toggleTappedFace(const std::vector<PagedCardCell*>& cells, const engine::Vec2& at, const char* idKey,
                                  const std::function<bool(int id, bool add)>& choose) {
    for (size_t c = 0; c < cells.size(); ++c) {
        PagedCardCell* cell = cells[c];
        for (size_t j = 0; j < cell->faceFrames.size(); ++j) {
            engine::Sprite* frame = cell->faceFrames[j];
            // The frame's position is in its cell's space, so it is converted before the
            // comparison; `at` must be in world coordinates.
            const engine::Vec2 centre = cell->convertToWorldSpace(frame->getPosition());
            const engine::Size s = frame->getContentSize();
            if (!engine::Rect(centre.x - s.width * 0.5f, centre.y - s.height * 0.5f, s.width, s.height)
                     .containsPoint(at))
                continue;
            if (c == 0 && j < 3) TutorialManager::shared()->currentStateDone();
            // The frame number counts places on the page, the index counts cards in the group. In
            // a group of 14 the last card is 13, so an index of 14 is a frame with no card.
            const int index = cell->indexOfFrame(static_cast<int>(j));
            if (index >= cell->size()) return false;
            const int id = kt::json::intAt(cell->records[index], idKey);
            engine::Sprite* mark = j < cell->marks.size() ? cell->marks[j] : nullptr;
            // The mark's visibility is the record of the choice here, so it must stay in step with
            // the owner's list. A cell without marks has no such state, and a tap on it is always
            // offered as an addition.
            if (mark && mark->isVisible()) {
                mark->setVisible(false);
                // With one card dropped the group is no longer wholly chosen, so the choose-all
                // mark goes too. Adding the last card by hand does not bring it back.
                if (cell->allMark) cell->allMark->setVisible(false);
                // The result is ignored: a removal can't be refused, and the mark is already
                // hidden.
                choose(id, false);
            } else if (choose(id, true) && mark) {
                // Shown only once the owner has accepted the card, so a refused one never looks
                // chosen.
                mark->setVisible(true);
            }
            return true;
        }
    }
    return false;
}

// ---- the pieces ------------------------------------------------------------------------------

namespace kt::growthscreen {

void addNoMaterial(engine::Node* panel) {
    // All three share one centre and are added in drawing order: background, frame, then the
    // question mark on top.
    for (const char* picture : {"cardBgSmall.png", "squadRectNormal_0.png", "squadQueMark.png"}) {
        engine::Sprite* s = engine::Sprite::create(picture);
        s->setPosition(0, 55);
        // Compared as a std::string because == on two char pointers would compare addresses, not
        // text.
        if (std::string(picture) == "squadQueMark.png") s->setTutorialTag(TwoHeadLayer::kMarkTutorialTag);
        panel->addChild(s);
    }
    engine::LabelTTF* count = BoFont::createStroke("0/0", kFont, 16, kBlack, 1, kWhite);
    // The same name as in addMaterialCount, so a lookup by name finds the count whichever of the
    // two drew it.
    count->setName("materialCount");
    count->setPosition(0, 20);
    panel->addChild(count);
}

PageOfCard* addMaterialFace(engine::Node* panel, int material) {
    PageOfCard* face = PageOfCard::create(4, 2, Json::Value(), false, material, false, 0, -2, false, false, -1, 0);
    // The caller has to allow for null; in that case nothing was added to the panel.
    if (!face) return nullptr;
    face->setScale(0.9f);
    face->setPosition(0, 55);
    face->setName("materialFace");
    panel->addChild(face);
    return face;
}

void addMaterialCount(engine::Node* panel, int material, int need) {
    // Held first, then needed: 3 held of 5 reads "3/5". The text is fixed when built, so a change
    // in the bag needs a new label.
    const std::string counts =
        std::to_string(ReturnBaseData::instance()->getItemCount(material)) + "/" + std::to_string(need);
    engine::LabelTTF* count = BoFont::createStroke(counts.c_str(), kFont, 12, kBlack, 1, kWhite);
    count->setName("materialCount");
    count->setPosition(0, 10);
    panel->addChild(count);
}

void addPanelButton(engine::Node* panel, TMButton* button, const char* name, float y) {
    button->setName(name);
    button->setPosition(2, y);
    panel->addChild(button);
}

engine::Size addSilverLine(engine::Node* panel, int silver) {
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("common_silver.png");
    coin->setAnchorPoint(engine::Vec2(0, 0.5f));
    engine::LabelTTF* amount = BoFont::createStroke(std::to_string(silver).c_str(), kFont, 12, kBlack, 1, kWhite);
    amount->setName("silverCost");
    amount->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Coin and amount are centred as a pair. With widths of 20 and 30 the coin starts at -25 and
    // the amount at -5, ending at 25; this works because both are anchored at their left edge.
    const float width = coin->getContentSize().width + amount->getContentSize().width;
    coin->setPosition(-width * 0.5f, -65);
    amount->setPosition(coin->getPositionX() + coin->getContentSize().width, -65);
    panel->addChild(coin);
    panel->addChild(amount);
    // The pair's full width with the text's height, so that a caller can place something beside or
    // around the line.
    return engine::Size(width, amount->getContentSize().height);
}

void addStars(engine::Node* head, int stars, const char* name) {
    // The column grows downwards: stars 12 high stand at 40, 28 and 16. A count of 0 or less adds
    // none.
    for (int i = 0; i < stars; ++i) {
        engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
        star->setPosition(-45, 40 - i * star->getContentSize().height);
        if (name) star->setName(name);
        head->addChild(star, 2);
    }
}

void addStarStep(engine::Node* head, int shown) {
    engine::Sprite* mark = engine::Sprite::create("kp.png");
    mark->setPosition(-35, -30);
    head->addChild(mark, 1);
    // The number becomes part of the file name, 2 giving "kp_2.png", so `shown` must be a step
    // that has a picture.
    engine::Sprite* step = engine::Sprite::create("kp_" + std::to_string(shown) + ".png");
    step->setName("starStep");
    step->setPosition(-30, -28);
    head->addChild(step, 1);
}

void addStatRow(engine::Node* head, const std::function<engine::LabelTTF*(int i)>& value, float gap) {
    const char* icons[3] = {"common_gongjiIcon.png", "common_fangyuIcon.png", "common_bodyArt.png"};
    float x = -50;
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* icon = engine::Sprite::create(icons[i]);
        icon->setScale(0.8f);
        icon->setPosition(x, -68);
        head->addChild(icon);
        // Called once for each icon, in icon order, and must return a new label without a parent.
        engine::LabelTTF* label = value(i);
        // The content size ignores the 0.8 scale, so `gap` is a share of the unscaled width: 0.5
        // of a 30 wide icon puts the label 15 to the right of its centre.
        label->setPosition(x + icon->getContentSize().width * gap, -68);
        head->addChild(label);
        x += 42;
    }
}

HelpFrame addHelpTitle(KTPopup* popup, const char* titleFrame) {
    popup->_drawCloseBtn();
    HelpFrame frame;
    // A popup without a panel still gets a usable frame: centre (0, 0) and 300 by 300, which puts
    // the title at y 110.
    frame.centre = popup->panel ? popup->panel->getPosition() : engine::Vec2();
    frame.size = popup->panel ? popup->panel->getContentSize() : engine::Size(300, 300);
    frame.title = engine::Sprite::createWithSpriteFrameName(titleFrame);
    frame.title->setPosition(frame.centre.x, frame.centre.y + frame.size.height * 0.5f - 40);
    popup->addChild(frame.title, 1);
    return frame;
}

engine::LabelTTF* addNothingListed(MyScrollView* list, int tip, const char* name) {
    engine::LabelTTF* none =
        BoFont::createStroke(KTStatic::shared()->getTipByID(tip).c_str(), kFont, 12, kWhite, 1, kBlack);
    none->setName(name);
    const engine::Size view = list->getViewSize();
    none->setPosition(view.width * 0.5f, view.height * 0.5f);
    // Added to the list, not the screen, so it goes with the list's children; the returned pointer
    // lets the caller take it away alone.
    list->addChild(none);
    return none;
}

}  // namespace kt::growthscreen
