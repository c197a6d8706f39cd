/*
 * Lists the contents of one box kind at a time beside a column of three tabs. The kind travels as
 * the tag of the tab button: onTabClick reads it and _openTab stores it, recolours the tabs and
 * rebuilds the list. The rows come from KTStatic's reward list for that kind, so nothing is asked
 * of the server here. init must create the tabs before it opens the first one, as the recolouring
 * goes through all three.
 */
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxIntro.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"

namespace {

using kt::json::element;

constexpr const char* kFont = "FZYHJW.ttf";
// The kind is both the button's tag and the argument for the reward list, and it runs against the
// order on screen: the top tab is 2, the bottom one 0.
constexpr struct {
    const char* frame;
    float y;
    int kind;
} kTabs[] = {{"bx_jin.png", 350, 2}, {"bx_yin.png", 270, 1}, {"bx_tong.png", 190, 0}};

}  // namespace

KTBoxIntro* KTBoxIntro::create() { return engine::createAutoreleased<KTBoxIntro>(); }

bool KTBoxIntro::init() {
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_3);
    scrollView = nullptr;
    // Loads the sheet before the sprites and tabs below ask for their frames by name.
    use("TP/BX.plist");
    const engine::Size win = GameLayer::instance()->winSize;
    engine::Sprite* left = engine::Sprite::createWithSpriteFrameName("bx_leftbg.png");
    left->setAnchorPoint(engine::Vec2(0, 0.5f));
    left->setPosition(0, 0.5f * win.height - 20);
    // Stretches the strip with the window height: 1.2 at 480, 2.4 at 960.
    left->setScaleY(win.height / 480 * 1.2f);
    addChild(left);
    engine::Sprite* cloth = engine::Sprite::createWithSpriteFrameName("bx_mubu.png");
    cloth->setAnchorPoint(engine::Vec2(0.5f, 1));
    cloth->setPosition(0.5f * win.width, win.height - 20);
    addChild(cloth, 2);
    for (size_t i = 0; i < tabs.size(); ++i) {
        tabs[i] = TMButton::buttonWithSpriteFrameName(kTabs[i].frame, 0, this,
                                                      engine::selector(&KTBoxIntro::onTabClick), 0.9f);
        tabs[i]->ignoreAnchorPointForPosition(false);
        // Anchored at the right edge, so the tabs end at x = 45, where the scroll view begins,
        // however wide their pictures are.
        tabs[i]->setAnchorPoint(engine::Vec2(1, 0.5f));
        tabs[i]->setPosition(45, kTabs[i].y);
        tabs[i]->setTag(kTabs[i].kind);
        addChild(tabs[i], 1);
    }
    // Opens gold, the same kind that openKind starts with.
    _openTab(2);
    _drawCloseBtn();
    return true;
}

void KTBoxIntro::onTabClick(engine::Object* sender) {
    if (auto* tab = dynamic_cast<engine::Node*>(sender)) _openTab(tab->getTag());
}

void KTBoxIntro::_openTab(int kind) {
    openKind = kind;
    _updateTabStatus();
    _drawTab(kind);
}

// Reads openKind, so _openTab has to store the new kind before calling this. White leaves the
// picture as it is; 166 darkens it to about 65%.
void KTBoxIntro::_updateTabStatus() {
    for (TMButton* tab : tabs) {
        tab->setColor(tab->getTag() == openKind ? engine::Color3B(255, 255, 255) : engine::Color3B(166, 166, 166));
    }
}

// Builds the complete list each time, and the offset of the previous tab is not kept. An empty
// reward list leaves an empty view.
void KTBoxIntro::_drawTab(int kind) {
    if (scrollView && scrollView->getParent()) scrollView->removeFromParentAndCleanup(true);
    const Frame f = frame();
    const engine::Size view(f.w - 50, f.h - 105);
    scrollView = MyScrollView::create(view, nullptr);
    scrollView->setContentOffset(engine::Vec2(0, 0), false);
    scrollView->setPosition(45, f.bottom.y + f.bottomH / 2 - 20);
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->setIsSwallowTouch(false);
    scrollView->itemExtent = kRowHeight;
    const Json::Value& rewards = KTStatic::shared()->getBoxRewardList(kind);
    scrollView->itemTotal = kt::json::size(rewards);
    scrollView->layoutSign = 1;
    scrollView->delegate = this;
    for (int i = 0; i < scrollView->itemTotal; ++i) {
        engine::Node* cell = _makeCell(element(rewards, i));
        // Rows are counted from the top: in a view 375 high, row 0 is at 295 and row 1 at 215.
        cell->setPosition(0, view.height - (i + 1) * kRowHeight);
        scrollView->addChild(cell);
    }
    // Between the background and the cloth, which has order 2, so rows scrolled upwards pass
    // behind the cloth.
    addChild(scrollView, 1);
}

// An entry is an array: the id as text, then the name, then the description. The id alone decides
// the card type of the face. If no face can be made, the row still shows its name and text.
engine::Node* KTBoxIntro::_makeCell(const Json::Value& entry) {
    engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName("bx_wenzitiao.png");
    const int id = kt::json::textToInt(element(entry, 0));
    KTStatic* data = KTStatic::shared();
    if (PageOfCard* face = PageOfCard::create(data->getCardTypeByTypeID(id), 2, Json::Value(), true, id, false, 0, -2,
                                              true, false, -1, 0)) {
        // The contents list shows no badges on its faces.
        if (face->cornerBadge) face->cornerBadge->setVisible(false);
        if (face->groupBadge) face->groupBadge->setVisible(false);
        face->setPosition(38, 36);
        cell->addChild(face);
    }
    engine::Sprite* plate = engine::Sprite::create("setSquadNameBg.png");
    plate->setPosition(112, 60);
    cell->addChild(plate);
    engine::LabelTTF* name = engine::LabelTTF::create(kt::json::toString(element(entry, 1)), kFont, 12);
    name->setPosition(plate->getPosition());
    cell->addChild(name);
    engine::LabelTTF* text = engine::LabelTTF::create(kt::json::toString(element(entry, 2)), kFont, 12,
                                                      engine::Size(175, 40), engine::TextHAlignment::Left);
    text->setColor(engine::Color3B(47, 17, 3));
    // Hangs the 40 high text box from its top left corner, so it covers y from 45 down to 5 and
    // short texts stay at the top.
    text->setAnchorPoint(engine::Vec2(0, 1));
    text->setPosition(80, 45);
    cell->addChild(text);
    return cell;
}
