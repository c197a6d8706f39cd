// The wars hub's lifetime, buttons, messages, refresh cool-down and enemy-bar taps; the
// pages and views are built in KeltoWarsLayerPages.cpp.
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"

#include <cmath>

#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/CreateTeamMainLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/KTArenaMainLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamCreation.h"
#include "Classes/UI/ScreenUI/Raids/KTItemExchangeListCell.h"
#include "Classes/UI/ScreenUI/Raids/KeltoLeaderboardLayer.h"
#include "Classes/UI/ScreenUI/Raids/KeltoOpponentCells.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

// Ids of the tip texts shown as toasts, alerts and labels. Those given to tipWith or
// TMStringFromFormat have values filled in, so the arguments at each call must suit the text.
constexpr int kTipRankGate = 51372;
constexpr int kTipRobberyGate = 50115;
constexpr int kTipWorldWarGate = 50619;
constexpr int kTipArenaGate = 50737;
constexpr int kTipContestGate = 51329;
constexpr int kTipConfirmRefresh = 50364;
constexpr int kTipRivalGone = 50055;
constexpr int kTipRankInfo = 51334;
constexpr int kTipLooted = 51376;
constexpr int kTipChallenges = 51378;
constexpr int kTipSilver = 51379;
constexpr int kTipScore = 51380;
// The tutorial step whose pointer is on the rank list: the rankings stay shut.
constexpr int kStepRankList = 77;
// The helper tag SysTimeClean answers to; a clock with another tag leaves the refresh button
// alone.
constexpr int kCountdownTag = 0;
// The largest step on either axis between two touch events that still counts as a tap.
constexpr float kDragSlop = 2.f;
// The "cl" lists: rivals of the three pages, then their enemies.
constexpr int kRankList = 0;
constexpr int kRobberyList = 1;
constexpr int kFragmentList = 2;
// Added to a rival list's number to name the enemies of the same page, so the robbery page's
// enemies are list 10 + 1 = 11.
constexpr int kEnemyListBase = 10;

ReturnKeltoFightData* fights() { return ReturnKeltoFightData::instance(); }
ReturnBaseData* player() { return ReturnBaseData::instance(); }
GameLayer* root() { return GameLayer::instance(); }
bool hasRivals(int slot) { return kt::json::size(fights()->rivals(slot)) > 0; }
void playBack() { TMSound::shared()->playEffect(kt::raids::kBackSound); }

}  // namespace

KeltoWarsLayer* KeltoWarsLayer::shown() {
    KeltoWarsLayer* hub = existing();
    // A hub can exist without being on screen; only one with a parent counts as shown.
    return hub && hub->getParent() ? hub : nullptr;
}

KeltoWarsLayer::~KeltoWarsLayer() = default;

bool KeltoWarsLayer::init() {
    if (!KTLayer::init()) return false;
    use(kSheet);
    return true;
}

void KeltoWarsLayer::onEnter() {
    KTLayer::onEnter();
    // The hub hears these messages only between onEnter and onExit. Every registration needs its
    // twin in onExit, with the same message and the same method.
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kRankPushed, this, &KeltoWarsLayer::updateRank);
    bus->registerObserver(kt::msg::kFightReplied, this, &KeltoWarsLayer::updateRobSilver);
    bus->registerObserver(kt::msg::kFragmentRivalGone, this, &KeltoWarsLayer::updateSplitsList);
    bus->registerObserver(kt::msg::kWarsHubRefresh, this, &KeltoWarsLayer::updateTodayChallenge);
    bus->registerObserver(kt::msg::kArenaNoTeam, this, &KeltoWarsLayer::showArenaCreateLayer);
    bus->registerObserver(kt::msg::kArenaTeamRead, this, &KeltoWarsLayer::showArenaMainLayer);
}

void KeltoWarsLayer::onExit() {
    // Mirrors the list in onEnter. A pair left out here would let the bus go on calling a hub that
    // has left the screen, and entering again would register it a second time.
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kRankPushed, this, &KeltoWarsLayer::updateRank);
    bus->unregisterObserver(kt::msg::kFightReplied, this, &KeltoWarsLayer::updateRobSilver);
    bus->unregisterObserver(kt::msg::kFragmentRivalGone, this, &KeltoWarsLayer::updateSplitsList);
    bus->unregisterObserver(kt::msg::kWarsHubRefresh, this, &KeltoWarsLayer::updateTodayChallenge);
    bus->unregisterObserver(kt::msg::kArenaNoTeam, this, &KeltoWarsLayer::showArenaCreateLayer);
    bus->unregisterObserver(kt::msg::kArenaTeamRead, this, &KeltoWarsLayer::showArenaMainLayer);
    KTLayer::onExit();
}

