// Reply branches of the card-growth screens built on the growth models: cell
// strengthening ("hz"), rebirth ("hi") and element change ("hd"). Their readers take a
// reply whole or not at all; a cut one is logged and posts nothing.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthReplies.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnRenewalData.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

constexpr int kStatusCellRefused = 403;

void post(int id) { TMMessageManager::shared()->postMessage(id); }

void cellStrengthened(const KTReply& r) {
    if (r.status == 0) {
        if (kt::cardgrowth::readCellStrengthReply(r.stream)) {
            post(kt::msg::kCellStrengthened);
        } else {
            engine::log("reply \"hz\" too short: dropped");
        }
    } else if (r.status == kStatusCellRefused) {
        kt::cardgrowth::toastTip(51036);
        post(kt::msg::kCellStrengthRefused);
    }
    ReturnBaseData::instance()->calculateAttackAndDefense();
    ReturnCommandData::closeWait("hz");
}

void reborn(const KTReply& r) {
    ReturnRenewalData* model = ReturnRenewalData::shared();
    if (r.status == 0) {
        if (model->renewalSuss(r.stream)) {
            post(kt::msg::kReborn);
        } else {
            engine::log("reply \"hi\" too short: dropped");
        }
    } else {
        // The refused request's card is done with: a later reply is not its.
        model->takeSent();
        switch (r.status) {
        case 502: kt::cardgrowth::toastTip(51186); break;
        case 503: kt::cardgrowth::toastTip(51187); break;
        case 504: kt::cardgrowth::toastTip(51188); break;
        case 506: kt::cardgrowth::toastTip(51189); break;
        default: break;
        }
    }
    ReturnCommandData::closeWait("hi");
}

void elementChanged(const KTReply& r) {
    if (r.status == 0) {
        if (kt::cardgrowth::readElementChangeReply(r.stream)) {
            post(kt::msg::kElementChanged);
        } else {
            engine::log("reply \"hd\" too short: dropped");
        }
    }
    ReturnCommandData::closeWait("hd");
}

}  // namespace

void installCardGrowthRoutes() {
    ReturnCommandData::registerBranch("hz", &cellStrengthened);
    ReturnCommandData::registerBranch("hi", &reborn);
    ReturnCommandData::registerBranch("hd", &elementChanged);
}

}  // namespace kt::routes
