/*
 * Builds two screens: the list of defence positions of the selected nation, and the chooser that
 * puts a candidate into one of them. A mode button only stores the mode and sends a request; the
 * rows are drawn when the answer has reached the war() model and a message runs _drawScroll.
 * Changing a position stores its index and opens the chooser, at once in the national war and
 * after a candidates message in the normal one. The chooser works on its own copy of the
 * candidates and sends the confirmed one, and the message that the defender is set closes it and
 * refreshes the list behind it.
 */
#include "Classes/UI/ScreenUI/CountryWar/CountryDefLayer.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryWarKit.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelBMFont.h"
#include "engine/NineSliceSprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

using namespace kt::countrywar;
using kt::json::element;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

// A row's panel with its header strip (the strip is the child "bar").
engine::NineSliceSprite* rowPanel(float screenW, const std::string& name) {
    engine::NineSliceSprite* panel = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_1.png");
    // The panel is 84 high while both lists step by a kRowHeight of 92, which leaves 8 free
    // between neighbouring rows. A change of this height has to be matched there and in the
    // strip's position below.
    panel->setPreferredSize(engine::Size(0.9f * screenW, 84));
    panel->setName(name);
    // Anchored at its lower left corner, so callers place a row by its bottom edge.
    panel->setAnchorPoint(engine::Vec2(0, 0));
    engine::NineSliceSprite* strip = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_2.png");
    const float sw = 0.97f * 0.9f * screenW;
    strip->setPreferredSize(engine::Size(sw, 30));
    strip->setName("bar");
    strip->setAnchorPoint(engine::Vec2(0.5f, 1));
    // 0.45 of the screen width is the middle of a panel 0.9 wide, so the strip is centred; its top
    // edge lies 2 below the panel's.
    strip->setPosition(0.45f * screenW, 84 - 2);
    panel->addChild(strip);
    return panel;
}

// Duties 1 to 5 map to the tips 51245 to 51249, so duty 2 reads tip 51246. Any other number gives
// an empty text instead of an unrelated tip.
std::string dutyText(int duty) { return duty >= 1 && duty <= 5 ? tip(51244 + duty) : std::string(); }

// Passes no delegate and no second button text: the message can only be acknowledged, and nothing
// in these screens waits for the press.
void notice(int tipId) { MyAlertView::openMyAlertView("", tip(tipId).c_str(), nullptr, "sure", nullptr); }

}  // namespace

// ---- the defence list -----------------------------------------------------------------------

CountryDefLayer* CountryDefLayer::create() {
    // A failed init deletes the layer directly, because it joins the autorelease pool only after
    // init has succeeded. The layer comes back without rows or title; these appear with the first
    // _drawScroll.
    auto* layer = new CountryDefLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CountryDefLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/CoalitionBattle.plist");
    use("TP/countryWarImg.plist");
    mode = 0;
    _drawBg(BG_STYLE_2);
    const Frame f = frame();
    // Without a notice position above 0 the header hangs from the top of the screen. updateBtn
    // repeats this choice for the title, so the two have to stay equal.
    const float topY = f.notice.y > 0 ? f.notice.y : f.h;
    engine::Sprite* titleBg = engine::Sprite::createWithSpriteFrameName("countryWarTitleBg.png");
    titleBg->setAnchorPoint(engine::Vec2(0.5f, 1));
    titleBg->setPosition(f.w / 2, topY);
    addChild(titleBg, 1);
    engine::Sprite* lineSprite = engine::Sprite::createWithSpriteFrameName("countryWarTitleLine.png");
    const float lineY = topY - titleBg->getContentSize().height;
    lineSprite->setPosition(f.w / 2, lineY);
    addChild(lineSprite, 1);
    nationalBtn = TMButton::buttonWithSpriteFrameName("guozhanfangwuBtn.png", getTouchPriority(), this,
                                                      engine::selector(&CountryDefLayer::countryDefBtnDown), 0.9f);
    nationalBtn->setName("nationalMode");
    normalBtn = TMButton::buttonWithSpriteFrameName("putongzhanfangwuBtn.png", getTouchPriority(), this,
                                                    engine::selector(&CountryDefLayer::normalDefBtnDown), 0.9f);
    normalBtn->setName("normalMode");
    // The national button's size serves for both: each is moved half a width plus 5 away from the
    // middle, so two buttons of equal width stand 10 apart.
    const engine::Size b = nationalBtn->getContentSize();
    const float by = lineY - 5 - b.height / 2;
    nationalBtn->setPosition(f.w / 2 - b.width / 2 - 5, by);
    normalBtn->setPosition(f.w / 2 + b.width / 2 + 5, by);
    addChild(nationalBtn, 2);
    addChild(normalBtn, 2);
    _drawCloseBtn();
    // Starts in the national mode by sending its request already here, while the observers are
    // registered in onEnter. The answer is drawn only if its message is posted after the layer has
    // entered the scene.
    countryDefBtnDown();
    return true;
}

