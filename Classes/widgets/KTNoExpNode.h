// The badge on the experience bar while the player earns no experience: a button with
// the time left, counting down each second. It hides itself when the time runs out and
// shows again when message 260 brings a new end time. Pressing it offers to end the state
// for gold (the alert "cancelNoExpState", answered by the hub).
#pragma once

#include "engine/LabelBMFont.h"
#include "engine/Node.h"

class TMButton;

class KTNoExpNode : public engine::Node {
public:
    static KTNoExpNode* create();
    ~KTNoExpNode() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Shows and counts down, or hides and stops the timer.
    void updateStatus();
    void cancelNoExpBtnDown(engine::Object* sender);

    TMButton* getButton() const { return button_; }
    engine::LabelBMFont* getLabel() const { return label_; }
    bool isRunning() const { return running_; }

    const char* typeName() const override { return "KTNoExpNode"; }

private:
    void onEndTime(engine::Object*) { updateStatus(); }
    void tick(float) { updateStatus(); }

    TMButton* button_ = nullptr;
    engine::LabelBMFont* label_ = nullptr;
    bool running_ = false;
};
