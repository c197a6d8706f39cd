// The start-up logo: one picture for 2 s, then the root scene. The root layer is made
// behind it at once, so the login screen builds while the logo shows.
#pragma once

#include <string>

#include "engine/Layer.h"
#include "engine/Scene.h"

class LogoLayer : public engine::Layer {
public:
    static constexpr float kSeconds = 2.f;

    // A scene holding a logo layer for the picture; null when the layer cannot start.
    static engine::Scene* scene(const std::string& picture);
    bool Init();
    void Update(float dt);

    engine::Scene* getNextScene() const { return next_; }
    const std::string& getPicture() const { return picture_; }

    const char* typeName() const override { return "LogoLayer"; }

private:
    std::string picture_;
    engine::RefPtr<engine::Scene> next_;
};
