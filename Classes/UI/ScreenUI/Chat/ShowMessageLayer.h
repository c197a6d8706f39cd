// The chat banner: world-channel lines from the chat model's banner queue slide across a
// strip above the hub's bottom bar, one after another. The strip slides in, the line
// scrolls from right to left at 80 points a second, the strip slides out, and the next
// queued line follows. The hub makes one when the main game starts and keeps it at
// z-order 1; it takes no touches.
#pragma once

#include <json/json.h>

#include "engine/Layer.h"
#include "engine/Sprite.h"

class ShowMessageLayer : public engine::Layer {
public:
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kLineSpeed = 80.f;

    static ShowMessageLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Starts a cycle when a line waits and none runs.
    void bgMove();
    void labelMove();
    void bgMove2(engine::Node* line);
    void moveEnd();
    // The line node of queue entry i: tag, sender and text side by side.
    engine::Node* cellLabel(int index);

    bool isBusy() const { return busy_; }
    engine::Sprite* getBackground() const { return bg_; }
    float getStripY() const { return stripY_; }

    const char* typeName() const override { return "ShowMessageLayer"; }

private:
    void onQueued(engine::Object*) { bgMove(); }

    Json::Value queue_ = Json::Value(Json::arrayValue);
    bool busy_ = false;
    engine::Sprite* bg_ = nullptr;
    float stripY_ = 0.f;
};
