/*
 * Builds two screens from the shared coalition model: the list of defence positions and the screen
 * that picks a member for one of them. The list copies the model's defence list on each draw and
 * tags both buttons of a row with its position, so a press reads the same entry that was drawn. A
 * change press keeps the position, asks for the members and waits; the member message then opens
 * the picking screen, which works on its own copy of the member slots. Confirming there sends the
 * position with the member's id, and the message that a defender is set rebuilds the list and
 * closes the picker. Both listen for messages between onEnter and onExit.
 */
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionDefLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelBMFont.h"
#include "engine/NineSliceSprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// Stands in for a name wherever an entry's id is 0, in the list's rows and in the picker's line
// about the current holder.
constexpr const char* kEmpty = "Empty";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kOrange(255, 127, 0);
const engine::Color3B kGrey(166, 166, 166);

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }
std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

void notice(int tipId) { MyAlertView::openMyAlertView("", tip(tipId).c_str(), nullptr, "sure", nullptr); }

// A row's panel with its strip near the top; the strip is returned through `strip`.
engine::Node* rowPanel(float width, const std::string& name, engine::Node*& strip) {
    auto* panel = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_1.png");
    // The panel is 84 high while rows are laid out 92 apart, which leaves a gap of 8 between
    // neighbours. The strip's width and top edge are derived from the same two figures, so a
    // change here has to be repeated below.
    panel->setContentSize(engine::Size(width * 0.9f, 84));
    panel->setName(name);
    auto* s = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_2.png");
    s->setContentSize(engine::Size(width * 0.9f * 0.97f, 30));
    s->setAnchorPoint(engine::Vec2(0.5f, 1));
    s->setPosition(width * 0.9f / 2, 84 - 3);
    panel->addChild(s);
    strip = s;
    return panel;
}

// Sets up the vertical scroll view that both screens share. The item extent of 92 repeats
// kRowHeight of the two layers, which place their rows by that constant, so the three values must
// change together. The caller still has to set the position and itemTotal and add the rows.
MyScrollView* listView(const engine::Size& size, MyScrollViewDelegate* owner) {
    MyScrollView* view = MyScrollView::create(size, nullptr);
    view->setContentOffset(engine::Vec2(0, 0), false);
    view->scrollAxis = MyScrollView::kAxisVertical;
    view->layoutSign = 1;
    view->itemExtent = 92;
    view->noSnap = true;
    view->dragOutside = true;
    view->delegate = owner;
    return view;
}

// The own screen and the choosing screen: the header picture and the title under the
// hub's top bar.
void drawHeader(KTLayer* layer, float w, float h, float under, const char* titleFrame) {
    engine::Sprite* header = engine::Sprite::createWithSpriteFrameName("kfz_leitaidi.png");
    header->setAnchorPoint(engine::Vec2(0.5f, 1));
    header->setPosition(w / 2, h);
    layer->addChild(header);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(titleFrame);
    title->setName("title");
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(w / 2, under);
    layer->addChild(title, 1);
}

}  // namespace

// ---- the defence list -----------------------------------------------------------------------

KTCoalitionDefLayer* KTCoalitionDefLayer::create() {
    // The virtual init runs after construction has finished. A layer that fails it is deleted
    // directly, because it has not yet been handed to the autorelease pool; after autorelease the
    // caller gets a pointer it must add to a parent or retain.
    auto* layer = new KTCoalitionDefLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KTCoalitionDefLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/CoalitionBattle.plist");
    _drawBg(BG_STYLE_2);
    const Frame f = frame();
    // The title hangs at the notice's height; when that is not positive, it hangs from the top
    // edge of the screen.
    drawHeader(this, f.w, f.h, f.notice.y > 0 ? f.notice.y : f.h, "lj_benzufangwu.png");
    _drawScroll();
    _drawCloseBtn();
    return true;
}

void KTCoalitionDefLayer::onEnter() {
    // The base class enters first and, in onExit, leaves last, so the observers exist only while
    // the base is entered. Each registration needs its matching removal in onExit with the same
    // message, object and method.
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionMembersRead, this,
                                                 &KTCoalitionDefLayer::getMemberListSuccess);
    // The redraw itself is the handler: its object argument is ignored and the rows come from the
    // model, which has to be up to date before the message is posted.
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionDefenderSet, this,
                                                 &KTCoalitionDefLayer::_drawScroll);
}

void KTCoalitionDefLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionMembersRead, this,
                                                   &KTCoalitionDefLayer::getMemberListSuccess);
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionDefenderSet, this,
                                                   &KTCoalitionDefLayer::_drawScroll);
    KTLayer::onExit();
}

