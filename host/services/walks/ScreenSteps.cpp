/*
 * Gives the walks their shared steps: they tap and drag the real screens through the Walker, wait
 * until the client has caught up, and compare what it shows or holds with what the server built or
 * keeps. Nearly every step waits for a condition after its tap, because replies and animations
 * arrive over later frames. Widgets and popups are looked up again at each poll, and an object
 * that a tap may free is held by a RefPtr. The comparisons consume an answer strictly in wire
 * order, so a value passed over or read twice shifts all that follow.
 */
#include "host/services/walks/ScreenSteps.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "Classes/UI/ScreenUI/Campaigns/KTTaskChoiceWay.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagCell.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTMonthlyRecharge.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLoadingLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/HoneShowLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/SquadHeadList.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/ScreenMagicIntroduce.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/PictureSizes.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"
#include "host/JavaSide.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/LoginRecord.h"
#include "host/services/walks/VillageSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

// True also when no waiting layer exists yet, since then no request can be pending on it.
bool idle() {
    WaitForNetwork* wait = WaitForNetwork::existing();
    return !wait || wait->pendingCount() == 0;
}

// Null when there is no game layer, when the layer does not hang under the walker's root, or when
// no open alert carries the tag.
MyAlertView* openQuestion(Walker& w, const std::string& tag) {
    // An alert opens only on the root layer (the game's shell adds it there), so the root
    // layer's children are all the places one can be, not the whole scene each frame a walk
    // waits. The last open one with the tag, as they lie in the scene.
    GameLayer* layer = GameLayer::existing();
    const engine::Node* up = layer;
    while (up && up != w.root()) up = up->getParent();
    if (!up) return nullptr;
    MyAlertView* found = nullptr;
    for (engine::Node* c : layer->getChildren()) {
        // A closed alert can still lie among the children and is passed over. Each match replaces
        // the one before, so the last one stays.
        if (MyAlertView* a = asAlert(c); a && !a->isClosed() && a->alertTag == tag) found = a;
    }
    return found;
}

// The condition stores the alert it finds, so the pointer returned is the one that ended the wait.
MyAlertView* waitQuestion(Walker& w, const std::string& tag) {
    MyAlertView* alert = nullptr;
    w.until("the question " + tag, [&] { return (alert = openQuestion(w, tag)) != nullptr; });
    return alert;
}

// The caption is not a child of the button but a label lying over it, so it is found by position:
// the first label whose centre is inside the button's box. Empty for a null alert, a missing or
// hidden button, or a button without a label.
std::string labelledCaption(MyAlertView* alert) {
    MyMenuItemSprite* button = alert ? alert->getLabelledButton() : nullptr;
    if (!button || !button->isVisible()) return "";
    const engine::Rect box = button->worldBoundingBox();
    for (engine::Node* c : alert->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(c);
        if (!label) continue;
        const engine::Rect at = label->worldBoundingBox();
        if (box.containsPoint(engine::Vec2(at.getMidX(), at.getMidY()))) return label->getString();
    }
    return "";
}

// The message is read before the tap, because the tap may close the alert. The alert must have at
// least one message.
void confirm(Walker& w, const std::string& tag) {
    MyAlertView* alert = waitQuestion(w, tag);
    w.say("the question: " + alert->getMessages().front());
    w.tap(alert->getConfirmButton());
}

std::string buyThroughChannel(Walker& w, engine::Node* button) {
    host::JavaSide* java = host::JavaSide::shared();
    // The calls made so far are counted before the tap, so that an earlier purchase is not taken
    // for this one. With 2 calls before, the wait ends at the third, once the loading layer is
    // gone as well.
    const size_t before = java->callsOf("PlatformBuyGood").size();
    w.tap(button);
    w.until("the channel's purchase", [java, before] {
        return java->callsOf("PlatformBuyGood").size() > before && !KTRechargeLoadingLayer::existing();
    });
    return java->callsOf("PlatformBuyGood").back().argument;
}

