// The PvE hub, the task tab's main screen: the story campaign (opened at once), the
// practice maps, the nuclear-war campaign and the trial tower (each behind its open
// level, then asked of the server). The practice and nuclear-war choosers are pushed when
// their data arrives (219, 265) while the hub is on stage; the tower's reply pushes its
// own screen. The nuclear-war entry's "new" badge goes for good the first time that
// campaign opens (the user default "is_show_nuclearWarNewIcon").
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "engine/Sprite.h"

class TMButton;

// The five-widget attribute bar (level, silver, gold, energy, stamina) that heads the hub,
// the chapter screen and the mission screen.
void addTaskAttributeBar(engine::Node* layer);

class KTTaskChoiceWay : public KTLayer {
public:
    static constexpr const char* kBadgeKey = "is_show_nuclearWarNewIcon";

    static KTTaskChoiceWay* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;

    void taskButtDown(engine::Object* sender = nullptr);
    void xiulianButtDown(engine::Object* sender = nullptr);
    void dazhanButtDown(engine::Object* sender = nullptr);
    void hardWorkButtDown(engine::Object* sender = nullptr);
    void openPracticeTask(engine::Object* sender = nullptr);
    void openNuclearWar(engine::Object* sender = nullptr);

    // The open levels, read when asked.
    static int practiceOpenLevel();
    static int nuclearWarOpenLevel();
    static int towerOpenLevel();

    engine::Sprite* badge() const { return badge_; }
    TMButton* storyButton = nullptr;
    TMButton* practiceButton = nullptr;
    TMButton* nuclearWarButton = nullptr;
    TMButton* towerButton = nullptr;

    const char* typeName() const override { return "KTTaskChoiceWay"; }

private:
    // The locked toast, or true when the level reaches the open level.
    static bool levelReached(int openLevel);

    engine::Sprite* badge_ = nullptr;
};
