/*
 * Binds names such as "hub.village" and "notice.bag" to functions that take one int and return one
 * int, so a caller can open a screen without including its header. The hub functions close what is
 * shown, build or fetch a screen, show it and mark its tab. The notice functions may first check
 * the player's level or an activity, and their result tells whether the notice board closes. What
 * they share lives in singletons: the hub, the root GameLayer, the player's base data and the
 * tutorial. installAll() at the end makes the bindings and has to run before a name is used.
 */
#include "Classes/UI/Openers/AllOpeners.h"

#include <string>

#include "Classes/UI/Login/CreateScreen.h"
#include "Classes/UI/Login/KTPlatformGame.h"
#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Openers/AchievementRouter.h"
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Campaigns/KTTaskChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskChapterLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Chat/KTChatLayer.h"
#include "Classes/UI/ScreenUI/Chat/PushMessageLayer.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/ScreenUI/Chat/ShowMessageLayer.h"
#include "Classes/UI/ScreenUI/Coalition/CoalitionTab.h"
#include "Classes/UI/ScreenUI/Coalition/Entry/KtCoalitionLayer.h"
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionMainInterfaceLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/DailyRewards/SevenDays/ScreenSevenDays.h"
#include "Classes/UI/ScreenUI/DailyRewards/SignIn/EverydayRewardLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTLevelupRewardLayer.h"
#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"
#include "Classes/UI/ScreenUI/Events/ReturnShipMasterData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoLeaderboardLayer.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/HandbookLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTMonthlyRecharge.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ChangeAttLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/KTNoticeLayer.h"
#include "Classes/UI/Shell/KTOpeners.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

// ---- the login road -------------------------------------------------------------------------

int platform(int) {
    KTPlatformGame::install();
    return 0;
}

// The int parameter stays unnamed where an opener has no use for it; it is there because openers
// share one signature.
int loadScreen(int) {
    GameLayer::instance()->showLoadScreen(LoadScreen::create());
    return 0;
}

int createRole(int) {
    // A null from create() adds nothing to the root layer, and the opener still returns 0.
    if (CreateScreen* screen = CreateScreen::create()) GameLayer::instance()->addChild(screen);
    return 0;
}

int exitGame(int) {
    // With no load screen up there is nothing to ask, and the call does nothing.
    if (LoadScreen* screen = GameLayer::instance()->getLoadScreen()) screen->exitGame();
    return 0;
}

// ---- the shell's own layers --------------------------------------------------------------------
// The root layer, the tutorial and its layer reach the hub and the tutorial through these,
// so none of them includes a layer that includes it back.

int enterMainGame(int) {
    // Takes instance(), where the tab functions below take existing() and give up on null. The hub
    // is initialised before it is added, so it enters the stage complete.
    if (ScreenUI* hub = ScreenUI::instance()) {
        hub->initScreenUI();
        GameLayer::instance()->addChild(hub, 0);
    }
    return 0;
}

// The same a part a frame: the hub is built off the stage and comes on it whole, with the
// part after its last; 1 while parts are still to come.
int enterMainGamePart(int part) {
    // The caller passes 0, 1, 2 and so on until it gets 0 back. If the hub counts as built after
    // part 2, calls 0, 1 and 2 each build a part and return 1, and call 3 finds it built, adds it
    // to the root layer and returns 0.
    GameLayer* root = GameLayer::instance();
    ScreenUI* hub = part == 0 ? ScreenUI::instance() : ScreenUI::existing();
    if (!hub) return 0;
    if (part == 0) root->holdOffStage(hub);
    // A hub with a parent is on the stage already, so nothing is built and the caller's loop ends.
    if (hub->getParent()) return 0;
    // Part 0 is built whatever isBuilt() says, so the call that starts the sequence never adds the
    // hub itself.
    if (part == 0 || !hub->isBuilt()) {
        hub->buildPart(part);
        return 1;
    }
    root->addChild(hub, 0);
    return 0;
}

// A layer made anew over the hub's screens, or over the whole game.
template <class Layer>
int overScreens(int) {
    // The layer is created only once the hub is known to exist. The only difference from
    // overGame() is which of the hub's two add methods receives it.
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(Layer::create());
    return 0;
}

