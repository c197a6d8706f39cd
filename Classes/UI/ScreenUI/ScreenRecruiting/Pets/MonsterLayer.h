// The pet screen: one instance, filled for a pet slot before it is shown. This build has
// the question the come-back alarms ask of it and the screen's entry, an empty
// full-screen layer; the screen itself comes with the pet screens.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "framework/KTShared.h"

class MonsterLayer : public KTLayer, public KTSharedScreen<MonsterLayer> {
public:
    // True when the player owns the pet with that index at a level above 0.
    static bool isMonsterCanUpgrade(int monsterIndex);

    static MonsterLayer* instance() { return shared(); }
    using KTSharedScreen<MonsterLayer>::existing;
    bool init() override { return KTLayer::init(); }
    // Fills the screen for the pet slot (kept until the pet screen reads it).
    void initMonsterLayer(int slot) { petSlot = slot; }
    int petSlot = -1;

    const char* typeName() const override { return "MonsterLayer"; }

private:
    friend class KTShared<MonsterLayer, KTSharedKind::Screen>;
    MonsterLayer() = default;
    ~MonsterLayer() override = default;
};
