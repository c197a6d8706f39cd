// The story campaign's chapter screen: 38 chapters on six swipeable pages, and the two
// mode buttons of the normal and the hero campaign. A tap on an open chapter asks for its
// progress ("tt"); the answer (11) lays the chapter's mission screen over this one on the
// next frame. A boss fight's reply (14) refreshes the chapters while the mission screen
// lies on top. Closed, the screen is freed after the frame that closed it.
//
// The chapters open up to the latest open chapter of the mode (latestOpenChapter); in the
// hero campaign that chapter trails the normal one until the normal campaign is done.
// Mode switches are ignored for 0.2 s after the screen opens and after each switch.
//
// The first page and the page the screen opens on are drawn when it is made; the other
// pages one a frame from the next frame on, nearest first (a swipe brings a page in over
// more frames than that). A chapter drawn later takes the status shown.
#pragma once

#include <cstdint>
#include <vector>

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
    void openMissions(float dt = 0);
    void scheduleSetState(float dt = 0);

    // The last open chapter of the record's mode.
    static int latestOpenChapter();
    // The normal campaign's progress reached its last phase.
    static bool normalCampaignFinished();

    // The chapter's button; null until its page is drawn.
    TMButton* chapterButton(int chapter) const;
    // Every page drawn.
    bool isComplete() const;
    TMPagingLayer* pager() const { return pager_; }
    bool isSwitchGuarded() const { return switchGuard_; }

    const char* typeName() const override { return "KTTaskChapterLayer"; }

private:
    void buildPage(int page);
    void buildLaterPage(float dt);
    void showChapterStatus(int chapter);

    // The pager's pages, each holding its drawn page.
    engine::Node* holders_[kPages] = {};
    engine::Node* pages_[kPages] = {};
    std::vector<int> laterPages_;
    uint64_t openedOnFrame_ = 0;
    float pageScaleY_ = 1.f;
    bool heroFramesShown_ = true;
    // The status the chapters show once the screen entered: open up to lastOpen_.
    bool statusShown_ = false;
    int lastOpen_ = 0;
    engine::Sprite* heroFrames_[kPages] = {};
    TMPagingLayer* pager_ = nullptr;
    TMButton* modeButtons_[4] = {};
    TMButton* chapters_[kChapters] = {};
    bool switchGuard_ = true;
};