// ---- door buttons ------------------------------------------------------------------------------

void KeltoWarsLayer::listButtDown(engine::Object*) {
    if (player()->getLevel() < rankingLevelLimit) {
        kt::raids::toastText(kt::raids::tipWith(kTipRankGate, {rankingLevelLimit}));
        return;
    }
    // List number and page are set before the request goes out, so the hub already stands for the
    // page whose rivals are being asked for.
    fightListIndex = kRankList;
    page = kRankPage;
    // A list already held is shown at once without a request. updateButtDown relies on this: it
    // empties the list first, which forces the request below.
    if (hasRivals(kRankList)) {
        initKeltoWarsLayer(kRankPage);
        return;
    }
    TutorialManager::shared()->clearMask();
    KTServerProtocol::sendProtocol_cl("cl", kRankList, 0, 0);
}

void KeltoWarsLayer::robButtDown(engine::Object*) {
    if (player()->getLevel() < lootingLevelLimit) {
        kt::raids::toastText(TMStringFromFormat(kt::raids::tip(kTipRobberyGate), {std::to_string(lootingLevelLimit)}));
        return;
    }
    // Kept before page is overwritten, because the request must tell a first opening from a
    // refresh: coming from the door sends 0, coming from any other page sends 1.
    const int oldPage = page;
    fightListIndex = kRobberyList;
    page = kRobberyPage;
    if (hasRivals(kRobberyList)) {
        initKeltoWarsLayer(kRobberyPage);
    } else {
        KTServerProtocol::sendProtocol_cl("cl", kRobberyList, oldPage != kDoor ? 1 : 0, 0);
    }
    TutorialManager::shared()->clearMask();
}

void KeltoWarsLayer::updateSplitsButtDown(engine::Object*) {
    fightListIndex = kFragmentList;
    page = kFragmentPage;
    if (hasRivals(kFragmentList)) {
        initKeltoWarsLayer(kFragmentPage);
        return;
    }
    // Set by hand only on the request path; with a list at hand, initKeltoWarsLayer is called
    // instead.
    currentTab = kFragmentRivals;
    // The fragment list depends on what the player is after, so the request carries the root
    // layer's target monster and split. Both must be set before this page is opened.
    KTServerProtocol::sendProtocol_cl("cl", kFragmentList, root()->targetMonster, root()->targetMonsterSplit);
}

void KeltoWarsLayer::listDoorButtDown(engine::Object*) {
    if (TutorialManager::shared()->getTutState() == kStepRankList) return;
    if (KeltoLeaderboardLayer* board = KeltoLeaderboardLayer::create()) ScreenUI::instance()->addScreenUiChild(board);
}

void KeltoWarsLayer::arenaButtDown(engine::Object*) {
    // A player exactly at the open level is let in. The press only sends the request;
    // showArenaCreateLayer and showArenaMainLayer open the screens when their bus messages arrive.
    if (player()->getLevel() >= kt::raids::configInt("arena", "openlevel")) {
        KTServerProtocol::sendProtocol_yo();
    } else {
        kt::raids::toastTip(kTipArenaGate);
    }
}

void KeltoWarsLayer::worldWarButtDown(engine::Object*) {
    const int level = kt::raids::configInt("worldChallenge", "openlevel");
    if (player()->getLevel() < level) {
        kt::raids::toastText(TMStringFromFormat(kt::raids::tip(kTipWorldWarGate), {std::to_string(level)}));
        return;
    }
    // The flag lives in shared data, so it is cleared before the request to keep an earlier
    // refresh from marking this opening.
    ReturnWorldWarPVPData::shared()->isRefreshOnly = false;
    KTServerProtocol::sendProtocol_4a();
}

void KeltoWarsLayer::crossButtDown(engine::Object*) {
    // The contest has no limit of its own here: it shares the rank page's, so changing
    // rankingLevelLimit moves both gates.
    if (player()->getLevel() < rankingLevelLimit) {
        kt::raids::toastText(kt::raids::tipWith(kTipContestGate, {rankingLevelLimit}));
        return;
    }
    KTCsController::shared()->joinActivity();
}