// Replaces the whole list rather than single rows. It serves the first draw, when there is no old
// view, and later redraws, when the old view is removed with its rows before the new one takes
// over the pointer.
void KTCoalitionDefLayer::_drawScroll(engine::Object*) {
    if (scroll) scroll->removeFromParentAndCleanup(true);
    // Anything but an array, such as a list not yet read, becomes an empty array, so the loop
    // below makes no rows and the screen shows an empty list.
    defenders = model()->defenceList.isArray() ? model()->defenceList : Json::Value(Json::arrayValue);
    const Frame f = frame();
    // The height never falls below one row. With a frame 568 high the view is 418 high, row 0 gets
    // y = 418 - 92 = 326 and row 1 gets 234; rows beyond the visible part get negative positions
    // and are reached by scrolling.
    const float height = std::max(f.h - 150, kRowHeight);
    // The member must point to the new view before the rows are made, because _makeCell asks it
    // for the rectangle that limits the buttons.
    scroll = listView(engine::Size(f.w, height), this);
    scroll->setName("defenders");
    // Together with the 150 taken off above, this puts the list's top edge at f.h - 105, which
    // leaves that strip for the header and title.
    scroll->setPosition(0, 45);
    scroll->itemTotal = static_cast<int>(defenders.size());
    for (int p = 0; p < static_cast<int>(defenders.size()); ++p) {
        engine::Node* row = _makeCell(p);
        row->setPosition((f.w - row->getContentSize().width) / 2, height - static_cast<float>(p + 1) * kRowHeight);
        scroll->addChild(row);
    }
    addChild(scroll, 1);
}

// Makes the row for one index of the copied list. An id of 0 marks a free position: it is drawn in
// grey with the empty text, but still gets both buttons.
engine::Node* KTCoalitionDefLayer::_makeCell(int position) {
    const Json::Value& entry = element(defenders, position);
    const bool held = intAt(entry, "id") != 0;
    const Frame f = frame();
    engine::Node* strip = nullptr;
    engine::Node* panel = rowPanel(f.w, "position" + std::to_string(position), strip);
    const engine::Size ps = panel->getContentSize();
    const engine::Size ss = strip->getContentSize();
    // Positions count from 0 in the data and from 1 on screen, so index 0 is shown as number 1.
    engine::LabelTTF* number = BoFont::createStroke(TMSafeFormat("%s%d", {tip(51325), position + 1}).c_str(), kFont, 12,
                                                    held ? kOrange : kGrey, 1, kBlack);
    number->setName("number");
    number->setAnchorPoint(engine::Vec2(0, 0.5f));
    number->setPosition(20, ss.height / 2);
    strip->addChild(number);
    engine::LabelTTF* name = BoFont::create(held ? stringAt(entry, "name").c_str() : kEmpty, kFont, 12, kWhite);
    name->setName("defender");
    // The name is anchored at its right end, so a long one grows to the left, away from the level
    // that starts just past two thirds of the strip.
    name->setAnchorPoint(engine::Vec2(1, 0.5f));
    name->setPosition(ss.width * 0.6f, ss.height / 2);
    strip->addChild(name);
    // The level is tested on its own, not through the id; a level of 0 leaves the label out.
    if (const int level = intAt(entry, "level"); level != 0) {
        engine::LabelBMFont* lv = engine::LabelBMFont::create(TMSafeFormat("Lv: %d", {level}), "buld_huangsezi.fnt");
        lv->setName("level");
        lv->setScale(0.8f);
        lv->setAnchorPoint(engine::Vec2(0, 0.5f));
        lv->setPosition(ss.width * 2 / 3 + 5, ss.height / 2);
        strip->addChild(lv);
    }
    const engine::Rect inside = scroll->getRect();
    const auto button = [&](const char* frameName, const char* buttonName, float share,
                            void (KTCoalitionDefLayer::*handler)(engine::Object*)) {
        TMButton* b =
            TMButton::buttonWithSpriteFrameName(frameName, getTouchPriority(), this, engine::selector(handler), 0.9f);
        b->setName(buttonName);
        // The tag is the index into defenders, counted from 0. viewMember and exchangeMember get
        // nothing else from the button, so it must not be changed to the number shown.
        b->setTag(position);
        b->setPosition(ps.width * share, ps.height / 3 - 7);
        // Rows scrolled out of the view still exist as nodes; the rectangle keeps their buttons
        // from answering presses outside the list. Not swallowing the touch lets a drag that
        // starts on a button reach the list as well.
        b->setConditionalTouchRect(inside);
        b->setIsSwallowTouch(false);
        panel->addChild(b);
    };
    button("lj_chakananniu.png", "view", 0.25f, &KTCoalitionDefLayer::viewMember);
    button("lj_tiaozhenganniu.png", "change", 0.75f, &KTCoalitionDefLayer::exchangeMember);
    return panel;
}

