// A small self-updating display of one of the player's attributes, for the top areas of
// the screens: energy or stamina as a bar with its regeneration countdown, the level
// panel (level, VIP rank, name, experience bar), or an icon with an amount.
//
// Kinds: 0 energy, 1 stamina, 2 level panel, 3 silver, 4 gold, 5 total attack, 6 total
// defence, 7 credit; any other kind draws nothing. The colour is that of the silver and
// gold amounts. The control shows the record anew on message 6 while it is on the stage
// (the home bar has eight of them, so the values are set on the parts already drawn, and
// only a change of what is drawn, such as the last level reached, draws again); energy
// and stamina rebuild their labels every second and, in every 10 s, show the value for
// 7 s and (unless full) the countdown for the last 3 s.
#pragma once

#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "framework/TMLayer.h"

class MyMoneyNumLabel;
class TMProgressBar;

class KTAttributeControl : public TMLayer {
public:
    static KTAttributeControl* createWithAttr(int kind, const engine::Color3B& colour);
    virtual bool initWithAttr(int kind, const engine::Color3B& colour);
    // The player record shown again on the next frame, once however many changes come
    // before it (the countdown flag stays).
    virtual void onDataUpdate(engine::Object* sender = nullptr);
    bool isUpdatePending() const { return updatePending_; }
    // Everything removed and drawn again.
    void redraw();

    ~KTAttributeControl() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    // ---- parts, for tests ---------------------------------------------------------------
    engine::Sprite* goldIcon = nullptr;
    MyMoneyNumLabel* goldLabel = nullptr;
    engine::Sprite* silverIcon = nullptr;
    MyMoneyNumLabel* silverLabel = nullptr;
    int kind = -1;
    engine::Color3B colour = engine::Color3B::white();
    engine::LabelTTF* valueLabel = nullptr;
    TMProgressBar* bar = nullptr;
    engine::LabelTTF* countdownLabel = nullptr;
    bool countdownShowing = false;
    // The level panel's parts, and the amount of kinds 5 to 7.
    engine::LabelTTF* levelLabel = nullptr;
    engine::LabelBMFont* vipLabel = nullptr;
    engine::LabelTTF* nameLabel = nullptr;
    TMProgressBar* expBar = nullptr;
    MyMoneyNumLabel* amountLabel = nullptr;

    const char* typeName() const override { return "KTAttributeControl"; }

    // The timers, public so a test can run one step.
    void _updateTimer(float dt);
    void _progressMode(float dt);
    void _countdownMode(float dt);
    void _showRecord(float dt);

private:
    void _drawAttr();
    void drawBar();
    void drawLevelPanel();
    void drawMoney();
    void drawAmount();
    // Builds the value and countdown labels on the bar and shows one of them.
    void makeBarLabels();
    // Sets the new values on the parts drawn; false when the drawing must change.
    bool refreshInPlace();
    bool atLastLevel() const;
    bool hasBar() const { return kind == 0 || kind == 1; }
    int current() const;
    int maximum() const;
    int secondsToNext() const;

    bool updatePending_ = false;
};
