// The training hub: a horizontal strip of five frames holding the entrances of the card
// growth screens, two to a frame, and one slot not yet open. An entrance below its level
// is covered and tells the level when pressed; one the online configuration switches off
// ("off") is covered and takes no touch. Covers are decided when the hub is built; the
// level is checked again at every press. Two bobbing arrows scroll the strip.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "engine/Sprite.h"

class MyScrollView;

class TrainingEntranceLayer : public KTLayer {
public:
    static constexpr int kFrames = 5;
    static constexpr const char* kFrame = "spsj_wdikuangtu.png";
    static constexpr int kSynthesisTag = 200005;
    static constexpr int kTrainingTag = 100058;
    static constexpr int kEvolutionTag = 200007;

    // The entrances in the strip's order (frame, then upper before lower).
    enum Entrance {
        Synthesis,
        Training,
        Evolution,
        BodyArt,
        SageArt,
        Gates,
        Cell,
        Potential,
        Renewal,
        Slot,
        kEntrances
    };
    struct EntranceInfo {
        const char* name;          // the entrance button's node name
        const char* section;       // configuration section of the unlock level (null: none)
        const char* key;           // its key (null: the section itself is the number)
        const char* onlineSwitch;  // online key whose "off" switches it off (null: none)
    };
    static const EntranceInfo& info(Entrance e);
    // The level the player must reach (0 without one, or when the value is missing).
    static int unlockLevel(Entrance e);
    static bool switchedOff(Entrance e);
    // Covered when built: below the level, switched off, or the slot.
    static bool covered(Entrance e);

    static TrainingEntranceLayer* create();
    bool init() override;
    void scrollViewDidScroll(MyScrollView* view) override;

    void onCombineBtnClicked(engine::Object* sender = nullptr);
    void onTrainingBtnClicked(engine::Object* sender = nullptr);
    void onEvolutionBtnClicked(engine::Object* sender = nullptr);
    void onBodyartBtnClicked(engine::Object* sender = nullptr);
    void onMagicClicked(engine::Object* sender = nullptr);
    void onEightInnerGatesClicked(engine::Object* sender = nullptr);
    void onCellStrengthClicked(engine::Object* sender = nullptr);
    void onUnknowClicked(engine::Object* sender = nullptr);
    void renewalBtnDown(engine::Object* sender = nullptr);
    void notOpen(engine::Object* sender = nullptr);
    void leftArrowClick(engine::Object* sender = nullptr);
    void rightArrowClick(engine::Object* sender = nullptr);
    void updateArrowState();

    const char* typeName() const override { return "TrainingEntranceLayer"; }

    MyScrollView* scrollView = nullptr;
    engine::Sprite* leftArrow = nullptr;
    engine::Sprite* rightArrow = nullptr;
    engine::Sprite* frames[kFrames] = {};
    // The entrance buttons and covers by entrance (null where there is none).
    TMButton* buttons[kEntrances] = {};
    engine::Sprite* covers[kEntrances] = {};
    float stepLength = 0;

private:
    // False (and the toast of the level) while the player is below the entrance's level.
    bool levelReached(Entrance e) const;
    void push(engine::Layer* screen);
    // The strip to offset x in the arrows' time, then the arrows.
    void glideTo(float x);
    void addEntrance(Entrance e, int frame, bool upper, engine::SelCallFuncO handler);
    void addCover(Entrance e, int frame, bool upper);
};
