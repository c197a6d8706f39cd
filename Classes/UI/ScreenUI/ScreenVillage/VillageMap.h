// The home village's map: a parallax landscape fifteen window widths long (sky, sun,
// mountains, clouds, three jungle rows, lawn, street decoration) with the building slots
// on one ground line. The player drags it sideways and it slides on with inertia; a tap
// that does not move opens the ring menu of the slot under it. It scrolls to a building
// for the tutorial and the daily tasks, hints once a run at a free site, shows the
// construction after a build or upgrade (messages 8 and 9) and owns the physics ground the
// slots' coins and boxes fall on while it is in the scene.
#pragma once

#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/KTLayer.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "framework/TMParallaxNode.h"

class BoFlash;
class SquadHeadList;
class VillageMapBuild;

class VillageMap : public KTLayer {
public:
    static constexpr int kScreenCount = 15;
    static constexpr int kSlotCount = 13;
    static constexpr int kSlotZ = 6;
    static constexpr float kGroundLine = 86.f;
    static constexpr float kSlotScale = 1.1f;
    static constexpr float kMaxVelocity = 5.f;  // points per millisecond
    static constexpr float kConstructionSeconds = 5.5f;
    static constexpr int kFreeSiteTip = 50259;

    VillageMap();
    ~VillageMap() override;
    static VillageMap* create();
    bool init() override;

    // Removes the slots and makes those of positions 0-12 from the player record.
    virtual void refreshBuilds();
    // A slot of the position, placed on the parallax node.
    VillageMapBuild* createBuild(int position);
    // Where the slot of a position stands on the parallax node.
    engine::Vec2 slotPosition(int position) const;
    // Scrolls by dx (whole points) while the offset stays inside (-15 W, 0).
    void moveParallaxNodeByDeltaX(float dx);

    // ---- touches and the slide ---------------------------------------------------------------
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void update(float dt) override;
    // Opens the menu of every slot whose 80 x 80 square over its base holds the last touch
    // point and closes the others'.
    void checkCollideByBuild();
    // Keeps the squad head strip above the map, which gets the map's presses (and their
    // releases) and its taps that did not drag; a tap that selects a head goes no further
    // (the squad tab then replaces the home screen).
    void setSquadHeadListLayer(SquadHeadList* strip);
    // World y of the home screen's top bar bottom edge: drags from above it neither move
    // nor slide. Without a bar nothing is above it.
    void setTopBarBottom(float y) { topBarBottom_ = y; }

    // ---- messages -------------------------------------------------------------------------
    void upgradeResult(engine::Object* status) {}
    // Messages 8 and 9: the construction at the position, then a fresh slot.
    void updateBuilding(engine::Object* position);
    void buildAnimationDone(engine::Node* animation);
    void showLamian(engine::Object* sender = nullptr);
    void showTraining(engine::Object* sender = nullptr);
    void showSmelting(engine::Object* sender = nullptr);
    void showEmptySlot(engine::Object* sender = nullptr);
    void showFiveBuild(engine::Object* sender = nullptr);
    void schedFiveBuild(float dt);
    void showHintForEmptySlot(engine::Object* sender = nullptr);
    void addGround(engine::Object* sender = nullptr);
    void removeGround(engine::Object* sender = nullptr);

    // ---- scenery ----------------------------------------------------------------------------
    // The two characters' animations, one movement "play" each.
    static constexpr const char* kMountainRole = "village_mountain_role";
    static constexpr const char* kJungleRole = "village_jungle_role";
    // The two clouds, once at the start: one height and one crossing time for both,
    // drifting the two ways for ever.
    void randomOutCloud();
    // A cloud turns its picture round as it turns back.
    void setCloudReverse(engine::Node* cloud);
    // The mountain character peeks out again 3 to 7 s after its last peek ended, at one of
    // its two places.
    void delay_setPos();
    void setHillCharacterPos();
    BoFlash* getHillCharacter() const { return hillCharacter_; }
    BoFlash* getJungleCharacter() const { return jungleCharacter_; }
    engine::Sprite* getFarMountain() const { return farMountain_; }
    const std::vector<engine::Sprite*>& getClouds() const { return clouds_; }
    // The free-site hint is shown once per run, by whichever map comes first.
    static bool hintShown();
    static void resetHintForTests();

    void onEnter() override;
    void onExit() override;

    float getVelocity() const { return velocity_; }
    bool isTouching() const { return touching_; }
    bool hasMoved() const { return tap_.moved; }
    VillageMapBuild* slotAt(int position) const;

    TMParallaxNode* getParallaxNode() const { return parallax_; }
    const std::vector<engine::RefPtr<VillageMapBuild>>& getBuilds() const { return builds_; }
    const engine::Vec2& getBuildRatio() const { return buildRatio_; }
    float getGroundLine() const { return groundLine_; }

    const char* typeName() const override { return "VillageMap"; }

protected:
    // Runs the slot's initBuilding and puts it at its place on the parallax node.
    VillageMapBuild* placeBuild(VillageMapBuild* build, int position);
    // Puts a built slot at its place on the parallax node.
    VillageMapBuild* placed(VillageMapBuild* build, int position);
    // Appends a slot made elsewhere; the list keeps it.
    void appendBuild(VillageMapBuild* build);
    void removeBuilds();

    engine::RefPtr<TMParallaxNode> parallax_;
    std::vector<engine::RefPtr<VillageMapBuild>> builds_;
    std::vector<engine::Node*> wrapping_;  // children of the parallax node
    engine::Vec2 buildRatio_{0.6f, 0};
    float groundLine_ = kGroundLine;
    float width_ = 0, height_ = 0;

private:
    void addScenery();
    // Arms the next peek for the end of the current one (the end is forgotten off the scene).
    void armHillCharacter();
    bool aboveTopBar(const engine::Vec2& p) const { return p.y > topBarBottom_; }
    // Moves by the delta that centres the slot in the window.
    void centre(VillageMapBuild* build);
    void scrollToFirstOfType(int type);
    void nudge() { moveParallaxNodeByDeltaX(0.01f); }

    engine::Vec2 lastPoint_, currentPoint_;
    kt::grid::TapTracker tap_;
    bool touching_ = false;
    float velocity_ = 0;
    unsigned int lastMoveTime_ = 0;
    float topBarBottom_ = 1e9f;
    engine::Sprite* farMountain_ = nullptr;  // children of the parallax node
    BoFlash* hillCharacter_ = nullptr;       // child of the far mountain
    BoFlash* jungleCharacter_ = nullptr;     // child of the first front jungle sprite
    std::vector<engine::Sprite*> clouds_;    // each in a holder on the parallax node
    bool peekPending_ = false;
    engine::RefPtr<SquadHeadList> headList_;
};
