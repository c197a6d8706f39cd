// The home screen, the village tab's main screen: the village map at the bottom, the
// launcher over it, the top bar with the player's resources, the server-time label and the
// squad head strip, an invisible button over the attribute area that opens the player's
// own detail sheet, and snow when the online configuration asks for it.
//
// One instance while it is shown: the hub's closeCurrentScreen destroys it, and the next
// instance() builds a fresh one around the same launcher, with a new map and strip; the
// map hands the strip the presses and taps that land on it.
#pragma once

#include "Classes/UI/ScreenUI/ScreenVillage/SquadHeadList.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/KTShared.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

class VillageMap;

class VillageLayer : public engine::Layer, public KTSharedScreen<VillageLayer> {
public:
    static constexpr int kMapTouchPriority = 2;

    static VillageLayer* instance() { return shared(); }
    using KTSharedScreen<VillageLayer>::existing;

    // Parts initVillageLayer may leave for later: the map, and the top bar in two parts (its
    // attributes and server time; its head strip and the snow). Left alone they wait for
    // buildNextPart, a part a call (a screen built off the stage over a few frames). With
    // kOnStageLater they come by themselves, a part a frame from the second frame the screen
    // is on the stage, and until the last of them no touch reaches the game (a return to the
    // home screen spread over the frames after it).
    static constexpr int kMapLater = 1;
    static constexpr int kTopLater = 2;
    static constexpr int kOnStageLater = 4;
    void initVillageLayer(int later = 0);
    // Builds the next part left for later; false when there was none.
    bool buildNextPart();
    // Adds the map, once.
    void buildMap();
    // Every part built.
    bool isWhole() const { return map_ && !attributesLeft_ && !stripLeft_; }
    void updateST(engine::Object* sender = nullptr);
    void showUserInfo(engine::Object* sender = nullptr);
    void onEnter() override;
    void onExit() override;

    engine::Sprite* getTopBarBg() const { return topBarBg_; }
    engine::Layer* getLauncherHolder() const { return launcherHolder_; }
    VillageMap* getMap() const { return map_; }
    SquadHeadList* getSquadHeadList() const { return strip_.get(); }
    engine::LabelTTF* getServerTimeLabel() const { return serverTime_; }
    TMButton* getProfileButton() const { return profile_; }
    KTAttributeControl* getAttribute(int kind) const { return kind >= 0 && kind < 8 ? attributes_[kind] : nullptr; }
    engine::Node* getSnow() const { return snow_; }

    const char* typeName() const override { return "VillageLayer"; }

private:
    friend class KTShared<VillageLayer, KTSharedKind::Screen>;
    VillageLayer() = default;
    ~VillageLayer() override;
    void buildAttributes();
    void buildStrip();
    void buildNextPartNow(float dt);
    void dropShieldIfWhole();

    engine::Layer* topBar_ = nullptr;
    engine::Sprite* topBarBg_ = nullptr;
    engine::Layer* launcherHolder_ = nullptr;
    KTAttributeControl* attributes_[8] = {};
    engine::LabelTTF* serverTime_ = nullptr;
    VillageMap* map_ = nullptr;
    engine::RefPtr<SquadHeadList> strip_;
    TMButton* profile_ = nullptr;
    engine::Node* snow_ = nullptr;
    bool attributesLeft_ = false;  // the top bar's attributes and server time still to come
    bool stripLeft_ = false;       // its head strip and the snow still to come
    bool onStageLater_ = false;
    bool laterFrameSkipped_ = false;
    engine::RefPtr<TMLayer> shield_;  // a child while the top is still to come
};