template <class Layer>
int overGame(int) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(Layer::create());
    return 0;
}

// Levels at which tutorialPhaseEnded() also puts up the level reward question. The steps are
// uneven: 25 is in the list, 15 and 35 are not.
bool levelRewardLevel(int level) { return level == 10 || level == 20 || level == 25 || level == 30 || level == 40; }

// A tutorial phase ended at that player level: back to the village, then the day's rewards.
int tutorialPhaseEnded(int level) {
    // Returns 1 whenever there is a hub, whether or not the question about the level reward is
    // asked; 0 means nothing was done.
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return 0;
    hub->villageButtDown(true);
    hub->showEverydayReward();
    if (levelRewardLevel(level)) {
        // The level goes in as text: at level 20 the tip is filled with "20".
        const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(50256), {std::to_string(level)});
        MyAlertView::openMyAlertView("levelup_reward", text.c_str(), hub, "sure", "cancel");
    }
    return 1;
}

// ---- the hub's launcher -----------------------------------------------------------------------

void toastTipWithLevel(int tip, int level) {
    // The level is the one required, not the player's own: both callers pass the limit they have
    // just compared with.
    const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(tip), {std::to_string(level)});
    MyMessageNotice::openMessageNotice(text.c_str(), 0);
}

// A tab's own screen, made once: built and shown unless it is shown already (false then).
template <class Screen, class Build>
bool showOwnScreen(ScreenUI& hub, int tab, Build build, bool* replaced = nullptr) {
    // Overlays are closed before the check below, so pressing the tab of a screen already shown
    // still clears what lies over it, even though the result is false.
    hub.closeScreenChildrens();
    Screen* current = Screen::existing();
    // The instance can exist without being shown, so the parent decides, not the pointer alone.
    if (current && current->getParent()) return false;
    const bool closed = hub.closeCurrentScreen();
    // Written only on this path. When the function returns false the caller's variable is
    // untouched, so it must be initialised first, as village() does.
    if (replaced) *replaced = closed;
    Screen* screen = Screen::instance();
    // Runs after the old screen is closed and before the new one is shown. A build callback may
    // depend on state that closing changes, as the one in squad() does, so this order must stay.
    build(screen);
    hub.showScreen(screen);
    hub.buttDownEffect(tab);
    return true;
}

// The argument is a set of ScreenUI flags, while "later" below is a set of VillageLayer flags
// naming what is put off to later frames.
int village(int how) {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return 0;
    bool replaced = false;
    // With no flag given, a hub on the stage and no tutorial running, all three later flags end up
    // set. With the tutorial running and no flag given, the value stays 0 and nothing is put off.
    int later = (how & ScreenUI::kVillageLater) ? VillageLayer::kMapLater | VillageLayer::kTopLater : 0;
    // A return to a hub on the stage brings the map and the top bar on the frames after, unless
    // the tutorial may point at them now.
    if (hub->isRunning() && !TutorialManager::shared()->isRunning())
        later |= VillageLayer::kMapLater | VillageLayer::kTopLater | VillageLayer::kOnStageLater;
    // False means the village is shown already: then no message is posted and no tutorial step is
    // taken.
    if (!showOwnScreen<VillageLayer>(
            *hub, ScreenUI::kTabVillage, [later](VillageLayer* home) { home->initVillageLayer(later); }, &replaced))
        return 0;
    // Needs both the caller's flag and a screen that was really closed, so opening the village
    // with nothing before it stays silent.
    if (replaced && (how & ScreenUI::kVillageAnnounce))
        TMMessageManager::shared()->postMessage(kt::msg::kBackToVillage);
    TutorialManager::shared()->currentStateDone();
    return 0;
}

// Builds the home screen's next part; 1 while parts are still to come.
int villageNext(int) {
    // Without a home screen the result is 0, which ends the caller's loop just as a finished one
    // does.
    VillageLayer* home = VillageLayer::existing();
    if (!home) return 0;
    home->buildNextPart();
    // Asked after building, so the call that builds the last part returns 0 at once.
    // enterMainGamePart() differs: it needs one more call to add the hub.
    return home->isWhole() ? 0 : 1;
}

