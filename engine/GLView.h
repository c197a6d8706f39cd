// The view: the frame (screen) size in pixels, the design resolution in points and the
// policy that maps one onto the other. Also keeps a record of the GL state calls that
// the headless build makes instead of drawing.
#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

class GLView {
public:
    void setFrameSize(float w, float h);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The rectangle of the frame (in pixels) that shows the design area.
    const Rect& getViewPortRect() const { return viewport_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Frame pixels (origin top left) to design points (origin top left).
    Vec2 frameToView(Vec2 pixel) const;
    // Design points with the origin top left to the engine's world (origin bottom left).
    Vec2 viewToWorld(Vec2 view) const { return {view.x, designSize_.height - view.y}; }
    Vec2 worldToView(Vec2 world) const { return {world.x, designSize_.height - world.y}; }

    // Scissor, in world points; each call is recorded for tests.
    void setScissorInPoints(float x, float y, float w, float h);
    void setScissorEnabled(bool on);
    bool isScissorEnabled() const { return scissorOn_; }
    const Rect& getScissorRect() const { return scissor_; }
    struct GLCall {
        std::string what;
        Rect rect;
    };
    const std::vector<GLCall>& glCalls() const { return calls_; }
    void recordGLCall(const std::string& what, Rect r = {});
    void clearGLCalls() { calls_.clear(); }

private:
    void updateScale();
    Size frameSize_{640, 960};
    Size designSize_{320, 480};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 2, scaleY_ = 2;
    Rect viewport_{0, 0, 640, 960};
    bool scissorOn_ = false;
    Rect scissor_;
    std::vector<GLCall> calls_;
};

}  // namespace engine
