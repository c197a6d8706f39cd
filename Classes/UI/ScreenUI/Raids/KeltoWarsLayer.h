// The PvP wars hub, as far as a battle reply needs it: which page, tab and rival list it
// shows, its free-refresh flag and its refresh button; whether it has a parent tells
// whether it is on screen. The hub's pages and lists come with the raid screens.
#pragma once

#include "engine/Layer.h"
#include "engine/Node.h"
#include "framework/KTShared.h"

class KeltoWarsLayer : public engine::Layer, public KTSharedScreen<KeltoWarsLayer> {
public:
    // Pages: 0 main, 1 challenge list, 2 robbery, 3 fragment robbery. Tab 1: the enemies.
    // Rival lists: 1 rank list, 2 robbery list, 3 pet-fragment list.
    static KeltoWarsLayer* instance() { return shared(); }
    using KTSharedScreen<KeltoWarsLayer>::existing;
    bool init() override;

    // Refreshes the current tab (counted until the lists exist).
    void updateButtDown();
    // Redraws the attack, defence and stamina figures (the figures come with the raid hub).
    void updateUIValue() { ++uiValueUpdates; }
    int uiValueUpdates = 0;
    // Rebuilds the hub on a tab (0 robbery, 1 rank battle); the pages come with the raids.
    void initKeltoWarsLayer(int tab) { currentTab = tab; }
    // Presses the robbery-list button (counted until the lists exist).
    void robButtDown() { ++robberyListPresses; }
    int robberyListPresses = 0;

    // Opened from another screen: its back button only closes it, back to that screen.
    bool backOnlyCloses = false;
    int page = 0;
    int currentTab = 0;
    int listKind = 0;
    // The rival list the next "cl" reply fills (2: the pet-piece fight).
    int fightListIndex = 0;
    // The next robbery-list refresh asks for no confirmation.
    bool freeRefresh = false;
    // May be none.
    engine::Node* refreshButton = nullptr;
    int refreshCount = 0;

    const char* typeName() const override { return "KeltoWarsLayer"; }

private:
    friend class KTShared<KeltoWarsLayer, KTSharedKind::Screen>;
    KeltoWarsLayer() = default;
    ~KeltoWarsLayer() override = default;
};