// The same from the launcher, which then takes the tutorial's step.
template <class Screen, class Build>
int openOwnTab(int tab, Build build) {
    ScreenUI* hub = ScreenUI::existing();
    // The tutorial advances only when the screen was really opened; a tap on the tab already shown
    // does not count as its step.
    if (hub && showOwnScreen<Screen>(*hub, tab, build)) TutorialManager::shared()->currentStateDone();
    return 0;
}

int squad(int) {
    // The slot is read once the screens are closed: closing the world-war squad puts it back.
    return openOwnTab<SquadLayer>(ScreenUI::kTabSquad, [](SquadLayer* squad) {
        squad->initSquadLayer(GameLayer::instance()->get_currentSelectedKeltoSlot());
    });
}

// A tab's screen made anew in place of the one shown; false without a hub.
template <class Screen>
bool showNewScreen(int tab) {
    // Has no check for a screen already shown, unlike showOwnScreen(): pressing the tab again
    // replaces the screen with a fresh one.
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return false;
    hub->closeScreenChildrens();
    hub->closeCurrentScreen();
    hub->showScreen(Screen::create());
    hub->buttDownEffect(tab);
    return true;
}

int task(int) {
    // Without a hub nothing was opened, so the tutorial keeps its step.
    if (showNewScreen<KTTaskChoiceWay>(ScreenUI::kTabTask)) TutorialManager::shared()->currentStateDone();
    return 0;
}

int fight(int) {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return 0;
    hub->closeScreenChildrens();
    KeltoWarsLayer* current = KeltoWarsLayer::existing();
    // A page above 0 is an inner page of this screen, and the tab leads back to page 0. If page 2
    // is on the stage, it is reset here and the parent check below then returns, so neither the
    // tutorial step nor the message follows. If the layer is off the stage, the normal opening
    // goes on.
    if (current && current->page > 0) {
        current->fightListIndex = -1;
        current->page = 0;
        current->initKeltoWarsLayer(0);
        hub->buttDownEffect(ScreenUI::kTabFight);
    }
    // Shown already, on page 0 by now: nothing to replace.
    if (current && current->getParent()) return 0;
    hub->closeCurrentScreen();
    KeltoWarsLayer* wars = KeltoWarsLayer::instance();
    // The page is set before initKeltoWarsLayer(), as in the reset above; keep the two in step.
    wars->page = 0;
    wars->initKeltoWarsLayer(0);
    hub->showScreen(wars);
    hub->buttDownEffect(ScreenUI::kTabFight);
    TutorialManager::shared()->currentStateDone();
    // Sent last, when the new screen has been handed to the hub.
    TMMessageManager::shared()->postMessage(kt::msg::kPetsChanged);
    return 0;
}

int monster(int) {
    // The hub is checked first so that no toast appears when no screen could be opened anyway.
    if (!ScreenUI::existing()) return 0;
    const int limit = kt::json::intAt(KTStatic::shared()->getConfigJson("pvp"), "splitBattleLevelLimit");
    // The limit itself passes: with a limit of 20, level 19 gets the toast and level 20 gets the
    // screen.
    if (ReturnBaseData::instance()->getLevel() < limit) {
        toastTipWithLevel(50115, limit);
        return 0;
    }
    return openOwnTab<MonsterLayer>(ScreenUI::kTabBeast, [](MonsterLayer* pets) {
        pets->initMonsterLayer(GameLayer::instance()->get_cover_monsterSlotId());
    });
}

int coalitionTab(int) {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return 0;
    const int level = kt::json::intAt(KTStatic::shared()->getConfigJson("union"), "joinlevel");
    // The level is tested before the coalition id is looked at, so a player below the limit gets
    // the toast and no request is sent from the lines below.
    if (ReturnBaseData::instance()->getLevel() < level) {
        toastTipWithLevel(50557, level);
        return 0;
    }
    // A true result ends the tap here with no screen changed; the id below is read only after a
    // false one.
    if (kt::coalition::askOwnStateFirst()) return 0;
    const int faction = ReturnCoalitionData::shared()->ownCoalitionId();
    // A player with a coalition causes only a request: the current screen and the tab mark stay as
    // they are. Replacing the screen is the work of coalitionMain(), which is an opener of its
    // own.
    if (faction != 0) {
        KTServerProtocol::sendProtocol_ln(faction);
        return 0;
    }
    hub->closeScreenChildrens();
    hub->closeCurrentScreen();
    // Added after both close calls, which would otherwise find this layer among what they have to
    // clear. It goes in as a child and not through showScreen().
    hub->addScreenUiChild(KtCoalitionLayer::create(0));
    hub->buttDownEffect(ScreenUI::kTabUnion);
    return 0;
}