// A null sender, or one that is not a node, fails the cast and is ignored. The id is taken from
// the copy made at the last draw, so it belongs to the defender the player sees; a free position
// shows a tip and sends nothing.
void KTCoalitionDefLayer::viewMember(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int id = intAt(element(defenders, node->getTag()), "id");
    if (id != 0) {
        ChoiceSquadLayer::sendCommand(id);
    } else {
        notice(50601);
    }
}

void KTCoalitionDefLayer::exchangeMember(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // The right is checked before anything is stored, so a refused press neither changes the kept
    // position nor starts a wait.
    if (!model()->ableToExchangeDefPosition()) {
        notice(50602);
        return;
    }
    // Position and flag are set before the request goes out, so the reply finds both. A second
    // press before the reply overwrites the position: pressing index 2 and then index 4 opens the
    // picker for 4.
    keptPosition = node->getTag();
    awaitingMembers_ = true;
    KTServerProtocol::sendProtocol_lq();
}

void KTCoalitionDefLayer::getMemberListSuccess(engine::Object*) {
    if (!awaitingMembers_) return;
    // Cleared before the screen is made, so a further member message opens no second picker. If
    // two requests were sent, the first reply uses up the flag.
    awaitingMembers_ = false;
    if (KTCoalitionSetDefPosLayer* choose = KTCoalitionSetDefPosLayer::create(keptPosition))
        ScreenUI::instance()->addScreenUiChild(choose);
}

// ---- choosing a defender --------------------------------------------------------------------

KTCoalitionSetDefPosLayer* KTCoalitionSetDefPosLayer::create(int position) {
    auto* layer = new KTCoalitionSetDefPosLayer();
    if (!layer->initWithSlot(position)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KTCoalitionSetDefPosLayer::initWithSlot(int slot) {
    // Stored first because the texts built below and the request sent later both depend on it. It
    // is the same index from 0 that the list's buttons carry.
    position = slot;
    if (!KTLayer::init()) return false;
    use("TP/VIP.plist");
    use("TP/CoalitionBattle.plist");
    // Copied once, so member data that arrives while the screen is open does not change the rows
    // or their ids.
    memberSlots = model()->memberSlots;
    const Frame f = frame();
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    bg->setAnchorPoint(engine::Vec2(0, 0));
    addChild(bg);
    drawHeader(this, f.w, f.h, f.notice.y > 0 ? f.notice.y : f.h, "lj_chengyuanxuanze.png");
    // The bar has to exist before the two texts and _drawScroll, which all take their height from
    // it.
    bar = engine::Sprite::createWithSpriteFrameName("publicStarBar.png");
    bar->setPosition(f.w / 2, f.bottom.y + f.bottomH + 50);
    addChild(bar, 1);
    const float textY = bar->getPositionY() - 22;
    engine::LabelTTF* slotLabel =
        BoFont::create(TMSafeFormat("%s: No.%d", {tip(51325), position + 1}).c_str(), kFont, 12, kWhite);
    slotLabel->setName("slot");
    slotLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    slotLabel->setPosition(20, textY);
    addChild(slotLabel, 2);
    // The holder is read from the model's current defence list and not handed over by the list
    // screen; an id of 0 shows the empty text.
    const Json::Value& current = element(model()->defenceList, position);
    const std::string holder = intAt(current, "id") != 0 ? stringAt(current, "name") : std::string(kEmpty);
    engine::LabelTTF* holderLabel = BoFont::create(holder.c_str(), kFont, 12, kWhite);
    holderLabel->setName("current");
    holderLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    holderLabel->setPosition(f.w / 2, textY);
    addChild(holderLabel, 2);
    _drawScroll();
    _drawCloseBtn();
    return true;
}

void KTCoalitionSetDefPosLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionDefenderSet, this,
                                                 &KTCoalitionSetDefPosLayer::defenderSet);
}

void KTCoalitionSetDefPosLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionDefenderSet, this,
                                                   &KTCoalitionSetDefPosLayer::defenderSet);
    KTLayer::onExit();
}

// Closes on the message alone, without comparing positions, so a defender set for another position
// closes the screen too. The extra reference keeps the object alive until onClose has returned.
void KTCoalitionSetDefPosLayer::defenderSet(engine::Object*) {
    const engine::RefPtr<KTCoalitionSetDefPosLayer> self(this);  // closing drops the stack's hold
    onClose();
}

