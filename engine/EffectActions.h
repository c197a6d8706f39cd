// Actions that in a drawing engine distort a node's picture through a grid of tiles, or
// move the camera it is seen through. Headless there is no picture: they are timed
// actions that leave the node as it is, keep their kind, parameters and progress, and
// write what ran on which node into the effect log for tests to read. They take their
// duration and end like any interval action, so sequences after them go on in time.
#pragma once

#include <string>
#include <vector>

#include "engine/Action.h"

namespace engine {

struct GridSize {
    int columns = 1;
    int rows = 1;
    constexpr GridSize() = default;
    constexpr GridSize(int c, int r) : columns(c), rows(r) {}
    constexpr bool operator==(const GridSize& o) const = default;
};

// What the effect actions ran, in the order they started.
class EffectLog {
public:
    struct Record {
        unsigned int serial;      // one per started effect
        unsigned int targetId;    // the node's objectId
        std::string targetName;   // the node's name when it started
        std::string description;  // e.g. "liquid grid=50x50 waves=15 amplitude=4 duration=2"
        bool finished = false;    // reached its end (not stopped early)
    };
    static const std::vector<Record>& records();
    // The descriptions of the effects started on one node.
    static std::vector<std::string> descriptionsFor(const Object* target);
    static void clear();

private:
    friend class GridAction;
    friend class OrbitCamera;
    static unsigned int started(const Object* target, const std::string& targetName, const std::string& description);
    static void finished(unsigned int serial);
};

class GridAction : public ActionInterval {
public:
    enum class Kind {
        Liquid,
        SplitRows,
        SplitColumns,
        FadeOutTilesTopRight,
        FadeOutTilesBottomLeft,
        FadeOutTilesUp,
        FadeOutTilesDown,
    };
    Kind kind() const { return kind_; }
    static const char* kindName(Kind kind);
    const GridSize& gridSize() const { return grid_; }
    // The progress of the last step, 0 to 1.
    float progress() const { return progress_; }
    bool hasEnded() const { return ended_; }
    // Kind, grid, the kind's own parameters and the duration, as one line.
    virtual std::string describe() const;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initGrid(Kind kind, float duration, GridSize grid);
    Kind kind_ = Kind::Liquid;
    GridSize grid_;
    float progress_ = 0.f;
    bool ended_ = false;
    unsigned int serial_ = 0;
};

// Ripples the picture like the surface of a liquid.
class LiquidEffect : public GridAction {
public:
    static LiquidEffect* create(float duration, GridSize grid, unsigned int waves, float amplitude);
    LiquidEffect* clone() const override;
    unsigned int waves() const { return waves_; }
    float amplitude() const { return amplitude_; }
    std::string describe() const override;

private:
    unsigned int waves_ = 0;
    float amplitude_ = 0.f;
};

// Slides alternate rows (or columns) of the picture out to opposite sides.
class SplitTilesEffect : public GridAction {
public:
    static SplitTilesEffect* createRows(float duration, int rows);
    static SplitTilesEffect* createColumns(float duration, int columns);
    SplitTilesEffect* clone() const override;
};

// Fades the picture out tile by tile, starting at one side.
class FadeOutTilesEffect : public GridAction {
public:
    static FadeOutTilesEffect* createTowardsTopRight(float duration, GridSize grid);
    static FadeOutTilesEffect* createTowardsBottomLeft(float duration, GridSize grid);
    static FadeOutTilesEffect* createUpwards(float duration, GridSize grid);
    static FadeOutTilesEffect* createDownwards(float duration, GridSize grid);
    FadeOutTilesEffect* clone() const override;

private:
    static FadeOutTilesEffect* make(Kind kind, float duration, GridSize grid);
};

// Turns the camera around the node: radius, the angle around the z axis and the angle
// around the x axis each go from their start by their delta over the duration.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    OrbitCamera* clone() const override;
    OrbitCamera* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    float radius() const { return radius_; }
    float deltaRadius() const { return deltaRadius_; }
    float angleZ() const { return angleZ_; }
    float deltaAngleZ() const { return deltaAngleZ_; }
    float angleX() const { return angleX_; }
    float deltaAngleX() const { return deltaAngleX_; }
    // Where the camera is at the last step.
    float progress() const { return progress_; }
    float currentRadius() const { return radius_ + deltaRadius_ * progress_; }
    float currentAngleZ() const { return angleZ_ + deltaAngleZ_ * progress_; }
    float currentAngleX() const { return angleX_ + deltaAngleX_ * progress_; }
    bool hasEnded() const { return ended_; }
    std::string describe() const;

private:
    float radius_ = 0, deltaRadius_ = 0, angleZ_ = 0, deltaAngleZ_ = 0, angleX_ = 0, deltaAngleX_ = 0;
    float progress_ = 0.f;
    bool ended_ = false;
    unsigned int serial_ = 0;
};

}  // namespace engine