int coalitionMain(int) {
    // The result is dropped: unlike task(), this opener takes no tutorial step.
    showNewScreen<KTCoalitionMainInterfaceLayer>(ScreenUI::kTabUnion);
    return 0;
}

int squadAndStrengthen(int) {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return 0;
    // The selected slot is kept in two places, the root layer and the base data, and both go to 0
    // before the squad screen is built. This happens even if that screen turns out to be shown
    // already.
    GameLayer::instance()->set_currentSelectedKeltoSlot(0);
    ReturnBaseData::instance()->savedSelectedSlot = 0;
    // With the squad screen already up the opener stops here, and no card detail is opened.
    if (!showOwnScreen<SquadLayer>(*hub, ScreenUI::kTabSquad, [](SquadLayer* squad) { squad->initSquadLayer(0); }))
        return 0;
    const Json::Value& base = ReturnBaseData::instance()->readBaseDataJson();
    // Each squad has its own position key on a card: for squad 2 the key is "card_pos2".
    const std::string posKey = "card_pos" + std::to_string(ReturnBaseData::instance()->getCurrentSquad());
    const Json::Value& cards = kt::json::member(base, "cardListJson");
    // The loop below works for a JSON object as well as an array; any other kind of value means
    // there are no cards to search.
    if (!cards.isObject() && !cards.isArray()) return 0;
    for (const Json::Value& card : cards) {
        // Looks for the card at position 1 of the current squad and stops at the first match. If
        // no card holds that position, the squad screen stays up alone.
        if (kt::json::intAt(card, posKey.c_str()) != 1) continue;
        ScreenThings* detail = ScreenThings::create();
        detail->initScreenThings(2, 2, card, false, 0, false, 0);
        hub->addScreenUiChild(detail);
        return 0;
    }
    return 0;
}

int pushMessages(int) {
    PushMessageLayer::open();
    return 0;
}

int marquee(int) {
    // Added to the hub node itself with order 1, which draws it in front of children with order 0.
    if (ScreenUI* hub = ScreenUI::existing()) hub->addChild(ShowMessageLayer::create(), 1);
    return 0;
}

int gemMenu(int) {
    KTGemController::shared()->openMenuView();
    return 0;
}

int closeLauncherMenus(int) {
    VillageMenu* menu = VillageMenu::shared();
    menu->closeMainMenu();
    menu->closeActivityMenu();
    return 0;
}

// The result is the id itself and not a status; coalitionTab() reads 0 as belonging to no
// coalition.
int ownCoalitionId(int) { return ReturnCoalitionData::shared()->ownCoalitionId(); }

// Returns the count itself, so a caller can show the number without including the chat data.
int unionUnread(int) { return ReturnChatData::shared()->unionUnreadCount; }

int sevenDays(int) {
    ScreenSevenDays::create();
    return 0;
}

int dayReward(int) {
    EverydayRewardLayer::openDayReward();
    return 0;
}

// ---- the notice links: 1 closes the board, 0 keeps it open (a gate said why) -----------------

constexpr int kLevelTip = 50115;
// Shown as it stands, with no value filled in, unlike the level tip.
constexpr int kActivityOffTip = 50376;

// Yields 0 for a missing section, a missing key or a value that is not an integer. Used as a level
// limit, 0 lets every player of level 0 or more through.
int configInt(const char* section, const char* key) {
    const Json::Value& s = KTStatic::shared()->getConfigJson(section);
    // The type is tested before the key is looked up, because JsonCpp does not allow a lookup by
    // key on a value such as a number or a string.
    const Json::Value& v = s.isObject() ? s[key] : Json::Value::null;
    return v.isInt() ? v.asInt() : 0;
}

void toast(const std::string& text) { MyMessageNotice::openMessageNotice(text.c_str(), 0); }