// Three of the messages redraw straight from the model. A newly set normal war defender goes to
// normalDefBtnDown instead, which switches to mode 1 and asks for the list again, so the new name
// shows only after that second answer.
void CountryDefLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kNationalWarDefenceRead, this, &CountryDefLayer::_drawScroll);
    bus->registerObserver(kt::msg::kNormalWarDefenceRead, this, &CountryDefLayer::_drawScroll);
    bus->registerObserver(kt::msg::kNationalWarDefenderSet, this, &CountryDefLayer::_drawScroll);
    bus->registerObserver(kt::msg::kNormalWarCandidatesRead, this, &CountryDefLayer::showNormalDefPosLayer);
    bus->registerObserver(kt::msg::kNormalWarDefenderSet, this, &CountryDefLayer::normalDefBtnDown);
    bus->registerObserver(kt::msg::kCountryWarViewsEnd, this, &CountryDefLayer::closeViews);
}

// Mirrors onEnter pair by pair. An observer added there needs its counterpart here, or the bus
// would keep calling a layer that has left the scene.
void CountryDefLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kNationalWarDefenceRead, this, &CountryDefLayer::_drawScroll);
    bus->unregisterObserver(kt::msg::kNormalWarDefenceRead, this, &CountryDefLayer::_drawScroll);
    bus->unregisterObserver(kt::msg::kNationalWarDefenderSet, this, &CountryDefLayer::_drawScroll);
    bus->unregisterObserver(kt::msg::kNormalWarCandidatesRead, this, &CountryDefLayer::showNormalDefPosLayer);
    bus->unregisterObserver(kt::msg::kNormalWarDefenderSet, this, &CountryDefLayer::normalDefBtnDown);
    bus->unregisterObserver(kt::msg::kCountryWarViewsEnd, this, &CountryDefLayer::closeViews);
    KTLayer::onExit();
}

void CountryDefLayer::closeViews(engine::Object*) {
    // Holds a reference until the method returns, since onClose may give up the last one while
    // this layer's code is still running.
    const engine::RefPtr<CountryDefLayer> self(this);
    onClose();
}

// Changes neither rows nor title itself: the old list stays visible until the answer arrives. It
// serves as button handler and, with a null sender, as the first load from init.
void CountryDefLayer::countryDefBtnDown(engine::Object*) {
    mode = 0;
    KTServerProtocol::sendProtocol_5f();
}

void CountryDefLayer::normalDefBtnDown(engine::Object*) {
    mode = 1;
    KTServerProtocol::sendProtocol_5p();
}

// Rebuilds the whole list from the model for the current mode. It doesn't look at which message
// called it, so an answer for the other war also redraws the rows of the mode chosen last.
void CountryDefLayer::_drawScroll(engine::Object*) {
    const Frame f = frame();
    detach(list);
    // A negative number of positions counts as 0 and gives an empty list; title and buttons are
    // still updated.
    const int n = std::max(nationHolds(war()->selectedCountryId), 0);
    // The floor of 1 keeps the view's height positive on a screen of 170 or less.
    const engine::Size view(f.w, std::max(f.h - 170, 1.f));
    // The list must be assigned before the loop, because row() reads its rectangle to limit the
    // buttons' touches.
    list = makeList(view, n, kRowHeight, getTouchPriority());
    list->setPosition(0, 45);
    for (int p = 0; p < n; ++p) {
        engine::Node* r = mode == 1 ? _makeCellWithNormalWar(p) : _makeCell(p);
        // Position 0 is the top row. With a view 460 high, the rows start at 368, 276, 184, 92 and
        // 0; a sixth gets -92 and is reached by scrolling.
        r->setPosition(0, view.height - static_cast<float>(p + 1) * kRowHeight);
        list->addChild(r);
    }
    addChild(list, 1);
    // Done here rather than on the button press, so the title and the highlighted button change
    // together with the rows they describe.
    updateBtn();
}