// Collects reward displays one after another while the top popup is one, up to twenty. Another
// kind of popup on top ends the loop and is left open, and without a display nothing is tapped.
void collectRewards(Walker& w) {
    auto top = [] {
        engine::Array* popups = ScreenUI::instance()->getPopupStack();
        return popups && popups->count() > 0 ? dynamic_cast<KTRewardLayer*>(popups->lastObject()) : nullptr;
    };
    // A display may open a frame after the step that earned it, so two frames pass before the
    // first look.
    w.frames(2);
    for (int i = 0; i < 20 && top(); ++i) {
        // Held: the next display cannot take the address of this one and look the same.
        const engine::RefPtr<KTRewardLayer> shown(top());
        w.tap(shown->collectButton);
        w.until("the reward display collected", [&] { return top() != shown.get(); });
    }
}

// The home layer has to be in the scene and fully built, with no screen pushed over it and nothing
// on the game layer. The layer's existence alone proves little, since it can outlive its place in
// the scene.
bool atHome() {
    ScreenUI* hub = ScreenUI::existing();
    VillageLayer* home = VillageLayer::existing();
    return hub && home && home->getParent() && home->isWhole() && hub->getScreenStack()->count() == 0 &&
           hub->isClearOnGamelayer();
}

// False when there is no home layer in the scene at all, so a wait for "not half built" does not
// hang on other screens.
bool homeHalfBuilt() {
    VillageLayer* home = VillageLayer::existing();
    return home && home->getParent() && !home->isWhole();
}

// The hub's tabs, left to right.
constexpr int kVillageTab = 0;
constexpr int kSquadTab = 1;
constexpr int kTaskTab = 2;

KTTaskChoiceWay* openPveHub(Walker& w) {
    // The run has no art: the frame and the entries get the sizes they have on a device, so
    // the four entries lie on the screen apart.
    engine::PictureSizes* sizes = engine::PictureSizes::shared();
    // The sizes are set before the tap below, since the hub has to find them when it is built.
    sizes->set("fb_diwen.png", engine::Size(320, 420));
    for (const char* entry : {"fb_jiujishiliananniu.png", "fb_xianshufubenanniu.png", "fb_renjiedazhan.png"})
        sizes->set(entry, engine::Size(130, 90));
    sizes->set("fb_juqingfuben.png", engine::Size(130, 60));
    ScreenUI* hub = ScreenUI::instance();
    w.tap(hub->getTabItem(kTaskTab));
    KTTaskChoiceWay* way = nullptr;
    // The main screen is looked up again at each poll, because the tab's tap replaces it. Until
    // the new one is a KTTaskChoiceWay, the cast gives null and the wait goes on.
    w.until("the PvE hub", [&] {
        way = dynamic_cast<KTTaskChoiceWay*>(hub->getMainScreen());
        return way && way->isRunning() && idle();
    });
    return way;
}

// Opens the squad screen and swipes to a hero slot. Slots count from 0 here and from 1 in the
// messages. A slot outside the screen's range fails the walk before any swipe.
SquadLayer* openSquadScreen(Walker& w, int slot) {
    w.tap(ScreenUI::instance()->getTabItem(kSquadTab));
    SquadLayer* squad = nullptr;
    w.until("the squad screen", [&squad] { return (squad = SquadLayer::existing()) && squad->isRunning(); });
    GameLayer* root = GameLayer::instance();
    if (slot < 0 || slot >= squad->heroSlots || !squad->pages)
        w.fail(kExitStepMissed, "slot " + std::to_string(slot + 1) + " on the squad screen");
    // The hero pages swiped a page at a time towards the slot (the strip's first head lies
    // under the formation button). The slot changes as the pages start to settle, and the
    // pages take no touch until they have: each swipe waits for the settle to end.
    MyScrollView* pages = squad->pages;
    // The centre of the view in world coordinates. It is worked out once, since the scroll view
    // itself stays in place while its pages move.
    const engine::Vec2 middle =
        pages->convertToWorldSpace(engine::Vec2(0.5f * pages->itemExtent, 0.5f * pages->getViewSize().height));
    for (int guard = 0; root->get_currentSelectedKeltoSlot() != slot && guard < 8; ++guard) {
        const int from = root->get_currentSelectedKeltoSlot();
        // A higher slot lies to the right, so the finger goes left. With pages 300 wide, going
        // from slot 1 to slot 3 gives dx = -180: the drag runs from 90 right of the middle to 90
        // left of it. Swiping past half a page is meant for one page a time.
        const float dx = (from < slot ? -0.6f : 0.6f) * pages->itemExtent;
        w.drag(engine::Vec2(middle.x - dx / 2, middle.y), engine::Vec2(middle.x + dx / 2, middle.y), true);
        w.until("the next hero page on the squad screen", [root, from, pages] {
            return root->get_currentSelectedKeltoSlot() != from && pages->isTouchEnabled() && !pages->isGliding();
        });
    }
    // Eight swipes may end without reaching the slot, so the result is checked again before the
    // screen is handed out.
    if (root->get_currentSelectedKeltoSlot() != slot)
        w.fail(kExitStepMissed, "slot " + std::to_string(slot + 1) + " on the squad screen");
    return squad;
}