// A level check: true when it passes, else its toast.
bool levelAtLeast(int limit, int tip = kLevelTip) {
    // A level equal to the limit passes. On failure the toast is given here, so a caller has only
    // to return its own result. A caller whose tip is not the default one passes its id, as
    // noticeBigWheel() does.
    if (ReturnBaseData::instance()->getLevel() >= limit) return true;
    toast(TMStringFromFormat(KTStatic::shared()->getTipByID(tip), {std::to_string(limit)}));
    return false;
}

bool activityOn(unsigned int n) {
    // The callers return 1 when this is false, so the board closes after the toast; a failed level
    // check returns 0 and leaves it open.
    if (ReturnActivityData::shared()->isActivityOn(n)) return true;
    toast(KTStatic::shared()->getTipByID(kActivityOffTip));
    return false;
}

void pushScreen(engine::Layer* layer) {
    // The argument is made by the caller before the hub is checked, so the layer exists even when
    // there is no hub to take it. The overScreens() template creates nothing in that case.
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(layer);
}

int noticeRecharge(int) {
    pushScreen(KTRechargeLayer::shared());
    return 1;
}

int noticeSquad(int) {
    SquadLayer* squad = SquadLayer::instance();
    // The slot is read straight away, as nothing is closed first here. Without a hub the screen is
    // prepared but not shown, and the result is still 1.
    squad->initSquadLayer(GameLayer::instance()->get_currentSelectedKeltoSlot());
    if (ScreenUI* hub = ScreenUI::existing()) hub->showScreen(squad);
    return 1;
}

template <class Layer>
int noticePush(int) {
    // Does the work of overScreens() but returns 1, which the board takes as a sign to close.
    pushScreen(Layer::create());
    return 1;
}

int noticeMonsterSplit(int) {
    // Reads the same limit as monster(), so the link and the tab open at the same level.
    if (!levelAtLeast(configInt("pvp", "splitBattleLevelLimit"))) return 0;
    MonsterLayer* pets = MonsterLayer::instance();
    pets->initMonsterLayer(GameLayer::instance()->get_cover_monsterSlotId());
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->showScreen(pets);
        hub->buttDownEffect(ScreenUI::kTabBeast);
    }
    return 1;
}

int noticeWars(bool rank) {
    // One body for two links. With rank true the limit is "rankingLevelLimit" and the layer starts
    // with 1; with rank false it is "lootingLevelLimit", the layer starts with 0 and then gets
    // robButtDown().
    if (!levelAtLeast(configInt("pvp", rank ? "rankingLevelLimit" : "lootingLevelLimit"))) return 0;
    KeltoWarsLayer* wars = KeltoWarsLayer::instance();
    wars->initKeltoWarsLayer(rank ? 1 : 0);
    // Has to follow initKeltoWarsLayer(), which sets the layer up from its argument.
    if (!rank) wars->robButtDown();
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->showScreen(wars);
        hub->buttDownEffect(ScreenUI::kTabFight);
    }
    return 1;
}
// These wrappers fix the bool, since an opener receives only an int.
int noticeWarRank(int) { return noticeWars(true); }
int noticeWarRob(int) { return noticeWars(false); }

int noticeStory(int) {
    // Set before the chapter layer is created, so the layer finds the mode in place from its first
    // moment.
    ReturnBaseData::instance()->heroTaskMode = 0;
    if (ScreenUI* hub = ScreenUI::existing()) hub->showScreen(KTTaskChapterLayer::create());
    return 1;
}

int noticeTraining(int) {
    // The spelling of the key is part of the lookup: a key the configuration lacks yields 0 from
    // configInt(), and the check would then stop nobody.
    if (!levelAtLeast(configInt("train", "levellimt"))) return 0;
    TrainingLayer* training = TrainingLayer::instance();
    training->initTrainingLayer();
    pushScreen(training);
    return 1;
}

int noticeMonster(int) {
    // Shares its limit with noticeMonsterSplit() but opens another layer, which needs the current
    // squad besides the slot.
    if (!levelAtLeast(configInt("pvp", "splitBattleLevelLimit"))) return 0;
    PsychicsLayer* seats = PsychicsLayer::instance();
    seats->initPsychicsLayer(GameLayer::instance()->get_cover_psychicsSlotId(),
                             ReturnBaseData::instance()->getCurrentSquad());
    pushScreen(seats);
    return 1;
}

