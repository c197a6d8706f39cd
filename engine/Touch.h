// One finger on the screen: its id and its locations, kept in view points (origin top
// left, as the platform reports them) and in world points (origin bottom left).
#pragma once

#include "engine/Object.h"
#include "engine/Types.h"

namespace engine {

class Node;

class Touch : public Object {
public:
    explicit Touch(int id) : id_(id) {}

    int getId() const { return id_; }

    // World (GL) coordinates.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    // Movement since the previous event, in world points.
    Vec2 getDelta() const { return location_ - previousLocation_; }

    // View coordinates.
    Vec2 getLocationInView() const { return viewLocation_; }
    Vec2 getPreviousLocationInView() const { return previousViewLocation_; }
    Vec2 getStartLocationInView() const { return startViewLocation_; }

    // The first call sets the start; every later call moves the current point to the
    // previous one. The world point is given by the caller (the dispatcher converts).
    void setLocation(Vec2 view, Vec2 world);

private:
    int id_;
    bool started_ = false;
    Vec2 viewLocation_, previousViewLocation_, startViewLocation_;
    Vec2 location_, previousLocation_, startLocation_;
};

// What a touch callback is told besides the touch. Cancels sent by the framework's own
// claiming carry no event at all.
class TouchEvent : public Object {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    explicit TouchEvent(Phase p) : phase_(p) {}
    Phase getPhase() const { return phase_; }

private:
    Phase phase_;
};

// The touch in the node's own space (origin at its bottom left, or at its anchor).
Vec2 convertTouchToNodeSpace(const Node* node, const Touch* touch);
Vec2 convertTouchToNodeSpaceAR(const Node* node, const Touch* touch);

}  // namespace engine
