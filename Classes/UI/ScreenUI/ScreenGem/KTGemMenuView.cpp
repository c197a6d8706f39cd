/*
 * Builds the gem workshop menu, a wall of three shelves whose buttons lead to the composite,
 * recast, inlay, forge and skill screens. The first three open through the controller, while forge
 * and skill create their layers here and hand them to ScreenUI. Those two are also bound to a
 * player level: init reads it once to draw planks and locks, and the handlers read it again at the
 * tap. A level reached while the menu is open therefore opens the entry at once, though its plank
 * stays until the menu is rebuilt.
 */
#include "Classes/UI/ScreenUI/ScreenGem/KTGemMenuView.h"

#include <string>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

constexpr float kPressScale = 0.9f;

int openLevel(const char* feature) { return kt::json::intAt(KTStatic::shared()->getConfigJson(feature), "openlevel"); }

// The required level itself counts as open: with an openlevel of 20, level 19 is below and level
// 20 is not.
bool below(int level) { return ReturnBaseData::instance()->getLevel() < level; }

// Puts the required level into the tip's placeholder and shows the result as a notice.
void toastLevel(int tip, int level) {
    const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(tip), {std::to_string(level)});
    MyMessageNotice::openMessageNotice(text.c_str(), 0);
}

// The sprite is added at the default depth and returned; callers that need it in front change its
// order afterwards.
engine::Sprite* addAt(engine::Node* parent, engine::Sprite* s, engine::Point at, const char* name = nullptr) {
    s->setPosition(at);
    if (name) s->setName(name);
    parent->addChild(s);
    return s;
}

engine::Point plus(engine::Point p, float x, float y) { return engine::Point(p.x + x, p.y + y); }

}  // namespace

KTGemMenuView::KTGemMenuView() = default;
KTGemMenuView::~KTGemMenuView() = default;

