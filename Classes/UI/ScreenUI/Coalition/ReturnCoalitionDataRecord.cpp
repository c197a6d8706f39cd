// The coalition model's readers of the list, the own state, the record, the members and
// their duties, the applications and the notice.
#include <string>

#include "Classes/UI/ScreenUI/Coalition/CoalitionWire.h"
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionLvUpPop.h"
#include "Classes/UI/ScreenUI/Coalition/Notice/KTCoalitionNoticeLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace {

using kt::coalition::readIds;
using kt::coalition::readRecords;
using kt::json::intAt;
using Key = Json::StaticString;

// Queues or delivers a message by id alone, so observers have to read the model for the data; this
// is why the readers below store their result before they call it.
void post(int id) { TMMessageManager::shared()->postMessage(id); }

// Replaces any value that is not an object with an empty one, in place, because setting a string
// key on a JSON array or number is an error in the JSON library. What was there before is lost; an
// object passes through with its keys intact.
Json::Value& objectOf(Json::Value& doc) {
    if (!doc.isObject()) doc = Json::Value(Json::objectValue);
    return doc;
}

// Marker, serverName, factionId, factionName, level, members, creator, serverid.
constexpr unsigned kCoalitionEntryBytes = 8 * 4;
// Marker, memberId, memberName, memberLv, memberValue, the hero count.
constexpr unsigned kMemberEntryBytes = 6 * 4;
// Marker, id, name, date; a text is counted as one four-byte word here.
constexpr unsigned kApplicationBytes = 4 * 4;

// The fifteen fields of "ln", in wire order; false marks a text.
constexpr struct {
    const char* key;
    bool isInt;
} kRecordFields[] = {
    {"factionId", true},
    {"factionName", false},
    {"factionLv", true},
    {"factionMaster", false},
    {"factionViceMaster", false},
    {"factionCaptainCnt", true},
    {"factionViceCaptainCnt", true},
    {"factionMemberCnt", true},
    {"factionTotalRes", true},
    {"factionProtectRes", true},
    {"factionStatminaCnt", true},
    {"factionStatminaRecoverTime", true},
    {"factionAllocateResTime", true},
    {"factionIsopenBoss", true},
    {"factionBossBeginTime", true},
};

}  // namespace

// Reads the seven fields that follow each entry's marker, in wire order. It does not test for a
// cut stream itself, so the caller has to check isOverrun before it keeps the page.
Json::Value ReturnCoalitionData::getUnionList(TMInputStream* s) {
    return readRecords(s, kCoalitionEntryBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("serverName")] = in->readString();
        e[Key("factionId")] = in->readInt();
        e[Key("factionName")] = in->readString();
        e[Key("level")] = in->readInt();
        e[Key("members")] = in->readInt();
        e[Key("creator")] = in->readString();
        e[Key("serverid")] = in->readString();
    });
}

// The page is parsed into a local value and moved in only after the overrun check, so a cut reply
// leaves the earlier list in place and returns false.
bool ReturnCoalitionData::returnllCommand(TMInputStream* s) {
    Json::Value page = getUnionList(s);
    if (s->isOverrun()) return false;
    coalitionList = std::move(page);
    // An own-server page is shown once the player's own state has come with it.
    if (get_coaType() != 1) {
        // The list message is held back here; for type 0 returnlsCommand posts it when the
        // requested state arrives.
        KTServerProtocol::sendProtocol_ls();
    } else {
        // A type 1 page does not wait for the player's own state, so its readers are told at once.
        post(kt::msg::kCoalitionListRead);
    }
    return true;
}

// Replaces the whole own state, so local changes made by returnleCommand or updateCoalitonId since
// the last reply give way to the server's values.
bool ReturnCoalitionData::returnlsCommand(TMInputStream* s) {
    Json::Value state(Json::objectValue);
    state[Key("factionId")] = s->readInt();
    state[Key("personalRes")] = s->readInt();
    state[Key("factionValue")] = s->readInt();
    state[Key("selfDuty")] = s->readInt();
    state[Key("applyFactionId")] = readIds(s);
    if (s->isOverrun()) return false;
    selfInfo = std::move(state);
    // Completes the wait begun in returnllCommand: both the list and the state are stored by now,
    // so an observer can draw the page from the two together.
    if (get_coaType() == 0) post(kt::msg::kCoalitionListRead);
    post(kt::msg::kCoalitionChanged);
    return true;
}

// Adds the coalition to the local applications, which spares another request for the own state. An
// id already in the list is appended again.
void ReturnCoalitionData::returnleCommand(int coalitionId) {
    Json::Value& applied = objectOf(selfInfo)["applyFactionId"];
    // A missing key comes back from the lookup above as null, and that too becomes an empty list
    // before the append.
    if (!applied.isArray()) applied = Json::Value(Json::arrayValue);
    applied.append(coalitionId);
    post(kt::msg::kCoalitionApplied);
}

