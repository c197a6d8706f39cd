#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"

#include <memory>
#include <vector>

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTRewardBlock.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kTipGoldGained = 50128;
constexpr int kTipSilverGained = 50258;
// The silver toast follows the gold one.
constexpr float kSilverToastDelay = 2.0f;

void toastGain(int tip, int amount, float delay) {
    if (amount <= 0) return;
    const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(tip), {std::to_string(amount)});
    MyMessageNotice::openMessageNotice(text.c_str(), delay);
}

}  // namespace

void ReturnMessageData::onFetchAttachments(TMInputStream* stream) { readRewardBundle(stream, true); }

void ReturnMessageData::installRecordReader() {
    ReturnBaseData::setAttachmentsReader([](TMInputStream* s) { ReturnMessageData::shared()->onFetchAttachments(s); });
}

bool ReturnMessageData::readRewardBundle(TMInputStream* s, bool reportFreeGold) {
    // Read whole or not at all: a bundle cut after its totals would show the gold and
    // silver, and its caller mark the claim done, with the things never added.
    KTRewardBlock block;
    if (!block.read(s, true, true)) return false;
    if (reportFreeGold) KTStatic::statisticsFreeGiveGlod("附件获得", static_cast<float>(block.gold));
    toastGain(kTipGoldGained, block.goldGained, 0);
    toastGain(kTipSilverGained, block.silverGained, kSilverToastDelay);

    auto rewards = std::make_unique<std::vector<KTReward>>();
    for (const Json::Value& card : block.cards) rewards->push_back({2, kt::json::intAt(card, "card_index"), 1, 0});
    for (const Json::Value& item : block.items)
        rewards->push_back({4, kt::json::intAt(item, "props_index"), kt::json::intAt(item, "props_count_added"), 0});
    for (const Json::Value& gem : block.gems) rewards->push_back({9, kt::json::intAt(gem, "gem_index"), 1, 0});
    if (rewards->empty()) return true;
    // Shown on the hub's popup stack; outside the main game there is nothing to show it on.
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return true;
    if (KTRewardLayer* display = KTRewardLayer::createWithRewards(rewards.release())) hub->addGameLayerChild(display);
    return true;
}
