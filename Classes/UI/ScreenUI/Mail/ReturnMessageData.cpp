#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"

#include <memory>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/data/KTJson.h"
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
constexpr unsigned kCardBytes = 4 * 4;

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
    if (!s) return false;
    ReturnBaseData* base = ReturnBaseData::instance();
    s->readInt();
    const int silverGained = s->readInt();
    const int silver = s->readInt();
    const int goldGained = s->readInt();
    const int gold = s->readInt();
    if (s->isOverrun()) return false;
    Json::Value totals(Json::objectValue);
    totals["silver"] = silver;
    totals["gold"] = gold;
    if (reportFreeGold) KTStatic::statisticsFreeGiveGlod("附件获得", static_cast<float>(gold));
    base->updatePlayer(totals, false);
    toastGain(kTipGoldGained, goldGained, 0);
    toastGain(kTipSilverGained, silverGained, kSilverToastDelay);

    auto rewards = std::make_unique<std::vector<KTReward>>();
    const unsigned cards = s->readCount(kCardBytes);
    for (unsigned i = 0; i < cards && !s->isOverrun(); ++i) {
        s->readInt();
        const int id = s->readInt();
        const int index = s->readInt();
        const int style = s->readInt();
        if (s->isOverrun()) break;
        base->appendCardData(2, index, id, 1, style);
        rewards->push_back({2, index, 1, 0});
    }
    if (!s->isOverrun()) {
        for (const Json::Value& item : base->appendItemData(s)) {
            rewards->push_back(
                {4, kt::json::intAt(item, "props_index"), kt::json::intAt(item, "props_count_added"), 0});
        }
    }
    if (!s->isOverrun()) {
        for (const Json::Value& gem : base->appendGemData(s))
            rewards->push_back({9, kt::json::intAt(gem, "gem_index"), 1, 0});
    }
    if (rewards->empty()) return true;
    // Shown on the hub's popup stack; outside the main game there is nothing to show it on.
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return true;
    if (KTRewardLayer* display = KTRewardLayer::createWithRewards(rewards.release())) hub->addGameLayerChild(display);
    return true;
}