void KTCoalitionSetDefPosLayer::_drawScroll() {
    const Frame f = frame();
    // Takes 205 off the frame, 55 more than the defence list does, as the list here stands above
    // the bar; one row remains the minimum.
    const float height = std::max(f.h - 205, kRowHeight);
    scroll = listView(engine::Size(f.w, height), this);
    scroll->setName("members");
    scroll->setPosition(0, bar->getPositionY() + bar->getContentSize().height * 0.4f);
    addChild(scroll, 1);
    rowCount = 0;
    // Goes through the duties in index order and through the slots within each. A duty without an
    // array is passed over, and a slot with memberId 0 takes up no row: slots 7, 0, 9 followed by
    // a duty with 3 give rows 1, 2 and 3 without a gap.
    for (int duty = 0; duty < static_cast<int>(kt::json::size(memberSlots)); ++duty) {
        const Json::Value& slots = element(memberSlots, duty);
        if (!slots.isArray()) continue;
        for (const Json::Value& member : slots) {
            if (intAt(member, "memberId") == 0) continue;
            // Counted before the row is built, so rows are numbered from 1 and the position
            // formula needs no extra row, unlike the one in the defence list.
            ++rowCount;
            engine::Node* row = _makeCell(member, rowCount);
            row->setPosition((f.w - row->getContentSize().width) / 2,
                             height - static_cast<float>(rowCount) * kRowHeight);
            scroll->addChild(row);
        }
    }
    // Can be set only now, since the number of occupied slots is known after the loops.
    scroll->itemTotal = rowCount;
}

engine::Node* KTCoalitionSetDefPosLayer::_makeCell(const Json::Value& member, int row) {
    const Frame f = frame();
    engine::Node* strip = nullptr;
    engine::Node* panel = rowPanel(f.w, "member" + std::to_string(row), strip);
    const engine::Size ps = panel->getContentSize();
    const int id = intAt(member, "memberId");
    const int duty = intAt(member, "memberDuty");
    // Duties 1 to 5 map to tips 51245 to 51249, so duty 3 reads tip 51247. Any other duty leaves
    // the text empty instead of reading an unrelated tip.
    const std::string dutyText = duty >= 1 && duty <= 5 ? tip(51244 + duty) : std::string();
    // Only a value above 0 counts as a defended position and is printed as it comes; otherwise the
    // line ends after the name.
    const int defends = model()->defPosOfPlayer(id);
    const std::string defendsText = defends > 0 ? TMSafeFormat(tip(51413), {defends}) : std::string();
    const std::string line =
        "\xEF\xBC\x88" + dutyText + "\xEF\xBC\x89" + stringAt(member, "memberName") + " " + defendsText;
    engine::LabelTTF* label = BoFont::create(line.c_str(), kFont, 12, kBlack);
    label->setName("name");
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(ps.width * 0.05f, ps.height * 0.7f);
    panel->addChild(label);
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("lj_lv.png");
    mark->setAnchorPoint(engine::Vec2(0, 0.5f));
    mark->setPosition(ps.width * 0.8f, ps.height * 0.7f);
    panel->addChild(mark);
    engine::LabelTTF* level = BoFont::create(std::to_string(intAt(member, "memberLv")).c_str(), kFont, 12, kBlack);
    level->setName("level");
    level->setAnchorPoint(engine::Vec2(0, 0.5f));
    level->setPosition(mark->getPositionX() + mark->getContentSize().width, mark->getPositionY());
    panel->addChild(level);
    TMButton* confirm =
        TMButton::buttonWithSpriteFrameName("publicSureButt.png", getTouchPriority(), this,
                                            engine::selector(&KTCoalitionSetDefPosLayer::changeBtnDown), 0.9f);
    confirm->setName("choose");
    // Here the tag is the member's id and not a row number, so changeBtnDown can send it without
    // looking the member up.
    confirm->setTag(id);
    confirm->setPosition(ps.width * 0.8f, ps.height / 3);
    confirm->setConditionalTouchRect(scroll->getRect());
    confirm->setIsSwallowTouch(false);
    panel->addChild(confirm);
    const Json::Value& heros = kt::json::member(member, "heros");
    for (int i = 0; i < kt::json::size(heros); ++i) {
        PageOfCard* face = PageOfCard::create(2, 1, Json::Value(), false, kt::json::toInt(element(heros, i)), false, 0,
                                              PageOfCard::kNoGroup, false, false, -1, 0);
        // A face that cannot be made is skipped, but its index still counts, so its place stays
        // free and the others do not move.
        if (!face) continue;
        face->setName("hero");
        face->setScale(0.6f);
        const float w = face->getContentSize().width;
        // The step uses the unscaled width: for a card 100 wide the face is drawn 60 wide and
        // placed every 70, at x = 30, 100 and 170, which leaves 10 between faces.
        face->setPosition(30 + static_cast<float>(i) * 0.7f * w, ps.height / 3);
        panel->addChild(face);
    }
    return panel;
}

void KTCoalitionSetDefPosLayer::changeBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // Only sends. The screen stays open until the message that a defender is set arrives, so after
    // a refusal the player can choose again.
    KTServerProtocol::setUnionDefPos(position, node->getTag());
}
