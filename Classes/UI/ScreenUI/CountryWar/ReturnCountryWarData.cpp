/*
 * Turns the country-war replies into JSON documents, sends the requests for an attack's list and
 * answers lookups over what was read. A reader builds its documents in local values and tests the
 * stream for an overrun before moving them into the shared object, so a short reply leaves the old
 * documents in place. Replies lean on one another: the map needs the coalition data to find the
 * own nation, the member list takes positions from the defender list, and the battle result needs
 * the war phase, the soldiers and the selected nation.
 */
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Coalition/CoalitionWire.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTLaterFrees.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"
#include "framework/platform/TMServerManager.h"

namespace {

using kt::coalition::readIds;
using kt::coalition::readRecords;
using kt::json::intAt;
using kt::json::stringAt;
using Key = Json::StaticString;

// The smallest entries on the wire, their marker included.
constexpr unsigned kMapEntryBytes = 8 * 4;
// The nations the map shows and counts down.
constexpr int kCountedNations = 7;
// Each size counts four bytes for the marker and at least four for each field its reader takes
// from the stream, so it must change together with that reader. An engaged entry has two fields: 3
// * 4 = 12 bytes.
constexpr unsigned kEngagedBytes = 3 * 4;
constexpr unsigned kSoldierBytes = 4 * 4;
constexpr unsigned kOccupyBytes = 4 * 4;
constexpr unsigned kTargetBytes = 6 * 4;
constexpr unsigned kDefenderBytes = 7 * 4;
constexpr unsigned kNormalDefenderBytes = 7 * 4;
// Seven fields plus the marker. The record's "pos" is looked up locally and takes no bytes on the
// wire.
constexpr unsigned kCandidateBytes = 8 * 4;
constexpr unsigned kWatcherBytes = 4 * 4;
constexpr unsigned kProposalBytes = 3 * 4;

// Results of "5e" and "5t".
constexpr int kLost = 0;
constexpr int kWon = 1;
constexpr int kWonWithoutFight = 100;

// Takes a copy because toLower changes its argument in place; the caller's string stays as it was.
std::string lowered(std::string text) {
    ReturnBaseData::toLower(text);
    return text;
}

// The id of the game server the player chose at login, lower-cased.
std::string selectedServerId() {
    const TMServerItem* server = TMServerManager::shared()->selectedServer;
    return server ? lowered(server->id) : std::string();
}

const Json::Value& nations() { return KTStatic::shared()->table(KTTable::WarBetweenNations); }

// A copy of the first entry whose key equals value, or the fallback.
Json::Value firstWith(const Json::Value& list, const char* key, int value, Json::Value fallback) {
    // Order matters when a value occurs twice: the earliest entry is returned. A document that is
    // still null iterates as empty, so the fallback is returned then too.
    for (const Json::Value& e : list) {
        if (intAt(e, key) == value) return e;
    }
    return fallback;
}

// Serves "5f" and "5g" through returnDefData. The stream is not tested for an overrun here, so the
// caller must do that before it keeps the list.
Json::Value readDefenders(TMInputStream* s) {
    return readRecords(s, kDefenderBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("id")] = in->readInt();
        e[Key("name")] = in->readString();
        e[Key("level")] = in->readInt();
        e[Key("heros")] = readIds(in);
        e[Key("duty")] = in->readInt();
        e[Key("pos")] = in->readInt();
    });
}

}  // namespace

bool ReturnCountryWarData::init() {
    // Resets scalars only and leaves the documents alone. A new scalar has to be added here, or
    // its value survives a return to the login screen.
    ownCountryId = 0;
    warTargetCountryId = 0;
    effectItemIndex = 0;
    effectSecondsLeft = 0;
    selectedCountryId = 0;
    atkSecondsLeft = 0;
    warPhase = 0;
    phaseSecondsLeft = 0;
    collectSecondsLeft = 0;
    defenceSecondsCounted = 0;
    atkSoldiersOpen = false;
    helpCountryId = 0;
    return true;
}