// Finds what to tap to leave a screen, from the most specific kind to names in general. A button
// hidden by itself or by a parent does not count, and the search then goes on with the next kind.
// Null means that the caller has to leave in another way.
engine::Node* closeButtonOf(engine::Node* screen) {
    auto usable = [](engine::Node* n) { return n && n->isVisibleInTree() ? n : nullptr; };
    if (auto* popup = dynamic_cast<KTPopup*>(screen); popup && usable(popup->closeBtn)) return popup->closeBtn;
    if (auto* layer = dynamic_cast<KTLayer*>(screen); layer && usable(layer->closeBtn)) return layer->closeBtn;
    // A reward display closes by its collect button.
    if (auto* reward = dynamic_cast<KTRewardLayer*>(screen); reward && usable(reward->collectButton))
        return reward->collectButton;
    // The monthly card's calendar closes on a tap on the calendar itself.
    if (auto* month = dynamic_cast<KTMonthlyRecharge*>(screen); month && usable(month->calendar))
        return month->calendar;
    // The sage-art re-roll's offer leaves by its cancel button (the old force stays).
    if (auto* offer = dynamic_cast<ReturnMagicWash*>(screen); offer && usable(Walker::byName(offer, "cancel")))
        return Walker::byName(offer, "cancel");
    // Tried in this order; the first name with a visible node wins.
    for (const char* name : {"back", "close", "closeButton", "backButton"})
        if (engine::Node* n = usable(Walker::byName(screen, name))) return n;
    return nullptr;
}

namespace {

// Null and objects that are not nodes both give "something", so the result can go straight into a
// message.
std::string nameOf(engine::Object* o) {
    auto* n = dynamic_cast<engine::Node*>(o);
    return n ? n->typeName() : "something";
}

// A popup closes by its close button, or, without one, by a tap beside its frame.
void tapToClose(Walker& w, engine::Node* popup) {
    // A success display takes the tap once its pop-in has ended.
    if (auto* display = dynamic_cast<HoneShowLayer*>(popup))
        w.until("the success display's pop-in", [display] { return display->isTouchEnabled(); });
    if (engine::Node* close = closeButtonOf(popup)) {
        w.tap(close);
    } else {
        // A point near the left edge at half height, which lies outside a popup's frame.
        w.tapAt(engine::Vec2(4, engine::Director::shared()->getWinSize().height * 0.5f));
    }
}

// One step back; false when the home screen is reached.
bool stepBack(Walker& w) {
    // A reply that arrives during the step could open or change a screen, and a half-built home
    // would look like a screen to leave, so both are waited out first.
    w.until("the replies before going back", [] { return idle() && !homeHalfBuilt(); });
    ScreenUI* hub = ScreenUI::instance();
    VillageMenu* launcher = VillageMenu::shared();
    const bool menuOpen = launcher->getMainPanel() || launcher->getActivityPanel();
    // An open launcher menu still covers the home screen, so it has to be closed before the way
    // back counts as done.
    if (atHome() && !menuOpen) return false;
    VillageMenu* menu = VillageMenu::shared();
    engine::Array* popups = hub->getPopupStack();
    engine::Array* screens = hub->getScreenStack();
    // A popup lies over the pushed screens and so goes first. Null when both stacks are empty.
    engine::Object* top = popups->count() ? popups->lastObject() : screens->count() ? screens->lastObject() : nullptr;
    // Held, and named, before the tap that closes it.
    const engine::RefPtr<engine::Object> held(top);
    const std::string name = nameOf(top);
    // Reached only when no popup is open, because a popup would take the tap meant to close the
    // menu.
    if (!popups->count() && (menu->getMainPanel() || menu->getActivityPanel())) {
        // A menu a popup opened over stays open once the popup is gone.
        w.tapAt(engine::Vec2(160, 300));
        w.until("the launcher's menus closed", [menu] { return !menu->getMainPanel() && !menu->getActivityPanel(); });
        return true;
    }
    if (popups->count()) {
        tapToClose(w, dynamic_cast<engine::Node*>(top));
    } else if (screens->count()) {
        // A screen without a back button of its own is left by the bottom tabs, which the
        // screen stack shows over every pushed screen.
        engine::Node* close = closeButtonOf(dynamic_cast<engine::Node*>(top));
        w.tap(close ? close : hub->getTabItem(kVillageTab));
    } else {
        // Nothing is stacked, so another tab's main screen is showing. There is no object to wait
        // for, and the step waits for the home screen itself.
        w.tap(hub->getTabItem(kVillageTab));
        w.until("the home screen", [] { return idle() && atHome(); });
        return true;
    }
    // The object is looked for on both stacks. Because it is held, its address cannot be given to
    // a new screen that would look like the old one.
    w.until("the way back from " + name, [&] {
        const bool onPopups = popups->containsObject(held.get());
        const bool onScreens = screens->containsObject(held.get());
        return !onPopups && !onScreens;
    });
    return true;
}

}  // namespace

