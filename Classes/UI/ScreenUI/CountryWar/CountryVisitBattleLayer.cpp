/*
 * Builds two full-window list screens on one pattern: a frame, a close button and a list of
 * 70-unit rows placed from the top down. They differ in where the rows come from. The watching
 * screen asks the server when it is set up and again on refresh, and draws its list when the
 * answer is announced on the message bus. The helping screen draws once, during its setup, from
 * what the model already holds. In both, create() only allocates, so initWithCountry must follow
 * before the layer is shown.
 */
#include "Classes/UI/ScreenUI/CountryWar/CountryVisitBattleLayer.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/CountryWar/CountryWarKit.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/data/KTJson.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using namespace kt::countrywar;
using kt::json::element;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

// The background, the header and the title of both screens.
void drawFrame(KTLayer* layer, float w, float h, float topY, const char* titleFrame) {
    // The background and the header go in at the default order and the title at 1, so what a
    // screen adds at 1 or 2 lies above the first two.
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    bg->setAnchorPoint(engine::Vec2(0, 0));
    layer->addChild(bg);
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("kfz_leitaidi.png");
    top->setAnchorPoint(engine::Vec2(0.5f, 1));
    top->setPosition(w / 2, h);
    layer->addChild(top);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(titleFrame);
    title->setName("title");
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(w / 2, topY);
    layer->addChild(title, 1);
}

// The centre at y 35 is half of the 70-unit kRowHeight, so a change of the row height must change
// this number too.
engine::Sprite* cellBackground(float w, const std::string& name) {
    engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName("visitBattleCellBg.png");
    cell->setName(name);
    cell->setPosition(w / 2, 35);
    return cell;
}

// The text sits 12 units under the cell's upper edge; the value line of a row is put at 0.4 of the
// cell's height, below it.
engine::LabelTTF* heading(const std::string& text, float x, const engine::Size& cs) {
    engine::LabelTTF* label = BoFont::create(text.c_str(), kFont, 14, kDarkGrey);
    label->setPosition(x, cs.height - 12);
    return label;
}

}  // namespace

// ---- watching -------------------------------------------------------------------------------

CountryVisitBattleLayer* CountryVisitBattleLayer::create() {
    // The layer comes back autoreleased and without its children: bar and emptyLabel are still
    // null, and _drawScroll would dereference them if initWithCountry had not run.
    auto* layer = new CountryVisitBattleLayer();
    layer->autorelease();
    return layer;
}

// Returns false before touching anything else when the base init fails. The star bar is placed
// first because the refresh button here and the list in _drawScroll take their height from it.
bool CountryVisitBattleLayer::initWithCountry(int id) {
    if (!KTLayer::init()) return false;
    nationId = id;
    use("TP/VIP.plist");
    use("TP/CoalitionBattle.plist");
    const Frame f = frame();
    // The title hangs from the notice line, or from the window's top when the frame reports no
    // notice.
    const float topY = f.notice.y > 0 ? f.notice.y : f.h;
    drawFrame(this, f.w, f.h, topY, nationPicture(id));
    bar = engine::Sprite::createWithSpriteFrameName("publicStarBar.png");
    bar->setPosition(f.w / 2, f.bottom.y + f.bottomH + 50);
    addChild(bar, 1);
    _drawCloseBtn();
    TMButton* refresh =
        TMButton::buttonWithSpriteName("publicUpdateButt.png", getTouchPriority(), this,
                                       engine::selector(&CountryVisitBattleLayer::refreshBtnDown), 0.9f);
    refresh->setName("refresh");
    // The button hangs 5 units under the bar: with the bar's centre at 150 and a height of 30 the
    // lower edge is 135, and a 40-unit button gets its centre at 110.
    const float barBottom = bar->getPositionY() - bar->getContentSize().height / 2;
    refresh->setPosition(f.w / 2, barBottom - 5 - refresh->getContentSize().height / 2);
    addChild(refresh, 2);
    // Stays hidden until an answer without rows arrives, so the wait for the first answer does not
    // read as an empty list.
    emptyLabel = BoFont::create(tip(51138).c_str(), kFont, 21, kBlack);
    emptyLabel->setName("empty");
    emptyLabel->setPosition(f.w / 2, f.h / 2);
    emptyLabel->setVisible(false);
    addChild(emptyLabel, 2);
    // Only asks; list stays null until kNationWatchListRead calls _drawScroll, and that message is
    // observed from onEnter on.
    refreshBtnDown();
    return true;
}

