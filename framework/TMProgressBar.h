// A bar of three sprites (background, bar, head) with an optional caption, used for
// experience, loading, top-up and luck bars.
#pragma once

#include <string>

#include "engine/Sprite.h"
#include "engine/Types.h"
#include "framework/TMLayer.h"

enum TMProgressBarStyle {
    kTMProgressBarStyleValue = 0,      // "value/maximum"
    kTMProgressBarStylePercent = 1,    // "25%"
    kTMProgressBarStyleCountdown = 2,  // clock text of maximum - value
    kTMProgressBarStyleNone = 3,       // no caption
};

class TMProgressBar : public TMLayer {
public:
    static constexpr const char* kCaptionFont = "FZYHJW.ttf";
    static constexpr float kCaptionFontSize = 12.f;

    // The font name and size are kept for callers: the caption is always the stroked
    // game font at size 12. Starts at value 0.
    static TMProgressBar* progressBarWithBgAndSize(engine::Sprite* background, engine::Sprite* bar,
                                                   engine::Sprite* head, TMProgressBarStyle style, const char* fontName,
                                                   float fontSize, int maximum);
    virtual bool initWithBgAndSize(engine::Sprite* background, engine::Sprite* bar, engine::Sprite* head,
                                   TMProgressBarStyle style, const char* fontName, float fontSize, int maximum);

    // Shows the value, never above the maximum; a maximum of 0 shows an empty bar.
    void setProgress(unsigned int value);
    // Lowers the value with it when needed.
    void setProgressMax(unsigned int maximum);
    // Animates from the value now shown to the target over the duration.
    void progressTo(unsigned int target, float duration);
    void setProgressLabelColor(const engine::Color3B& color);

    void update(float dt) override;

    int getProgress() const { return value_; }
    int getProgressMax() const { return maximum_; }
    TMProgressBarStyle getStyle() const { return style_; }
    // The caption now shown (null for style 3), and its text.
    engine::Node* getCaption() const { return caption_; }
    const std::string& getCaptionText() const { return captionText_; }
    // Width of the bar image now shown.
    float getShownWidth() const { return shown_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getBar() const { return bar_; }
    engine::Sprite* getHead() const { return head_; }

    const char* typeName() const override { return "TMProgressBar"; }

private:
    std::string captionFor() const;
    void showCaption(const std::string& text, const engine::Color3B& color);

    engine::Node* caption_ = nullptr;
    std::string captionText_;
    engine::Color3B captionColor_ = engine::Color3B::black();
    engine::Size size_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* bar_ = nullptr;
    engine::Sprite* head_ = nullptr;
    TMProgressBarStyle style_ = kTMProgressBarStyleValue;
    float duration_ = 0.f;
    int maximum_ = 0;
    int value_ = 0;
    int delta_ = 0;
    int start_ = 0;
    float elapsed_ = 0.f;
    engine::Rect fullRect_;
    float shown_ = 0.f;
};