engine::Node* CountryDefLayer::_makeCell(int pos) { return row(pos, war()->getDefDataWithPos(pos), false); }

engine::Node* CountryDefLayer::_makeCellWithNormalWar(int pos) {
    return row(pos, war()->getNormalDefDataWithPos(pos), true);
}

// Builds a row for either war. The flag normal picks the handlers and adds the nation's short
// name; an id of 0 marks a position without defender, which gets a grey number and "Empty" but
// keeps both buttons.
engine::Node* CountryDefLayer::row(int pos, const Json::Value& entry, bool normal) {
    const float w = frame().w;
    engine::NineSliceSprite* panel = rowPanel(w, "row" + std::to_string(pos));
    engine::Node* strip = panel->getChildByName("bar");
    const engine::Size ss = strip->getContentSize();
    const int id = intAt(entry, "id");
    // Positions count from 0 in the code and from 1 on screen: pos 0 is shown as 1.
    const std::string number = tip(51325) + std::to_string(pos + 1);
    engine::LabelTTF* numberLabel =
        BoFont::createStroke(number.c_str(), kFont, 12, id != 0 ? kOrange : kGrey, 1, kBlack);
    numberLabel->setName("number");
    numberLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    numberLabel->setPosition(10, ss.height / 2);
    strip->addChild(numberLabel);
    engine::LabelTTF* name = BoFont::create(id != 0 ? stringAt(entry, "name").c_str() : "Empty", kFont, 12, kWhite);
    name->setName("name");
    // Anchored on the right, so a long name grows to the left and never runs into the level, which
    // starts past two thirds of the strip.
    name->setAnchorPoint(engine::Vec2(1, 0.5f));
    name->setPosition(0.6f * ss.width, ss.height / 2);
    strip->addChild(name);
    if (normal && id != 0) {
        engine::LabelTTF* one = BoFont::create(
            ReturnCountryWarData::getCountryNameOneFontWithId(intAt(entry, "countryId")).c_str(), kFont, 12, kWhite);
        one->setName("nation");
        one->setAnchorPoint(engine::Vec2(1, 0.5f));
        // Ends exactly where the name begins, so it depends on the measured width: on a strip 550
        // wide a name of 80 covers 250 to 330, and the nation's text ends at 250.
        one->setPosition(name->getPositionX() - name->getContentSize().width, ss.height / 2);
        strip->addChild(one);
    }
    // Tested apart from the id: a level of 0 is left out rather than shown as "Lv: 0".
    if (const int level = intAt(entry, "level"); level != 0) {
        engine::LabelBMFont* lv = engine::LabelBMFont::create("Lv: " + std::to_string(level), "buld_huangsezi.fnt");
        lv->setName("level");
        lv->setScale(0.8f);
        lv->setAnchorPoint(engine::Vec2(0, 0.5f));
        lv->setPosition(ss.width * 2 / 3 + 5, ss.height / 2);
        strip->addChild(lv);
    }
    const engine::Size ps = panel->getContentSize();
    const engine::Rect inside = list->getRect();
    TMButton* view =
        TMButton::buttonWithSpriteFrameName("lj_chakananniu.png", getTouchPriority(), this,
                                            normal ? engine::selector(&CountryDefLayer::viewMemberWithNormal)
                                                   : engine::selector(&CountryDefLayer::viewMember),
                                            0.9f);
    view->setName("view");
    TMButton* change =
        TMButton::buttonWithSpriteFrameName("lj_tiaozhenganniu.png", getTouchPriority(), this,
                                            normal ? engine::selector(&CountryDefLayer::exchangeMemberWithNormal)
                                                   : engine::selector(&CountryDefLayer::exchangeMember),
                                            0.9f);
    change->setName("change");
    // With a panel of 84 and a strip of 30 this is 27, about the middle of the 52 left under the
    // strip.
    view->setPosition(ps.width / 4, (ps.height - ss.height) / 2);
    change->setPosition(ps.width * 3 / 4, (ps.height - ss.height) / 2);
    for (TMButton* b : {view, change}) {
        // The tag carries the position to the four handlers, which have no other link to the row.
        b->setTag(pos);
        // Limits the button to the list's visible area, so a row scrolled under the header or off
        // the bottom can't be pressed there. The touch isn't swallowed, so a drag that starts on a
        // button can still scroll the list.
        b->setConditionalTouchRect(inside);
        b->setIsSwallowTouch(false);
        panel->addChild(b, 1);
    }
    return panel;
}