// Closes popups from the top down and leaves the pushed screens below them alone. More than
// sixteen fail the walk, so a popup that keeps coming back cannot hold it for ever.
void closePopups(Walker& w) {
    engine::Array* popups = ScreenUI::instance()->getPopupStack();
    for (int i = 0; i < 16 && popups->count(); ++i) {
        w.until("the replies before closing a popup", idle);
        // The stack can empty itself while the replies are awaited, and lastObject would then have
        // nothing to give.
        if (!popups->count()) return;
        const engine::RefPtr<engine::Object> held(popups->lastObject());
        const std::string name = nameOf(held.get());
        tapToClose(w, dynamic_cast<engine::Node*>(held.get()));
        w.until("the popup " + name + " closed", [&] { return !popups->containsObject(held.get()); });
    }
    if (popups->count()) w.fail(kExitStepMissed, "no popup left after sixteen closes");
}

// Each call of stepBack either goes one step back or finds the home screen reached. The limit ends
// a walk whose screens keep opening each other.
void backToVillage(Walker& w) {
    for (int i = 0; i < 16; ++i)
        if (!stepBack(w)) return;
    w.fail(kExitStepMissed, "the home screen after sixteen steps back");
}

// The top bar's short form: 99999 stays "99999" and 100000 becomes "100K". The rest is cut and not
// rounded, so 123999 gives "123K".
std::string moneyText(long value) { return value > 99999 ? std::to_string(value / 1000) + "K" : std::to_string(value); }

// Compares the silver and gold that the top bar shows with the server's world, and not with the
// client's own record, so a client that missed a change is caught.
void expectPurse(Walker& w, const std::string& when) {
    w.until("the home screen's top bar", [] { return !homeHalfBuilt(); });
    VillageLayer* home = VillageLayer::existing();
    // The wait above also ends when no home layer exists, so that case is caught here, before the
    // layer is used.
    if (!home) w.fail(kExitStepMissed, "the home screen's top bar");
    // The bar shows a change of the record on the frame after it.
    w.until("the top bar's redraw",
            [home] { return !home->getAttribute(3)->isUpdatePending() && !home->getAttribute(4)->isUpdatePending(); });
    const kt::services::World& world = w.world();
    w.expectShows(home->getAttribute(3)->silverLabel, "the silver on the top bar " + when,
                  moneyText(world.player.silver));
    w.expectShows(home->getAttribute(4)->goldLabel, "the gold on the top bar " + when, moneyText(world.player.gold));
}

