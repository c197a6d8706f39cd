/*
 * Reads one reward bundle from a stream: balances first, then cards, items and gems, in exactly
 * that order. Each part is written to the player record as it is read and also noted in a list,
 * which can be shown in a reward layer at the end.
 */
#include "Classes/UI/ScreenUI/Raids/RaidsBundle.h"

#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTRewardBlock.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace kt::raids {
namespace {

constexpr int kTipGoldGained = 50128;
constexpr int kTipSilverGained = 50258;
// The silver toast follows the gold one.
constexpr float kSilverToastDelay = 2.0f;
// Must match the four readInt calls made for each card in readRewardBundle.
constexpr unsigned int kCardBytes = 4 * 4;

void toastGain(int id, int amount, float delay) {
    if (amount <= 0) return;
    const std::string text = TMStringFromFormat(tip(id), {std::to_string(amount)});
    MyMessageNotice::openMessageNotice(text.c_str(), delay);
}

}  // namespace

bool bundleIsWhole(const TMInputStream* stream) { return KTRewardBlock::areWhole(stream, 1, true); }

bool readRewardBundle(TMInputStream* s, bool showRewards) {
    // Checked before the first read, so a bundle that is cut short credits nothing.
    if (!bundleIsWhole(s)) return false;
    ReturnBaseData* player = ReturnBaseData::instance();
    // Read and dropped, to bring the stream to the silver fields.
    s->readInt();
    const int silverGained = s->readInt();
    const int silver = s->readInt();
    const int goldGained = s->readInt();
    const int gold = s->readInt();
    Json::Value totals(Json::objectValue);
    // The record receives the new balances; the gained amounts serve only the toasts, so nothing
    // is added twice.
    totals["silver"] = silver;
    totals["gold"] = gold;
    player->updatePlayer(totals, false);
    toastGain(kTipGoldGained, goldGained, 0);
    toastGain(kTipSilverGained, silverGained, kSilverToastDelay);

    auto rewards = std::make_unique<std::vector<KTReward>>();
    const unsigned int cards = s->readCount(kCardBytes);
    for (unsigned int i = 0; i < cards; ++i) {
        s->readInt();
        const int id = s->readInt();
        const int index = s->readInt();
        const int style = s->readInt();
        player->addCardData(2, index, id, 1, style);
        rewards->push_back({2, index, 1, 0});
    }
    for (const Json::Value& item : player->appendItemData(s))
        rewards->push_back({4, kt::json::intAt(item, "props_index"), kt::json::intAt(item, "props_count_added"), 0});
    for (const Json::Value& gem : player->appendGemData(s))
        rewards->push_back({9, kt::json::intAt(gem, "gem_index"), 1, 0});
    // True means the bundle was read and credited, not that it was displayed.
    if (!showRewards || rewards->empty()) return true;
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return true;
    // Ownership of the list passes on at release; on the earlier returns the unique_ptr frees it.
    if (KTRewardLayer* display = KTRewardLayer::createWithRewards(rewards.release())) hub->addGameLayerChild(display);
    return true;
}

}  // namespace kt::raids
