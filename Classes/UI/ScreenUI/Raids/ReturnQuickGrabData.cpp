/*
 * Settles a batch of robberies from one reply and serves the battle record that came with it. The
 * reader parses into locals, commits them to the fields, then feeds the player record from those
 * fields and opens the popup, so the commit has to come first. Entry i of quickResultData joins
 * the i-th win flag and the i-th result block, which lie in separate lists of the stream. The
 * attack sum works on whichever record was stored last, by the reader or by getWarsProcessData.
 */
#include "Classes/UI/ScreenUI/Raids/ReturnQuickGrabData.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/QuickGrabResultLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTLaterFrees.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

// Fewest bytes of one result block: its twenty ints with no drop entry.
constexpr unsigned int kBlockBytes = 17 * 4;

}  // namespace

// Parses straight into the shared document with no local in between, so a later getUserAllAttack
// sums this record.
Json::Value ReturnQuickGrabData::getWarsProcessData(TMInputStream* s) {
    ReturnWarsProcessData::readRecordInto(s, quickGrabJson);
    return quickGrabJson;
}

int ReturnQuickGrabData::getUserAllAttack(int side) const {
    if (side != 0 && side != 1) return 0;
    const Json::Value& cards = kt::json::member(quickGrabJson, side == 0 ? "attacker_status" : "defender_status");
    // Summed in 64 bits and clamped, so large values cannot wrap: two attacks of 2,000,000,000 add
    // up to 4,000,000,000 and return 2,147,483,647.
    long long sum = 0;
    for (int i = 0; i < kt::json::size(cards); ++i) sum += kt::json::intAt(kt::json::element(cards, i), "card_attack");
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

bool ReturnQuickGrabData::returnQuickGrabDataSuccess(TMInputStream* s) {
    // Read whole into a copy first: a cut reply leaves the last one and the player as they were.
    Json::Value doc(Json::objectValue);
    doc["user_energy"] = s->readInt();
    doc["user_stamina"] = s->readInt();
    Json::Value results(Json::arrayValue);
    bool won = false;
    const unsigned int robberies = s->readCount(4);
    for (unsigned int i = 0; i < robberies; ++i) {
        const int flag = s->readInt();
        // Indexing past the end grows the array, so this creates entry i; the block loop below
        // adds its result to the same entry.
        results[i]["isWin"] = flag;
        won = won || flag != 0;
    }
    ReturnWarsProcessData::readRecordInto(s, doc);
    std::vector<int> lootedToday;
    const unsigned int blocks = s->readCount(kBlockBytes);
    // The loop stops early only on an overrun, which is rejected below, so past that check
    // lootedToday holds one value for each block.
    for (unsigned int i = 0; i < blocks && !s->isOverrun(); ++i) {
        int looted = 0;
        ReturnWarsProcessData::readResultAndDrop(s, results[i], looted, ReturnWarsProcessData::DropKind::kAsRead);
        lootedToday.push_back(looted);
    }
    const int recovery = s->readInt();
    if (s->isOverrun()) return false;

    quickGrabJson = std::move(doc);
    quickResultData = std::move(results);
    ReturnBaseData* player = ReturnBaseData::instance();
    // Blocks are applied in stream order, so playerUpdateJson ends with the last one's level,
    // silver and gold. Energy and stamina come from the head of the reply and are the same in each
    // pass.
    for (unsigned int i = 0; i < blocks; ++i) {
        const Json::Value& result = quickResultData[i]["result"];
        player->setTodaySilver(lootedToday[i]);
        playerUpdateJson = Json::Value(Json::objectValue);
        playerUpdateJson["level"] = kt::json::intAt(result, "level");
        playerUpdateJson["exp"] = kt::json::intAt(result, "new_exp");
        playerUpdateJson["energy"] = kt::json::intAt(quickGrabJson, "user_energy");
        playerUpdateJson["stamina"] = kt::json::intAt(quickGrabJson, "user_stamina");
        playerUpdateJson["credit"] = kt::json::intAt(result, "total_credit");
        playerUpdateJson["silver"] = kt::json::intAt(result, "total_silver");
        playerUpdateJson["rank"] = kt::json::intAt(result, "rank");
        playerUpdateJson["gold"] = kt::json::intAt(result, "total_gold");
        player->updatePlayer(playerUpdateJson, true);
    }
    ReturnUpdateSplitsData::shared()->set_lastRecoveryTime(recovery);
    TMPrintJson("quickResultData", quickResultData);
    warsReplayMeta = quickGrabJson;
    // One won robbery in the batch is enough to refresh the hub.
    if (won) {
        if (KeltoWarsLayer* hub = KeltoWarsLayer::shown()) hub->afterWonFight();
    }
    QuickGrabResultLayer* popup = QuickGrabResultLayer::instance();
    popup->initQuickGrabResultLayer(GameLayer::instance()->battleMode);
    isQuickGrab = false;
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(popup);
    return true;
}

void ReturnQuickGrabData::clearQuickGrab() {
    kt::frees::moveOut(quickGrabJson, quickResultData, warsReplayMeta, playerUpdateJson);
    isQuickGrab = false;
}
