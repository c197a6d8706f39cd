// The toast: a text on a small background pops up in the middle of the window, rises,
// fades and removes itself, 2 s after it shows. It takes no touches. It lives on the root
// layer at z-order 100, at most kMostShown at once: past them the oldest goes, so replies
// that toast faster than toasts go (or with no frames run at all) never pile them up.
#pragma once

#include <cstddef>

#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class MyMessageNotice : public engine::Layer {
public:
    static constexpr int kZOrder = 100;
    static constexpr size_t kMostShown = 16;

    // Shows the text after `delay` seconds (0: at once); the root layer owns the notice.
    static MyMessageNotice* openMessageNotice(const char* text, float delay);
    bool init() override;
    void initMessageNotice(const char* text, float delay);
    void fadeThis();

    engine::Sprite* getBackground() const { return background_; }
    engine::LabelTTF* getTextLabel() const { return label_; }

    const char* typeName() const override { return "MyMessageNotice"; }

private:
    void removeNow();

    engine::Sprite* background_ = nullptr;
    engine::LabelTTF* label_ = nullptr;
};
