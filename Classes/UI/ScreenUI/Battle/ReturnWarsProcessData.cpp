#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"

int ReturnWarsProcessData::getPetBossIndex(int index) const {
    // Compared without subtracting, so an id near INT_MIN cannot overflow.
    if (index < kFirstBossPet || index >= kFirstBossPet + kBossPetCount) return index;
    const Json::Value& pairs = KTStatic::shared()->getGameBaseJson("bossPetIndex");
    for (int i = 0; i < kt::json::size(pairs); ++i) {
        const Json::Value& pair = kt::json::element(pairs, i);
        if (!pair.isArray() || pair.size() < 2) continue;
        if (kt::json::toInt(kt::json::element(pair, 0)) == index) return kt::json::toInt(kt::json::element(pair, 1));
    }
    return index;
}
