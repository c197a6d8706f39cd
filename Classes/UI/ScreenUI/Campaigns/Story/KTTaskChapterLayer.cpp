/*
 * Draws the campaign map and turns a tap on a chapter into a request for its progress. init fills
 * the pager with empty holders, draws the pages needed at once and queues the rest for
 * buildLaterPage. lastOpen_ is the number that colours the map: _updateChapterStatus works it out
 * from the shared record on entry, after a mode switch and after a fight, and showChapterStatus
 * applies it to the buttons drawn so far. The mode lives in the record's heroTaskMode, not in the
 * layer. A tap that passes the checks stores currentChapter before sending, because openMissions
 * reads it when the answer arrives.
 */
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskChapterLayer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "Classes/UI/ScreenUI/Campaigns/KTTaskChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMPagingLayer.h"
#include "framework/TMUtils.h"

namespace {

// Tag of the node inside a page that holds the chapter markers and, later, the chapter buttons.
constexpr int kChapterArea = 20;
constexpr int kFirstChapterTutorialTag = 100015;
constexpr int kChapterTutorialStep = 18;

ReturnBaseData* record() { return ReturnBaseData::instance(); }

void toastTip(int tip, int fill) {
    const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(tip), {std::to_string(fill)});
    MyMessageNotice::openMessageNotice(text.c_str(), 0);
}

}  // namespace

KTTaskChapterLayer* KTTaskChapterLayer::create() {
    auto* layer = new KTTaskChapterLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Takes the last phase id as the lowest id plus the row count minus one, so the ids must run
// without gaps: 50 rows starting at 101 end at 150. A missing or empty table counts as not
// finished.
bool KTTaskChapterLayer::normalCampaignFinished() {
    const Json::Value& normal = KTStatic::shared()->table(KTTable::Task);
    if (!normal.isObject() || normal.empty()) return false;
    long long first = LLONG_MAX;
    for (const std::string& key : normal.getMemberNames()) first = std::min(first, std::atoll(key.c_str()));
    const unsigned last = static_cast<unsigned>(first + static_cast<long long>(normal.size()) - 1);
    return static_cast<unsigned>(record()->getTaskProgress()) >= last;
}

// In hero mode the result is capped by the normal campaign. With normal at 5, a hero progress of 3
// gives 3, and one of 5 gives 4 until the normal campaign is finished, then 5. With both at 1 it
// gives 0, meaning no chapter is open, so callers must accept 0.
int KTTaskChapterLayer::latestOpenChapter() {
    ReturnBaseData* r = record();
    const int normal = r->getLatestChapter(0);
    if (r->heroTaskMode == 0) return normal;
    const int hero = r->getLatestChapter(1);
    if (hero < normal) return hero;
    return normalCampaignFinished() ? normal : normal - 1;
}

bool KTTaskChapterLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/TaskChoiceWay.plist");
    switchGuard_ = true;
    scheduleOnce(engine::selector(&KTTaskChapterLayer::scheduleSetState), kSwitchGuardSeconds);
    _drawBg(BG_STYLE_1);
    const engine::Size win = engine::Director::shared()->getWinSize();
    engine::Sprite* down = engine::Sprite::create("squadDownUI.png");
    down->setAnchorPoint(engine::Vec2(0, 0));
    addChild(down, 1);
    addTaskAttributeBar(this);

    pager_ = TMPagingLayer::pagingLayerWithSize(engine::Size(win.width, win.height * 492 / 568), getTouchPriority(),
                                                "pageMarkBg.png", "pageMark.png", 10, 60);
    pager_->setAnchorPoint(engine::Vec2(0.5f, 0));
    pager_->setPosition(win.width / 2, 0);
    pager_->setName("pager");
    addChild(pager_, 1);

    const float proportion = GameLayer::instance()->getScreenProportion();
    // Set before any buildPage call, which stretches the page by it; the mode buttons below use
    // the same factor to stay in line with the page.
    pageScaleY_ = proportion < 1.7f ? 0.81f : win.height / 568;
    for (int p = 0; p < kPages; ++p) {
        // The pager gets all its pages now, as empty nodes, so it can move to a page whose content
        // is not drawn yet.
        holders_[p] = engine::Node::create();
        pager_->pushPage(holders_[p]);
    }
    // The first page places the mode buttons; the page the screen opens on is drawn with it,
    // the others over the next frames, nearest first.
    const int last = latestOpenChapter();
    // Chapters count from 1 and pages from 0: chapter 7 gives page 0, chapter 8 page 1 and chapter
    // 38 page 5. No open chapter, or one past the last page, falls back to page 0.
    const int shown = last > 0 && (last - 1) / kChaptersPerPage < kPages ? (last - 1) / kChaptersPerPage : 0;
    buildPage(0);
    // Does nothing when the opening page is page 0, since buildPage skips a page already drawn.
    buildPage(shown);
    // With page 2 shown this queues 1, 3, 4 and 5: page 0 is already drawn, and numbers outside
    // the range are skipped.
    for (int d = 1; d < kPages; ++d) {
        for (int p : {shown - d, shown + d})
            if (p >= 0 && p < kPages && !pages_[p]) laterPages_.push_back(p);
    }
    openedOnFrame_ = engine::Director::shared()->getTotalFrames();
    if (!laterPages_.empty()) schedule(engine::selector(&KTTaskChapterLayer::buildLaterPage), 0);

    const float s = pageScaleY_;
    // buildPage puts an area on a page even when its layout did not load, so this child exists;
    // its height is then that of an empty node.
    engine::Node* firstArea = pages_[0]->getChildByTag(kChapterArea);
    const float a = firstArea->getContentSize().height;
    const char* frames[] = {"rw_pt_anniu2.png", "rw_pt_anniu1.png", "rw_yx_anniu2.png", "rw_yx_anniu1.png"};
    for (int i = 0; i < 4; ++i) {
        modeButtons_[i] = TMButton::buttonWithSpriteFrameName(frames[i], getTouchPriority(), this,
                                                              engine::selector(&KTTaskChapterLayer::BtnClick), 0.9f);
        // The tag is the heroTaskMode value that BtnClick writes: 0 for the first pair, 1 for the
        // second.
        modeButtons_[i]->setTag(i < 2 ? 0 : 1);
        modeButtons_[i]->setName(frames[i]);
        addChild(modeButtons_[i], 2);
    }
    const float w1 = modeButtons_[1]->getContentSize().width;
    for (int i = 0; i < 4; ++i) {
        const float h = modeButtons_[i]->getContentSize().height;
        // Both pictures of a pair share one place, so when setState swaps them the button seems to
        // change its look without moving.
        const float x = i < 2 ? 0.2f * win.width : 0.2f * win.width + w1 + 10;
        modeButtons_[i]->setPosition(x, s * a + h / 2 - 4 * s);
    }
    setState();
    return true;
}