void ReturnCountryWarData::clearForLogin() {
    // init() does not touch the documents, so each one has to be named in this list to be emptied.
    // A new document belongs here as well.
    kt::frees::moveOut({&mapBaseJson, &countryJson, &countryCoalitionJson, &atkSoldiersJson, &normalAtkOccupyJson,
                        &normalAtkSoldiersJson, &defListJson, &normalWarDefJson, &normalWarDefMembersJson, &visitJson,
                        &allianceMessageJson});
    init();
}

// ---- readers -------------------------------------------------------------------------------

bool ReturnCountryWarData::returnMapBaseData(TMInputStream* s) {
    // The reads must stay in wire order. There are no field names in the stream, so one read too
    // many, too few or of the wrong type shifts everything after it.
    Json::Value map = readRecords(s, kMapEntryBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("countryId")] = in->readString();
        e[Key("severId")] = in->readString();
        e[Key("coalitionId")] = in->readInt();
        e[Key("coalitionName")] = in->readString();
        e[Key("isAtk")] = in->readInt();
        e[Key("defencetimes")] = in->readInt();
        e[Key("isMyFriend")] = in->readInt();
    });
    const std::string target = s->readString();
    const int collect = s->readInt();
    // Read and dropped to stay in step with the stream; without it the effect and its seconds
    // would come from the wrong places. The unnamed read before the phase is there for the same
    // reason.
    s->readInt();
    const int effect = s->readInt();
    const int effectSeconds = s->readInt();
    s->readInt();
    const int phase = s->readInt();
    const int phaseSeconds = s->readInt();
    // Last point at which the reply can be refused: nothing has been stored yet, so the previous
    // map and countdowns stay valid together.
    if (s->isOverrun()) return false;

    // The own nation: held by the own coalition (id and name) of the player's own server.
    // Server ids are compared without case on both sides.
    const ReturnCoalitionData* coalition = ReturnCoalitionData::shared();
    // The own nation is worked out here, from the coalition data held at this moment. A coalition
    // that changes later does not alter ownCountryId until the next map reply is read.
    const std::string server = selectedServerId();
    const int ownId = coalition->ownCoalitionId();
    const std::string ownName = stringAt(coalition->coalitionInfo, "factionName");
    // Starts from 0 so that a nation the coalition no longer holds is forgotten. If several
    // records match, the last one counts.
    ownCountryId = 0;
    for (const Json::Value& e : map) {
        if (lowered(stringAt(e, "severId")) == server && intAt(e, "coalitionId") == ownId &&
            stringAt(e, "coalitionName") == ownName)
            ownCountryId = kt::json::textToInt(e["countryId"]);
    }
    mapBaseJson = std::move(map);
    // The new records bring fresh "defencetimes", so counting starts again. Seconds kept from the
    // old map would be subtracted from the new values too.
    defenceSecondsCounted = 0;
    // The target arrives as decimal text, like the map's "countryId", and is kept as a number so
    // it can be compared with selectedCountryId.
    warTargetCountryId = kt::json::textToInt(Json::Value(target));
    collectSecondsLeft = collect;
    effectItemIndex = effect;
    effectSecondsLeft = effectSeconds;
    warPhase = phase;
    phaseSecondsLeft = phaseSeconds;
    return true;
}

bool ReturnCountryWarData::returnCountryData(TMInputStream* s) {
    Json::Value country(Json::objectValue);
    country[Key("severId")] = s->readString();
    country[Key("coalitionId")] = s->readInt();
    country[Key("coalitionName")] = s->readString();
    country[Key("coalitionResource")] = s->readInt();
    country[Key("coalitionSafeResource")] = s->readInt();
    Json::Value engaged = readRecords(s, kEngagedBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("severId")] = in->readString();
        e[Key("coalitionId")] = in->readInt();
    });
    if (s->isOverrun()) return false;
    // The holder and the engaged coalitions come from one reply and are replaced together, so they
    // describe the same nation.
    countryJson = std::move(country);
    countryCoalitionJson = std::move(engaged);
    return true;
}