// The bag's button lies in the main menu, which has to be open before it can be tapped. The wait
// for tabDrawn makes sure that the cells are there when a caller looks for a face.
BagLayer* openBag(Walker& w) {
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton("mainMenuButt.png"));
    w.until("the main menu", [menu] { return menu->isMainMenuOpen(); });
    w.tap(menu->getButton("beibaoButt.png"));
    BagLayer* bag = nullptr;
    w.until("the bag", [&bag] { return (bag = BagLayer::existing()) && bag->isRunning() && bag->tabDrawn(); });
    return bag;
}

namespace {

// The texts a node and its children show, in order (a rich label is made of labels).
std::string allText(const engine::Node* node) {
    // The node's own text comes first, then that of each child with all its descendants, so a text
    // split over several labels reads in order.
    std::string text = Walker::textOf(node);
    for (const engine::Node* c : node->getChildren()) text += allText(c);
    return text;
}

}  // namespace

// For screens whose rules button is a node named "rules"; a walk that has the button already calls
// readRulesFrom.
void readRules(Walker& w, engine::Node* screen, const std::string& what, int rules) {
    engine::Node* button = w.need(what + "'s rules button", [screen] { return Walker::byName(screen, "rules"); });
    readRulesFrom(w, button, what, rules);
}

// Opens a rules popup, checks how many rules it shows and that the first has a text, and closes it
// again. The popup is known by its node "rule0".
void readRulesFrom(Walker& w, engine::Node* button, const std::string& what, int rules) {
    w.tap(button);
    KTPopup* popup = nullptr;
    w.until(what + "'s rules", [&] {
        // Cleared at each poll, so that a popup found earlier and closed since is not kept.
        popup = nullptr;
        for (engine::Object* o : *ScreenUI::instance()->getPopupStack())
            if (auto* p = dynamic_cast<KTPopup*>(o); p && Walker::byName(p, "rule0")) popup = p;
        return popup && popup->isShown;
    });
    int shown = 0;
    while (Walker::byName(popup, "rule" + std::to_string(shown))) ++shown;
    // The rules are numbered from 0 without gaps: "rule0", "rule1" and "rule2" without a "rule3"
    // count as 3.
    w.expect(what + "'s rules shown", shown, rules);
    const std::string first = allText(Walker::byName(popup, "rule0"));
    if (first.empty()) w.fail(kExitValueWrong, what + "'s first rule shows no text");
    w.say(what + "'s rules popup: " + std::to_string(shown) + " rule(s), the first: " + first);
    // The corner lies outside the popup's frame, and the tap there closes it.
    w.tapAt(engine::Vec2(4, 4));
    w.until(what + "'s rules closed", [] {
        for (engine::Object* o : *ScreenUI::instance()->getPopupStack())
            if (auto* p = dynamic_cast<KTPopup*>(o); p && Walker::byName(p, "rule0")) return false;
        return true;
    });
}

// Builds the bytes of a base block as the server would push it, filled from what the client holds
// now. A caller names only the rows it wants changed, and the listed others repeat their present
// values, so the push does not reset them.
kt::services::Bytes recordPush(const std::map<int, int32_t>& rows, const std::map<int, std::string>& texts) {
    const ReturnBaseData* r = ReturnBaseData::instance();
    std::map<int, int32_t> all = {{2, r->getCurrentServerTime()},
                                  {3, GameLayer::instance()->getUserID()},
                                  {6, r->getvip_level()},
                                  {7, r->getrmb_recharged()},
                                  {8, r->getLevel()},
                                  {11, r->getGold()},
                                  {12, r->getSilver()},
                                  {15, r->get_bodySkillTrainTimes()},
                                  {16, r->get_bodySkillVipTrainTimes()},
                                  {21, r->getEnergy()},
                                  {23, r->getStamina()},
                                  {42, r->getTaskProgress()},
                                  {54, r->getRechargeTimes()}};
    // A no-experience state that runs goes on: a push's end time replaces the record's.
    const int noExpLeft = r->getNoExpRewardTimeLeft();
    // The record gives the time left, but the row carries an end time: at server time 1000 with 90
    // left, the row is 1090. When nothing runs, the row stays out and reads as 0.
    if (noExpLeft > 0) all[65] = r->getCurrentServerTime() + noExpLeft;
    // Written after the defaults, so a caller's value replaces the client's; a row not listed
    // above is added.
    for (const auto& [row, value] : rows) all[row] = value;
    // The level gifts claimed: a push that said none would offer them again.
    const engine::String* levelGifts = r->get_userLevelupRewardStatus();
    std::map<int, std::string> text = {{5, r->getPlayerName()},
                                       {53, levelGifts ? levelGifts->getCString() : std::string()}};
    for (const auto& [row, value] : texts) text[row] = value;
    kt::services::login::BaseBlock block;
    // The maps are captured by copy, so the block does not depend on this function's variables. A
    // row that is not in the map is sent as 0, or as an empty text below.
    block.intRow = [all](int row) {
        const auto it = all.find(row);
        return it == all.end() ? 0 : it->second;
    };
    block.textRow = [text](int row) {
        const auto it = text.find(row);
        return it == text.end() ? std::string() : it->second;
    };
    return block.bytes(2);
}