int noticeBag(int) {
    pushScreen(BagLayer::shared());
    return 1;
}

int noticeCompound(bool compound) {
    // Both layers, combining and changing, sit behind the same limit.
    if (!levelAtLeast(configInt("train", "randomTypeLevelLimit"))) return 0;
    if (compound) pushScreen(CombineLayer::create());
    else pushScreen(ChangeAttLayer::create());
    return 1;
}
int noticeCombine(int) { return noticeCompound(true); }
int noticeTransform(int) { return noticeCompound(false); }

int noticeHrHoliday(int) {
    // The activity is tested before the level, so a player who fails both sees only the toast
    // about the activity, and the board closes.
    if (!activityOn(0)) return 1;
    if (!levelAtLeast(configInt("hrHoliday", "LevelLimit"))) return 0;
    // No screen is opened here; the link only sends the request.
    KTServerProtocol::sendProtocol_recruitingFestivalStatus();
    return 1;
}

int noticeChallenge(int) {
    if (!levelAtLeast(configInt("bloodBattle", "bloodBattleRank"))) return 0;
    ReturnHardTrainingData* tower = ReturnHardTrainingData::shared();
    // Both fields are set before the request goes out, so that whatever handles the reply finds
    // them ready.
    tower->hardTrainingType = 0;
    tower->openOnReply = true;
    KTServerProtocol::sendProtocol_cp(0);
    return 1;
}

int noticeWorldBoss(int) {
    KTBossController::shared()->joinActivity();
    return 1;
}

int noticeBigWheel(int) {
    if (!activityOn(2)) return 1;
    // The limit comes from the wheel's own data and the toast from its own tip, not from the
    // default level tip.
    if (!levelAtLeast(ReturnBigWheelData::levelLimit(), 50374)) return 0;
    KTServerProtocol::sendProtocol_ah();
    return 1;
}

int noticeCrossWar(int) {
    const ReturnBaseData* rec = ReturnBaseData::instance();
    const Json::Value& cross = rec->getBaseDataJson()["enableCrossBattle"];
    // A missing or non-integer flag counts as switched off, the same as 0.
    if (!cross.isInt() || cross.asInt() == 0) {
        toast(KTStatic::shared()->getTipByID(51357));
        return 1;
    }
    const int limit = configInt("pvp", "rankingLevelLimit");
    // levelAtLeast() is not used here because it fills its tip from a string, while this tip
    // expects an integer.
    if (rec->getLevel() < limit) {
        // The tip is a format with one integer: filled by the checking formatter.
        toast(TMSafeFormat(KTStatic::shared()->getTipByID(51356), {limit}));
        return 0;
    }
    KTCsController::shared()->joinActivity();
    return 1;
}

int noticeLuckCat(int) {
    // The activity is the only condition; no level is asked for.
    if (!activityOn(4)) return 1;
    KTServerProtocol::sendProtocol_kt();
    return 1;
}

int noticeCellsCulture(int) {
    // This section is a bare number and not an object with keys, so configInt() cannot read it.
    // Anything but an integer gives a limit of 0.
    const Json::Value& limit = KTStatic::shared()->getConfigJson("dswlimit");
    // Here the level comes before the activity, the reverse of noticeBigWheel(): a player who
    // fails both sees the level toast and the board stays open.
    if (!levelAtLeast(limit.isInt() ? limit.asInt() : 0, 50664)) return 0;
    if (!activityOn(12)) return 1;
    KTServerProtocol::sendCellsCultureData_ap();
    return 1;
}

int noticeShipMaster(int) {
    // Set before the request is sent, so the flag is in place by the time a reply arrives.
    ReturnShipMasterData::shared()->set_isOpenShipMaster(1);
    KTServerProtocol::sendProtocol_rd();
    return 1;
}

int noticeShenshu(int) {
    if (!activityOn(14)) return 1;
    KTServerProtocol::sendProtocol_av();
    return 1;
}

}  // namespace

