// The director runs frames: the scheduler (with the action manager), the visit of the
// running scene, the visit of the notification node, then the autorelease drain.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GLView.h"
#include "engine/Object.h"
#include "engine/Types.h"

namespace engine {

class ActionManager;
class IMEDispatcher;
class KeypadDispatcher;
class Node;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
public:
    static Director* shared();

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    GLView* getOpenGLView() { return &view_; }
    // Input: touches, the device keys and text input.
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_; }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_; }
    IMEDispatcher* getIMEDispatcher() const;

    // Exactly one frame with the given delta in seconds.
    void runFrame(float dt);
    uint64_t getTotalFrames() const { return frames_; }
    // Delta of the frame being run (0 outside a frame).
    float getDeltaTime() const { return dt_; }

    // Scenes. runWithScene starts at once; replace, push and pop act at the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return running_; }

    // Visited after the scene every frame; it enters like a scene child does.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return notification_; }

    // Window size in points (the design resolution).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const { return view_.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return view_.getVisibleOrigin(); }
    // View points (origin top left) to world points and back.
    Vec2 convertToGL(Vec2 view) const { return view_.viewToWorld(view); }
    Vec2 convertToUI(Vec2 world) const { return view_.worldToView(world); }

    void setContentScaleFactor(float s) { contentScale_ = s > 0 ? s : 1.f; }
    float getContentScaleFactor() const { return contentScale_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // While stopped, frames only drain the pool.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Settings recorded for the headless build.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setProjection2D(bool on) { projection2D_ = on; }
    bool isProjection2D() const { return projection2D_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTest() const { return depthTest_; }

    // Ends the run: the scenes exit and are released, the host's loop stops.
    void end();
    bool hasEnded() const { return ended_; }
    // Drops the scenes (they exit and are released), gives the view its first frame and
    // design sizes and runs frames again: what lives outside the scenes, the notification
    // node included, stays. Tests start each case here.
    void restart();

    // Called at the end of every frame, after the drain (the host hangs its work here).
    void addFrameEndHook(std::function<void()> hook) { frameEndHooks_.push_back(std::move(hook)); }

    // Keeps `value` until the start of the next frame and frees it there, on this thread: a
    // large structure let go in a busy frame is freed in the one after it.
    template <class T>
    void releaseNextFrame(T&& value) {
        laterReleases_.push_back(std::make_shared<std::decay_t<T>>(std::forward<T>(value)));
    }
    // Keeps `value` through the next frame whole and frees it at the start of the one after:
    // what a touch between frames lets go of is not freed in the frame that touch starts.
    template <class T>
    void releaseAfterNextFrame(T&& value) {
        afterNextReleases_.push_back(std::make_shared<std::decay_t<T>>(std::forward<T>(value)));
    }
    size_t pendingReleaseCount() const { return laterReleases_.size() + afterNextReleases_.size(); }

private:
    Director();
    void applyNextScene();

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    TouchDispatcher* touchDispatcher_;
    KeypadDispatcher* keypadDispatcher_;
    GLView view_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool popNext_ = false;
    std::vector<Scene*> stack_;
    RefPtr<Node> notification_;
    float contentScale_ = 1.f;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool paused_ = false;
    bool displayStats_ = false;
    bool projection2D_ = true;
    bool depthTest_ = false;
    bool ended_ = false;
    uint64_t frames_ = 0;
    float dt_ = 0.f;
    std::vector<std::function<void()>> frameEndHooks_;
    std::vector<std::shared_ptr<void>> laterReleases_;
    std::vector<std::shared_ptr<void>> afterNextReleases_;
};

}  // namespace engine