// Puts a founder's state together locally, with no resources and no open applications. The key
// factionValue keeps its value, and no message is posted.
void ReturnCoalitionData::updateCoalitonId() {
    Json::Value& state = objectOf(selfInfo);
    // The server names a founded coalition after its founder until "ls" says otherwise.
    state["factionId"] = GameLayer::instance()->getUserID();
    // The founder holds the master's duty from the start.
    state["selfDuty"] = kDutyMaster;
    state["personalRes"] = 0;
    state["applyFactionId"] = Json::Value(Json::arrayValue);
}

// The field table drives the reading, so its order is the wire order: moving or dropping a row
// would shift every later field of the record. The old record stays if the stream is cut.
bool ReturnCoalitionData::returnFactionData(TMInputStream* s) {
    Json::Value record(Json::objectValue);
    for (const auto& field : kRecordFields) {
        if (field.isInt) {
            record[field.key] = s->readInt();
        } else {
            record[field.key] = s->readString();
        }
    }
    if (s->isOverrun()) return false;
    coalitionInfo = std::move(record);
    // A timeOver of zero means the record was read to open the main interface; any other value
    // marks a refresh of what is already on display.
    if (get_timeOver() == 0) {
        if (ScreenUI* hub = ScreenUI::existing()) hub->showCoalitionMainInterface();
    } else {
        post(kt::msg::kCoalitionChanged);
        post(kt::msg::kCoalitionStaminaChanged);
        // Back to zero after one refresh, so the next record opens the interface again unless the
        // value is set anew.
        set_timeOver(0);
    }
    return true;
}

// Reads what follows the member id, which the caller must have read and stored first. Duty and
// position are not on the wire but come from the group and the index being read. The result is
// false for a cut stream; returnMemberData ignores it and tests the stream once at its end.
bool ReturnCoalitionData::updateMemeberInfo(Json::Value& slot, TMInputStream* s, CoalitionDuty duty, int position) {
    slot[Key("memberName")] = s->readString();
    slot[Key("memberLv")] = s->readInt();
    slot[Key("memberValue")] = s->readInt();
    slot[Key("heros")] = readIds(s);
    slot[Key("memberDuty")] = static_cast<int>(duty);
    slot[Key("memberPosIndex")] = position;
    return !s->isOverrun();
}

// Builds an array indexed by duty, each filled element being the list of members with that duty.
// The wire has the two single posts first, then three counted groups, and nothing is stored until
// all of it was read.
bool ReturnCoalitionData::returnMemberData(TMInputStream* s) {
    const int memberCount = s->readInt();
    const int totalRes = s->readInt();
    Json::Value slots(Json::arrayValue);
    // The duty value is the index, so the array has to reach the master's. The new elements are
    // null and turn into arrays at the first append; a duty nobody holds stays null.
    slots.resize(kDutyMaster + 1);
    // The master and the vice master: a flag, then the one member without a marker.
    for (const CoalitionDuty duty : {kDutyMaster, kDutyViceMaster}) {
        // A vacant post has only its flag on the wire, so no member may be read for it.
        if (s->readInt() <= 0) continue;
        Json::Value slot(Json::objectValue);
        slot[Key("memberId")] = s->readInt();
        updateMemeberInfo(slot, s, duty, 0);
        slots[static_cast<Json::ArrayIndex>(duty)].append(std::move(slot));
    }
    for (const CoalitionDuty duty : {kDutyCaptain, kDutyViceCaptain, kDutyMember}) {
        const unsigned n = s->readCount(kMemberEntryBytes);
        // The overrun test ends the loop early when the stream is shorter than its count claims.
        for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
            // The marker is read only to step over it.
            s->readInt();
            Json::Value slot(Json::objectValue);
            slot[Key("memberId")] = s->readInt();
            // Positions start from 0 again in each duty group.
            updateMemeberInfo(slot, s, duty, static_cast<int>(i));
            slots[static_cast<Json::ArrayIndex>(duty)].append(std::move(slot));
        }
    }
    if (s->isOverrun()) return false;
    memberSlots = std::move(slots);
    Json::Value& record = objectOf(coalitionInfo);
    record["factionMemberCnt"] = memberCount;
    record["factionTotalRes"] = totalRes;
    // The fresh list makes the departure noted by staffChanged obsolete.
    set_staffLeaveId(0);
    post(kt::msg::kCoalitionMembersRead);
    post(kt::msg::kCoalitionChanged);
    return true;
}