// Finds an owned card's or item's touchable face by its tag, which is the owned id. A tab that is
// neither heroes nor gems is looked up among the equipment. Null while no drawn cell holds the id,
// so callers can poll it.
engine::Node* bagFace(BagLayer* bag, int tab, int id) {
    std::vector<BagCell*>& cells = tab == BagLayer::kTabHeroes ? bag->getkeltoCells()
                                   : tab == BagLayer::kTabGems ? bag->getgemCells()
                                                               : bag->getequipCells();
    for (BagCell* cell : cells) {
        for (engine::Node* face : cell->faces) {
            for (engine::Node* c : face->getChildren()) {
                if (dynamic_cast<TMTouchableSpriteSimple*>(c) && c->getTag() == id) return c;
            }
        }
    }
    return nullptr;
}

// The tab's tag is also its number, so the switch is over when the bag's current tab equals it.
void openBagTab(Walker& w, BagLayer* bag, TMButton* tab, const std::string& name) {
    w.tap(tab);
    w.until("the " + name + " tab", [bag, tab] { return bag->currentTab == tab->getTag(); });
}

// The face must be drawn before it can be dragged to, and in view before it can be tapped; a tap
// outside the list's view would miss it. The small buttons becoming visible shows that the
// selection took.
void selectInBag(Walker& w, BagLayer* bag, int tab, int id, const std::string& what) {
    engine::Node* area = w.need(what + " in the bag", [bag, tab, id] { return bagFace(bag, tab, id); });
    dragIntoView(w, bag->getscrollView(), area, what);
    w.tap(area);
    w.until("the small buttons on " + what, [bag] { return bag->introduceButton->isVisible(); });
    w.frames(20);
}

void dragIntoView(Walker& w, MyScrollView* list, engine::Node* node, const std::string& what) {
    // The node's centre has to lie inside the view with a margin of 15 at both ends: for a view
    // from 100 to 400, that is between 115 and 385. The position is worked out anew at each call,
    // since a drag moves the node.
    auto shown = [list, node] {
        const engine::Vec2 at = node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
        const engine::Vec2 low = list->convertToWorldSpace(engine::Vec2(0, 0));
        return at.y > low.y + 15 && at.y < low.y + list->getViewSize().height - 15;
    };
    for (int i = 0; i < 8 && !shown(); ++i) {
        const engine::Vec2 low = list->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Size size = list->getViewSize();
        const engine::Vec2 middle(low.x + size.width / 2, low.y + size.height / 2);
        // The drag goes up by a third of the view, so it brings up what lies below: a view 300
        // high moves by 100 a time. Eight drags are the limit, and none is made when the node is
        // in view already.
        village::drag(w, middle, middle + engine::Vec2(0, size.height / 3), true);
        w.frames(30);
    }
    if (!shown()) w.fail(kExitStepMissed, what + " on screen");
}

// Finds a card in the picker by its card_id in the face's own data. Null when no cell shows it.
engine::Node* pickerFace(ScreenEquip* picker, int cardId) {
    for (EquipCell* cell : picker->cells) {
        for (engine::Node* f : cell->faces) {
            auto* card = dynamic_cast<PageOfCard*>(f);
            if (card && kt::json::intAt(card->get_cardValue(), "card_id") == cardId) return card;
        }
    }
    return nullptr;
}

