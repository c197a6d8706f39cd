// Reply branches of the pets: a mix started ("pu", the countdowns) and collected ("po"), a
// skin switched ("pc"), the pet records pushed ("p0", no wait), an extra seat bought ("pb")
// and a pet seated ("pp", which reads nothing and applies the pet, seat and squad kept
// when it was sent). A screen that is not built is never made here: the record changes
// all the same.
#include <json/json.h>

#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsChoicePet.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace kt::routes {
namespace {

using Pets = ReturnUpdateSplitsData;

void post(int id) { TMMessageManager::shared()->postMessage(id); }
// Used where a reply ends before all its values were read; the record is then left as it was.
void dropped(const char* code) { engine::log("reply \"%s\" too short: dropped", code); }

// The false result of the countdown reader stands for a reply that is too short. The tutorial
// moves on only after a full read, while the wait is closed whatever the outcome, or the player
// would stay blocked after a refusal.
void mixStarted(const KTReply& r) {
    if (r.status == 0) {
        if (Pets::shared()->returnCountDownByMonsterMix(r.stream)) TutorialManager::shared()->currentStateDone();
        else dropped("pu");
    }
    ReturnCommandData::closeWait("pu");
}

// The values come in the order index, level, experience. The overrun is checked once, after the
// last read and before anything is applied, so a reply with only two of the three numbers changes
// nothing.
void mixCollected(const KTReply& r) {
    if (r.status == 0) {
        const int index = r.stream->readInt();
        const int level = r.stream->readInt();
        const int exp = r.stream->readInt();
        if (r.stream->isOverrun()) {
            dropped("po");
        } else {
            // A built screen takes the result itself; otherwise the record alone is changed. The
            // two calls take the same three numbers in a different order: the screen wants the
            // index last, applyMix wants it first.
            MonsterLayer* screen = MonsterLayer::existing();
            if (screen && screen->isBuilt()) screen->returnMixPetSuccess(level, exp, index);
            else MonsterLayer::applyMix(index, level, exp);
            TutorialManager::shared()->currentStateDone();
        }
    }
    ReturnCommandData::closeWait("po");
}

void skinSwitched(const KTReply& r) {
    if (r.status == 0) {
        const int index = r.stream->readInt();
        const int skin = r.stream->readInt();
        if (r.stream->isOverrun()) {
            dropped("pc");
        } else {
            // The record is changed before the messages go out, so that whoever listens reads the
            // new skin state.
            ReturnBaseData::instance()->setPetSkinStatus(index, skin);
            post(kt::msg::kPetSkinChanged);
            post(kt::msg::kPetsChanged);
        }
    }
    ReturnCommandData::closeWait("pc");
}

// The records are read whether or not a screen is there, but the message is posted only while the
// pet screen is running. No wait is closed here.
void petsPushed(const KTReply& r) {
    if (r.status != 0) return;
    Pets::shared()->returnUpdateMonsterSplitsData(r.stream);
    MonsterLayer* screen = MonsterLayer::existing();
    if (screen && screen->isRunning()) post(kt::msg::kPetRecordsRead);
}

// Follows the same pattern as the other replies: both numbers are read and checked first, then the
// record is updated, and the screen is told last.
void seatBought(const KTReply& r) {
    if (r.status == 0) {
        const int gold = r.stream->readInt();
        const int seats = r.stream->readInt();
        if (r.stream->isOverrun()) {
            dropped("pb");
        } else {
            KTStatic::statisticsGold("尾兽召唤槽位购买", static_cast<float>(gold), 1);
            Json::Value values(Json::objectValue);
            values["gold"] = gold;
            ReturnBaseData* record = ReturnBaseData::instance();
            record->updatePlayer(values, false);
            // The reply's count is the number bought: set, not counted up.
            record->baseDataJson["extra_pet_slots"] = seats;
            PsychicsLayer* screen = PsychicsLayer::existing();
            if (screen && screen->isBuilt()) screen->returnOtherSlotsSuccess(seats);
        }
    }
    ReturnCommandData::closeWait("pb");
}

void petSeated(const KTReply& r) {
    Pets::Placement kept;
    // The kept placement is taken before the status is looked at, so this happens for a refused
    // reply too.
    const bool known = Pets::shared()->takePlacement(kept);
    ReturnBaseData* record = ReturnBaseData::instance();
    // With the world war squad active only a message is posted, and the placement is not applied
    // to the ordinary squads here.
    if (r.status == 0 && record->worldWarSquadActive) {
        post(kt::msg::kWorldWarPetSeated);
    } else if (r.status == 0 && known) {
        Pets::placePet(kept);
        // The chooser goes first if it is built; the seat screen is rebuilt only when there is no
        // built chooser.
        PsychicsChoicePet* chooser = PsychicsChoicePet::existing();
        if (chooser && chooser->isBuilt()) {
            chooser->returnPetOnSquadSuccess();
        } else if (PsychicsLayer* screen = PsychicsLayer::existing(); screen && screen->isBuilt()) {
            screen->rebuild();
        }
        post(kt::msg::kPetsChanged);
        TutorialManager::shared()->currentStateDone();
    }
    // Runs after the placement, so the totals include the pet just seated; it also runs when the
    // reply was refused.
    record->calculateAttackAndDefense();
    ReturnCommandData::closeWait("pp");
}

}  // namespace

// Replies with these codes reach the functions above only once this has run.
void installPetRoutes() {
    ReturnCommandData::registerBranch("pu", mixStarted);
    ReturnCommandData::registerBranch("po", mixCollected);
    ReturnCommandData::registerBranch("pc", skinSwitched);
    ReturnCommandData::registerBranch("p0", petsPushed);
    ReturnCommandData::registerBranch("pb", seatBought);
    ReturnCommandData::registerBranch("pp", petSeated);
}

}  // namespace kt::routes
