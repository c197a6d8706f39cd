// Reply branches of the world-war PvP ("4a"-"4e"). Each reads its reply on status 0 into
// the world-war model and posts the screens' message only when the reply was read whole;
// refusals show their tip (and go home where the server says the mode has moved on); every
// branch closes its own wait. The entry "4a" opens the main screen unless it is the
// refresh the result screen of a fight asks for.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPMainLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

constexpr int kNoFightLeft = 207;
constexpr int kNoFightLeftTip = 51038;
constexpr int kMovedOn = 222;
constexpr int kClosed = 203;
constexpr int kMovedOnTip = 51056;

ReturnWorldWarPVPData* model() { return ReturnWorldWarPVPData::shared(); }
void post(int id) { TMMessageManager::shared()->postMessage(id); }

void goHome() {
    ReturnCommandData::toastTip(kMovedOnTip);
    if (ScreenUI* hub = ScreenUI::existing()) hub->villageButtDown(false);
}

void base(const KTReply& r) {
    if (r.status == 0 && model()->returnWorldWarBaseData(r.stream)) {
        if (!model()->isRefreshOnly && !WorldWarPVPMainLayer::shown()) WorldWarPVPMainLayer::open();
        post(kt::msg::kWorldWarBaseRead);
    }
    ReturnCommandData::closeWait("4a");
}

void fight(const KTReply& r) {
    if (r.status == 0 && model()->returnWarsData(r.stream)) post(kt::msg::kWorldWarFought);
    if (r.status == kNoFightLeft) ReturnCommandData::toastTip(kNoFightLeftTip);
    if (r.status == kMovedOn) goHome();
    ReturnCommandData::closeWait("4b");
}

void rank(const KTReply& r) {
    if (r.status == 0 && model()->ReturnRankData(r.stream)) post(kt::msg::kWorldWarRankRead);
    ReturnCommandData::closeWait("4c");
}

void revive(const KTReply& r) {
    if (r.status == 0 && model()->returnReviveHeroData(r.stream)) post(kt::msg::kWorldWarHeroRevived);
    if (r.status == kClosed) goHome();
    ReturnCommandData::closeWait("4d");
}

void box(const KTReply& r) {
    if (r.status == 0 && model()->returnReciveBoxData(r.stream)) post(kt::msg::kWorldWarBoxTaken);
    if (r.status == kClosed) goHome();
    ReturnCommandData::closeWait("4e");
}

}  // namespace

void installWorldWarPvpRoutes() {
    ReturnCommandData::registerBranch("4a", base);
    ReturnCommandData::registerBranch("4b", fight);
    ReturnCommandData::registerBranch("4c", rank);
    ReturnCommandData::registerBranch("4d", revive);
    ReturnCommandData::registerBranch("4e", box);
}

}  // namespace kt::routes