// Each registration here needs its twin in onExit with the same message and method, or the bus
// would keep a pointer to a layer that has left the scene.
void CountryVisitBattleLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kNationWatchListRead, this, &CountryVisitBattleLayer::_drawScroll);
    bus->registerObserver(kt::msg::kCountryWarViewsEnd, this, &CountryVisitBattleLayer::closeViews);
}

void CountryVisitBattleLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kNationWatchListRead, this, &CountryVisitBattleLayer::_drawScroll);
    bus->unregisterObserver(kt::msg::kCountryWarViewsEnd, this, &CountryVisitBattleLayer::closeViews);
    KTLayer::onExit();
}

// Closing may drop the last reference to the layer, so self holds one until onClose has returned.
void CountryVisitBattleLayer::closeViews(engine::Object*) {
    const engine::RefPtr<CountryVisitBattleLayer> self(this);
    onClose();
}

void CountryVisitBattleLayer::refreshBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_5k(nationId); }

// Runs on each answer and builds the list anew instead of updating rows. The old list is detached
// first; on the first answer it is null, which detach accepts.
void CountryVisitBattleLayer::_drawScroll(engine::Object*) {
    const Frame f = frame();
    detach(list);
    const int n = kt::json::size(war()->visitJson);
    // The floor of 1 keeps the view's height positive in a window of 205 units or less.
    const engine::Size view(f.w, std::max(f.h - 205, 1.f));
    list = makeList(view, n, kRowHeight, getTouchPriority());
    // 0.4 of the bar's height above its centre is a tenth of that height under its upper edge, so
    // the list's lower end tucks slightly into the bar.
    list->setPosition(0, bar->getPositionY() + 0.4f * bar->getContentSize().height);
    for (int i = 0; i < n; ++i) {
        engine::Node* row = _makeCell(i);
        // Rows count down from the view's top: in a view 300 high row 0 lies at 230, row 1 at 160
        // and row 4 at -50, where it is reached by scrolling.
        row->setPosition(0, view.height - static_cast<float>(i + 1) * kRowHeight);
        list->addChild(row);
    }
    addChild(list, 1);
    emptyLabel->setVisible(n == 0);
}

engine::Node* CountryVisitBattleLayer::_makeCell(int i) {
    const float w = frame().w;
    // The keys are the server's spellings: "serverId" and "coaltionName" here, but "severId" in
    // the helping list below. Correcting one in the code alone would make the lookup miss.
    const Json::Value& e = element(war()->visitJson, i);
    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(w, kRowHeight));
    row->setName("row" + std::to_string(i));
    engine::Sprite* cell = cellBackground(w, "cell");
    row->addChild(cell);
    const engine::Size cs = cell->getContentSize();
    cell->addChild(heading(tip(51324), cs.width / 3, cs));
    cell->addChild(heading(tip(51325), 0.82f * cs.width, cs));
    const std::string who = serverTag(stringAt(e, "serverId")) + stringAt(e, "coaltionName");
    engine::LabelTTF* name = BoFont::create(who.c_str(), kFont, 17, kBlack);
    name->setName("coalition");
    name->setPosition(cs.width / 3, 0.4f * cs.height);
    cell->addChild(name);
    // The first number comes from the answer and the total from the static nation table, for
    // example "3/12".
    const std::string count = std::to_string(intAt(e, "currentNum")) + "/" + std::to_string(nationHolds(nationId));
    engine::LabelBMFont* held = engine::LabelBMFont::create(count, "buld_huangsezi.fnt");
    held->setName("held");
    held->setPosition(0.82f * cs.width, 0.4f * cs.height);
    cell->addChild(held);
    return row;
}

// ---- helping an attack ----------------------------------------------------------------------