bool ReturnCountryWarData::returnAtkSoldiersData(TMInputStream* s) {
    Json::Value soldiers = readRecords(s, kSoldierBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("soldiersName")] = in->readString();
        e[Key("soldiersLevel")] = in->readInt();
        e[Key("cardIndex")] = readIds(in);
    });
    // The occupiers' names, without markers, in stronghold order.
    const unsigned names = s->readCount(4);
    // Names are paired with soldiers by index. Surplus names are still read, because the seconds
    // follow them: with 3 soldiers and 5 names, the last two are read and dropped. The overrun
    // test ends the loop early on a short reply.
    for (unsigned i = 0; i < names && !s->isOverrun(); ++i) {
        std::string name = s->readString();
        if (i < soldiers.size()) soldiers[i]["occupyName"] = std::move(name);
    }
    const int seconds = s->readInt();
    if (s->isOverrun()) return false;
    atkSoldiersJson = std::move(soldiers);
    atkSecondsLeft = seconds;
    return true;
}

bool ReturnCountryWarData::returnNormalAtkSoldiersData(TMInputStream* s) {
    // The countdown comes before the lists here but after them in "5d". Both replies store it in
    // atkSecondsLeft, so the one read last sets the value.
    const int seconds = s->readInt();
    Json::Value occupied = readRecords(s, kOccupyBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("pos")] = in->readInt();
        e[Key("atkCountryId")] = in->readInt();
        e[Key("atkPlayerName")] = in->readString();
    });
    Json::Value defenders = readRecords(s, kTargetBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("pos")] = in->readInt();
        e[Key("defCountryId")] = in->readInt();
        e[Key("defPlayerName")] = in->readString();
        e[Key("defPlayerLv")] = in->readInt();
        e[Key("cardIndex")] = readIds(in);
    });
    if (s->isOverrun()) return false;
    atkSecondsLeft = seconds;
    normalAtkOccupyJson = std::move(occupied);
    normalAtkSoldiersJson = std::move(defenders);
    return true;
}

bool ReturnCountryWarData::returnDefData(TMInputStream* s) {
    Json::Value list = readDefenders(s);
    if (s->isOverrun()) return false;
    defListJson = std::move(list);
    return true;
}

// The answer to a changed position has the layout of "5f" and replaces the whole defender list, so
// no single entry is patched.
bool ReturnCountryWarData::setDefPosSuccess(TMInputStream* s) { return returnDefData(s); }

bool ReturnCountryWarData::returnNormalDefData(TMInputStream* s) {
    Json::Value list = readRecords(s, kNormalDefenderBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("pos")] = in->readInt();
        e[Key("countryId")] = in->readInt();
        e[Key("serverId")] = in->readString();
        e[Key("id")] = in->readInt();
        e[Key("name")] = in->readString();
        e[Key("level")] = in->readInt();
    });
    if (s->isOverrun()) return false;
    normalWarDefJson = std::move(list);
    return true;
}

bool ReturnCountryWarData::returnNormalDefMembers(TMInputStream* s) {
    // Positions are taken from the defender list already held, so "5p" has to be read before "5q".
    // With an empty list each member gets -1, and a later "5p" does not update the members.
    const Json::Value& defended = normalWarDefJson;
    Json::Value list = readRecords(s, kCandidateBytes, [&defended](Json::Value& e, TMInputStream* in) {
        e[Key("countryId")] = in->readInt();
        e[Key("serverId")] = in->readString();
        e[Key("id")] = in->readInt();
        e[Key("name")] = in->readString();
        e[Key("level")] = in->readInt();
        e[Key("heros")] = readIds(in);
        // The position the member defends, as the last "5p" had it; the last match wins.
        int pos = -1;
        // Player ids are matched together with the server id. The lookup uses fields of e read
        // above, so it cannot move before them.
        for (const Json::Value& d : defended) {
            if (stringAt(d, "serverId") == stringAt(e, "serverId") && intAt(d, "id") == intAt(e, "id"))
                pos = intAt(d, "pos");
        }
        // -1 cannot be confused with a real place, because positions count from 0.
        e[Key("pos")] = pos;
        e[Key("duty")] = in->readInt();
    });
    if (s->isOverrun()) return false;
    normalWarDefMembersJson = std::move(list);
    return true;
}