// The composite, recast and inlay handlers use the controller without a check, so the menu needs a
// real one that lives as long as it does.
bool KTGemMenuView::init(KTGemController* controller) {
    if (!TMLayer::init()) return false;
    controller_ = controller;
    use("TP/GEM.plist");
    use("TP/XinShouLiBao.plist");
    setIsSwallowTouch(true);
    setTouchEnabled(true);
    const engine::Size win = GameLayer::instance()->winSize;
    const float W = win.width;
    const float H = win.height;

    engine::Sprite* bg = engine::Sprite::create("xslb_bg.png");
    bg->setAnchorPoint(engine::Point(0, 0));
    const engine::Size bgSize = bg->getContentSize();
    // Stretches the background to the window on both axes independently; an image without a size
    // is left unscaled, which avoids a division by zero.
    if (bgSize.width > 0 && bgSize.height > 0) {
        bg->setScaleX(W / bgSize.width);
        bg->setScaleY(H / bgSize.height);
    }
    addChild(bg);

    auto shelf = [this](engine::Point at) {
        return addAt(this, engine::Sprite::createWithSpriteFrameName("bs_mujia1.png"), at);
    };
    // This sprite is made just to measure the shelf. Neighbouring shelves overlap by 9: a width of
    // 110 puts the centres at 53, 154 and 255.
    const float w = engine::Sprite::createWithSpriteFrameName("bs_mujia1.png")->getContentSize().width;
    const engine::Point s1(w / 2 - 2, H / 2 - 40);
    const engine::Point s2 = plus(s1, w - 9, 0);
    const engine::Point s3 = plus(s2, w - 9, 0);
    shelf(s1);
    shelf(s2);
    shelf(s3);

    // Entries sit at depth 2, in front of the shelves. The button is returned so that a caller can
    // rescale it, and a tutorial tag of 0 means that none is set.
    auto entry = [this](const char* frame, engine::SelCallFuncO handler, engine::Point at, const char* name,
                        int tutorialTag, int priority = 0) {
        TMButton* b = TMButton::buttonWithSpriteFrameName(frame, priority, this, handler, kPressScale);
        b->setPosition(at);
        b->setName(name);
        if (tutorialTag) b->setTutorialTag(tutorialTag);
        addChild(b, 2);
        return b;
    };
    entry("bs_baoshihechenganniu.png", engine::selector(&KTGemMenuView::compositeButtDown), plus(s1, -1, 100),
          "composite", kCompositeTutorialTag)
        ->setScale(0.9f);
    entry("bs_chongzhuchacaoanniu.png", engine::selector(&KTGemMenuView::recastButtDown), plus(s1, -2, -50), "recast",
          0)
        ->setScale(0.9f);
    entry("bs_xiangqianbaoshianniu.png", engine::selector(&KTGemMenuView::inlayButtDown), plus(s2, 0, 100), "inlay",
          kInlayTutorialTag);
    entry("bs_zhuzaoanniu.png", engine::selector(&KTGemMenuView::forgeButtDown), plus(s2, 0, -50), "forge", 0);
    entry("bs_jinshu.png", engine::selector(&KTGemMenuView::skillButtDown), plus(s3, 0, 100), "skill",
          kSkillTutorialTag, getTouchPriority());

    addAt(this, engine::Sprite::createWithSpriteFrameName("bs_hongbaoshidui.png"), plus(s1, 0, -132));
    addAt(this, engine::Sprite::createWithSpriteFrameName("bs_hechengbiao.png"), plus(s1, 0, -213));
    addAt(this, engine::Sprite::createWithSpriteFrameName("bs_lanbaoshidui.png"), plus(s2, 0, -135));
    addAt(this, engine::Sprite::createWithSpriteFrameName("bs_xiangqianbiao.png"), plus(s2, 0, -213));
    addAt(this, engine::Sprite::createWithSpriteFrameName("bs_huangbaoshidui.png"), plus(s3, 0, -135));
    addAt(this, engine::Sprite::createWithSpriteFrameName("bs_chongzhubiao.png"), plus(s3, 0, -213));
    // The animation is optional; if it cannot be created, the menu works without it.
    if (BoFlash* flash = BoFlash::create("jinshujiemian")) {
        flash->setPosition(plus(s2, 2, -220));
        flash->playTo("play");
        addChild(flash, 3);
    }

    // Planks and locks only cover their entries; the entries' own checks decide a tap.
    auto plank = [this](engine::Point at, float anchorY, const char* name) {
        // The anchor decides which way the plank extends: with 1 it hangs down from the given
        // point, with 0 it rises from it. The locks follow suit, 60 below or 60 above that point.
        engine::Sprite* p = engine::Sprite::create("bs_mujia1_2.png");
        p->setAnchorPoint(engine::Point(0.5f, anchorY));
        return addAt(this, p, at, name);
    };
    auto bigLock = [this](engine::Point at, const char* name) {
        engine::Sprite* l = engine::Sprite::create("dasuo.png");
        addAt(this, l, at, name);
        // Raised to depth 3 so that the lock is drawn in front of the entry buttons at depth 2.
        reorderChild(l, 3);
        return l;
    };
    if (below(openLevel("itemStep"))) {
        engine::Sprite* p = plank(plus(s2, 0, 15), 1, "forgePlank");
        bigLock(engine::Point(s2.x, p->getPositionY() - 60), "forgeLock");
    }
    if (below(openLevel("itemtrain"))) {
        engine::Sprite* p = plank(plus(s3, 0, 33), 0, "skillPlank");
        bigLock(engine::Point(s3.x, p->getPositionY() + 60), "skillLock");
    }
    // The lower place on the third shelf is closed at any level. Its lock is a button and not a
    // plain sprite, because a tap on it has to show the notice.
    engine::Sprite* last = plank(plus(s3, 0, 15), 1, "lockedPlank");
    TMButton* locked = TMButton::buttonWithSpriteName("dasuo.png", -1, this,
                                                      engine::selector(&KTGemMenuView::lockedButtDown), kPressScale);
    locked->setPosition(s3.x, last->getPositionY() - 60);
    locked->setName("locked");
    addChild(locked, 3);

    engine::Sprite* curtain = engine::Sprite::create("smeltCurtain.png");
    const float ch = curtain->getContentSize().height;
    addAt(this, curtain, engine::Point(W / 2, H - ch / 2 - 22));
    // Depths at the top of the screen: the hanging at 4, the curtain at 5, the title and the back
    // button at 6.
    reorderChild(curtain, 5);
    engine::Sprite* hanging = engine::Sprite::create("menlian.png");
    // The hanging's upper edge reaches 15 above the curtain's lower edge; being one depth further
    // back, that strip is hidden and no gap shows.
    addAt(this, hanging,
          engine::Point(W / 2, curtain->getPositionY() - ch / 2 - hanging->getContentSize().height / 2 + 15));
    reorderChild(hanging, 4);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("bs_baoshijiagong.png");
    addAt(this, title, plus(curtain->getPosition(), 0, 10));
    reorderChild(title, 6);

    TMButton* back = TMButton::buttonWithSpriteName("backButt.png", getTouchPriority(), this,
                                                    engine::selector(&KTGemMenuView::backButtDown), kPressScale);
    back->setPosition(W - 0.6f * back->getContentSize().width, H - 20 - back->getContentSize().height / 2);
    back->setName("back");
    addChild(back, 6);
    return true;
}