namespace {

// The client record's names of a card's and an item's fields, in the order the wire gives them.
const char* const kCardHeadKeys[] = {"card_index",    "card_style", "card_level", "card_exp",  "card_atk_plus",
                                     "card_def_plus", "toughExp",   "skill0",     "skill1",    "tmpSkill",
                                     "activeSkills",  "starStep",   "card_pos0",  "card_pos1", "card_pos2",
                                     "card_pos3",     "card_pos4",  "card_pos5"};
// These follow the magic list on the wire, which is why they are not part of the head's keys. The
// order must stay that of the answer, because the values are read one for one.
const char* const kCardTailKeys[] = {"snake_atk", "snake_def",    "snake_body",   "snake_skilly",   "trans_atk",
                                     "trans_def", "activate_atk", "activate_def", "activate_times", "renewal_times"};
// Read only for items that count as equipment; the others carry a single count in their place.
const char* const kEquipKeys[] = {"props_exp",         "props_pos0",     "props_pos1", "props_pos2",
                                  "props_pos3",        "props_pos4",     "props_pos5", "props_skillIdx",
                                  "props_tmpSkillIdx", "props_skillExp", "starStep"};

// The entry's numbers under `key` (an absent list is empty).
std::string numbersAt(const Json::Value& entry, const char* key) {
    std::string text;
    const Json::Value& list = kt::json::member(entry, key);
    for (unsigned i = 0; list.isArray() && i < list.size(); ++i)
        text += (i ? "," : "") + std::to_string(kt::json::toInt(kt::json::element(list, static_cast<int>(i))));
    return text;
}

// Joins like numbersAt, so that the two texts can be compared: a count of 3 with 5, 0 and 9 gives
// "5,0,9". It also moves the reader past the list, so it has to be called even when the text is
// not needed.
std::string numbersRead(Built& answer, int32_t count) {
    std::string text;
    for (int32_t i = 0; i < count && answer.ok(); ++i) text += (i ? "," : "") + std::to_string(answer.i32());
    return text;
}

}  // namespace

// Reads a counted card list from the answer, compares each card with the client's record and
// returns the ids in the answer's order. The reader is left just behind the list, so a caller can
// go on with what follows.
std::vector<int> expectCardsAsBuilt(Walker& w, Built& answer, const std::string& what) {
    const int32_t count = answer.i32();
    std::vector<int> ids;
    for (int32_t i = 0; i < count && answer.ok(); ++i) {
        // The first number of a card is not compared, but it has to be read to reach the id.
        answer.i32();
        const int id = answer.i32();
        ids.push_back(id);
        const Json::Value& card = std::as_const(*ReturnBaseData::instance()).getCardJson(2, id);
        const std::string of = what + ": card " + std::to_string(id) + "'s ";
        for (const char* key : kCardHeadKeys) w.expect(of + key, kt::json::intAt(card, key), answer.i32());
        // An answer with no magic list leaves the card's as it was.
        const std::string magic = numbersRead(answer, answer.i32());
        if (!magic.empty()) w.expect(of + "card_magic", numbersAt(card, "card_magic"), magic);
        for (const char* key : kCardTailKeys) w.expect(of + key, kt::json::intAt(card, key), answer.i32());
    }
    // A reader that ran out ends the loop early and would leave the remaining cards unchecked, so
    // a short answer fails the walk here.
    if (!answer.ok()) w.fail(kExitValueWrong, what + ": the answer as built holds no whole card list");
    return ids;
}