// ---- page buttons -------------------------------------------------------------------------------

void KeltoWarsLayer::enemyButtDown(engine::Object*) {
    if (page == kRankPage || page == kRobberyPage) {
        // The rank page gives 10 and the robbery page 11. Enemies are requested on each press,
        // with no look at a list already held, so the refresh on the enemies tab can simply call
        // this method.
        fightListIndex = kEnemyListBase + page - 1;
        KTServerProtocol::sendProtocol_cl("cl", fightListIndex, 0, 0);
    } else if (page == kFragmentPage) {
        // The same numbering gives 10 + 2 = 12, but this list also needs the target monster and
        // split, as the fragment rivals do.
        fightListIndex = kEnemyListBase + kFragmentList;
        KTServerProtocol::sendProtocol_cl("cl", fightListIndex, root()->targetMonster, root()->targetMonsterSplit);
    }
}

void KeltoWarsLayer::changeButtDown(engine::Object*) {
    // Each of the two pages has its own exchange request; on the fragment page and at the door a
    // press sends nothing.
    if (page == kRankPage) KTServerProtocol::sendProtocol_gl("gl");
    if (page == kRobberyPage) KTServerProtocol::sendProtocol_xx();
}

void KeltoWarsLayer::fightButtDown(engine::Object*) { buttDown(kRivals); }

void KeltoWarsLayer::splitsButtDown(engine::Object*) { buttDown(kFragmentRivals); }

void KeltoWarsLayer::exchangeMarkDown(engine::Object*) {
    if (KTExchangeIntroduce* rules = KTExchangeIntroduce::create()) ScreenUI::instance()->addGameLayerChild(rules);
}

void KeltoWarsLayer::updateButtDown(engine::Object*) {
    // The open tab decides what is reloaded, and the rivals tab also looks at the page. Rival
    // lists are emptied first and the page's own button method is then run, which finds no list
    // and sends the request.
    switch (currentTab) {
    case kRivals:
        if (page == kRankPage) {
            refreshPressed = true;
            fights()->clearOpponentList(kRankList);
            listButtDown();
        } else if (page == kRobberyPage) {
            refreshPressed = true;
            // State 1 blocks the refresh unless a won fight has granted a free one. The grant is
            // used up here, so a second press in state 1 gets the alert.
            if (fights()->isRobUpdateButtLightorTodayRankTimes(kRobberyList) != 1 || freeRefresh) {
                freeRefresh = false;
                fights()->clearOpponentList(kRobberyList);
                robButtDown();
            } else {
                // On this path the list is kept and no request is sent.
                openAlert = MyAlertView::openMyAlertView("title01", kt::raids::tip(kTipConfirmRefresh).c_str(), this,
                                                         "cancel", nullptr);
            }
        }
        break;
    case kEnemies:
        refreshPressed = true;
        enemyButtDown();
        break;
    case kExchange: KTServerProtocol::sendProtocol_sc("sc"); break;
    case kFragmentRivals:
        refreshPressed = true;
        fights()->clearOpponentList(kFragmentList);
        updateSplitsButtDown();
        break;
    default: break;
    }
}

void KeltoWarsLayer::backButtDown(engine::Object*) {
    playBack();
    setTouchEnabled(false);
    // Taking the hub off the screen may drop the last reference to it while this method still
    // runs; this one keeps it alive until the return.
    const engine::RefPtr<KeltoWarsLayer> self(this);
    ScreenUI* hub = ScreenUI::instance();
    // Tested first, so it wins over the page: such a hub closes even from the fragment page.
    // Otherwise the fragment page goes to the monster screen and the others return to the door.
    if (backOnlyCloses) {
        hub->removeScreenUIChild(this);
    } else if (page == kFragmentPage) {
        hub->monsterButtDown();
    } else {
        initKeltoWarsLayer(kDoor);
    }
}

