/*
 * Reads the ship-master menu and ranking replies and computes what the screens show from them.
 * Both readers measure the reply with a scan before they read, build the new value aside and move
 * it in whole, then may open a screen on the hub. The remaining functions are static and work on
 * the values passed in or on the static tables, so they need no reply to have arrived.
 */
#include "Classes/UI/ScreenUI/Events/ReturnShipMasterData.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "Classes/UI/ScreenUI/Events/ScreenShipMaster.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/KTWireScan.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

bool ReturnShipMasterData::returnShipMasterMainMenu(TMInputStream* s) {
    if (!KTWireScan(s).ints(2).text().ok()) return false;
    Json::Value data(Json::objectValue);
    data["score"] = s->readInt();
    data["totalScore"] = s->readInt();
    data["time"] = s->readString();
    mainMenuData = std::move(data);
    if (isOpenShipMaster == 0) return true;
    // The request to open is used up here, even without a hub: a later "rd" just refreshes the
    // scores until the flag is set again.
    isOpenShipMaster = 0;
    if (ScreenUI* hub = ScreenUI::existing())
        if (ScreenShipMaster* screen = ScreenShipMaster::create()) hub->addScreenUiChild(screen);
    return true;
}

bool ReturnShipMasterData::returnShipMasterRank(TMInputStream* s) {
    KTWireScan scan(s);
    if (!scan.ints(1).ok()) return false;
    const unsigned char* p = s->getBytes() + s->getIndex();
    // The row count is the first int. It is assembled by hand, high byte first, so that the stream
    // still stands at the start for the real reads.
    const int n = static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
    for (int i = 0; i < n && scan.ok(); ++i) scan.ints(1).text().text().ints(1).text().ints(1);
    if (!scan.ok()) return false;
    s->readInt();
    Json::Value rows(Json::arrayValue);
    for (int i = 0; i < n; ++i) {
        Json::Value row(Json::objectValue);
        // This int is read and dropped to keep the stream in step; a row's place comes from its
        // order in the list.
        s->readInt();
        row["serverInfo"] = s->readString();
        row["serverName"] = s->readString();
        row["uid"] = s->readInt();
        row["userName"] = s->readString();
        row["score"] = s->readInt();
        rows.append(row);
    }
    rankData = std::move(rows);
    if (ScreenUI* hub = ScreenUI::existing())
        if (ShipMasterRank* screen = ShipMasterRank::create()) hub->addScreenUiChild(screen);
    return true;
}

// Thresholds are cumulative, so a ship's own segment is its threshold less the one before. With
// thresholds 100, 250, 400 and a score of 180 the segments are 100, 150, 150, done is 100, 80, 0,
// ship 0 is repaired and currentShip is 1. Differences are taken in 64 bits so that extreme table
// values cannot overflow.
KTShipRepair ReturnShipMasterData::repairOf(const std::vector<int>& thresholds, int totalScore) {
    KTShipRepair r;
    const int n = static_cast<int>(thresholds.size());
    r.repaired.assign(n, false);
    for (int i = 0; i < n; ++i) {
        const int64_t a = i == 0 ? 0 : thresholds[i - 1];
        const int64_t b = thresholds[i];
        const int64_t seg = std::max<int64_t>(0, b - a);
        r.segment.push_back(static_cast<int>(std::min<int64_t>(seg, std::numeric_limits<int>::max())));
        r.done.push_back(static_cast<int>(std::clamp<int64_t>(int64_t{totalScore} - a, 0, seg)));
        if (int64_t{totalScore} - a >= b - a) {
            r.repaired[i] = true;
            r.currentShip = i + 1;
            if (r.currentShip >= n) {
                r.currentShip = n - 1;
                break;
            }
        }
    }
    while (static_cast<int>(r.done.size()) < n) {
        r.segment.push_back(0);
        r.done.push_back(0);
    }
    return r;
}

std::vector<int> ReturnShipMasterData::shipThresholds() {
    const Json::Value& ships = KTStatic::shared()->getGameBaseJson("shipMaster");
    const Json::Value& table = KTStatic::shared()->table(KTTable::Boatbigwork);
    std::vector<int> out;
    for (int i = 0; i < kt::json::size(ships); ++i)
        out.push_back(kt::json::intAt(kt::json::member(table, kt::json::toInt(kt::json::element(ships, i))), "score"));
    return out;
}

Json::Value ReturnShipMasterData::getMyRankMeta(const Json::Value& rows, int uid, const std::string& name,
                                                const std::string& serverId, int& rank) {
    for (int i = 0; i < kt::json::size(rows); ++i) {
        const Json::Value& row = kt::json::element(rows, i);
        if (kt::json::intAt(row, "uid") == uid && kt::json::stringAt(row, "userName") == name &&
            kt::json::stringAt(row, "serverInfo") == serverId) {
            rank = i + 1;
            return row;
        }
    }
    return Json::Value();
}

int ReturnShipMasterData::secondsLeftOf(const Json::Value& mainMenu) {
    // Milliseconds of server time do not fit an int: read them whole, then divide.
    const std::string text = kt::json::stringAt(mainMenu, "time");
    // strtoll sets errno on failure but does not reset it on success, so an old ERANGE would spoil
    // a good value. The text "1700000000000" becomes second 1700000000; text without a leading
    // number gives 0.
    errno = 0;
    const long long ms = std::strtoll(text.c_str(), nullptr, 10);
    const long long seconds = errno == ERANGE ? 0 : ms / 1000;
    const int end = static_cast<int>(std::clamp<long long>(seconds, 0, std::numeric_limits<int>::max()));
    return ReturnBaseData::instance()->getCountDownSeconds(end);
}