bool ReturnCountryWarData::returnVisitData(TMInputStream* s) {
    Json::Value list = readRecords(s, kWatcherBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("serverId")] = in->readString();
        e[Key("coaltionName")] = in->readString();
        e[Key("currentNum")] = in->readInt();
    });
    if (s->isOverrun()) return false;
    visitJson = std::move(list);
    return true;
}

bool ReturnCountryWarData::returnAllianceMessage(TMInputStream* s) {
    Json::Value list = readRecords(s, kProposalBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("countryId")] = in->readString();
        e[Key("date")] = in->readString();
    });
    if (s->isOverrun()) return false;
    allianceMessageJson = std::move(list);
    return true;
}

void ReturnCountryWarData::clearAllianceMessage() { allianceMessageJson = Json::Value(Json::arrayValue); }

bool ReturnCountryWarData::returnWarsData(TMInputStream* s) {
    // The first number decides the layout of the rest: a loss carries only the battle record, a
    // win the record and then two numbers, a win without a fight just the two numbers.
    const int kind = s->readInt();
    if (s->isOverrun()) return false;
    if (kind == kLost) return ReturnWarsProcessData::shared()->returnWarsProcessCountryData(kLost, s);
    // Any other result is accepted without reading further, and nothing is changed.
    if (kind != kWon && kind != kWonWithoutFight) return true;
    // The battle record lies before the two numbers in the stream, so it has to be consumed first.
    // If its reader fails, the numbers cannot be located and nothing is paid.
    if (kind == kWon && !ReturnWarsProcessData::shared()->returnWarsProcessCountryData(kWon, s)) return false;
    const int personalRes = s->readInt();
    const int held = s->readInt();
    if (s->isOverrun()) return false;
    if (kind == kWon) ReturnCoalitionData::shared()->countryWarChangePersonalRes(personalRes);

    // The attack is won with more than half the places; until then the list comes again.
    const int places = warPhase == 1
                           ? kt::json::size(atkSoldiersJson)
                           : intAt(kt::json::member(nations(), kt::json::key(selectedCountryId)), "nationHolds");
    // Integer division gives a strict majority: 5 places need 5 / 2 + 1 = 3, and 6 places need 4.
    // An unknown number of places counts as 0 and needs 1.
    const int needed = std::max(places, 0) / 2 + 1;
    if (held < needed) requestRunningAttackList();
    if (kind == kWonWithoutFight) ReturnCoalitionData::shared()->countryWarChangePersonalRes(personalRes);
    return true;
}

void ReturnCountryWarData::requestDeclaredWarList() {
    if (warPhase == 1 || ownCountryId == 0) {
        KTServerProtocol::sendProtocol_5d(selectedCountryId);
    } else {
        KTServerProtocol::sendProtocol_5s(selectedCountryId, ownCountryId);
    }
}

void ReturnCountryWarData::requestRunningAttackList() {
    // The national war leaves helpCountryId untouched, since "5d" names only the attacked nation.
    if (warPhase == 1 || ownCountryId == 0) {
        KTServerProtocol::sendProtocol_5d(selectedCountryId);
        return;
    }
    // For any other nation helpCountryId keeps the side chosen earlier, so it must be set before
    // this call.
    if (warTargetCountryId == selectedCountryId) helpCountryId = ownCountryId;
    KTServerProtocol::sendProtocol_5s(selectedCountryId, helpCountryId);
}

// ---- queries -------------------------------------------------------------------------------

std::string ReturnCountryWarData::getCountryIdWithCoalitionData(const std::string& serverId, int coalitionId) const {
    // The server id is compared exactly, including case, unlike the search for the own nation in
    // returnMapBaseData. The first match is returned.
    for (const Json::Value& e : mapBaseJson) {
        if (stringAt(e, "severId") == serverId && intAt(e, "coalitionId") == coalitionId)
            return stringAt(e, "countryId");
    }
    return "";
}

