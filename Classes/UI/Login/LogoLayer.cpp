#include "Classes/UI/Login/LogoLayer.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

engine::Scene* LogoLayer::scene(const std::string& picture) {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = engine::createAutoreleased<LogoLayer>();
    layer->picture_ = picture;
    if (!layer->Init()) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool LogoLayer::Init() {
    engine::Sprite* logo = engine::Sprite::create(picture_);
    // The root layer's window size: asking for it makes the root layer, which goes to the
    // login state behind the logo.
    const engine::Size win = GameLayer::instance()->winSize;
    logo->setPosition(win.width / 2, win.height / 2);
    addChild(logo, 5);
    scheduleOnce(engine::selector(&LogoLayer::Update), kSeconds);
    return true;
}

void LogoLayer::Update(float) {
    next_ = GameLayer::scene();
    engine::Director::shared()->replaceScene(next_);
    unscheduleAllSelectors();
}