// Draws one page into its holder, once; a second call or a page out of range does nothing. File
// names count from 1, so page 0 reads chapter1.ccbi.
void KTTaskChapterLayer::buildPage(int p) {
    if (p < 0 || p >= kPages || pages_[p]) return;
    engine::Node* page = ccbReadLayer(("ccb/chapter" + std::to_string(p + 1) + ".ccbi").c_str());
    if (!page) page = engine::Layer::create();
    pages_[p] = page;
    engine::Node* area = page->getChildByTag(kChapterArea);
    if (!area) {
        area = engine::Node::create();
        area->setTag(kChapterArea);
        page->addChild(area);
    }
    page->reorderChild(area, 1);
    // Placed in its holder as the pager places a page.
    page->setAnchorPoint(engine::Vec2(0, 0));
    page->setPosition(0, 0);
    holders_[p]->addChild(page);
    page->setScaleY(pageScaleY_);
    engine::Sprite* frame = engine::Sprite::create("re_yx_quyukuang" + std::to_string(p + 1) + ".png");
    frame->setPosition(area->getPosition());
    frame->setAnchorPoint(area->getAnchorPoint());
    frame->setName("heroFrame");
    // Takes the frame state last set, because setHeroKuang cannot reach a page that is drawn after
    // the mode was chosen.
    frame->setVisible(heroFramesShown_);
    page->addChild(frame, 5);
    heroFrames_[p] = frame;

    const engine::Size win = engine::Director::shared()->getWinSize();
    // Lower edge of the buttons' touch area, so that a tap on the bottom bar does not open a
    // chapter lying under it.
    const float barTop = this->frame().bottom.y + this->frame().bottomH / 2;
    const int lastOnPage = std::min(kChapters, (p + 1) * kChaptersPerPage);
    for (int n = p * kChaptersPerPage + 1; n <= lastOnPage; ++n) {
        // The marker gives the button its anchor and position and is then hidden. Marker tags are
        // the chapter plus 9, and the buttons added to the same area are tagged with the chapter
        // itself. A page holds at most 7 chapters, so the two ranges do not meet: chapters 8 to 14
        // use markers 17 to 23. More than 9 chapters on a page would break this.
        engine::Node* marker = area->getChildByTag(n + 9);
        TMButton* b = TMButton::buttonWithSpriteName("rw_" + std::to_string(n) + "_1.png", getTouchPriority(), this,
                                                     engine::selector(&KTTaskChapterLayer::onChapterClick), 1.0f);
        b->setTag(n);
        b->setName("chapter" + std::to_string(n));
        b->setConditionalTouchRect(engine::Rect(0, barTop, win.width, win.height));
        if (n == 1) b->setTutorialTag(kFirstChapterTutorialTag);
        // Lets the touch through to the pager as well, so a swipe may start on a chapter.
        b->setIsSwallowTouch(false);
        if (marker) {
            marker->setVisible(false);
            b->setAnchorPoint(marker->getAnchorPoint());
            b->setPosition(marker->getPosition());
        }
        // Grey until a status is known: buttons made in init wait for onEnter, those made later
        // are coloured two lines down.
        b->setGrayScale(true, true);
        area->addChild(b, -1);
        chapters_[n - 1] = b;
        if (statusShown_) showChapterStatus(n);
    }
}

