/*
 * Sets up the view and frame interval, then builds one scene of three animated nodes and gives it
 * to the director to run. Going to the background stops the director's animation, and coming back
 * starts it again.
 */
#include "host/client/DemoApp.h"

#include "engine/Engine.h"

namespace host {

bool DemoApp::applicationDidFinishLaunching() {
    auto* director = engine::Director::shared();
    director->getOpenGLView()->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::ShowAll);
    director->setContentScaleFactor(2.f);
    director->setAnimationInterval(1.0 / 60);

    auto* scene = engine::Scene::create();
    for (int i = 0; i < 3; ++i) {
        auto* n = engine::Node::create();
        n->setTag(100 + i);
        n->setContentSize(engine::Size(40, 40));
        n->setPosition(40.f + 100.f * static_cast<float>(i), 100.f);
        // The two moves cancel out, so each two-second round ends at the starting height.
        n->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(1.f, engine::Vec2(0, 200)), engine::MoveBy::create(1.f, engine::Vec2(0, -200))})));
        // Not repeated, unlike the movement: the nodes turn 90, 180 and 270 degrees once.
        n->runAction(engine::RotateBy::create(2.f, 90.f * static_cast<float>(i + 1)));
        scene->addChild(n, i);
    }
    director->runWithScene(scene);
    return true;
}

void DemoApp::applicationDidEnterBackground() { engine::Director::shared()->stopAnimation(); }
void DemoApp::applicationWillEnterForeground() { engine::Director::shared()->startAnimation(); }

}  // namespace host
