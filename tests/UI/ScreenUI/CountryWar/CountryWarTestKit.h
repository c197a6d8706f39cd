// The country-war tests' fixture: the coalition test kit with the selected server "S_12"
// and the own coalition 78 "Iron", and the nation map "5a" as the server writes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/platform/TMServerManager.h"
#include "tests/UI/ScreenUI/Coalition/CoalitionTestKit.h"

namespace kt::test {

// Cases fill these members by position, as in {"900003", "s_12", 77, "Iron"}, so moving one
// changes what existing rows mean.
struct Nation {
    std::string id;
    std::string server;
    int coalition = 0;
    std::string name;
    int atk = 0, defence = 0, ally = 0;
};

struct MapReply {
    std::vector<Nation> nations{};
    std::string target = "900005";
    int collect = 120, effect = 3, effectSeconds = 60, phase = 1, phaseSeconds = 900;
    // The count leads, so the reader knows where the rows end and the target begins. The two -1
    // only hold their places among the numbers.
    Bytes bytes() const {
        Wire w;
        w.i32(static_cast<int32_t>(nations.size()));
        for (const Nation& n : nations)
            w.i32(0).str(n.id).str(n.server).i32(n.coalition).str(n.name).ints({n.atk, n.defence, n.ally});
        w.str(target).ints({collect, -1, effect, effectSeconds, -1, phase, phaseSeconds});
        return w.bytes;
    }
};

class CountryWarTest : public CoalitionTest {
protected:
    void SetUp() override {
        CoalitionTest::SetUp();
        servers_ = TMServerManager::shared();
        auto item = std::make_unique<TMServerItem>();
        item->id = "S_12";
        // Selected before the move, after which item.get() would be null; the address stays good
        // because only ownership passes to the list.
        servers_->selectServer(item.get());
        servers_->serverList.push_back(std::move(item));
        // The two ids differ, so a test can tell which record a comparison reads.
        m->selfInfo["factionId"] = 77;
        m->coalitionInfo["factionId"] = 78;
        m->coalitionInfo["factionName"] = "Iron";
    }
    void TearDown() override {
        // Deselected before the list destroys the item, or the shared manager would keep a
        // dangling pointer.
        servers_->selectServer(nullptr);
        servers_->serverList.clear();
        CoalitionTest::TearDown();
    }
    TMServerManager* servers_ = nullptr;
};

}  // namespace kt::test