void KTTaskChapterLayer::buildLaterPage(float) {
    // Not in the frame the screen was made in: that one has the screen's own work.
    if (engine::Director::shared()->getTotalFrames() == openedOnFrame_) return;
    if (!laterPages_.empty()) {
        const int p = laterPages_.front();
        laterPages_.erase(laterPages_.begin());
        buildPage(p);
    }
    // The call that draws the last queued page also stops the timer.
    if (laterPages_.empty()) unschedule(engine::selector(&KTTaskChapterLayer::buildLaterPage));
}

bool KTTaskChapterLayer::isComplete() const { return laterPages_.empty(); }

TMButton* KTTaskChapterLayer::chapterButton(int chapter) const {
    return chapter >= 1 && chapter <= kChapters ? chapters_[chapter - 1] : nullptr;
}

void KTTaskChapterLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kChaptersRead, this, &KTTaskChapterLayer::onGetTaskInfoSuccess);
    bus->registerObserver(kt::msg::kFightReplied, this, &KTTaskChapterLayer::_updateChapterStatus);
    _updateChapterStatus();
}

void KTTaskChapterLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kChaptersRead, this, &KTTaskChapterLayer::onGetTaskInfoSuccess);
    bus->unregisterObserver(kt::msg::kFightReplied, this, &KTTaskChapterLayer::_updateChapterStatus);
    KTLayer::onExit();
    // The pages and the mission screen are freed after the next frame, not in the one that
    // closes them (it builds the next screen); nothing reaches them once they left.
    engine::Director::shared()->releaseAfterNextFrame(engine::RefPtr<engine::Node>(this));
}

// Leaving is handed to the hub; the layer does not remove itself, and without a hub nothing
// happens.
void KTTaskChapterLayer::onClose() {
    if (ScreenUI* hub = ScreenUI::existing()) hub->villageButtDown(true);
}

void KTTaskChapterLayer::setHeroKuang(bool shown) {
    heroFramesShown_ = shown;
    for (engine::Sprite* f : heroFrames_) {
        if (f) f->setVisible(shown);
    }
}

// Shows one button of each pair and the hero frames to match the record's mode. A mode other than
// 0 or 1 leaves the display as it was.
void KTTaskChapterLayer::setState() {
    const int mode = record()->heroTaskMode;
    if (mode != 0 && mode != 1) return;
    const bool hero = mode == 1;
    modeButtons_[0]->setVisible(!hero);  // normal, selected
    modeButtons_[1]->setVisible(hero);
    modeButtons_[2]->setVisible(hero);  // hero, selected
    modeButtons_[3]->setVisible(!hero);
    setHeroKuang(hero);
}