CountryWarHelpAtkLayer* CountryWarHelpAtkLayer::create() {
    // As with the watching screen, initWithCountry has to follow; it is what sets the nation and
    // fills the list.
    auto* layer = new CountryWarHelpAtkLayer();
    layer->autorelease();
    return layer;
}

// Sends no request: countryCoalitionJson must already be filled in the model when this runs, and a
// later change of it is not picked up by an open screen.
bool CountryWarHelpAtkLayer::initWithCountry(int id) {
    if (!KTLayer::init()) return false;
    nationId = id;
    use("TP/VIP.plist");
    use("TP/CoalitionBattle.plist");
    const Frame f = frame();
    drawFrame(this, f.w, f.h, f.notice.y > 0 ? f.notice.y : f.h, "countryWar_paiqian.png");
    _drawCloseBtn();
    _drawScroll();
    return true;
}

void CountryWarHelpAtkLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kCountryWarViewsEnd, this,
                                                 &CountryWarHelpAtkLayer::closeViews);
}

void CountryWarHelpAtkLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCountryWarViewsEnd, this,
                                                   &CountryWarHelpAtkLayer::closeViews);
    KTLayer::onExit();
}

// The local reference keeps the layer alive until onClose returns.
void CountryWarHelpAtkLayer::closeViews(engine::Object*) {
    const engine::RefPtr<CountryWarHelpAtkLayer> self(this);
    onClose();
}

void CountryWarHelpAtkLayer::_drawScroll() {
    const Frame f = frame();
    detach(list);
    const int n = kt::json::size(war()->countryCoalitionJson);
    const engine::Size view(f.w, std::max(f.h - 160, 1.f));
    // The list has to exist and be in position before the first row is made, because _makeCell
    // reads its rectangle for the row's button.
    list = makeList(view, n, kRowHeight, getTouchPriority());
    list->setPosition(0, 45);
    for (int i = 0; i < n; ++i) {
        engine::Node* row = _makeCell(i);
        row->setPosition(0, view.height - static_cast<float>(i + 1) * kRowHeight);
        list->addChild(row);
    }
    addChild(list, 1);
}

engine::Node* CountryWarHelpAtkLayer::_makeCell(int i) {
    const float w = frame().w;
    const Json::Value& e = element(war()->countryCoalitionJson, i);
    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(w, kRowHeight));
    row->setName("row" + std::to_string(i));
    engine::Sprite* cell = cellBackground(w, "cell");
    row->addChild(cell);
    const engine::Size cs = cell->getContentSize();
    cell->addChild(heading(tip(51157), cs.width / 3, cs));
    // The model looks up the nation held by this coalition and gives it as text; an empty text
    // means none was found, and the row then shows just its heading and button.
    const std::string held = war()->getCountryIdWithCoalitionData(stringAt(e, "severId"), intAt(e, "coalitionId"));
    if (!held.empty()) {
        const std::string text = TMStringFromFormat(tip(51156), {nationName(decimal(held))});
        engine::LabelTTF* label = BoFont::create(text.c_str(), kFont, 17, kBlack);
        label->setName("nation");
        label->setPosition(cs.width / 3, 0.4f * cs.height);
        cell->addChild(label);
    }
    TMButton* attack = TMButton::buttonWithSpriteFrameName("gongda.png", getTouchPriority(), this,
                                                           engine::selector(&CountryWarHelpAtkLayer::atkBtnDown), 0.9f);
    attack->setName("help");
    // The tag carries the nation's id to atkBtnDown, which has no other way to tell the rows
    // apart.
    attack->setTag(decimal(held));
    attack->setPosition(0.84f * cs.width, 0.4f * cs.height);
    attack->setConditionalTouchRect(list->getRect());
    cell->addChild(attack, 1);
    return row;
}

// A null sender or one that is not a node fails the cast and nothing is sent. Otherwise the helped
// nation is stored in the model before the request leaves; the request names the nation this
// screen was opened for first and the helped one second.
void CountryWarHelpAtkLayer::atkBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    war()->helpCountryId = node->getTag();
    KTServerProtocol::sendProtocol_5s(nationId, node->getTag());
}
