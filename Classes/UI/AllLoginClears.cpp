/*
 * Fills the shell's table of login clears: each entry pairs a model's name with a callable that
 * wipes what the model holds of an account. The callables capture nothing and look their model up
 * when they run, so no pointer to a model is kept here. They differ in how they reach it: some
 * take the singleton directly and call its own clear, others first ask whether one exists and do
 * nothing if not. The player record is a case apart, since just the fields beside its document are
 * reset, one by one.
 */
#include "Classes/UI/AllLoginClears.h"

#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/ReturnAnswerData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnFuliShopData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnGotLevelupRewardData.h"
#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"
#include "Classes/UI/ScreenUI/Events/ReturnCCKData.h"
#include "Classes/UI/ScreenUI/Events/ReturnChristmasData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGGKData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGrupBuyData.h"
#include "Classes/UI/ScreenUI/Events/ReturnShipMasterData.h"
#include "Classes/UI/ScreenUI/Events/ReturnZhaoCaiMaoData.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoItemListData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoLeaderboardData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnQuickGrabData.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnHRData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnContineChargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnDiamondGiftData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnLimitTimeRewardData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnUseItemData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnPotentialData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnRenewalData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/UI/ScreenUI/Squads/ReturnSkillData.h"
#include "Classes/UI/Shell/KTLoginClears.h"
#include "Classes/data/KTLaterFrees.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "Classes/data/ReturnSevenDaysData.h"

namespace {

// A model not made yet holds nothing of an account; making it here would also read its
// configuration before the login screen has loaded it.
template <class Model>
void clearIfMade() {
    // The pointer is tested in the condition, so a model that does not exist costs one lookup and
    // is not created. The calls are resolved when the template is instantiated: a class without a
    // static existing() or a clearForLogin() stops the build here instead of failing at login.
    if (Model* model = Model::existing()) model->clearForLogin();
}

// These two keep their own instance, made by their first reply, with nothing to read.
void clearScratchCard() { ReturnGGKData::shared()->clearForLogin(); }
// Reached through instance() and not shared() as the scratch card is, so the pair cannot be folded
// into one template as it stands.
void clearLuckyCat() { ReturnZhaoCaiMaoData::instance()->clearForLogin(); }

// The login answer rebuilds the player record's document, its squad totals and the values it
// carries; what the record keeps beside them for the screens and later replies is the last
// account's until cleared here.
void clearRecordSideFields() {
    // A field added to the record beside its document has to be added below by hand, in the group
    // that matches its idle value: emptied, -1, false or 0. One left out carries the last
    // account's value into the next login.
    ReturnBaseData* record = ReturnBaseData::instance();
    // These four are handed to kt::frees::moveOut together, while the lists below are emptied in
    // place with clear().
    kt::frees::moveOut(record->cellsCultureList, record->openBoxResult, record->loveRoomUnlockStates,
                       record->loveRoomUnlockResult);
    record->gotCardIds.clear();
    record->gotWeaponIds.clear();
    record->gotArmorIds.clear();
    record->gotCowryIds.clear();
    record->orderId.clear();
    // These go back to -1 and not to 0, so a reset value can still be told from a stored 0. A
    // chained assignment runs from right to left and each field takes the value of the one after
    // it: an unsigned or narrower field put into the chain would change what the fields to its
    // left receive.
    record->openBoxKind = record->openBoxKeyItem = record->openBoxStateBefore = record->taskPhaseToShow = -1;
    // The flags have a chain of their own because a bool in the chain above would turn -1 into
    // true, and the fields to its left would then get 1.
    record->openBoxAgain = record->openBoxTen = record->worldWarSquadActive = record->inTaskScreen = false;
    // For the fields from here to the end of the function the idle value is 0, so a reader cannot
    // tell a cleared one from one that was set to 0.
    record->selectedBuildingPos = record->pendingSquad = record->honeTargetId = record->honeTargetId2 = 0;
    record->savedSquad = record->savedSelectedSlot = record->loveRoomGroup = record->loveRoomIdx = 0;
    record->teamHeroId = record->rankBeforeFight = record->heroTaskMode = record->fightTeamView = 0;
}

}  // namespace

