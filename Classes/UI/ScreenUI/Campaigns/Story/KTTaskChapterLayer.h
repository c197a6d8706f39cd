// The story campaign's chapter screen: 38 chapters on six swipeable pages, and the two
// mode buttons of the normal and the hero campaign. A tap on an open chapter asks for its
// progress ("tt"); the answer (11) lays the chapter's mission screen over this one. A
// boss fight's reply (14) refreshes the chapters while the mission screen lies on top.
//
// The chapters open up to the latest open chapter of the mode (latestOpenChapter); in the
// hero campaign that chapter trails the normal one until the normal campaign is done.
// Mode switches are ignored for 0.2 s after the screen opens and after each switch.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "engine/Sprite.h"

class TMButton;
class TMPagingLayer;

class KTTaskChapterLayer : public KTLayer {
public:
    static constexpr int kChapters = 38;
    static constexpr int kPages = 6;
    static constexpr int kChaptersPerPage = 7;
    static constexpr float kSwitchGuardSeconds = 0.2f;

    static KTTaskChapterLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;

    void onChapterClick(engine::Object* sender);
    void BtnClick(engine::Object* sender);
    void setState();
    void setHeroKuang(bool shown);
    void _updateChapterStatus(engine::Object* sender = nullptr);
    void onGetTaskInfoSuccess(engine::Object* sender = nullptr);
    void scheduleSetState(float dt = 0);

    // The last open chapter of the record's mode.
    static int latestOpenChapter();
    // The normal campaign's progress reached its last phase.
    static bool normalCampaignFinished();

    TMButton* chapterButton(int chapter) const;
    TMPagingLayer* pager() const { return pager_; }
    bool isSwitchGuarded() const { return switchGuard_; }

    const char* typeName() const override { return "KTTaskChapterLayer"; }

private:
    engine::Node* pages_[kPages] = {};
    engine::Sprite* heroFrames_[kPages] = {};
    TMPagingLayer* pager_ = nullptr;
    TMButton* modeButtons_[4] = {};
    TMButton* chapters_[kChapters] = {};
    bool switchGuard_ = true;
};
