/*
 * Builds a scrolling strip of entrance buttons and opens the matching screen when one is pressed.
 * init lays out the curtain, the scroll view, the frames, the buttons and the covers in that
 * order, since later nodes are placed from earlier ones. The order of the Entrance enum ties the
 * code together: it indexes the tables and arrays and gives a cover its frame and half. A press
 * runs its handler, which checks the level where the entrance has one and passes the new screen to
 * ScreenUI through push. Drags and arrow presses both end in updateArrowState.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingEntranceLayer.h"

#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/KTEightInnerGatesLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/PotentialActivation.h"
#include "Classes/UI/ScreenUI/ScreenTraining/RenewalLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingMagicLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "framework/TMButton.h"

namespace {

using Entrance = TrainingEntranceLayer::Entrance;

// The glide of the strip and the wait before the arrows are refreshed share this time, so a change
// here keeps the two in step.
constexpr float kArrowSeconds = 0.3f;

// Rows follow the Entrance enum, which indexes them. Synthesis has a section and a key and reads
// randomTypeLevelLimit inside train; Evolution has no key, so starStepLimtLevel is itself the
// number; Training and BodyArt have no section and get level 0.
const TrainingEntranceLayer::EntranceInfo kInfo[TrainingEntranceLayer::kEntrances] = {
    {"synthesis", "train", "randomTypeLevelLimit", nullptr},
    {"training", nullptr, nullptr, nullptr},
    {"evolution", "starStepLimtLevel", nullptr, nullptr},
    {"bodyArt", nullptr, nullptr, "tishuxiulian"},
    {"sageArt", "skillStep", "openlevel", "xianshuxiulian"},
    {"gates", "eightdoor", "openlevel", "bamendunjia"},
    {"cell", "snakehome", "openlevel", "xibaoqianghua"},
    {"potential", "potentialActivation", "openlevel", "qianlijihuo"},
    {"renewal", "rebirth", "openlevel", "chongsheng"},
    {"slot", nullptr, nullptr, nullptr},
};

// Moves out by dx and back by -dx, one second each way. The net shift is zero, so repeating it
// forever does not let the arrow drift.
engine::ActionInterval* bob(float dx) {
    return engine::Sequence::create(
        {engine::MoveBy::create(1, engine::Vec2(dx, 0)), engine::MoveBy::create(1, engine::Vec2(-dx, 0))});
}

}  // namespace

const TrainingEntranceLayer::EntranceInfo& TrainingEntranceLayer::info(Entrance e) { return kInfo[e]; }

int TrainingEntranceLayer::unlockLevel(Entrance e) {
    const EntranceInfo& i = info(e);
    // Without a section there is no limit, and 0 is returned before the configuration is asked.
    if (!i.section) return 0;
    const Json::Value& section = KTStatic::shared()->getConfigJson(i.section);
    return i.key ? kt::json::intAt(section, i.key) : kt::json::toInt(section);
}

// Needs both a key in the table and an existing GameLayer. If either is missing, or the value is
// something other than "off", the entrance counts as on.
bool TrainingEntranceLayer::switchedOff(Entrance e) {
    const char* key = info(e).onlineSwitch;
    GameLayer* root = GameLayer::existing();
    return key && root && kt::json::stringAt(root->onlineConfig, key) == "off";
}

bool TrainingEntranceLayer::covered(Entrance e) {
    // Slot is named outright because its table row has neither a level nor a switch to cover it
    // by.
    return e == Slot || switchedOff(e) || ReturnBaseData::instance()->getLevel() < unlockLevel(e);
}

TrainingEntranceLayer* TrainingEntranceLayer::create() { return engine::createAutoreleased<TrainingEntranceLayer>(); }

bool TrainingEntranceLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/XinShouLiBao.plist");
    use("TP/Training.plist");
    use("TP/Inherit.plist");
    _drawRedBg(false);
    _drawCurtain(true);
    _drawCloseBtn();
    const float W = frame().w;
    // The strip gets the height below the curtain, so _drawCurtain must have run before this line.
    // Truncating keeps the height a whole number.
    const float H = std::trunc(curtain->getPositionY() - curtain->getContentSize().height / 2);

    scrollView = MyScrollView::create();
    scrollView->setName("strip");
    scrollView->setContentOffset(engine::Vec2(0, 0), false);
    scrollView->setPosition(0, 0);
    scrollView->setContentOffSize(engine::Size(W, H));
    scrollView->scrollAxis = MyScrollView::kAxisHorizontal;
    scrollView->layoutSign = -1;
    scrollView->setIsSwallowTouch(false);
    scrollView->setTouchPriority(0);
    scrollView->dragOutside = true;
    scrollView->noSnap = true;
    scrollView->delegate = this;
    scrollView->itemTotal = kFrames;
    addChild(scrollView);

    for (int k = 0; k < kFrames; ++k) {
        frames[k] = engine::Sprite::createWithSpriteFrameName(kFrame);
        frames[k]->setName("frame" + std::to_string(k));
        scrollView->addChild(frames[k]);
    }
    const engine::Size fs = frames[0]->getContentSize();
    const float y = std::trunc((H - fs.height) / 2);
    // The index is not the order from left to right: frame 1 stands at the right edge of the first
    // view and frame 2 between 0 and 1. With W = 320 and frames 110 wide the positions are 0, 210,
    // 105, 313 and 423.
    const float xs[kFrames] = {0, W - fs.width, (W - fs.width) / 2, W - 7,
                               W - 7 + fs.width / 2 + frames[4]->getContentSize().width / 2};
    for (int k = 0; k < kFrames; ++k) frames[k]->setPosition(xs[k], y);
    // The length of the whole strip shared out over the frames. With the same numbers it is (320 +
    // 110 - 7 + 110) / 5 = 106.6, and two steps, 213.2, bring the far end of the 533 long strip
    // into a view of 320.
    stepLength = (W + frames[3]->getContentSize().width - 7 + frames[4]->getContentSize().width) / kFrames;
    scrollView->itemExtent = stepLength;
    scrollView->resetInset();

    using T = TrainingEntranceLayer;
    // The frame and half given here must agree with the enum, because the cover loop below works
    // them out again from the number. Slot gets no button here; addCover makes its lock.
    addEntrance(Synthesis, 0, true, engine::selector(&T::onCombineBtnClicked));
    addEntrance(Training, 0, false, engine::selector(&T::onTrainingBtnClicked));
    addEntrance(Evolution, 1, true, engine::selector(&T::onEvolutionBtnClicked));
    addEntrance(BodyArt, 1, false, engine::selector(&T::onBodyartBtnClicked));
    addEntrance(SageArt, 2, true, engine::selector(&T::onMagicClicked));
    addEntrance(Gates, 2, false, engine::selector(&T::onEightInnerGatesClicked));
    addEntrance(Cell, 3, true, engine::selector(&T::onCellStrengthClicked));
    addEntrance(Potential, 3, false, engine::selector(&T::onUnknowClicked));
    addEntrance(Renewal, 4, true, engine::selector(&T::renewalBtnDown));
    buttons[Synthesis]->setTutorialTag(kSynthesisTag);
    buttons[Training]->setTutorialTag(kTrainingTag);
    buttons[Evolution]->setTutorialTag(kEvolutionTag);

    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("xlw_xunlianwu.png");
    title->setPosition(W / 2, curtain->getContentSize().height / 2 + 10);
    curtain->addChild(title);

    // Two entrances share a frame, even numbers in the upper half: Gates is 5, so frame 5 / 2 = 2
    // and the lower half; Slot is 9, so frame 4, lower. A new entrance in the middle of the enum
    // would shift the covers after it.
    for (int e = 0; e < kEntrances; ++e) {
        const auto entrance = static_cast<Entrance>(e);
        if (covered(entrance)) addCover(entrance, e / 2, e % 2 == 0);
    }

    // The potential title: three pictures, the middle one pulsing, the lower one rocking.
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("qljh_ql.png");
    const engine::Size ts = top->getContentSize();
    top->setPosition(fs.width / 2, fs.height / 2 - 1.2f * ts.height);
    frames[3]->addChild(top);
    engine::Sprite* middle = engine::Sprite::createWithSpriteFrameName("qljh_j.png");
    const engine::Size ms = middle->getContentSize();
    // Placed from the lower edge of the picture above, moved up 5 to overlap it; the bottom
    // picture follows this one in the same way with 7.
    middle->setPosition(top->getPositionX() - 6, top->getPositionY() - ts.height / 2 - ms.height / 2 + 5);
    middle->runAction(UIFactory::createHeartBeatAnimationAction());
    frames[3]->addChild(middle, 1);
    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName("qljh_h.png");
    bottom->setName("rocking");
    bottom->setPosition(top->getPositionX(),
                        middle->getPositionY() - ms.height / 2 - bottom->getContentSize().height / 2 + 7);
    bottom->setRotation(10);
    // RotateTo turns to a fixed angle, so the rounds do not add up. One round is four swings of
    // 0.1 seconds and a rest of 1.5 seconds at 20 degrees, 1.9 seconds in all.
    bottom->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::RotateTo::create(0.1f, -20), engine::RotateTo::create(0.1f, 20), engine::RotateTo::create(0.1f, -20),
         engine::RotateTo::create(0.1f, 20), engine::DelayTime::create(1.5f)})));
    frames[3]->addChild(bottom);

    // The rebirth picture under its invisible button, with three animations.
    engine::Sprite* renew = engine::Sprite::createWithSpriteFrameName("renewOpenBtn.png");
    renew->setScale(0.8f);
    // The renewal button has a size but no picture, so this sprite shows where to press. It copies
    // the button's position, which is why addEntrance must have run first.
    renew->setPosition(buttons[Renewal]->getPosition());
    frames[4]->addChild(renew);
    const float rh = 0.8f * renew->getContentSize().height;
    const engine::Vec2 at = renew->getPosition();
    for (const engine::Vec2& p : {at, at + engine::Vec2(20, -rh / 2), at + engine::Vec2(25, rh / 2)}) {
        // A flash that can't be created is left out, and the entrance works without it.
        if (BoFlash* flash = BoFlash::create("chongsheng")) {
            flash->setName("chongsheng");
            flash->setPosition(p);
            flash->playTo("play");
            frames[4]->addChild(flash, 1);
        }
    }

    const engine::Vec2 arrowY(0, H / 2);
    leftArrow = engine::Sprite::createWithSpriteFrameName("jiantou.png");
    leftArrow->setName("leftArrow");
    leftArrow->setRotation(180);
    leftArrow->setPosition(0.8f * leftArrow->getContentSize().width, H / 2);
    leftArrow->runAction(engine::RepeatForever::create(bob(20)));
    addChild(leftArrow, 5);
    rightArrow = engine::Sprite::createWithSpriteFrameName("jiantou.png");
    rightArrow->setName("rightArrow");
    rightArrow->setPosition(W - 0.8f * rightArrow->getContentSize().width, H / 2);
    rightArrow->runAction(engine::RepeatForever::create(bob(-20)));
    addChild(rightArrow, 5);
    for (engine::Sprite* arrow : {leftArrow, rightArrow}) {
        const engine::Size as = arrow->getContentSize();
        // The tap area is a child of the arrow, so it bobs along with the picture it covers.
        TMButton* tap = TMButton::buttonWithSize(
            as, getTouchPriority(), this,
            engine::selector(arrow == leftArrow ? &T::leftArrowClick : &T::rightArrowClick), 0.9f);
        tap->setName(arrow == leftArrow ? "leftArrowButton" : "rightArrowButton");
        tap->setPosition(as.width / 2, as.height / 2);
        arrow->addChild(tap);
    }
    // Sets the arrows for the starting offset, as no scroll has reported one yet.
    updateArrowState();
    return true;
}

// Makes the button of one entrance in the upper or lower half of its frame and records it in
// buttons. Potential and Renewal get a bare touch area, because init draws their pictures
// separately; the rest get a picture button at 0.7 of its size.
void TrainingEntranceLayer::addEntrance(Entrance e, int frame, bool upper, engine::SelCallFuncO handler) {
    const engine::Size fs = frames[frame]->getContentSize();
    TMButton* button = nullptr;
    if (e == Potential || e == Renewal) {
        button = TMButton::buttonWithSize(engine::Size(e == Potential ? 40 : 50, 140), 0, this, handler, 0.9f);
    } else {
        // Indexed by the enum from Synthesis (0) to Cell (6). An entrance added in that range
        // needs its picture at the same place in this list.
        static const char* const kPictures[] = {
            "Kelto_Synthesis.png",   "Potential_Training.png", "Kelto_Evolution.png", "Taijutsu_Training.png",
            "Senjutsu_Training.png", "Hachimon.png",           "Enhance_Cell.png"};
        button = TMButton::buttonWithSpriteFrameName(kPictures[e], 0, this, handler, 0.9f);
        button->setScale(0.7f);
    }
    button->setName(info(e).name);
    // A drag that starts on an entrance still scrolls the strip.
    button->setIsSwallowTouch(false);
    button->setPosition(fs.width / 2, fs.height / 2 + (upper ? 93 : -92));
    frames[frame]->addChild(button);
    buttons[e] = button;
    // Only the online switch turns the touch off. A button below its level keeps it, so that the
    // press can reach levelReached and show the level needed.
    if (switchedOff(e)) button->setTouchEnabled(false);
}

// Lays the cover over one half of a frame at order 2, above the button at 0, and puts a lock on
// it.
void TrainingEntranceLayer::addCover(Entrance e, int frame, bool upper) {
    const engine::Size fs = frames[frame]->getContentSize();
    engine::Sprite* cover =
        engine::Sprite::createWithSpriteFrameName(upper ? "spsj_wdikuangtu1.png" : "spsj_wdikuangtu2.png");
    cover->setName(std::string("cover_") + info(e).name);
    // The upper cover is anchored at its bottom edge and grows upwards from near the frame's
    // middle; the lower one is anchored at its top edge and hangs down.
    cover->setAnchorPoint(engine::Vec2(0.5f, upper ? 0 : 1));
    cover->setPosition(fs.width / 2, fs.height / 2 + (upper ? -2 : -27));
    frames[frame]->addChild(cover, 2);
    covers[e] = cover;
    const engine::Size cs = cover->getContentSize();
    const engine::Vec2 lockAt(cs.width / 2, (upper ? 0.4f : 0.7f) * cs.height);
    // The slot has no entrance button beneath, so its lock is itself the button and answers
    // through notOpen. It is stored in buttons[Slot] to keep that entry usable like the others.
    if (e == Slot) {
        TMButton* lock = TMButton::buttonWithSpriteName("dasuo.png", getTouchPriority(), this,
                                                        engine::selector(&TrainingEntranceLayer::notOpen), 0.9f);
        lock->setName("slotLock");
        lock->setPosition(lockAt);
        cover->addChild(lock);
        buttons[Slot] = lock;
        return;
    }
    // A plain sprite, not a button: the press is meant for the entrance button under the cover.
    engine::Sprite* lock = engine::Sprite::create("dasuo.png");
    lock->setPosition(lockAt);
    cover->addChild(lock);
}

// Reads the player's level afresh, so a level gained since init counts at once. Reaching the level
// exactly is enough: with a limit of 30, level 30 passes and 29 gets the toast.
bool TrainingEntranceLayer::levelReached(Entrance e) const {
    const int level = unlockLevel(e);
    if (ReturnBaseData::instance()->getLevel() >= level) return true;
    kt::cardgrowth::toastTip(50115, {std::to_string(level)});
    return false;
}

// A null screen is ignored, which lets the handlers pass the result of create() on without a test
// of their own.
void TrainingEntranceLayer::push(engine::Layer* screen) {
    if (screen) ScreenUI::instance()->addScreenUiChild(screen);
}

void TrainingEntranceLayer::onCombineBtnClicked(engine::Object*) {
    if (!levelReached(Synthesis)) return;
    CombineLayer* screen = CombineLayer::create();
    // Leaves before currentStateDone, so the tutorial does not move on when no screen was opened.
    if (!screen) return;
    push(screen);
    TutorialManager::shared()->currentStateDone();
}

// No level check, as this entrance has no limit in kInfo. The screen is a shared instance that may
// have been shown before, so initTrainingLayer rebuilds its content before it is pushed.
void TrainingEntranceLayer::onTrainingBtnClicked(engine::Object*) {
    TrainingLayer* screen = TrainingLayer::instance();
    screen->initTrainingLayer();
    push(screen);
    TutorialManager::shared()->currentStateDone();
}

void TrainingEntranceLayer::onEvolutionBtnClicked(engine::Object*) {
    if (!levelReached(Evolution)) return;
    EvolutionLayer* screen = EvolutionLayer::createWithHeroId(0);
    if (!screen) return;
    push(screen);
    TutorialManager::shared()->currentStateDone();
}

void TrainingEntranceLayer::onBodyartBtnClicked(engine::Object*) { push(BodyArtLayer::create()); }

void TrainingEntranceLayer::onMagicClicked(engine::Object*) {
    if (!levelReached(SageArt)) return;
    // Zeroed before create(), so that the screen is not built with an id left from an earlier
    // visit.
    ReturnTrainingData::shared()->magicCardId = 0;
    push(TrainingMagicLayer::create());
}

void TrainingEntranceLayer::onEightInnerGatesClicked(engine::Object*) {
    if (levelReached(Gates)) push(KTEightInnerGatesLayer::create());
}

void TrainingEntranceLayer::onCellStrengthClicked(engine::Object*) {
    if (levelReached(Cell)) push(CellStrengthLayer::create());
}

void TrainingEntranceLayer::onUnknowClicked(engine::Object*) {
    if (levelReached(Potential)) push(PotentialActivation::create());
}

void TrainingEntranceLayer::renewalBtnDown(engine::Object*) {
    if (levelReached(Renewal)) push(RenewalLayer::create());
}

void TrainingEntranceLayer::notOpen(engine::Object*) { kt::cardgrowth::toastTip(50949); }

void TrainingEntranceLayer::leftArrowClick(engine::Object*) { glideTo(0); }

// Offsets run from 0 down to negative values as the strip moves left, hence the minus sign.
void TrainingEntranceLayer::rightArrowClick(engine::Object*) { glideTo(-2 * stepLength); }

// The container reaches its place only when the glide ends, so the arrows are refreshed by an
// action that waits the same time.
void TrainingEntranceLayer::glideTo(float x) {
    scrollView->setContentOffsetInDuration(engine::Vec2(x, 0), kArrowSeconds);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kArrowSeconds),
         engine::CallFunc::create(this, engine::selector(&TrainingEntranceLayer::updateArrowState))}));
}

void TrainingEntranceLayer::updateArrowState() {
    const float x = scrollView->getContainer()->getPositionX();
    const bool atStart = x >= scrollView->maxContainerOffset().x;
    // The start wins if both limits hold, so the right arrow stays visible then. With a step of
    // 106.6 the end is reached at -213.2, the very offset rightArrowClick glides to.
    const bool atEnd = !atStart && x <= -2 * stepLength;
    leftArrow->setVisible(!atStart);
    rightArrow->setVisible(!atEnd);
}

// Keeps the arrows right while a finger drags the strip, where glideTo plays no part.
void TrainingEntranceLayer::scrollViewDidScroll(MyScrollView*) { updateArrowState(); }