// The strings are the contract with the callers. A function here can be renamed freely, but a
// changed string has to change at each place that asks for it.
void kt::openers::installAll() {
    using kt::shell::setOpener;
    setOpener("login.platform", &platform);
    setOpener("login.loadScreen", &loadScreen);
    setOpener("login.createRole", &createRole);
    setOpener("login.exitGame", &exitGame);

    setOpener("shell.enterMainGame", &enterMainGame);
    setOpener("shell.enterMainGamePart", &enterMainGamePart);
    setOpener("shell.tutorialPhaseEnded", &tutorialPhaseEnded);
    setOpener("tutorial.isShown", [](int) { return TutorialManager::shared()->tutLayerIsShown() ? 1 : 0; });
    setOpener("tutorial.end", [](int) {
        TutorialManager::shared()->setTutEnd();
        return 0;
    });
    // Returns the tutorial's state number itself, not a success flag.
    setOpener("tutorial.step", [](int) { return TutorialManager::shared()->getTutState(); });
    setOpener("tutorial.stepDone", [](int) {
        TutorialManager::shared()->currentStateDone();
        return 0;
    });

    // Layers made anew over the hub.
    setOpener("shell.notices", &overGame<KTNoticeLayer>);
    setOpener("hub.recruiting", &overScreens<RecruitingLayer>);
    setOpener("hub.levelupReward", &overScreens<KTLevelupRewardLayer>);
    setOpener("hub.chat", &overGame<KTChatLayer>);
    setOpener("hub.monthlyRecharge", &overGame<KTMonthlyRecharge>);
    setOpener("notice.box", &noticePush<KTBoxLayer>);
    setOpener("notice.handbook", &noticePush<HandbookLayer>);
    // The same layer as "hub.recruiting", but with the result the notice board expects.
    setOpener("notice.recruit", &noticePush<RecruitingLayer>);
    setOpener("notice.leaderboard", &noticePush<KeltoLeaderboardLayer>);

    setOpener("hub.village", &village);
    setOpener("hub.villageNext", &villageNext);
    setOpener("hub.squad", &squad);
    setOpener("hub.task", &task);
    setOpener("hub.fight", &fight);
    setOpener("hub.monster", &monster);
    setOpener("hub.union", &coalitionTab);
    setOpener("hub.coalitionMain", &coalitionMain);
    setOpener("hub.squadAndStrengthen", &squadAndStrengthen);
    setOpener("hub.pushMessages", &pushMessages);
    setOpener("hub.marquee", &marquee);
    setOpener("hub.gemMenu", &gemMenu);
    setOpener("hub.closeLauncherMenus", &closeLauncherMenus);
    setOpener("hub.ownCoalitionId", &ownCoalitionId);
    setOpener("hub.unionUnread", &unionUnread);
    setOpener("hub.sevenDays", &sevenDays);
    setOpener("hub.dayReward", &dayReward);

    setOpener("notice.recharge", &noticeRecharge);
    setOpener("notice.squad", &noticeSquad);
    setOpener("notice.monsterSplit", &noticeMonsterSplit);
    setOpener("notice.warRank", &noticeWarRank);
    setOpener("notice.warRob", &noticeWarRob);
    // Two names lead to one function, so a change to noticeStory() affects both links.
    setOpener("notice.mission", &noticeStory);
    setOpener("notice.story", &noticeStory);
    setOpener("notice.training", &noticeTraining);
    setOpener("notice.monster", &noticeMonster);
    setOpener("notice.bag", &noticeBag);
    setOpener("notice.compound", &noticeCombine);
    setOpener("notice.transform", &noticeTransform);
    setOpener("notice.hrHoliday", &noticeHrHoliday);
    setOpener("notice.challenge", &noticeChallenge);
    setOpener("notice.worldBoss", &noticeWorldBoss);
    setOpener("notice.bigWheel", &noticeBigWheel);
    setOpener("notice.crossWar", &noticeCrossWar);
    setOpener("notice.luckCat", &noticeLuckCat);
    setOpener("notice.CellsCulture", &noticeCellsCulture);
    setOpener("notice.shipMaster", &noticeShipMaster);
    setOpener("notice.shenshu", &noticeShenshu);

    // The tasks' go-to buttons: the value of "redirect_screen"; 1 when it opened something.
    setOpener("goTo", [](int value) { return kt::achievements::goTo(value) ? 1 : 0; });
}