// Needs both buttons, which init creates before any message can lead here. The title sprite is
// replaced, not re-textured, so the old one has to be detached first or the two would overlap.
void CountryDefLayer::updateBtn() {
    detach(title);
    // White leaves the image's own colours as they are, which marks the active mode; grey darkens
    // the other. A button without an inner image is skipped.
    if (engine::Sprite* image = nationalBtn->getInternalImg()) image->setColor(mode == 0 ? kWhite : kGrey);
    if (engine::Sprite* image = normalBtn->getInternalImg()) image->setColor(mode == 1 ? kWhite : kGrey);
    const Frame f = frame();
    title =
        engine::Sprite::createWithSpriteFrameName(mode == 0 ? "lj_guozhanfangwu.png" : "putongzhanfangwubiaoti.png");
    title->setName("title");
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(f.w / 2, f.notice.y > 0 ? f.notice.y : f.h);
    addChild(title, 3);
}

// Looks the defender up again at the moment of the press, so it follows the model even if that
// changed after the rows were drawn. An empty position gets a notice instead of a request.
void CountryDefLayer::viewMember(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int id = intAt(war()->getDefDataWithPos(node->getTag()), "id");
    if (id != 0) {
        ChoiceSquadLayer::sendCommand(id);
    } else {
        notice(50601);
    }
}

void CountryDefLayer::viewMemberWithNormal(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const Json::Value entry = war()->getNormalDefDataWithPos(node->getTag());
    const int id = intAt(entry, "id");
    if (id != 0) {
        // A defender of the normal war is addressed by server and id together: server "12" and id
        // 345 give "12_345". The national war's handler gets by with the id alone.
        KTCsController::shared()->sendRequestVisit(stringAt(entry, "serverId") + "_" + std::to_string(id), 0);
    } else {
        notice(50601);
    }
}

void CountryDefLayer::exchangeMember(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // The right is checked on the press, not when the row is built, so the button is shown to
    // everybody and explains itself with a notice.
    if (!ReturnCoalitionData::shared()->ableToExchangeDefPosition()) {
        notice(50602);
        return;
    }
    // Stored before the call below, which reads it as the slot. The chooser can open at once
    // because it fills itself from the member list the model already holds.
    nationalPos = node->getTag();
    getMemberListSuccess();
}

void CountryDefLayer::exchangeMemberWithNormal(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    if (!ReturnCoalitionData::shared()->ableToExchangeDefPosition()) {
        notice(50602);
        return;
    }
    // Has to outlast the request: showNormalDefPosLayer reads it when the candidates arrive. If
    // another row is pressed in between, the position pressed last counts.
    normalPos = node->getTag();
    KTServerProtocol::sendProtocol_5q();
}

void CountryDefLayer::getMemberListSuccess(engine::Object*) {
    CountrySetDefPosLayer* choose = CountrySetDefPosLayer::create();
    // create() leaves the chooser empty, so this call must come before it is added to the screen.
    // The 0 selects the national war; showNormalDefPosLayer passes 1.
    choose->initWithSlot(nationalPos, 0);
    ScreenUI::instance()->addScreenUiChild(choose);
}

void CountryDefLayer::showNormalDefPosLayer(engine::Object*) {
    CountrySetDefPosLayer* choose = CountrySetDefPosLayer::create();
    choose->initWithSlot(normalPos, 1);
    ScreenUI::instance()->addScreenUiChild(choose);
}

// ---- choosing a defender --------------------------------------------------------------------

CountrySetDefPosLayer* CountrySetDefPosLayer::create() {
    // Unlike CountryDefLayer::create, this doesn't run any init. The caller must follow with
    // initWithSlot, which needs the slot and the mode to choose its data.
    auto* layer = new CountrySetDefPosLayer();
    layer->autorelease();
    return layer;
}

