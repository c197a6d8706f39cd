/*
 * Reads a level gift reply, updates the player record and keeps the gains for the reward display.
 * Status text and reward block are both read before anything is stored.
 */
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnGotLevelupRewardData.h"

#include <string>
#include <utility>

#include "Classes/data/KTRewardBlock.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Object.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

bool ReturnGotLevelupRewardData::returnGotLevelupRewardData(TMInputStream* s) {
    if (!s) return false;
    const std::string status = s->readString();
    KTRewardBlock block;
    if (s->isOverrun() || !block.read(s, true)) return false;
    ReturnBaseData* record = ReturnBaseData::instance();
    record->set_userLevelupRewardStatus(engine::String::create(status));
    block.applyTotals();
    KTStatic::statisticsGold("升级奖励", static_cast<float>(block.gold), 1);
    gotHeroCards = std::move(block.cards);
    gotItems = std::move(block.items);
    gotGems = std::move(block.gems);
    // Posted last, because the level gift screen answers by reading these three lists and
    // rebuilding itself from the record's new status.
    TMMessageManager::shared()->postMessage(kt::msg::kLevelGiftClaimed);
    return true;
}