void KTGemMenuView::removeFromParentAndCleanup(bool cleanup) {
    // Keeps the view alive through its own removal, as the lines below still read controller_ and
    // compare this.
    engine::RefPtr<KTGemMenuView> keep(this);
    TMLayer::removeFromParentAndCleanup(cleanup);
    // Releases the controller's reference just when it still points to this view, so a menu opened
    // in the meantime is left alone.
    if (controller_ && controller_->menuView() == this) controller_->releaseMenuView();
}

void KTGemMenuView::compositeButtDown(engine::Object*) {
    controller_->openCompositeView(0);
    // The tutorial step is reported after the screen has been opened, so whatever follows finds
    // the new view in place.
    TutorialManager::shared()->currentStateDone();
}

void KTGemMenuView::recastButtDown(engine::Object*) { controller_->openRecastView(); }

void KTGemMenuView::inlayButtDown(engine::Object*) {
    controller_->openInlayView(0);
    TutorialManager::shared()->currentStateDone();
}

void KTGemMenuView::forgeButtDown(engine::Object*) {
    const int level = openLevel("itemStep");
    // The tap is judged by the current level and not by whether a plank was drawn; too low a level
    // gets the notice and opens nothing.
    if (below(level)) return toastLevel(kForgeLevelTip, level);
    ScreenUI::instance()->addScreenUiChild(EquipEvolutionLayer::createWithEquipId(0));
}

void KTGemMenuView::skillButtDown(engine::Object*) {
    const int level = openLevel("itemtrain");
    // Returning here also leaves the tutorial step unfinished, since that is reported just after
    // the layer has opened.
    if (below(level)) return toastLevel(kSkillLevelTip, level);
    // The item id in the shared skill data is reset before the layer is created, so no earlier
    // choice is carried over.
    ReturnEquipSkillData::shared()->currentItemId = 0;
    EquipSkillLayer* skill = EquipSkillLayer::create();
    ScreenUI::instance()->addScreenUiChild(skill);
    // The layer is filled after it has joined the screen, with the same id 0 that was stored
    // above.
    skill->initWithId(0);
    TutorialManager::shared()->currentStateDone();
}

void KTGemMenuView::lockedButtDown(engine::Object*) {
    MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(kLockedTip).c_str(), 0);
}

void KTGemMenuView::backButtDown(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_2.mp3");
    ScreenUI::instance()->removeScreenUIChild(this);
}
