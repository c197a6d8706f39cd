/*
 * Flattens the three reward lists into one array of pairs, so which list a thing came from is not
 * kept. An empty list adds nothing, and pairs already in the array stay in front.
 */
#include "Classes/UI/ScreenUI/ScreenShop/ReturnTopUpTiers.h"

#include "framework/TMStream.h"

namespace kt::topup {

constexpr unsigned kEntryBytes = 3 * 4;

Json::Value pair(int id, int count) {
    Json::Value p(Json::arrayValue);
    p.append(id);
    p.append(count);
    return p;
}

void readRewardLists(TMInputStream* s, Json::Value& pairs) {
    for (int list = 0; list < 3 && !s->isOverrun(); ++list) {
        const unsigned n = s->readCount(kEntryBytes);
        for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
            s->readInt();
            const int id = s->readInt();
            const int count = s->readInt();
            pairs.append(pair(id, count));
        }
    }
}

}  // namespace kt::topup
