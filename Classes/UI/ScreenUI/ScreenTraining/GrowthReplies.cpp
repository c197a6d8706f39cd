/*
 * Checks a reply's length and writes its effects into the shared ReturnBaseData record. Spending
 * silver and taking material each post a message once the record holds the new value, so a
 * listener reads the new state. Adding decomposition gains posts nothing itself; it returns the
 * rewards, which can then go to the display function.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthReplies.h"

#include <algorithm>
#include <cstdint>

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace kt::growth {

using kt::json::intAt;

void post(int message) { TMMessageManager::shared()->postMessage(message); }

bool hasInts(const TMInputStream* s, unsigned int n) {
    // The sign is tested before the cast: a negative remainder would turn into a huge unsigned
    // number and pass. Three ints need 12 bytes left.
    return s && !s->isOverrun() && s->getRemain() >= 0 && static_cast<unsigned int>(s->getRemain()) >= 4 * n;
}

void spendSilver(int cost) {
    ReturnBaseData* record = ReturnBaseData::instance();
    // Subtracted in 64 bits, since the int difference could overflow before the clamp saw it.
    record->setSilver(kt::clamped::toInt(static_cast<int64_t>(record->getSilver()) - cost));
    post(kt::msg::kPlayerValuesChanged);
}

void takeMaterial(int itemIndex, int count) {
    ReturnBaseData* record = ReturnBaseData::instance();
    // Two lookups: the static id gives the owned stack, then the stack gives its count. Holding 3
    // and taking 5 gives -2, stored as 0.
    const int stack = record->getCardData(4, "props_index", itemIndex, "props_id");
    if (stack != 0) {
        const int held = record->getCardData(4, "props_id", stack, "props_count");
        const int64_t left = static_cast<int64_t>(held) - count;
        record->updateItemCount(stack, kt::clamped::toInt(std::max<int64_t>(0, left)));
    }
    post(kt::msg::kBagChanged);
}

std::vector<KTReward> addDecompositionGains(TMInputStream* s) {
    std::vector<KTReward> gains;
    ReturnBaseData* record = ReturnBaseData::instance();
    const unsigned int n = s->readCount(16);
    for (unsigned int i = 0; i < n; ++i) {
        // Unused, but it must be read to keep the next three ints in step.
        s->readInt();
        const int ownedId = s->readInt();
        const int staticId = s->readInt();
        const int count = std::max(0, s->readInt());  // a gain is never a loss
        if (record->isItemExistsInBag(staticId)) {
            record->setItemCount(staticId, kt::clamped::add(record->getItemCount(staticId), count));
        } else {
            record->addCardData(4, staticId, ownedId, count, 0);
        }
        gains.push_back({4, staticId, count, 0});
    }
    return gains;
}

void showDecompositionGains(std::vector<KTReward> gains) {
    if (gains.empty()) return;
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return;
    // Allocated only after both early returns, so neither can leak it.
    auto* list = new std::vector<KTReward>(std::move(gains));
    if (KTDecomSuss* display = KTDecomSuss::createWithRewards(list)) hub->addGameLayerChild(display);
}

int updatedIdOf(int kind, int staticId) {
    const KTStatic* statics = KTStatic::shared();
    // Kind 2 looks in the heroes; any other kind is taken as an item.
    const Json::Value& entry = kind == 2 ? statics->getHeroJson(staticId) : statics->getItemJson(staticId);
    return kt::json::textToInt(kt::json::member(entry, "updateId"));
}

}  // namespace kt::growth