void KTTaskChapterLayer::scheduleSetState(float) { switchGuard_ = false; }

void KTTaskChapterLayer::BtnClick(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The selected button carries the current mode as its tag, so tapping it changes nothing.
    if (!node || node->getTag() == record()->heroTaskMode || switchGuard_) return;
    switchGuard_ = true;
    // Written before the two calls below, which both read the mode from the record.
    record()->heroTaskMode = node->getTag();
    setState();
    _updateChapterStatus();
    scheduleOnce(engine::selector(&KTTaskChapterLayer::scheduleSetState), kSwitchGuardSeconds);
}

void KTTaskChapterLayer::_updateChapterStatus(engine::Object*) {
    // Set before the loop because showChapterStatus compares with it; pages drawn later use the
    // same value. Chapters without a button yet are skipped there.
    lastOpen_ = latestOpenChapter();
    statusShown_ = true;
    for (int n = 1; n <= kChapters; ++n) showChapterStatus(n);
    pager_->moveToPage(lastOpen_ <= 0 ? 0 : (lastOpen_ - 1) / kChaptersPerPage);
}

void KTTaskChapterLayer::showChapterStatus(int n) {
    TMButton* b = chapterButton(n);
    if (!b) return;
    b->setGrayScale(n > lastOpen_, true);
    // Stops the animation of a chapter that was the latest before, for example when a mode switch
    // moves the latest from 9 to 4.
    b->stopAllActions();
    if (n != lastOpen_) return;
    // The cache name holds the chapter number, so one chapter does not get the pictures of
    // another.
    const std::string name = "anim_chapter_" + std::to_string(n);
    useAnimation(("rw_" + std::to_string(n) + "_%i.png").c_str(), 1, 3, 0.25f, name.c_str(), false, true);
    if (engine::Animation* animation = engine::AnimationCache::shared()->animationByName(name)) {
        b->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::Animate::create(animation), engine::DelayTime::create(1.f)})));
    }
}

void KTTaskChapterLayer::onChapterClick(engine::Object* sender) {
    auto* button = dynamic_cast<TMButton*>(sender);
    if (!button) return;
    const int n = button->getTag();
    TutorialManager* tut = TutorialManager::shared();
    // At this tutorial step a tap on another chapter is ignored without a message.
    if (tut->inTut() && tut->getTutState() == kChapterTutorialStep && n != 1) return;
    if (KTStatic::shared()->getTaskPhasesByChapter(n).empty()) {
        const std::string word = kt::json::stringAt(GameLayer::instance()->wordTable, "STAY_TUNED_FOR");
        MyMessageNotice::openMessageNotice(TMFormat("%s!", word.c_str()).c_str(), 0);
        return;
    }
    ReturnBaseData* r = record();
    bool ask = false;
    if (r->heroTaskMode == 0) {
        if (!button->isGrayScale()) {
            ask = true;
        } else {
            toastTip(50092, n - 1);
        }
    } else {
        // Worked out from the record instead of the grey state, because the two refusals need
        // different tips. With hero at 3, a tap on 4 names chapter 3 as the one to finish first.
        // With both campaigns at 5, a tap on 5 is refused until the normal campaign is finished,
        // which matches the cap in latestOpenChapter.
        const int hero = r->getLatestChapter(1);
        const int normal = r->getLatestChapter(0);
        if (n > hero) {
            toastTip(50726, n - 1);
        } else if (n >= normal && !normalCampaignFinished()) {
            toastTip(50725, n);
        } else {
            ask = true;
        }
    }
    if (!ask) return;
    ReturnTaskData::shared()->currentChapter = n;
    KTServerProtocol::sendProtocol_tt("tt", n, r->heroTaskMode);
}

void KTTaskChapterLayer::onGetTaskInfoSuccess(engine::Object*) {
    // On the next frame: the answer often comes in the frame that made this screen.
    scheduleOnce(engine::selector(&KTTaskChapterLayer::openMissions), 0);
}

void KTTaskChapterLayer::openMissions(float) {
    // Order 99 puts the mission screen above the pager and the mode buttons, which use 1 and 2.
    addChild(KTTaskLayer::createWithChapter(ReturnTaskData::shared()->currentChapter), 99);
}
