// The home village's map: a parallax landscape fifteen window widths long (sky, sun,
// mountains, clouds, three jungle rows, lawn, street decoration) with the building slots
// on one ground line.
//
// This build has the landscape, the slots and the scroll step the login backdrop uses;
// dragging, inertia, the hit test, the construction animation and the messages the home
// village reacts to come with the village itself.
#pragma once

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "engine/Types.h"
#include "framework/TMParallaxNode.h"

class VillageMapBuild;

class VillageMap : public KTLayer {
public:
    static constexpr int kScreenCount = 15;
    static constexpr int kSlotCount = 13;
    static constexpr int kSlotZ = 6;
    static constexpr float kGroundLine = 86.f;
    static constexpr float kSlotScale = 1.1f;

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

    TMParallaxNode* getParallaxNode() const { return parallax_; }
    const std::vector<engine::RefPtr<VillageMapBuild>>& getBuilds() const { return builds_; }
    const engine::Vec2& getBuildRatio() const { return buildRatio_; }
    float getGroundLine() const { return groundLine_; }

    const char* typeName() const override { return "VillageMap"; }

protected:
    // Runs the slot's initBuilding and puts it at its place on the parallax node.
    VillageMapBuild* placeBuild(VillageMapBuild* build, int position);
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
};