std::string ReturnCountryWarData::getCountryNameOneFontWithId(int countryId) {
    static constexpr std::pair<int, int> kNameTips[] = {{900001, 51162}, {900002, 51159}, {900003, 51158},
                                                        {900004, 51161}, {900005, 51160}, {900006, 51163},
                                                        {900007, 51164}};
    // The tip ids do not follow the order of the nations (900001 has 51162, 900002 has 51159), so
    // they are listed and not computed.
    for (const auto& [nation, tip] : kNameTips) {
        if (nation == countryId) return KTStatic::shared()->getTipByID(tip);
    }
    return "";
}

Json::Value ReturnCountryWarData::getCountryDataFromId(int countryId) const {
    for (const Json::Value& e : mapBaseJson) {
        // The map keeps "countryId" as text, hence the conversion before the comparison. An
        // unknown nation gives a null value, which isMyFriendWitnId reads as no friend.
        if (kt::json::textToInt(kt::json::member(e, "countryId")) == countryId) return e;
    }
    return Json::Value();
}

int ReturnCountryWarData::defenceSecondsLeft(int countryId) const {
    // Counts the map's records, because only the first kCountedNations of them are counted down.
    int i = 0;
    for (const Json::Value& e : mapBaseJson) {
        if (kt::json::textToInt(kt::json::member(e, "countryId")) == countryId) {
            const int read = intAt(e, "defencetimes");
            if (i >= kCountedNations || read <= 0) return read;
            // With 100 seconds read and 30 counted, 70 are left; with 130 counted, min(100, 130)
            // takes off 100 and leaves 0. A negative count is treated as 0, so the period never
            // grows.
            return read - std::min(read, std::max(defenceSecondsCounted, 0));
        }
        ++i;
    }
    return 0;
}

bool ReturnCountryWarData::isMyFriendWitnId(int countryId) const {
    return intAt(getCountryDataFromId(countryId), "isMyFriend") == 1;
}

Json::Value ReturnCountryWarData::getCountryDatafromItemIndex(int itemIndex) {
    for (int nation : kNationOrder) {
        const Json::Value& record = kt::json::member(nations(), kt::json::key(nation));
        // The object test skips nations the table lacks; their index would read as 0 and match a
        // search for 0.
        if (record.isObject() && intAt(record, "itemIndex") == itemIndex) return record;
    }
    return Json::Value();
}

// An entry without "occupyName" reads as an empty name, so strongholds that got no name from the
// reply are counted as free.
int ReturnCountryWarData::getOccupyNum() const {
    return static_cast<int>(std::count_if(atkSoldiersJson.begin(), atkSoldiersJson.end(),
                                          [](const Json::Value& e) { return !stringAt(e, "occupyName").empty(); }));
}

Json::Value ReturnCountryWarData::getDefDataWithPos(int pos) const {
    // The fallback has the keys of a real defender that tell a free position, so callers can test
    // "id" against 0 without checking for null first.
    Json::Value free(Json::objectValue);
    free["id"] = 0;
    free["level"] = 0;
    return firstWith(defListJson, "pos", pos, free);
}

Json::Value ReturnCountryWarData::getNormalDefDataWithPos(int pos) const {
    Json::Value free(Json::objectValue);
    free["id"] = 0;
    free["level"] = 0;
    return firstWith(normalWarDefJson, "pos", pos, free);
}

Json::Value ReturnCountryWarData::getNormalTargetDefWithPos(int pos) const {
    // Here the nation marks an undefended position: "defCountryId" 0 is no valid nation, as ids
    // start at 900001.
    Json::Value none(Json::objectValue);
    none["defCountryId"] = 0;
    return firstWith(normalAtkSoldiersJson, "pos", pos, none);
}

Json::Value ReturnCountryWarData::getNormalOccupyWithPos(int pos) const {
    Json::Value none(Json::objectValue);
    none["atkPlayerName"] = "";
    return firstWith(normalAtkOccupyJson, "pos", pos, none);
}