void KeltoWarsLayer::afterWonFight() {
    // Raised before the refresh below. Only the robbery branch of updateButtDown clears it, so it
    // lasts until the next robbery refresh.
    freeRefresh = true;
    // Rank and fragment lists are reloaded at once. On the robbery page the list stays and only
    // the button is opened, leaving the refresh to the player; on its enemies tab nothing changes.
    if (page == kRankPage || page == kFragmentPage) {
        updateButtDown();
    } else if (currentTab != kEnemies) {
        setRefreshEnabled(true, false);
        // State 0 also passes the test in updateButtDown, so the refresh is open by the state as
        // well as by the free grant.
        fights()->setRobUpdateButtLightorTodayRankTimes(kRobberyList, 0);
    }
}

// ---- messages ------------------------------------------------------------------------------------

void KeltoWarsLayer::updateRank(engine::Object*) {
    const int rank = player()->getRank();
    // The message can come while any page is open, so both the page and the label are checked
    // before the text is written.
    if (page == kDoor && rankLabel) rankLabel->setString(TMFormat("%i", rank));
    if (page == kRankPage && infoLabels[1]) infoLabels[1]->setString(kt::raids::tipWith(kTipRankInfo, {rank}));
}

void KeltoWarsLayer::updateRobSilver(engine::Object*) {
    // The robbery page's other tabs put other texts into these labels, so a fight reply must not
    // write to them there.
    if (page != kRobberyPage || currentTab != kRivals) return;
    if (challengeLabel) challengeLabel->setString(kt::raids::tipWith(kTipSilver, {player()->getSilver()}));
    if (infoLabels[0]) infoLabels[0]->setString(kt::raids::tipWith(kTipLooted, {player()->getTodaySilver()}));
}

void KeltoWarsLayer::updateSplitsList(engine::Object*) {
    // Goes through the refresh button's method, so what is reloaded follows the open tab: with the
    // fragment rivals showing, their list is emptied and requested again before the alert appears.
    updateButtDown();
    openAlert = MyAlertView::openMyAlertView("50055", kt::raids::tip(kTipRivalGone).c_str(), this, "cancel", nullptr);
}

void KeltoWarsLayer::updateTodayChallenge(engine::Object*) {
    // challengeLabel is reused: it shows the day's challenges on the rank page and the silver on
    // the robbery page. Page and tab must both match, or the wrong number would land in it.
    if (page == kRankPage && currentTab == kRivals && challengeLabel) {
        challengeLabel->setString(kt::raids::tipWith(kTipChallenges, {player()->getTodayChallenged()}));
    }
    if (page == kRobberyPage && currentTab == kExchange) {
        if (challengeLabel) challengeLabel->setString(kt::raids::tipWith(kTipSilver, {player()->getSilver()}));
        if (exchangeValueLabel) exchangeValueLabel->setString(kt::raids::tipWith(kTipScore, {player()->getscore()}));
    }
}

void KeltoWarsLayer::updateUIValue() {
    // The order must match upperValues: attack, defense, stamina. Labels that are not there are
    // passed over, so this may be called on any page.
    const long values[3] = {player()->getTotalAttack(), player()->getTotalDefense(), player()->getStamina()};
    for (int i = 0; i < 3; ++i) {
        if (upperValues[i]) upperValues[i]->setNum(values[i]);
    }
}

void KeltoWarsLayer::AlertViewButtDown(MyAlertView* alert) {
    // "title01" and "50055" only inform.
    if (alert && alert->alertTag == "createArenaTeam" && alert->pressedTag == 0)
        ScreenUI::instance()->addGameLayerChild(KTArenaCreateTeamLayer::create());
}

void KeltoWarsLayer::showArenaCreateLayer(engine::Object*) {
    ScreenUI::instance()->addScreenUiChild(CreateTeamMainLayer::create());
}

void KeltoWarsLayer::showArenaMainLayer(engine::Object*) {
    ScreenUI* hub = ScreenUI::instance();
    // A team read again (a reply come twice) opens no second arena screen: the open one
    // comes to the top.
    for (engine::Node* child : hub->getChildren()) {
        if (auto* open = dynamic_cast<KTArenaMainLayer*>(child)) {
            // A hidden arena screen is handed to the hub again to bring it up, a visible one is
            // left as it is. Returning right away matters, since adding a child may change the
            // list this loop walks.
            if (!open->isVisible()) hub->addScreenUiChild(open);
            return;
        }
    }
    hub->addScreenUiChild(KTArenaMainLayer::create());
}

// ---- the refresh cool-down -------------------------------------------------------------------------

