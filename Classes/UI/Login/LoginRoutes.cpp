// Reply branches of the login and start-up codes, the player-record pushes and the
// platform codes. Branches that read the payload themselves apply a group of values only
// when the payload held all of it.
#include "Classes/UI/Login/LoginRoutes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGrupBuyData.h"
#include "Classes/UI/ScreenUI/Events/ReturnZhaoCaiMaoData.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/KTWireCount.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/ReturnBuyItemData.h"
#include "engine/Node.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace kt::routes {
namespace {

void post(int id) { TMMessageManager::shared()->postMessage(id); }

ReturnBaseData* record() { return ReturnBaseData::instance(); }

// ---- login ----------------------------------------------------------------------------

void loginAnswer(const KTReply& r) {
    // Only the login screen asks for a login: past it (role creation, the main game) the
    // answer came twice. Applied again, it would build the screen of its state anew (and
    // move a new role's tutorial on a step); a failure status would close the connection.
    const int state = GameLayer::instance()->getGameState();
    if (state == GameLayer::kStateCreateRole || state == GameLayer::kStateMainGame) {
        ReturnCommandData::closeWait(r.code);
        return;
    }
    TMMessageManager* bus = TMMessageManager::shared();
    int status = r.status;
    if (status == 0) {
        bus->postMessage(kt::msg::kSigninSucceeded);
        KTServer* server = KTServer::shared();
        // The old token is kept so that it can be put back: the new one is already set while
        // returnGameBaseData reads the rest, and an answer cut short there must not leave it in
        // force.
        const int previousToken = server->getToken();
        const int token = r.stream->readInt();
        if (!r.stream->isOverrun()) {
            server->setToken(token);
            if (record()->returnGameBaseData(r.stream)) {
                // Of the paths that read the answer, only this one keeps the connection; the
                // heartbeat starts once the whole record has been read.
                server->startHeartBeat();
                ReturnCommandData::closeWait(r.code);
                return;
            }
            server->setToken(previousToken);
        }
        // An answer cut short is a failed login, reported as a reply too short to read.
        status = ReturnCommandData::kStatusMissing;
    }
    // Each case below ends in the disconnect after the switch, the role lists included, so going
    // on with a role from them needs a new connection and a new login.
    switch (status) {
    case kLoginMergedServerRoles:
        // The list is stored in the record before the message is posted, so that listeners can
        // read it.
        record()->returnMergeService(r.stream);
        bus->postMessage(kt::msg::kMergedServerRoles);
        break;
    case kLoginDeviceRoles:
        record()->returnDeviceIdLoginRole(r.stream);
        bus->postMessage(kt::msg::kDeviceRoles);
        break;
    case kLoginDeviceNoRole: bus->postMessage(kt::msg::kDeviceNoRole); break;
    case kLoginRefusedWithAlert: ReturnCommandData::alertTip(50863, "50863"); break;
    default:
        // The status is packed into the pointer argument, and LoadScreen::signinFailed unpacks it
        // with the reverse cast; no object exists.
        bus->postMessage(kt::msg::kSigninFailed, reinterpret_cast<engine::Object*>(static_cast<intptr_t>(status)));
        break;
    }
    KTNetShell::current()->setShowDisconnectAlertFlag(0);
    KTServer::shared()->disconnect();
    ReturnCommandData::closeWait(r.code);
}

void kicked(const KTReply& r) {
    if (r.status == kKickedStayInGame) {
        ReturnCommandData::toastTip(51414);
        return;
    }
    KTNetShell* shell = KTNetShell::current();
    // The tutorial is ended before the shell returns to the login screen, and the toast comes last
    // so that it is raised after the change of screen.
    shell->endTutorial();
    shell->returnToLogin();
    ReturnCommandData::toastTip(51415);
}

void accountBound(const KTReply& r) {
    // The connection is closed whatever the result, and before the message goes out: while it is
    // up, _checkServerAndConnect would reuse it, and onSelectServerItem ignores taps.
    KTNetShell::current()->setShowDisconnectAlertFlag(0);
    KTServer::shared()->disconnect();
    post(r.status == 0 ? kt::msg::kBindingSucceeded : kt::msg::kBindingFailed);
    ReturnCommandData::closeWait("ud");
}

void roleCreated(const KTReply& r) {
    // The main game runs already: the reply came twice. Applied again, it would enter the
    // main game a second time and move the new role's tutorial on a step.
    if (GameLayer::instance()->getGameState() == GameLayer::kStateMainGame) {
        ReturnCommandData::closeWait("ui");
        return;
    }
    if (r.status == 0) {
        record()->returnCreateRoleData(r.stream);
        // Only asks for the main game, which is built on the next frame, so the closeWait below
        // still runs first.
        GameLayer::instance()->setGameStateBuiltNextFrame(GameLayer::kStateMainGame);
    } else if (r.status == 100 || r.status == 101) {
        // 100 gives tip 50061 and 101 gives 50060. renamed() shows the same tips, but there 50061
        // belongs to status 200.
        KTNetShell::current()->alert("alert", KTStatic::shared()->getTipByID(r.status == 100 ? 50061 : 50060), "", "");
    }
    ReturnCommandData::closeWait("ui");
}

void renamed(const KTReply& r) {
    ReturnBaseData* rec = record();
    switch (r.status) {
    case 0: {
        const std::string name = r.stream->readString();
        // A name cut short leaves the old nickname in place, while the steps below still run,
        // because the status already says that the rename succeeded.
        if (!r.stream->isOverrun()) rec->baseDataJson["nickName"] = name;
        // A rename asked for after a merge posts one message and uses up no card; the break still
        // reaches the reset below.
        if (rec->renameAfterMerge) {
            post(kt::msg::kMergeRenamed);
            break;
        }
        post(kt::msg::kPlayerValuesChanged);
        post(kt::msg::kRenamed);
        rec->reduceItem(47156);  // the rename card
        post(kt::msg::kBagChanged);
        ReturnCommandData::alertTip(50583, "50583");
        break;
    }
    case 200: ReturnCommandData::toastTip(50061); break;
    case 201: ReturnCommandData::toastTip(50580); break;
    case 101: ReturnCommandData::toastTip(50060); break;
    default: break;
    }
    // Reset whatever the status, so a refused rename after a merge doesn't make the next one count
    // as such.
    rec->renameAfterMerge = 0;
    ReturnCommandData::closeWait("u0");
}

// ---- player-record pushes ---------------------------------------------------------------

void squadAndBag(const KTReply& r) {
    if (r.status == 0) {
        // Both read from the same stream, so the squad must come before the bag; attack and
        // defence are worked out once both are current.
        record()->updateSquad(r.stream);
        record()->updateBag(r.stream);
        record()->calculateAttackAndDefense();
    }
    ReturnCommandData::closeWait("up");
}

void basePush(const KTReply& r) {
    // This push closes no wait. It passes 1 where basePushWithPresents passes 2, and only the
    // latter posts messages itself.
    if (r.status == 0) record()->updatePlayerBaseData(r.stream, 1);
}

void basePushWithPresents(const KTReply& r) {
    if (r.status == 0 && record()->updatePlayerBaseData(r.stream, 2)) {
        post(kt::msg::kTopUpCredited);
        post(kt::msg::kPlayerValuesChanged);
    }
    // Whatever the status: the monthly rewards are fetched again, without opening them.
    ReturnMonthRachargeData::shared()->autoRefresh = true;
    KTServerProtocol::sendProtocol_rn();
}

void battleStatistics(const KTReply& r) {
    if (r.status == 0) record()->updateBattleStatistics(r.stream);
}

void activityClosed(const KTReply& r) {
    if (r.status != 0) return;
    const int number = r.stream->readInt();
    // Activities are numbered from 1; a number outside the list changes nothing.
    if (r.stream->isOverrun() || number < 1) return;
    // The list position is one less than the number sent: 3 disables position 2. When this returns
    // false, nothing is posted.
    if (!ReturnActivityData::shared()->disableActivity(number - 1)) return;
    // The node is only a carrier for the position, in its tag, since a message takes an object as
    // its argument.
    engine::Node* node = engine::Node::create();
    node->setTag(number - 1);
    TMMessageManager::shared()->postMessage(kt::msg::kActivityClosed, node);
}

void petSkinItemUsed(const KTReply& r) {
    if (r.status == 0) {
        TMInputStream* s = r.stream;
        // The five values are read in the order they arrive and applied only once all are in, so a
        // short reply can't change the item count without the skin.
        const int key = s->readInt();
        const int count = s->readInt();
        const int pet = s->readInt();
        const int skin = s->readInt();
        const int endTime = s->readInt();
        if (!s->isOverrun()) {
            ReturnBaseData* rec = record();
            rec->updateItemCount(key, count);
            rec->setPetSkinStatus(pet, skin);
            rec->setPetSkinEndTime(pet, endTime);
            post(kt::msg::kBagChanged);
            post(kt::msg::kPetSkinChanged);
            post(kt::msg::kPetsChanged);
        }
    }
    // The skin item was used through "ie".
    ReturnCommandData::closeWait("ie");
}

void itemGranted(const KTReply& r) {
    if (r.status == 0) {
        TMInputStream* s = r.stream;
        // Values that aren't used must still be read, or the id and index after them would come
        // from the wrong place in the stream.
        s->readInt();
        s->readInt();
        const int id = s->readInt();
        const int index = s->readInt();
        s->readInt();
        s->readInt();
        const unsigned int n = s->readCount(4);
        Json::Value slots(Json::arrayValue);
        // A piece has four gem slots; values beyond them are read and dropped.
        for (unsigned int j = 0; j < n; ++j) {
            const int v = s->readInt();
            if (j < 4) slots.append(v);
        }
        if (!s->isOverrun()) record()->appendItemData(id, index, 1, slots);
    }
    ReturnCommandData::closeWait("ig");
}

// ---- country-war news -------------------------------------------------------------------

std::string nationName(const std::string& id) {
    const Json::Value& nations = KTStatic::shared()->table(KTTable::WarBetweenNations);
    return kt::json::stringAt(kt::json::member(nations, id), "nationName");
}

void countryWarNews(const KTReply& r) {
    const int status = r.status;
    // This range also guards the table in the default case: status - 104 stays within its 11
    // entries because 101 to 103 have cases of their own.
    if (status < 101 || status > 114) return;
    TMInputStream* s = r.stream;
    // Read and dropped: it stands before the texts for every status handled here.
    s->readInt();
    int tip = 0;
    // The default message for the codes below; 101 replaces it, and 103 empties it so that only
    // the toast is shown.
    std::optional<int> message = kt::msg::kCountryWarViewsEnd;
    std::vector<std::string> args;
    std::string chosenNation;
    switch (status) {
    case 101:
        chosenNation = s->readString();
        tip = 51107;
        args = {nationName(chosenNation)};
        message = kt::msg::kWarTargetChanged;
        break;
    case 102:
    case 103: {
        const std::string a = s->readString();
        const std::string b = s->readString();
        tip = status == 102 ? 51115 : 51094;
        args = {ReturnBaseData::getServerId_(a) + b};
        if (status == 103) message.reset();
        break;
    }
    case 107: tip = 51118; break;
    case 108: tip = 51095; break;
    case 110:
    case 111:
    case 112: {
        const std::string x = s->readString();
        const std::string y = s->readString();
        tip = status == 110 ? 51174 : status == 111 ? 51172 : 51173;
        args = {nationName(y), nationName(x)};
        break;
    }
    default: {
        // Indexed by status - 104: 104 gives 51114, 109 gives 51091 and 114 gives 51176. The zeros
        // stand at 107, 108 and 110 to 112, which have their own cases and never reach the table.
        static const int kOneNationTips[] = {51114, 51093, 51100, 0, 0, 51091, 0, 0, 0, 51175, 51176};
        tip = kOneNationTips[status - 104];
        args = {nationName(s->readString())};
        break;
    }
    }
    // Tested after all the reads and before any effect, so a short push shows no toast, posts no
    // message and leaves the war target as it was.
    if (s->isOverrun()) return;
    if (status == 101)
        ReturnCountryWarData::shared()->warTargetCountryId = kt::json::textToInt(Json::Value(chosenNation));
    ReturnCommandData::toastText(TMStringFromFormat(KTStatic::shared()->getTipByID(tip), args));
    if (message) post(*message);
}

// ---- platform codes ---------------------------------------------------------------------

void itemBought(const KTReply& r) {
    if (r.status == 0) ReturnBuyItemData::shared()->returnBuyItemData(r.stream);
    ReturnCommandData::closeWait("ib");
}

void shareRewarded(const KTReply& r) {
    if (r.status == 0) r.stream->readInt();  // not used
    ReturnCommandData::closeWait("ew");
}

void groupBuy(const KTReply& r) {
    if (r.status == 0) {
        if (ReturnGrupBuyData::shared()->ReturnGrupBuyBaseDate(r.stream)) post(kt::msg::kGroupBuyRead);
    } else if (r.status == 100 || r.status == 200) {
        ReturnCommandData::toastTip(50376);
    }
    ReturnCommandData::closeWait("av");
}

void redeemCode(const KTReply& r) {
    if (r.status == 0) {
        record()->returnCdkeyData(r.stream);
    } else if (r.status == 1) {
        ReturnCommandData::toastTip(50282);
    } else if (r.status == 2) {
        ReturnCommandData::toastTip(50283);
    }
    ReturnCommandData::closeWait("gc");
}

void luckyCat(const KTReply& r) {
    if (r.status == 0) {
        TMInputStream* s = r.stream;
        // Eight values in a fixed order: [0] the times played, [1] to [6] the intro values, [7]
        // the seconds left.
        int values[8];
        for (int& v : values) v = s->readInt();
        if (!s->isOverrun()) {
            ReturnZhaoCaiMaoData* cat = ReturnZhaoCaiMaoData::instance();
            cat->timesPlayed = values[0];
            for (int i = 0; i < 6; ++i) cat->introValues[i] = values[1 + i];
            cat->secondsLeft = values[7];
            // Added in 64 bits, because a 32-bit sum near the top of the range would overflow;
            // wrap32 brings it back to 32 bits. A server time of 1000 with 60 seconds left gives
            // 1060.
            cat->endTime = wrap32(int64_t{record()->getCurrentServerTime()} + values[7]);
            post(kt::msg::kLuckyCatRead);
        }
    }
    ReturnCommandData::closeWait("kt");
}

}  // namespace

