// The success display every growth operation shows once the server confirmed it: a title
// by thing kind and display type, the thing's face (made in the frame after the opening
// one) and its exp bar at the new level. It pops in from scale 0 (touch off for that half
// second; the OK button works from the start), closes
// on the first touch anywhere and then posts message 68 with its opener as the object,
// so that only the screen that opened it follows up.
//
// While the recruiting screen (92 / 93) or a shop screen (77 / 76) is open over it, the
// display moves off screen and takes no touch, so the first tap there is not eaten.
#pragma once

#include <json/json.h>

#include "engine/Layer.h"
#include "engine/Sprite.h"

class PageOfCard;
class TMButton;
class TMProgressBar;

class HoneShowLayer : public engine::Layer {
public:
    static constexpr int kPanelTutorialTag = 100028;
    static constexpr float kHiddenX = 1000;

    static HoneShowLayer* create();
    ~HoneShowLayer() override;
    // type: 0 plain success, 1 first form (evolution, forge), 2 second form (star advance,
    // tempering). owner: the screen told by message 68 (kept until the display closes).
    void initHoneShowLayer(int kind, const Json::Value& record, int type, engine::Object* owner = nullptr);
    // The title picture of a kind and type; empty for a kind the display does not know.
    static const char* titleFor(int kind, int type);

    void openTouch();
    void closeHoneShow(engine::Object* sender = nullptr);
    // The older name of closeHoneShow.
    void onClose() { closeHoneShow(); }
    void hideMe(bool hide);
    void recruitingLayerShown(engine::Object* sender = nullptr);
    void recruitingLayerExited(engine::Object* sender = nullptr);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* typeName() const override { return "HoneShowLayer"; }

    int kind = 0;
    // The display type it was opened with.
    int value = 0;
    Json::Value record;
    engine::Sprite* panel = nullptr;
    engine::Sprite* expBg = nullptr;
    engine::Sprite* title = nullptr;
    engine::LayerColor* backdrop = nullptr;
    TMProgressBar* expBar = nullptr;
    TMButton* okButton = nullptr;
    // Made in the frame after the display was opened.
    PageOfCard* face = nullptr;

private:
    engine::RefPtr<engine::Object> owner_;
    bool poppedIn_ = false;
    bool hidden_ = false;
    bool closed_ = false;
    void addFace(float dt);
    // The exp bar under a face of that height (0: none yet).
    void placeUnderFace(float faceH);
};
