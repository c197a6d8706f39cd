// The home screen laid out as on a device: the top bar tall enough to hold the attributes
// with the squad head strip below them, so a tap on a head reaches the village map (and
// through it the strip) rather than the profile button over the attributes.
#pragma once

#include "Classes/UI/ScreenUI/ScreenVillage/SquadHeadList.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMap.h"
#include "tests/UI/ScreenUI/Hub/HubTestKit.h"

namespace kt::test {

class HomeScreenTest : public HubTest {
protected:
    static constexpr float kCell = 60;  // "squadHeadBg_0.png"

    void SetUp() override {
        HubTest::SetUp();
        const float W = win().width;
        pictures.set("upUIBg.png", engine::Size(W, 140));
        pictures.set("squadBg_0.png", engine::Size(W, 60));
    }
    VillageLayer* home() const { return VillageLayer::existing(); }
    SquadHeadList* strip() const { return home()->getSquadHeadList(); }
    SquadHeadCell* cell(int slot) const { return strip()->getCells().at(static_cast<size_t>(slot)).get(); }
    static engine::Vec2 centreOf(const SquadHeadCell* c) { return worldCenter(c->getBackground()); }
    std::vector<int> framesShown() const {
        std::vector<int> out;
        for (const auto& c : strip()->getCells())
            if (c->getFrame()->isVisible()) out.push_back(c->getSlot());
        return out;
    }
};

}  // namespace kt::test
