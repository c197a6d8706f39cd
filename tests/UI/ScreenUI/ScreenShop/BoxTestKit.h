// The box, handbook and top-up activity tests' fixture: the shop fixture's main game with
// the "boxes" static data (box rewards, keys, collectible heroes and things, the tips), the
// local time zone fixed, and builders of the replies these screens read.
#pragma once

#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "tests/UI/ScreenUI/ScreenShop/ShopTestKit.h"

namespace kt::test {

class BoxTest : public ShopTest {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        ShopTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("boxes"));
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
    }
    // Makes the record's server time the given moment.
    void setServerTime(int seconds) {
        rec()->set_serverSeconds(seconds);
        rec()->set_serverSecondsRecordTime(static_cast<int>(clock->uptime()));
    }
    void addKeys(int kind, int count) { addItem(9800 + kind, KTStatic::getKeyByBox(kind), count); }
    int keys(int kind) { return rec()->getKeyCountByBoxType(kind); }
};

// One drop of an "ic" reply.
struct Drop {
    int type = 0;
    // Type 1: (card id, static hero id); type 2: (item id, static item id, count added).
    std::vector<std::pair<int, int>> cards{};
    std::vector<std::vector<int>> items{};
};

// The "ic" body: unused, gold, box state, the drops.
inline Wire boxReply(int gold, int state, const std::vector<Drop>& drops) {
    Wire w;
    w.i32(0).i32(gold).i32(state).i32(static_cast<int32_t>(drops.size()));
    for (const Drop& d : drops) {
        w.i32(0).i32(d.type);
        if (d.type == 1) {
            w.i32(static_cast<int32_t>(d.cards.size()));
            for (auto [id, index] : d.cards) w.i32(0).i32(id).i32(index).i32(1);
        } else if (d.type == 2) {
            // The shared item list: a count, then skipped, id, index, count added, no slots.
            w.i32(static_cast<int32_t>(d.items.size()));
            for (const std::vector<int>& it : d.items) w.i32(0).i32(it[0]).i32(it[1]).i32(it[2]).i32(0);
        }
    }
    return w;
}

// A tier's three thing lists: (id, count) pairs spread over the first list.
inline void thingLists(Wire& w, const std::vector<std::pair<int, int>>& things) {
    w.i32(static_cast<int32_t>(things.size()));
    for (auto [id, n] : things) w.i32(0).i32(id).i32(n);
    w.i32(0).i32(0);
}

}  // namespace kt::test