bool CountrySetDefPosLayer::initWithSlot(int pos, int which) {
    // Set first, because the texts and rows built below, and later the confirm handlers, read
    // them.
    position = pos;
    mode = which;
    if (!KTLayer::init()) return false;
    use("TP/VIP.plist");
    use("TP/CoalitionBattle.plist");
    const Json::Value& source = mode == 0 ? war()->defListJson : war()->normalWarDefMembersJson;
    // A copy, so that a row's index keeps pointing to the candidate it shows even when the model
    // gets a new list. Anything but an array, such as a list not yet received, becomes an empty
    // one.
    candidates = source.isArray() ? source : Json::Value(Json::arrayValue);

    const Frame f = frame();
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    bg->setAnchorPoint(engine::Vec2(0, 0));
    addChild(bg);
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("kfz_leitaidi.png");
    top->setAnchorPoint(engine::Vec2(0.5f, 1));
    top->setPosition(f.w / 2, f.h);
    addChild(top);
    engine::Sprite* titleSprite = engine::Sprite::createWithSpriteFrameName("lj_chengyuanxuanze.png");
    titleSprite->setAnchorPoint(engine::Vec2(0.5f, 1));
    titleSprite->setPosition(f.w / 2, f.notice.y > 0 ? f.notice.y : f.h);
    addChild(titleSprite, 1);
    bar = engine::Sprite::createWithSpriteFrameName("publicStarBar.png");
    bar->setPosition(f.w / 2, f.bottom.y + f.bottomH + 50);
    addChild(bar, 1);

    const Json::Value current =
        mode == 0 ? war()->getDefDataWithPos(position) : war()->getNormalDefDataWithPos(position);
    const std::string slotText = tip(51325) + ": No." + std::to_string(position + 1);
    const float textY = bar->getContentSize().height / 2 - 22;
    engine::LabelTTF* slot = BoFont::create(slotText.c_str(), kFont, 12, kWhite);
    slot->setName("slot");
    slot->setAnchorPoint(engine::Vec2(0, 0.5f));
    slot->setPosition(20, textY);
    bar->addChild(slot);
    // The same rule as in the defence list: an id of 0 means that nobody holds the position.
    const bool held = intAt(current, "id") != 0;
    engine::LabelTTF* who = BoFont::create(held ? stringAt(current, "name").c_str() : "Empty", kFont, 12, kWhite);
    who->setName("current");
    who->setAnchorPoint(engine::Vec2(0, 0.5f));
    who->setPosition(bar->getContentSize().width / 2, textY);
    bar->addChild(who);
    // Needs the candidates and the bar, whose position sets the lower end of the list, so it can't
    // move further up.
    _drawScroll();
    _drawCloseBtn();
    return true;
}

// Either war's message closes the chooser, whatever its mode. A confirm doesn't close it, so
// without these observers it would stay open after the defender has been set.
void CountrySetDefPosLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kNationalWarDefenderSet, this, &CountrySetDefPosLayer::closeViews);
    bus->registerObserver(kt::msg::kNormalWarDefenderSet, this, &CountrySetDefPosLayer::closeViews);
    bus->registerObserver(kt::msg::kCountryWarViewsEnd, this, &CountrySetDefPosLayer::closeViews);
}

void CountrySetDefPosLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kNationalWarDefenderSet, this, &CountrySetDefPosLayer::closeViews);
    bus->unregisterObserver(kt::msg::kNormalWarDefenderSet, this, &CountrySetDefPosLayer::closeViews);
    bus->unregisterObserver(kt::msg::kCountryWarViewsEnd, this, &CountrySetDefPosLayer::closeViews);
    KTLayer::onExit();
}

void CountrySetDefPosLayer::closeViews(engine::Object*) {
    const engine::RefPtr<CountrySetDefPosLayer> self(this);
    onClose();
}

// Runs once, from initWithSlot, and therefore doesn't remove an earlier list. The list is assigned
// before the rows are made because candidateRow reads its rectangle.
void CountrySetDefPosLayer::_drawScroll() {
    const Frame f = frame();
    const int n = kt::json::size(candidates);
    const engine::Size view(f.w, std::max(f.h - 205, 1.f));
    list = makeList(view, n, kRowHeight, getTouchPriority());
    // Starts 0.4 of the bar's height above the bar's centre, a tenth of that height below its top
    // edge, so no gap shows between the two.
    list->setPosition(0, bar->getPositionY() + 0.4f * bar->getContentSize().height);
    for (int i = 0; i < n; ++i) {
        const Json::Value& c = candidates[i];
        // The two builders take their arguments in opposite order, the candidate first in one and
        // the index first in the other.
        engine::Node* r = mode == 0 ? _makeCell(c, i) : _makeNormalCell(i, c);
        r->setPosition(0, view.height - static_cast<float>(i + 1) * kRowHeight);
        list->addChild(r);
    }
    addChild(list, 1);
}