// Takes over the two counts only; the duties in memberSlots stay as they were read.
bool ReturnCoalitionData::onAppointScuccess(TMInputStream* s) {
    const int captains = s->readInt();
    const int viceCaptains = s->readInt();
    if (s->isOverrun()) return false;
    Json::Value& record = objectOf(coalitionInfo);
    record["factionCaptainCnt"] = captains;
    record["factionViceCaptainCnt"] = viceCaptains;
    post(kt::msg::kCoalitionAppointed);
    return true;
}

// Resets the own state to that of a player without a coalition and drops the members. The
// coalition's record in coalitionInfo is left as it is.
void ReturnCoalitionData::onLeaveFaction() {
    Json::Value& state = objectOf(selfInfo);
    state["factionId"] = 0;
    state["selfDuty"] = kDutyNone;
    state["personalRes"] = 0;
    state["applyFactionId"] = Json::Value(Json::arrayValue);
    // Null rather than an empty array, because staffChanged tells by isArray whether a list is
    // held.
    memberSlots = Json::Value();
    post(kt::msg::kCoalitionLeft);
}

void ReturnCoalitionData::staffChanged(int memberId) {
    set_staffLeaveId(memberId);
    // With no member list held (none read since the login, or dropped on leaving) there
    // is nothing to recount: the record's counts stand.
    if (!memberSlots.isArray()) {
        post(kt::msg::kCoalitionChanged);
        return;
    }
    // The member has to go before the recount, or the counts would still include them.
    removeMemberWithId(memberId);
    // With a master, a vice master, two captains and five plain members, the loss of one captain
    // gives members 8, captains 1, viceCaptains 0.
    int members = 0, captains = 0, viceCaptains = 0;
    for (int duty = kDutyMaster; duty >= kDutyMember; --duty) {
        for (const Json::Value& slot : kt::json::element(memberSlots, duty)) {
            // A slot whose member id is 0 stands for nobody and is left out of the count.
            if (intAt(slot, "memberId") == 0) continue;
            ++members;
            // The comparison adds 1 for a match and 0 otherwise.
            captains += duty == kDutyCaptain;
            viceCaptains += duty == kDutyViceCaptain;
        }
    }
    Json::Value& record = objectOf(coalitionInfo);
    record["factionCaptainCnt"] = captains;
    record["factionViceCaptainCnt"] = viceCaptains;
    record["factionMemberCnt"] = members;
    post(kt::msg::kCoalitionChanged);
}

void ReturnCoalitionData::onLvUpSuccess() {
    Json::Value& record = objectOf(coalitionInfo);
    // The level before the rise is kept, since the cost row and the popup both work from it: at
    // level 4 the record goes to 5, while the row is chosen from 4 and the popup gets 4.
    const int level = intAt(record, "factionLv");
    record["factionLv"] = kt::clamped::add(level, 1);
    const Json::Value& row = kt::json::element(KTStatic::shared()->table(KTTable::Union), kt::clamped::row(level));
    // Hands over the resource figure of the old level's row, the price of the rise just made.
    calculateResLeft(intAt(row, "resource"));
    // Without a screen hub the popup is skipped, but the record is still raised and the message
    // still posted.
    if (ScreenUI* hub = ScreenUI::existing()) {
        KTCoalitionLvUpPop* popup = KTCoalitionLvUpPop::create();
        popup->initWithArg(level);
        hub->addGameLayerChild(popup);
    }
    post(kt::msg::kCoalitionChanged);
}

// Replaces the applications as a whole once the reply was read to its end. It posts nothing, so
// whoever calls it has to refresh the display.
bool ReturnCoalitionData::returnUnionMemberApplicationsData(TMInputStream* s) {
    Json::Value list = readRecords(s, kApplicationBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("id")] = in->readInt();
        e[Key("name")] = in->readString();
        e[Key("date")] = in->readString();
    });
    if (s->isOverrun()) return false;
    applicationList = std::move(list);
    return true;
}

void ReturnCoalitionData::clearUnionMemberApplicationsData() { applicationList = Json::Value(Json::arrayValue); }

// Only the message key is set; other keys in the notice document survive. The text is read into a
// local first, so a cut reply keeps the old message.
bool ReturnCoalitionData::getCoalitionNoticeData(TMInputStream* s) {
    std::string message = s->readString();
    if (s->isOverrun()) return false;
    Json::Value& doc = objectOf(notice);
    doc["message"] = std::move(message);
    return true;
}

void ReturnCoalitionData::keepNotice(std::string text) { notices_.keep(std::move(text)); }

bool ReturnCoalitionData::takeNotice(std::string& text) { return notices_.take(text); }

// Opens a new editor already filled with the refused text, so the player can go on from it instead
// of typing it again. Nothing happens without a screen hub.
void ReturnCoalitionData::noticeRefused(const std::string& text) {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return;
    if (KTCoalitionCreateNoticeLayer* editor = KTCoalitionCreateNoticeLayer::create()) {
        editor->showText(text);
        hub->addGameLayerChild(editor);
    }
}
