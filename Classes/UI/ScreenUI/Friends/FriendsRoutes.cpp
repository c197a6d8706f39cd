// Reply branches of the friends feature ("fl", "fc", "fs", "ff", the pushes "f0" to "f2",
// the energy gifts "rk", "rl", "rp", "rq") and of the note to a player ("fm"). Every
// branch closes its code's wait; a reply cut short changes nothing and posts nothing.
#include <string>

#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Friends/KTSocialLayer.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace kt::routes {
namespace {

namespace msg = kt::msg;

// Shorthand for the shared social model, which the bodies below fill before they post a message.
ReturnSocialData* social() { return ReturnSocialData::shared(); }
void post(int id) { TMMessageManager::shared()->postMessage(id); }
void toast(int tip) { ReturnCommandData::toastTip(tip); }

// Wraps a body so that the wait is closed after it returns. A body may therefore leave early on a
// refused or short reply without closing anything itself. The lambda keeps the bare code pointer,
// so pass a string literal or something that lives as long.
void branch(const char* code, void (*body)(const KTReply&)) {
    ReturnCommandData::registerBranch(code, [code, body](const KTReply& r) {
        body(r);
        ReturnCommandData::closeWait(code);
    });
}

// Stores the list first and only then decides who shows it. An open layer gets the same message as
// a finished action and so acts on whatever actionType holds at that moment. With no layer open,
// one is created under the hub, or nothing happens when there is no hub.
void friendList(const KTReply& r) {
    if (r.status != 0 || !social()->returnSocialData(r.stream)) return;
    if (social()->isLayerOpen) {
        post(msg::kFriendActionDone);
    } else if (ScreenUI* hub = ScreenUI::existing()) {
        hub->addScreenUiChild(KTSocialLayer::create());
    }
}

void friendAction(const KTReply& r) {
    switch (r.status) {
    case 0:
        if (social()->returnSocialAction(r.stream)) post(msg::kFriendActionDone);
        // Returns instead of breaking, because the post after the switch is for refusals only.
        return;
    case 202:
        toast(50043);
        post(msg::kOwnFriendsFull);
        break;
    case 203:
        toast(50043);
        post(msg::kTargetFriendsFull);
        break;
    case 300: post(msg::kAlreadyFriendOrAsked); break;
    case 501: toast(51032); break;
    default: break;
    }
    // Each refusal ends here, after its own toast or message. Status 300, for example, posts
    // kAlreadyFriendOrAsked and then kFriendActionFailed.
    post(msg::kFriendActionFailed);
}

// The energy a gift brought: the record takes the new energy, the toast the gain.
bool receiveEnergy(const KTReply& r) {
    // The reply carries the new total, so the gain must be taken before updatePlayer overwrites
    // the old one: 30 held and 45 read gives a toast of 15.
    const int energy = r.stream ? r.stream->readInt() : 0;
    // The overrun check comes after the read, as only reading can show that the stream was too
    // short. Nothing has been written by then.
    if (!r.stream || r.stream->isOverrun()) return false;
    ReturnBaseData* base = ReturnBaseData::instance();
    const long long gain = static_cast<long long>(energy) - base->getEnergy();
    Json::Value delta(Json::objectValue);
    delta["energy"] = energy;
    base->updatePlayer(delta, false);
    ReturnCommandData::toastText(TMStringFromFormat(KTStatic::shared()->getTipByID(50723), {std::to_string(gain)}));
    return true;
}

}  // namespace

void installFriendsRoutes() {
    branch("fl", friendList);
    branch("fc", friendAction);
    // Reads nothing from the stream: the status alone lets the model mark the requests as read.
    branch("fs", [](const KTReply& r) {
        if (r.status == 0) {
            social()->readAllFriendRequest();
            post(msg::kFriendRequestsRead);
        } else {
            post(msg::kFriendRequestsReadFailed);
        }
    });
    branch("ff", [](const KTReply& r) {
        if (r.status == 0 && social()->returnSearchUserData(r.stream)) post(msg::kPlayersFound);
    });
    branch("f0", [](const KTReply& r) {
        if (r.status == 0 && social()->receiveFriendRequest(r.stream)) post(msg::kFriendRequestArrived);
    });
    branch("f1", [](const KTReply& r) {
        // Shares its message with "f0" but takes nothing from the stream.
        if (r.status == 0) post(msg::kFriendRequestArrived);
    });
    branch("f2", [](const KTReply& r) {
        if (r.status == 0 && social()->deleteFriend(r.stream)) post(msg::kFriendRemoved);
    });
    branch("rk", [](const KTReply& r) {
        if (r.status == 0) {
            toast(50722);
            post(msg::kEnergyGiven);
        } else if (r.status == 100) {
            toast(50720);
        } else if (r.status == 200) {
            toast(50719);
        }
    });
    branch("rl", [](const KTReply& r) {
        if (r.status == 0) {
            if (receiveEnergy(r)) post(msg::kEnergyReceived);
        } else {
            // Status 200 has its own tip, and every other refusal gets 50724.
            toast(r.status == 200 ? 50721 : 50724);
        }
    });
    branch("rp", [](const KTReply& r) {
        if (r.status != 0) return;
        toast(50722);
        post(msg::kEnergyGivenToAll);
    });
    branch("rq", [](const KTReply& r) {
        if (r.status == 0 && receiveEnergy(r)) post(msg::kEnergyReceivedFromAll);
    });
    branch("fm", [](const KTReply& r) {
        if (r.status == 0) post(msg::kNoteLeft);
        else if (r.status == 501) toast(51031);
        else post(msg::kNoteRefused);
    });
}

}  // namespace kt::routes