// The shared part of both wars' rows. What the tag means is agreed between the caller and the
// handler it passes: a member's id for changeBtnDown, an index into candidates for
// normalChangeBtnDown.
engine::Node* CountrySetDefPosLayer::candidateRow(int index, const Json::Value& c, const std::string& text, int tag,
                                                  engine::SelCallFuncO handler) {
    const float w = frame().w;
    engine::NineSliceSprite* panel = rowPanel(w, "candidate" + std::to_string(index));
    const engine::Size ps = panel->getContentSize();
    // 84 - 15 = 69, which puts the text inside the header strip; that covers 52 to 82.
    const float textY = ps.height - 15;
    engine::LabelTTF* line = BoFont::create(text.c_str(), kFont, 12, kBlack);
    line->setName("text");
    line->setAnchorPoint(engine::Vec2(0, 0.5f));
    line->setPosition(15, textY);
    panel->addChild(line, 1);
    engine::Sprite* lv = engine::Sprite::createWithSpriteFrameName("lj_lv.png");
    lv->setAnchorPoint(engine::Vec2(0, 0.5f));
    lv->setPosition(ps.width * 2 / 3 + 25, textY);
    panel->addChild(lv, 1);
    engine::LabelTTF* level = BoFont::create(std::to_string(intAt(c, "level")).c_str(), kFont, 12, kBlack);
    level->setName("level");
    level->setAnchorPoint(engine::Vec2(0, 0.5f));
    level->setPosition(lv->getPositionX() + lv->getContentSize().width, textY);
    panel->addChild(level, 1);
    TMButton* confirm =
        TMButton::buttonWithSpriteFrameName("publicSureButt.png", getTouchPriority(), this, handler, 0.9f);
    confirm->setName("confirm");
    confirm->setTag(tag);
    confirm->setPosition(ps.width * 4 / 5, ps.height / 3);
    confirm->setConditionalTouchRect(list->getRect());
    confirm->setIsSwallowTouch(false);
    panel->addChild(confirm, 2);
    const Json::Value& heros = kt::json::member(c, "heros");
    for (int i = 0; i < kt::json::size(heros); ++i) {
        PageOfCard* face = PageOfCard::create(2, 1, Json::Value(), false, kt::json::toInt(element(heros, i)), false, 0,
                                              -2, false, false, -1, 0);
        // A hero without a card is left out, but its place stays free because the position is
        // worked out from i.
        if (!face) continue;
        face->setName("face" + std::to_string(i));
        face->setScale(0.6f);
        // The step is 0.7 of the unscaled width and the card is drawn at 0.6, so a tenth remains
        // between cards: at a width of 100 they are 60 wide and placed at 30, 100 and 170.
        face->setPosition(30 + static_cast<float>(i) * 0.7f * face->getContentSize().width, ps.height / 3);
        panel->addChild(face, 1);
    }
    return panel;
}

engine::Node* CountrySetDefPosLayer::_makeCell(const Json::Value& c, int index) {
    const std::string text = "\xEF\xBC\x88" + dutyText(intAt(c, "duty")) + "\xEF\xBC\x89" + stringAt(c, "name") + " " +
                             positionText(intAt(c, "pos"));
    // The member's id is enough for the request, so it travels in the tag and the handler needn't
    // look at the candidates again.
    return candidateRow(index, c, text, intAt(c, "id"), engine::selector(&CountrySetDefPosLayer::changeBtnDown));
}

engine::Node* CountrySetDefPosLayer::_makeNormalCell(int index, const Json::Value& c) {
    const std::string text = ReturnCountryWarData::getCountryNameOneFontWithId(intAt(c, "countryId")) + "\xEF\xBC\x88" +
                             dutyText(intAt(c, "duty")) + "\xEF\xBC\x89" + stringAt(c, "name") + " " +
                             positionText(intAt(c, "pos"));
    // The request needs the server as well as the id, and a tag holds a single number, so the row
    // passes its index and the handler looks up both.
    return candidateRow(index, c, text, index, engine::selector(&CountrySetDefPosLayer::normalChangeBtnDown));
}

void CountrySetDefPosLayer::changeBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // Sends only the slot and the member's id; the rows stay as they are until the answer closes
    // the screen.
    KTServerProtocol::sendProtocol_5g(position, node->getTag());
}

void CountrySetDefPosLayer::normalChangeBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // The row's own candidate: the model's list may have changed since the rows were made.
    const Json::Value& c = element(candidates, node->getTag());
    const int id = intAt(c, "id");
    // A candidate without an id sends nothing, so an unusable entry can't be put into the
    // position.
    if (id != 0) KTServerProtocol::sendProtocol_5r(position, id, stringAt(c, "serverId").c_str());
}