// Each entry is a plain function or a lambda without captures, so the table can be filled at load,
// before a model or an account exists. The string names the class the callable works on; nothing
// in the compiler ties the two together, so a copied line needs both changed.
void kt::clears::installAll() {
    using kt::shell::registerLoginClear;
    // The entries from here to ReturnWorldWarPVPData use the pointer from shared() or instance()
    // without a test, so they rely on it being non-null. Many of these models have a clear with a
    // name of its own, which clearIfMade could not call.
    registerLoginClear("ReturnSevenDaysData", [] { ReturnSevenDaysData::shared()->clearDaysData(); });
    registerLoginClear("ReturnCoalitionData", [] { ReturnCoalitionData::shared()->clearForLogin(); });
    registerLoginClear("ReturnCountryWarData", [] { ReturnCountryWarData::shared()->clearForLogin(); });
    registerLoginClear("ReturnChatData", [] { ReturnChatData::shared()->clearChatData(); });
    registerLoginClear("ReturnKeltoFightData", [] { ReturnKeltoFightData::instance()->clearOpponentLists(); });
    registerLoginClear("ReturnKeltoItemListData", [] { ReturnKeltoItemListData::shared()->clearExchange(); });
    registerLoginClear("ReturnQuickGrabData", [] { ReturnQuickGrabData::shared()->clearQuickGrab(); });
    // This entry works through a setter: it lowers one flag and touches nothing else of the model.
    registerLoginClear("ReturnLimitTimeRewardData",
                       [] { ReturnLimitTimeRewardData::shared()->set_activityStatus(false); });
    registerLoginClear("ReturnKeltoLeaderboardData",
                       [] { ReturnKeltoLeaderboardData::shared()->clearPlayerRankings(); });
    registerLoginClear("ReturnArenaData", [] { ReturnArenaData::shared()->clearForLogin(); });
    registerLoginClear("ReturnBigWheelData", [] { ReturnBigWheelData::shared()->clear(); });
    registerLoginClear("ReturnCCKData", [] { ReturnCCKData::shared()->clear(); });
    registerLoginClear("ReturnWorldWarPVPData", [] { ReturnWorldWarPVPData::shared()->clearForLogin(); });
    // Passed by name like the two after it, because the work is written out in a function above;
    // the record is not wiped whole.
    registerLoginClear("ReturnBaseData", clearRecordSideFields);
    registerLoginClear("ReturnGGKData", clearScratchCard);
    registerLoginClear("ReturnZhaoCaiMaoData", clearLuckyCat);
    // The contest's controller is made by the first reply that needs it, not at the login screen.
    registerLoginClear("KTCsController", [] {
        // The same look-then-clear as clearIfMade: with no controller made yet the callback ends
        // without creating one.
        if (KTCsController* contest = KTCsController::existing()) contest->clearForLogin();
    });
    // From here on each line names an instantiation of clearIfMade, which needs the model's full
    // class and so its include above. If ReturnShopData was made during the last session and
    // ReturnTaskData was not, the shop's entry runs clearForLogin and the task's entry stops at
    // the null pointer.
    registerLoginClear("ReturnAchievementData", clearIfMade<ReturnAchievementData>);
    registerLoginClear("ReturnActivityData", clearIfMade<ReturnActivityData>);
    registerLoginClear("ReturnAnswerData", clearIfMade<ReturnAnswerData>);
    registerLoginClear("ReturnChoiceSquadData", clearIfMade<ReturnChoiceSquadData>);
    registerLoginClear("ReturnChristmasData", clearIfMade<ReturnChristmasData>);
    registerLoginClear("ReturnCoalitionBossData", clearIfMade<ReturnCoalitionBossData>);
    registerLoginClear("ReturnContineChargeData", clearIfMade<ReturnContineChargeData>);
    registerLoginClear("ReturnDayRewardData", clearIfMade<ReturnDayRewardData>);
    registerLoginClear("ReturnDiamondGiftData", clearIfMade<ReturnDiamondGiftData>);
    registerLoginClear("ReturnEquipOperationData", clearIfMade<ReturnEquipOperationData>);
    registerLoginClear("ReturnEquipSkillData", clearIfMade<ReturnEquipSkillData>);
    registerLoginClear("ReturnFuliShopData", clearIfMade<ReturnFuliShopData>);
    registerLoginClear("ReturnGotLevelupRewardData", clearIfMade<ReturnGotLevelupRewardData>);
    registerLoginClear("ReturnGrupBuyData", clearIfMade<ReturnGrupBuyData>);
    registerLoginClear("ReturnHRData", clearIfMade<ReturnHRData>);
    // installGameSeams fills this table before it sets this model's tower source. That order does
    // no harm, because naming the function here does not reach the model.
    registerLoginClear("ReturnHardTrainingData", clearIfMade<ReturnHardTrainingData>);
    registerLoginClear("ReturnMessageData", clearIfMade<ReturnMessageData>);
    registerLoginClear("ReturnMonthRachargeData", clearIfMade<ReturnMonthRachargeData>);
    registerLoginClear("ReturnNuclearWarData", clearIfMade<ReturnNuclearWarData>);
    registerLoginClear("ReturnPotentialData", clearIfMade<ReturnPotentialData>);
    registerLoginClear("ReturnPracticeTaskData", clearIfMade<ReturnPracticeTaskData>);
    registerLoginClear("ReturnRenewalData", clearIfMade<ReturnRenewalData>);
    registerLoginClear("ReturnShipMasterData", clearIfMade<ReturnShipMasterData>);
    registerLoginClear("ReturnShopData", clearIfMade<ReturnShopData>);
    registerLoginClear("ReturnSkillData", clearIfMade<ReturnSkillData>);
    registerLoginClear("ReturnSocialData", clearIfMade<ReturnSocialData>);
    registerLoginClear("ReturnTaskData", clearIfMade<ReturnTaskData>);
    registerLoginClear("ReturnTrainingData", clearIfMade<ReturnTrainingData>);
    registerLoginClear("ReturnUpdateSplitsData", clearIfMade<ReturnUpdateSplitsData>);
    registerLoginClear("ReturnUseItemData", clearIfMade<ReturnUseItemData>);
    // A further model joins this group if it offers both existing() and clearForLogin(); one with
    // another clear, or one that is reached differently, needs a lambda like those at the top.
    registerLoginClear("ReturnWarsProcessData", clearIfMade<ReturnWarsProcessData>);
}
