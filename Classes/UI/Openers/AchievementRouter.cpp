/*
 * Turns a task's redirect number into an action through a table of functions. An entry may push a
 * screen, open a popup, press a hub button, post a message or send a request. Some entries first
 * compare the player's level with the static configuration and show a toast instead when it is too
 * low. Several also report a finished tutorial step, after their screen has been opened.
 */
#include "Classes/UI/Openers/AchievementRouter.h"

#include <string>

#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskChapterLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Events/GGKPopup.h"
#include "Classes/UI/ScreenUI/Events/KTLaMianPopup.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace kt::achievements {
namespace {

constexpr int kTipLevelLocked = 50115;

ScreenUI* hub() { return ScreenUI::instance(); }
// The tutorial manager ignores reports while no tutorial runs, so targets call this without asking
// first.
void tutorialStepDone() { TutorialManager::shared()->currentStateDone(); }
void push(engine::Layer* screen) {
    if (screen) hub()->addScreenUiChild(screen);
}
void popup(engine::Layer* layer) {
    if (layer) hub()->addGameLayerChild(layer);
}

// The level a gated target needs, or a toast with it.
bool levelReached(int level) {
    // The needed level itself is enough: at 20, a player of level 20 passes and one of level 19
    // gets the toast with "20" in it.
    if (ReturnBaseData::instance()->getLevel() >= level) return true;
    const std::string text =
        TMStringFromFormat(KTStatic::shared()->getTipByID(kTipLevelLocked), {std::to_string(level)});
    MyMessageNotice::openMessageNotice(text.c_str(), 0);
    return false;
}
// A missing key reads as 0, which leaves the gate open.
int configLevel(const char* section, const char* key) {
    return kt::json::intAt(KTStatic::shared()->getConfigJson(section), key);
}

void campaign(int mode) {
    hub()->taskButtDown();
    // Set before the chapter layer is created, so the layer finds the chosen mode (0 story, 1
    // hero) from the start.
    ReturnBaseData::instance()->heroTaskMode = mode;
    hub()->showScreen(KTTaskChapterLayer::create());
    tutorialStepDone();
    hub()->setButtEffectIsVisit(false);
}

// Returns the shared bag layer so that targets 18 and 19 can pick a tab once it has been pushed.
BagLayer* bag() {
    BagLayer* b = BagLayer::instance();
    push(b);
    tutorialStepDone();
    return b;
}

// The functions are plain pointers, so the lambdas cannot capture; they look up the hub and the
// managers when called. The table is built during static initialisation and must not be used by
// other static initialisers.
const std::vector<GoToTarget> kTargets = {
    {1, "story campaign", [] { campaign(0); }},
    {2, "hero campaign", [] { campaign(1); }},
    {3, "beasts", [] { hub()->monsterButtDown(); }},
    {4, "friends", [] { KTServerProtocol::sendProtocol_fl(); }},
    {5, "world boss", [] { KTBossController::shared()->joinActivity(); }},
    {6, "scratch card", [] { popup(GGKPopup::create()); }},
    {7, "noodle meal", [] { popup(KTLaMianPopup::create()); }},
    {8, "treasure boxes", [] { push(KTBoxLayer::create()); }},
    {9, "recruiting",
     [] {
         push(RecruitingLayer::create());
         tutorialStepDone();
     }},
    {10, "bag", [] { bag(); }},
    {11, "village", [] { TMMessageManager::shared()->postMessage(kt::msg::kDailyTaskGoesToVillage); }},
    {12, "fights", [] { hub()->fightButtDown(); }},
    {13, "potential training",
     [] {
         TrainingLayer* training = TrainingLayer::instance();
         training->initTrainingLayer();
         push(training);
         tutorialStepDone();
     }},
    {14, "body art",
     [] {
         // Only the exact value "off" in the online configuration closes this target; any other
         // value opens it.
         if (kt::json::stringAt(KTReadFile::shared()->getOnlineConfig(), "tishuxiulian") == "off") {
             MyMessageNotice::openMessageNotice("Not Open Yet", 0);
             return;
         }
         push(BodyArtLayer::create());
     }},
    {15, "trial tower",
     [] {
         // The task button is pressed before the level test, so a player below the level still
         // gets that press along with the toast. Target 22 tests first and leaves the hub as it
         // was.
         hub()->taskButtDown();
         if (!levelReached(configLevel("bloodBattle", "bloodBattleRank"))) return;
         ReturnHardTrainingData* tower = ReturnHardTrainingData::shared();
         tower->hardTrainingType = 0;
         // Set before the request goes out, so that the reply finds it; no screen is opened here.
         tower->openOnReply = true;
         KTServerProtocol::sendProtocol_cp(0);
         TutorialManager::shared()->clearMask();
         hub()->setButtEffectIsVisit(false);
     }},
    {16, "synthesis",
     [] {
         if (!levelReached(configLevel("train", "randomTypeLevelLimit"))) return;
         push(CombineLayer::create());
         tutorialStepDone();
     }},
    {17, "evolution",
     [] {
         // This setting is itself the number, not a section with keys, so configLevel does not
         // fit.
         if (!levelReached(kt::json::toInt(KTStatic::shared()->getConfigJson("starStepLimtLevel")))) return;
         push(EvolutionLayer::createWithHeroId(0));
         tutorialStepDone();
     }},
    {18, "bag, hero cards", [] { bag()->showKtTab(); }},
    {19, "bag, equipment", [] { bag()->showEquipTab(); }},
    {20, "quiz", [] { KTServerProtocol::sendProtocol_ze(); }},
    {21, "gems", [] { KTGemController::shared()->openCompositeView(0); }},
    {22, "nuclear war",
     [] {
         if (!levelReached(configLevel("worldwar", "openlevel"))) return;
         hub()->taskButtDown();
         KTServerProtocol::sendProtocol_3a();
     }},
};

}  // namespace

const std::vector<GoToTarget>& goToTargets() { return kTargets; }

// True means that the value is in the table, not that something opened: goTo(17) below the needed
// level shows the toast and still returns true, while goTo(23) returns false.
bool goTo(int value) {
    for (const GoToTarget& t : kTargets) {
        if (t.value != value) continue;
        t.open();
        return true;
    }
    return false;
}

}  // namespace kt::achievements
