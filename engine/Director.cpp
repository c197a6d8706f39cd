/*
 * Runs the game frame by frame: frees postponed values, switches scenes, updates timers and
 * actions, visits the node trees and drains the pool. While a scene runs, replaceScene and
 * pushScene only fill next_, and applyNextScene does the switch at the start of the next animated
 * frame, so a scene is not swapped from inside its own callbacks. stack_ holds a reference for
 * each scene in it; running_ merely points at one of them.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/IMEDispatcher.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "engine/UserDefault.h"

namespace engine {

Director* Director::shared() {
    static Director* d = new Director();
    return d;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      touchDispatcher_(new TouchDispatcher()),
      keypadDispatcher_(new KeypadDispatcher()) {
    // Actions advance as a scheduler target, so pausing the director, which skips the scheduler
    // update, stops them too.
    scheduler_->scheduleUpdate(actionManager_, kPrioritySystem, false);
}

IMEDispatcher* Director::getIMEDispatcher() const { return IMEDispatcher::shared(); }

Size Director::getWinSize() const { return view_.getDesignResolutionSize(); }

Size Director::getWinSizeInPixels() const { return getWinSize() * contentScale_; }

void Director::runFrame(float dt) {
    if (ended_) return;
    // What the frame before let go of; swapped out first, so a release asked while these are
    // freed waits for the next frame. What was to outlive this frame waits for the next.
    {
        std::vector<std::shared_ptr<void>> freed, next;
        freed.swap(laterReleases_);
        next.swap(afterNextReleases_);
        freed.clear();
        // A value given to releaseAfterNextFrame between frames 5 and 6 moves to laterReleases_
        // when 6 starts and is freed when 7 starts.
        for (auto& held : next) laterReleases_.push_back(std::move(held));
    }
    dt_ = dt;
    if (animating_) {
        if (next_ || popNext_) applyNextScene();
        if (!paused_) scheduler_->update(dt);
        if (running_) running_->visit();
        if (notification_) notification_->visit();
    }
    AutoreleasePool::drain();
    ++frames_;
    for (auto& hook : frameEndHooks_) hook();
    dt_ = 0.f;
}

void Director::runWithScene(Scene* scene) {
    if (!scene || running_) return;
    scene->retain();
    stack_.push_back(scene);
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // Retain comes before release, so asking twice for the same scene cannot drop its last
    // reference. The newer request also cancels a pending pop.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
    popNext_ = false;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    // Push keeps the current scene on the stack; mark it by putting it twice.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
    popNext_ = false;
    // The null entry is a placeholder: applyNextScene takes it as the sign of a push and fills it
    // with the new scene.
    stack_.push_back(nullptr);
}

void Director::popScene() {
    if (stack_.size() <= 1) {
        end();
        return;
    }
    popNext_ = true;
}

void Director::applyNextScene() {
    if (popNext_) {
        popNext_ = false;
        Scene* old = running_;
        stack_.pop_back();
        running_ = stack_.empty() ? nullptr : stack_.back();
        if (old) {
            old->onExit();
            old->cleanup();
            old->release();
        }
        if (running_) running_->onEnter();
        return;
    }
    Scene* incoming = next_;
    next_ = nullptr;
    const bool pushing = !stack_.empty() && stack_.back() == nullptr;
    Scene* old = running_;
    if (pushing) {
        // [A, null] becomes [A, B]: A exits but gets no cleanup and keeps its reference, since a
        // pop may bring it back. In the other branch [A] becomes [B] and A is let go.
        stack_.back() = incoming;
        if (old) old->onExit();
    } else {
        if (!stack_.empty()) stack_.pop_back();
        stack_.push_back(incoming);
        if (old) {
            old->onExit();
            old->cleanup();
            old->release();
        }
    }
    running_ = incoming;
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::setNotificationNode(Node* node) {
    if (node == notification_) return;
    if (notification_) notification_->onExit();
    notification_ = node;
    if (node) node->onEnter();
}

void Director::end() {
    if (ended_) return;
    // Set first, so a scene that calls end() from its onExit returns at once instead of emptying
    // the stack a second time.
    ended_ = true;
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    while (!stack_.empty()) {
        Scene* s = stack_.back();
        stack_.pop_back();
        if (!s) continue;
        if (s == running_) s->onExit();
        s->cleanup();
        s->release();
    }
    running_ = nullptr;
    UserDefault::shared()->flush();
    // runFrame returns early from now on, so the pool needs this last drain.
    AutoreleasePool::drain();
}

void Director::restart() {
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    popNext_ = false;
    while (!stack_.empty()) {
        Scene* s = stack_.back();
        stack_.pop_back();
        if (!s) continue;
        // No cleanup: a node that outlives its scene (a root layer kept by its owner)
        // keeps its timers, paused until it enters again.
        if (s == running_) s->onExit();
        s->release();
    }
    running_ = nullptr;
    // Besides the scenes, only the view and the flags below are reset; frame count, hooks and
    // content scale carry over.
    view_ = GLView();
    animating_ = true;
    paused_ = false;
    ended_ = false;
    AutoreleasePool::drain();
}

// ---- Scene -------------------------------------------------------------------------------
Scene::Scene() {
    ignoreAnchor_ = true;
    anchor_ = Vec2(0.5f, 0.5f);
}

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setContentSize(Director::shared()->getWinSize());
    return true;
}

}  // namespace engine
