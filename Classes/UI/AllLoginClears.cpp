#include "Classes/UI/AllLoginClears.h"

#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"
#include "Classes/UI/ScreenUI/Events/ReturnCCKData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoItemListData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoLeaderboardData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnQuickGrabData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnLimitTimeRewardData.h"
#include "Classes/UI/Shell/KTLoginClears.h"
#include "Classes/data/ReturnSevenDaysData.h"

void kt::clears::installAll() {
    using kt::shell::registerLoginClear;
    registerLoginClear("ReturnSevenDaysData", [] { ReturnSevenDaysData::shared()->clearDaysData(); });
    registerLoginClear("ReturnCoalitionData", [] { ReturnCoalitionData::shared()->clearForLogin(); });
    registerLoginClear("ReturnCountryWarData", [] { ReturnCountryWarData::shared()->clearForLogin(); });
    registerLoginClear("ReturnChatData", [] { ReturnChatData::shared()->clearChatData(); });
    registerLoginClear("ReturnKeltoFightData", [] { ReturnKeltoFightData::instance()->clearOpponentLists(); });
    registerLoginClear("ReturnKeltoItemListData", [] { ReturnKeltoItemListData::shared()->clearExchange(); });
    registerLoginClear("ReturnQuickGrabData", [] { ReturnQuickGrabData::shared()->clearQuickGrab(); });
    registerLoginClear("ReturnLimitTimeRewardData",
                       [] { ReturnLimitTimeRewardData::shared()->set_activityStatus(false); });
    registerLoginClear("ReturnKeltoLeaderboardData",
                       [] { ReturnKeltoLeaderboardData::shared()->clearPlayerRankings(); });
    registerLoginClear("ReturnArenaData", [] { ReturnArenaData::shared()->clearForLogin(); });
    registerLoginClear("ReturnBigWheelData", [] { ReturnBigWheelData::shared()->clear(); });
    registerLoginClear("ReturnCCKData", [] { ReturnCCKData::shared()->clear(); });
    registerLoginClear("ReturnWorldWarPVPData", [] { ReturnWorldWarPVPData::shared()->clearForLogin(); });
    // The contest's controller is made by the first reply that needs it, not at the login screen.
    registerLoginClear("KTCsController", [] {
        if (KTCsController* contest = KTCsController::existing()) contest->clearForLogin();
    });
}