void installLoginRoutes() {
    // One handler serves both login codes, which is why loginAnswer closes the wait by r.code,
    // where handlers of a single code name theirs.
    ReturnCommandData::registerBranch({"ul", "ua"}, loginAnswer);
    ReturnCommandData::registerBranch("uk", kicked);
    ReturnCommandData::registerBranch("ud", accountBound);
    ReturnCommandData::registerBranch("ui", roleCreated);
    ReturnCommandData::registerBranch("u0", renamed);
    ReturnCommandData::registerBranch("up", squadAndBag);
    ReturnCommandData::registerBranch("ub", basePush);
    ReturnCommandData::registerBranch("rs", basePushWithPresents);
    ReturnCommandData::registerBranch("c0", battleStatistics);
    ReturnCommandData::registerBranch("a8", activityClosed);
    ReturnCommandData::registerBranch("i0", petSkinItemUsed);
    ReturnCommandData::registerBranch("ig", itemGranted);
    ReturnCommandData::registerBranch("5z", countryWarNews);
    ReturnCommandData::registerBranch("ib", itemBought);
    ReturnCommandData::registerBranch("ew", shareRewarded);
    ReturnCommandData::registerBranch("av", groupBuy);
    ReturnCommandData::registerBranch("gc", redeemCode);
    ReturnCommandData::registerBranch("kt", luckyCat);
}

}  // namespace kt::routes