// Compares one item, starting with the number before its id, which is read and passed over. The
// type read from the answer decides which fields follow, so a wrong branch would misread every
// later value.
int expectItemAsBuilt(Walker& w, Built& answer, const std::string& what) {
    answer.i32();
    const int id = answer.i32();
    const int type = answer.i32();
    // Every item type is in the one bag list, which kind 4 names, whatever its type.
    const Json::Value& item = std::as_const(*ReturnBaseData::instance()).getCardJson(4, id);
    const std::string of = what + ": item " + std::to_string(id) + "'s ";
    w.expect(of + "props_type", kt::json::intAt(item, "props_type"), type);
    w.expect(of + "props_index", kt::json::intAt(item, "props_index"), answer.i32());
    w.expect(of + "props_level", kt::json::intAt(item, "props_level"), answer.i32());
    if (kt::services::login::isEquipment(type)) {
        for (const char* key : kEquipKeys) w.expect(of + key, kt::json::intAt(item, key), answer.i32());
        // A flag comes first; only when it is not 0 do a count and that many numbers follow. A
        // flag of 0 gives an empty text, so the client's slots must be empty too.
        const std::string slots = answer.i32() != 0 ? numbersRead(answer, answer.i32()) : "";
        w.expect(of + "props_slot", numbersAt(item, "props_slot"), slots);
    } else {
        w.expect(of + "props_count", kt::json::intAt(item, "props_count"), answer.i32());
    }
    if (!answer.ok()) w.fail(kExitValueWrong, what + ": the answer as built holds no whole item");
    return id;
}

// A counted list of items, returned as ids in the answer's order. Each call takes one whole item
// off the reader, and the loop ends early if the answer runs out.
std::vector<int> expectItemsAsBuilt(Walker& w, Built& answer, const std::string& what) {
    const int32_t count = answer.i32();
    std::vector<int> ids;
    for (int32_t i = 0; i < count && answer.ok(); ++i) ids.push_back(expectItemAsBuilt(w, answer, what));
    return ids;
}

void expectPlacementAsBuilt(Walker& w) {
    Built placed = w.built("hp");
    // The two lists lie one behind the other in the same answer, so the cards must be read before
    // the items.
    expectCardsAsBuilt(w, placed, "the cards \"hp\" moved");
    expectItemsAsBuilt(w, placed, "the weapon \"hp\" handed over");
}

// The answer gives the changed card first and then the ids of the materials used up. Each of these
// must be gone from the client's card list, which is keyed by the id as text.
void expectSynthesisAsBuilt(Walker& w) {
    Built synthesis = w.built("hc");
    expectCardsAsBuilt(w, synthesis, "the card \"hc\" changed");
    const Json::Value& cards =
        kt::json::member(std::as_const(*ReturnBaseData::instance()).getBaseDataJson(), "cardListJson");
    for (int32_t i = 0, n = synthesis.i32(); i < n && synthesis.ok(); ++i) {
        const int card = synthesis.i32();
        w.expect("material " + std::to_string(card) + " after \"hc\"",
                 cards.isMember(std::to_string(card)) ? "owned" : "consumed", "consumed");
    }
}

// A label redraws only on its tick, so between ticks it may lag behind the clock. The comparison
// waits for the text to change and checks it right then.
void expectCountdownAfterItsTick(Walker& w, const engine::Node* label, int64_t end, const std::string& what) {
    // Without stepped game time, the clock could move between the tick and the comparison, so
    // nothing is checked.
    if (!w.stepsGameTime()) return;
    const std::string zero = TMStringFromSecondsClockStyle(0);
    const std::string before = Walker::textOf(label);
    w.until(what + " to tick", [&] {
        // A countdown that has run out no longer changes, so a text of zero ends the wait as well.
        const std::string now = Walker::textOf(label);
        return now != before || now == zero;
    });
    // For an end of 1000, a server time of 940 leaves 60. A time of 1010 leaves -10, which is
    // raised to 0 before the cast, as a negative number would become a huge unsigned one.
    const int64_t left = end - ReturnBaseData::instance()->getCurrentServerTime();
    w.expect(what, Walker::textOf(label),
             std::string(TMStringFromSecondsClockStyle(static_cast<unsigned>(std::max<int64_t>(0, left)))));
}

// How many requests with this code the embedded server has counted so far. A walk against another
// server has no such count and fails here.
size_t requestsRead(Walker& w, const std::string& code) {
    if (!w.services()) w.fail(kExitStepMissed, "the requests read come from the embedded game server");
    return w.services()->game().frameCountOf(code);
}

// The count that the client's record holds for an owned item, looked up in the bag list of kind 4.
int stackCount(int ownedId) {
    return kt::json::intAt(std::as_const(*ReturnBaseData::instance()).getCardJson(4, ownedId), "props_count");
}

}  // namespace kt::walks