void KeltoWarsLayer::setRefreshEnabled(bool on, bool fade) {
    // Does nothing when no refresh button is held, so callers need not check the page first.
    if (!refreshButton) return;
    // The button is held as a general node; if it is not a menu item, only its colour changes.
    if (auto* item = dynamic_cast<engine::MenuItem*>(refreshButton)) item->setEnabled(on);
    if (!on) {
        refreshButton->setColor(kt::raids::kGrey);
    } else if (fade) {
        // Fades back to white over 0.05 seconds; without the fade the colour is set at once.
        refreshButton->runAction(engine::TintTo::create(0.05f, 255, 255, 255));
    } else {
        refreshButton->setColor(kt::raids::kWhite);
    }
}

void KeltoWarsLayer::SysTimeChange(SysTimeHelper* helper) {
    if (!countdownLabel || !helper) return;
    const int h = helper->getHour(), m = helper->getMinute(), s = helper->getSecond();
    // Prints tens and units apart to keep the leading zeros: 1 hour, 5 minutes and 9 seconds give
    // 01:05:09.
    countdownLabel->setString(TMFormat("%d%d:%d%d:%d%d", h / 10, h % 10, m / 10, m % 10, s / 10, s % 10));
}

void KeltoWarsLayer::SysTimeClean(SysTimeHelper* helper) {
    // On the robbery page the end of the countdown opens nothing: there the refresh goes by the
    // stored state that updateButtDown tests.
    if (!helper || helper->getHelperTag() != kCountdownTag || page == kRobberyPage) return;
    if (countdownLabel) countdownLabel->setVisible(false);
    setRefreshEnabled(true, true);
}

// ---- enemy-bar taps ---------------------------------------------------------------------------------

bool KeltoWarsLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // The place of the press is kept because ccTouchEnded looks for the bar there and not where
    // the finger lifts.
    touchStart = touch->getLocation();
    touchMoved = false;
    // Claims the touch; without it the moved and ended events would not come and no bar could be
    // tapped.
    return true;
}

void KeltoWarsLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    // Compares with the previous event and not with the start of the touch: one step of 3 makes it
    // a drag, a step of exactly 2 does not. Once set, the mark stays until the next touch begins.
    const engine::Vec2 d = touch->getLocation() - touch->getPreviousLocation();
    if (std::fabs(d.x) > kDragSlop || std::fabs(d.y) > kDragSlop) touchMoved = true;
}

void KeltoWarsLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // Only the enemies tab has bars to look up, and a touch that scrolled the list is not a tap.
    if (touchMoved || currentTab != kEnemies) return;
    if (KeltoEnemyCell* cell = checkCollideByEnemyBar(touchStart)) {
        engine::log("enemy %d", cell->enemyId);
        // Uses the id stored when the row was built, so the tap needs no lookup in the model's
        // list.
        ChoiceSquadLayer::sendCommand(cell->enemyId);
    }
}

KeltoEnemyCell* KeltoWarsLayer::checkCollideByEnemyBar(engine::Vec2 world) const {
    // The first bar that holds the point wins. The returned pointer is borrowed from enemyCells
    // and is good only while that list keeps the row.
    for (const engine::RefPtr<KeltoEnemyCell>& cell : enemyCells) {
        engine::Sprite* bar = cell->bar;
        if (!bar) break;
        // The revenge button sits on the bar: a press there is the revenge, not a look.
        if (cell->revengeButton && cell->revengeButton->isTouchEnabled()) {
            const engine::Vec2 o =
                cell->revengeButton->getParent()->convertToWorldSpace(cell->revengeButton->getPosition());
            const engine::Size s = cell->revengeButton->getContentSize();
            if (engine::Rect(o.x, o.y, s.width, s.height).containsPoint(world)) return nullptr;
        }
        // The bar's position is in its parent's space, so the parent converts it; this takes in
        // how far the list has scrolled. The result is the bar's centre: at (200, 300) with a size
        // of 400 by 100 the area runs from (0, 250) to (400, 350).
        const engine::Vec2 c = bar->getParent()->convertToWorldSpace(bar->getPosition());
        const engine::Size s = bar->getContentSize();
        if (engine::Rect(c.x - s.width / 2, c.y - s.height / 2, s.width, s.height).containsPoint(world)) {
            return cell.get();
        }
    }
    // A press outside the bars gives null, and ccTouchEnded then sends nothing.
    return nullptr;
}
