/*
 * Builds one row of the achievement window for the daily, growth or companion tab and reacts to
 * its buttons. create() makes the three action buttons, and initWithType then picks a builder that
 * creates the background, works out progress and decides which buttons show; only after that do
 * the buttons join the background. The stored tab, row index and task id later tell the touch
 * handlers what to claim, preview or open. A row is not refreshed in place: its state is that of
 * the model when it was built.
 */
#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementRequests.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementRewardPopupLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/KTOpeners.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kTipLevelLocked = 50804;
constexpr int kTipTooManyCards = 50378;
constexpr int kTipTooManyCardsTail = 50383;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

ReturnAchievementData* model() { return ReturnAchievementData::shared(); }

engine::LabelTTF* stroked(const std::string& text, float size) {
    return BoFont::createStroke(text.c_str(), "FZYHJW.ttf", size, kWhite, 1, kBlack);
}

// A width of 0 gives a single line of natural length; a positive width wraps the text at that
// width and lets the height grow. The anchor is the middle of the left edge, so callers position
// the start of the text and not its centre.
engine::LabelTTF* plain(const std::string& text, float size, float width = 0) {
    auto* l = width > 0 ? engine::LabelTTF::create(text, "FZYHJW.ttf", size, engine::Size(width, 0),
                                                   engine::TextHAlignment::Left, engine::TextVAlignment::Center)
                        : engine::LabelTTF::create(text, "FZYHJW.ttf", size);
    l->setColor(kBlack);
    l->setAnchorPoint({0, 0.5f});
    return l;
}

// The campaign phase a growth chain of type 2 (normal) or 3 (hero) names.
const Json::Value& phaseOf(int chainType, int phaseId) {
    // Any type other than 3 falls back to the normal campaign, so callers ask countsChapters
    // first.
    return kt::json::member(KTStatic::shared()->table(chainType == 3 ? "hightask" : "task"), kt::json::key(phaseId));
}

bool countsChapters(int chainType) { return chainType == 2 || chainType == 3; }

}  // namespace

// First of two steps: the result has no background and no size until initWithType is called. It is
// autoreleased, so the caller must add it to a parent or retain it to keep it.
AchievementCell* AchievementCell::create() {
    auto* c = new AchievementCell();
    if (!c->init()) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

bool AchievementCell::init() {
    if (!engine::Layer::init()) return false;
    rowIndex = 0;
    tab = 1;
    taskId = 0;
    target = 0;
    progress = 0;
    // The picture name also serves as the node name. Touches are not swallowed, so the list under
    // the buttons can still receive a drag that starts on one.
    auto make = [this](const char* picture, void (AchievementCell::*handler)(engine::Object*)) {
        TMButton* b = TMButton::buttonWithSpriteFrameName(picture, 0, this, engine::selector(handler), 0.9f);
        b->setName(picture);
        b->setIsSwallowTouch(false);
        // The button has no parent yet, and without this reference the autorelease pool could free
        // it before initWithType places it.
        b->retain();
        return b;
    };
    goButton = make("cj_qianjin.png", &AchievementCell::goToBtnDown);
    claimButton = make("cj_lingqu.png", &AchievementCell::receiveBtnDown);
    rewardButton = make("cj_jianglianniu.png", &AchievementCell::seeRewardDown);
    // Records that the three extra references exist, so that releaseButtons gives them back
    // exactly once.
    buttonsHeld_ = true;
    return true;
}

// Meant to run once, straight after create(): a second run would build another background. The
// done flag matters only in the growth tab; the other two tabs read completion from the model.
void AchievementCell::initWithType(int t, int index, const Json::Value& row, const engine::Rect& visible, bool done) {
    tab = t;
    rowIndex = index;
    taskId = kt::json::intAt(row, "id");
    // Stored before the builders run, because the preview area and the faces take their touch rect
    // from it.
    visible_ = visible;
    if (tab == AchievementLayer::kDailyTab) buildDaily(row);
    else if (tab == AchievementLayer::kGrowthTab) buildGrowth(row, done);
    else buildCompanion(row);
    // Without a background the buttons stay held, and the destructor releases them.
    if (!background) return;
    addChild(background);
    // Layer 3 keeps the buttons above the plates and texts on layer 2 and the preview area on
    // layer 1.
    for (TMButton* b : {goButton, claimButton, rewardButton}) background->addChild(b, 3);
    releaseButtons();
}

AchievementCell::~AchievementCell() { releaseButtons(); }

// The buttons are made before the cell knows its background; held until they are placed.
void AchievementCell::releaseButtons() {
    // Called after placing and again from the destructor; the flag makes the second call do
    // nothing, where another release would drop a reference the background owns.
    if (!buttonsHeld_) return;
    buttonsHeld_ = false;
    for (TMButton* b : {goButton, claimButton, rewardButton}) b->release();
}

engine::Size AchievementCell::getCellSize() const { return background ? background->getContentSize() : engine::Size(); }

void AchievementCell::setBtnTouchRect(const engine::Rect& rect) {
    // Limits touches to the visible part of the list. The go, claim and reward buttons get their
    // rect only through this call, while initWithType passes its own rect to the preview area and
    // the faces.
    visible_ = rect;
    for (TMButton* b : {goButton, claimButton, rewardButton, previewArea})
        if (b) b->setConditionalTouchRect(rect);
    // The companion tab alone fills faceButtons, and the daily tab alone makes previewArea, hence
    // the null test above.
    for (TMButton* b : faceButtons) b->setConditionalTouchRect(rect);
}

std::string AchievementCell::progressText() const { return shownProgress_; }
bool AchievementCell::finished() const { return finished_; }

// Needs the background, so a builder calls it after creating that. It comes before the visibility
// is settled, and the "completed" stamp is put where goButton was placed here.
void AchievementCell::placeButtons(bool rewardShown) {
    const engine::Size bg = background->getContentSize();
    const engine::Size go = goButton->getContentSize();
    // Go and claim share one spot, as at most one of them is visible. On a background 300 wide
    // with a button 60 wide, they sit at x = 300 - 39 = 261 and the reward button at 201.
    const engine::Vec2 at(bg.width - 0.65f * go.width, 0.6f * go.height);
    goButton->setPosition(at);
    // goToBtnDown reads the row index back from this tag.
    goButton->setTag(rowIndex);
    claimButton->setPosition(at);
    rewardButton->setPosition(at.x - go.width, at.y);
    rewardButton->setVisible(rewardShown);
    rewardButton->setTouchEnabled(rewardShown);
}

// Shows shownProgress_ as it is at this moment, so the builder must set the text first. The label
// is a child of the brush and shrinks with it.
void AchievementCell::addProgressLabel(engine::Sprite* brush) {
    progressLabel = stroked(shownProgress_, 15);
    progressLabel->setName("progress");
    progressLabel->setPosition(brush->getContentSize().width / 2 - 10, brush->getContentSize().height / 2);
    brush->addChild(progressLabel);
}

void AchievementCell::addTitlePlate(const Json::Value& row, float x, float y) {
    auto* plate = engine::Sprite::createWithSpriteFrameName("biaotibishua.png");
    plate->setAnchorPoint({0, 0.5f});
    plate->setScale(0.8f);
    plate->setPosition(x, y);
    background->addChild(plate, 2);
    titleLabel = stroked(kt::json::stringAt(row, "text"), 13);
    titleLabel->setName("title");
    titleLabel->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    // A title may overhang the plate by a tenth before it is scaled down. On a plate 100 wide the
    // limit is 110, so a title 220 wide is drawn at half size. Both widths are unscaled, since the
    // plate's own 0.8 applies to its child as well.
    const float tw = titleLabel->getContentSize().width, limit = 1.1f * plate->getContentSize().width;
    if (tw > limit && tw > 0) titleLabel->setScale(limit / tw);
    plate->addChild(titleLabel);
}

void AchievementCell::buildDaily(const Json::Value& row) {
    background = engine::Sprite::createWithSpriteFrameName("MW_cellbg.png");
    const engine::Size bg = background->getContentSize();
    auto* frameSprite = engine::Sprite::createWithSpriteFrameName("cj_tubiaokuang.png");
    frameSprite->setScale(0.7f);
    const float fw = frameSprite->getContentSize().width;
    const float fx = 0.75f * fw - 10;
    frameSprite->setPosition(fx, bg.height / 2 + 2);
    background->addChild(frameSprite, 1);
    auto* icon =
        engine::Sprite::createWithSpriteFrameName(TMFormat("achievement_icon_%d.png", kt::json::intAt(row, "icon")));
    icon->setScale(0.6f);
    icon->setPosition(frameSprite->getContentSize().width / 2, frameSprite->getContentSize().height / 2);
    frameSprite->addChild(icon);

    auto* brush = engine::Sprite::createWithSpriteFrameName("cj_bishua.png");
    brush->setScale(0.6f);
    brush->setPosition(fx + 5, 0.2f * bg.height);
    background->addChild(brush, 2);
    // Progress is capped at the target: 14 of 10 is shown as "10/10" and still counts as finished.
    // A task the model has no progress for starts at 0.
    target = kt::json::intAt(row, "cond");
    progress = std::min(kt::json::intAt(model()->getDailyTaskData(taskId), "progress"), target);
    shownProgress_ = TMFormat("%d/%d", progress, target);
    addProgressLabel(brush);

    addTitlePlate(row, fx + 0.8f * fw - 20, 0.65f * bg.height);

    // The target is filled into the description's placeholder, and the text wraps at 125 so it
    // stays clear of the buttons.
    descLabel = plain(TMStringFromFormat(kt::json::stringAt(row, "desc"), {std::to_string(target)}), 9, 125);
    descLabel->setName("desc");
    descLabel->setPosition(fx + 0.8f * fw - 15, 0.27f * bg.height);
    background->addChild(descLabel, 2);

    // No reward button in this tab; the preview area made below calls the same handler.
    placeButtons(false);
    finished_ = progress >= target;
    goButton->setVisible(!finished_);
    goButton->setTouchEnabled(!finished_);
    claimButton->setVisible(finished_);
    claimButton->setTouchEnabled(finished_);
    // Tapping the picture or the texts previews the reward.
    previewArea = TMButton::buttonWithSize(engine::Size(0.65f * bg.width, bg.height), 0, this,
                                           engine::selector(&AchievementCell::seeRewardDown), 1.f);
    previewArea->setName("preview");
    previewArea->setAnchorPoint({0, 0});
    previewArea->setPosition(0, 0);
    previewArea->setIsSwallowTouch(false);
    previewArea->setConditionalTouchRect(visible_);
    // Lies beneath the go and claim buttons and covers only the left 65 percent: on a row 300 wide
    // it ends at 195.
    background->addChild(previewArea, 1);

    auto* badge = engine::Sprite::createWithSpriteFrameName("jiafenjiaobiao.png");
    badge->setAnchorPoint({1, 1});
    badge->setPosition(bg.width - 3, bg.height - 3);
    background->addChild(badge, 2);
    auto* points = engine::LabelTTF::create(TMFormat("%dPts", kt::json::intAt(row, "score")), "FZYHJW.ttf", 8);
    points->setName("points");
    points->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->addChild(points);
}

void AchievementCell::buildGrowth(const Json::Value& row, bool done) {
    // Kept in a member because receiveBtnDown needs the chain type for the claim; no other builder
    // sets it.
    chainType = kt::json::intAt(row, "type");
    background = engine::Sprite::createWithSpriteFrameName("cj_beijinkuang.png");
    const engine::Size bg = background->getContentSize();
    auto* frameSprite = engine::Sprite::createWithSpriteFrameName("cj_tubiaokuang.png");
    const float fw = frameSprite->getContentSize().width;
    const float fx = 0.75f * fw;
    frameSprite->setPosition(fx, bg.height / 2 + 10);
    background->addChild(frameSprite, 1);
    auto* icon = engine::Sprite::createWithSpriteFrameName(TMFormat("chengzhang_%d.png", kt::json::intAt(row, "icon")));
    icon->setPosition(frameSprite->getContentSize().width / 2, frameSprite->getContentSize().height / 2);
    frameSprite->addChild(icon);
    auto* brush = engine::Sprite::createWithSpriteFrameName("cj_bishua.png");
    brush->setPosition(fx + 10, 0.2f * bg.height);
    background->addChild(brush, 2);

    target = kt::json::intAt(row, "cond");
    progress = kt::json::intAt(model()->getGrowUpTaskDataById(taskId), "progress");
    // These two are for display only. progress and target keep their raw values for the finished
    // test at the end.
    int c = progress, d = target;
    // In a chapter chain both values are phase ids, which mean little to a player, so the text
    // shows the chapters they belong to. A target in chapter 5 with the player in chapter 3 reads
    // "3/5", and with the player in chapter 7 "5/5".
    if (countsChapters(chainType)) {
        d = kt::json::intAt(phaseOf(chainType, target), "chapterId");
        c = kt::json::intAt(phaseOf(chainType, progress), "chapterId");
    }
    // A row handed over as done shows a full count whatever the model's progress says.
    shownProgress_ = done ? TMFormat("%d/%d", d, d) : TMFormat("%d/%d", std::min(c, d), d);
    addProgressLabel(brush);

    addTitlePlate(row, fx + 0.8f * fw - 20, 0.65f * bg.height);

    std::string desc;
    // Chapter chains fill two placeholders, the chapter number and the phase name; the others fill
    // just the target.
    if (countsChapters(chainType)) {
        const Json::Value& phase = phaseOf(chainType, target);
        desc = TMStringFromFormat(kt::json::stringAt(row, "desc"), {std::to_string(kt::json::intAt(phase, "chapterId")),
                                                                    kt::json::stringAt(phase, "phaseName")});
    } else {
        desc = TMStringFromFormat(kt::json::stringAt(row, "desc"), {std::to_string(target)});
    }
    descLabel = plain(desc, 10);
    descLabel->setName("desc");
    descLabel->setPosition(fx + 0.8f * fw - 15, 0.27f * bg.height);
    background->addChild(descLabel, 2);

    placeButtons(true);
    // A claimed row hides all three buttons and returns early, since the code below would show the
    // claim button again.
    if (done) {
        for (TMButton* b : {rewardButton, claimButton, goButton}) {
            b->setVisible(false);
            b->setTouchEnabled(false);
        }
        stamp = engine::Sprite::createWithSpriteFrameName("cj_yiwancheng.png");
        stamp->setName("stamp");
        // The hidden go button still has the position placeButtons gave it, so the stamp takes the
        // place of the buttons.
        stamp->setPosition(goButton->getPosition());
        background->addChild(stamp, 3);
        finished_ = true;
        return;
    }
    // A chapter chain is done once the player is past its phase.
    finished_ = countsChapters(chainType) ? progress > target : progress >= target;
    // With a target of 12, a chapter chain is finished from 13 on and any other chain from 12 on.
    // As phases are compared and not chapters, a chapter chain can read "5/5" and still show the
    // go button.
    goButton->setVisible(!finished_);
    goButton->setTouchEnabled(!finished_);
    claimButton->setVisible(finished_);
    claimButton->setTouchEnabled(finished_);
}

void AchievementCell::buildCompanion(const Json::Value& row) {
    background = engine::Sprite::createWithSpriteFrameName("cj_jiebandiwen1.png");
    const engine::Size bg = background->getContentSize();
    auto* brush = engine::Sprite::createWithSpriteFrameName("cj_bishua.png");
    const engine::Size bs = brush->getContentSize();
    brush->setPosition(bs.width / 2 + 10, 0.8f * bs.height);
    background->addChild(brush, 2);
    // Here "cond" is a list of thing ids and not a number; the target is how many there are.
    const Json::Value& cond = kt::json::member(row, "cond");
    target = kt::json::size(cond);
    const Json::Value record = model()->getCollectionTaskData(taskId);
    // Must be set before the faces are made, because makeCell looks up each thing in it.
    collected_ = kt::json::member(record, "progress");
    // The model keeps a list of collected ids, so its length is the progress: 2 ids against 4
    // wanted give "2/4".
    progress = std::min(kt::json::size(collected_), target);
    shownProgress_ = TMFormat("%d/%d", progress, target);
    addProgressLabel(brush);

    titleLabel = plain(kt::json::stringAt(row, "text"), 17);
    titleLabel->setName("title");
    const float th = titleLabel->getContentSize().height;
    titleLabel->setPosition(brush->getPositionX() - bs.width / 2 + 3, bg.height - th);
    background->addChild(titleLabel, 2);

    placeButtons(true);
    // There is no screen to go to from this tab, so the shared spot belongs to the claim button or
    // the stamp.
    goButton->setVisible(false);
    goButton->setTouchEnabled(false);
    finished_ = progress >= target;
    // Three states: an unfinished row keeps a grey claim button that takes no touch, a finished
    // one leaves it active, and one already received swaps both buttons for the stamp. The reward
    // preview stays available in the first two.
    if (!finished_) {
        claimButton->setGrayScale(true, true);
        claimButton->setTouchEnabled(false);
    } else if (kt::json::intAt(record, "receive") != 0) {
        rewardButton->setVisible(false);
        rewardButton->setTouchEnabled(false);
        claimButton->setVisible(false);
        claimButton->setTouchEnabled(false);
        stamp = engine::Sprite::createWithSpriteFrameName("cj_yiwancheng.png");
        stamp->setName("stamp");
        stamp->setPosition(goButton->getPosition());
        background->addChild(stamp, 3);
    }

    // This sprite is made only to measure the frame. makeCell uses the same picture, so the row
    // height and the step between faces fit the cells.
    const engine::Size face = engine::Sprite::createWithSpriteFrameName("squadRectNormal_0.png")->getContentSize();
    faceRow = MyScrollView::create(engine::Size(bg.width - 22, face.height), nullptr);
    faceRow->setName("faces");
    // The title is anchored at mid-height, so subtracting th / 2 gives its lower edge, and the
    // faces hang directly below. With the title at y 100 and 20 high, faces 60 high go to y 30.
    faceRow->setPosition(10, titleLabel->getPositionY() - th / 2 - face.height);
    faceRow->scrollAxis = MyScrollView::kAxisHorizontal;
    faceRow->itemExtent = face.width;
    faceRow->itemTotal = target;
    faceRow->layoutSign = target <= 4 ? 1 : -1;
    faceRow->dragOutside = false;
    faceRow->noSnap = true;
    // Lets the surrounding list see touches that begin on the faces.
    faceRow->setSwallowsTouches(false);
    for (int i = 0; i < target; ++i) {
        // One face for each wanted thing, in the order of "cond"; the index also becomes the
        // child's tag.
        engine::Node* f = makeCell(i, kt::json::toInt(kt::json::element(cond, i)));
        f->setPosition(static_cast<float>(i) * face.width, 0);
        faceRow->addChild(f, 0, i);
    }
    background->addChild(faceRow, 2);
}

engine::Node* AchievementCell::makeCell(int, int thingId) {
    KTStatic* statics = KTStatic::shared();
    auto* frameSprite = engine::Sprite::createWithSpriteFrameName("squadRectNormal_0.png");
    const engine::Size s = frameSprite->getContentSize();
    // Heroes and items live in separate tables, so the card type decides where "pid" is looked up.
    const bool hero = KTStatic::getCardType(thingId) == 2;
    const int pid = kt::json::textToInt(
        kt::json::member(hero ? statics->getHeroJson(thingId) : statics->getItemJson(thingId), "pid"));
    // Things that share artwork name it by "pid"; without one, the thing's own id is used. A thing
    // 1203 with pid 1200 shows "1200_small.png", while 1203 without a pid shows "1203_small.png".
    const int p = pid != 0 ? pid : thingId;
    auto* cardBg = engine::Sprite::createWithName("cardBgSmall.png");
    cardBg->setPosition(s.width / 2, s.height / 2);
    frameSprite->addChild(cardBg);
    auto* picture = engine::Sprite::createWithSpriteFrameName(TMFormat("%d_small.png", p));
    picture->setName("picture");
    picture->setScale(0.7f);
    picture->setPosition(s.width / 2, s.height / 2);
    frameSprite->addChild(picture, 1);
    bool have = false;
    // A task without a record leaves collected_ as something other than an array; an empty array
    // then stands in and the face counts as missing. The comparison uses the thing's own id, not
    // the picture id.
    for (const Json::Value& id : collected_.isArray() ? collected_ : Json::Value(Json::arrayValue))
        have = have || kt::json::toInt(id) == thingId;
    // Filled in the order the faces are made, so an index here matches the index of the face.
    faceCollected.push_back(have);
    if (!have) {
        // Darkens a thing not yet collected. The veil covers 84 percent of the frame with 8
        // percent left on each side: on a frame 100 wide it starts at 8 and ends at 92.
        auto* veil = engine::LayerColor::create(engine::Color4B(0, 0, 0, 120), 0.84f * s.width, 0.84f * s.height);
        veil->setName("veil");
        veil->setPosition(0.08f * s.width, 0.08f * s.height);
        frameSprite->addChild(veil, 2);
    }
    TMButton* touch = TMButton::buttonWithSize(s, 0, this, engine::selector(&AchievementCell::cellBtnDown), 0.9f);
    touch->setName("face");
    // cellBtnDown gets the picture id through this tag, so the details shown are those of the
    // "pid" entry when there is one.
    touch->setTag(p);
    touch->setPosition(s.width / 2, s.height / 2);
    touch->setIsSwallowTouch(false);
    // Faces are made while the row is being built, so they start with the rect given to
    // initWithType; setBtnTouchRect replaces it later.
    touch->setConditionalTouchRect(visible_);
    frameSprite->addChild(touch, 3);
    faceButtons.push_back(touch);
    return frameSprite;
}

void AchievementCell::cellBtnDown(engine::Object* sender) {
    auto* b = dynamic_cast<engine::Node*>(sender);
    if (!b) return;
    const int id = b->getTag();
    const int kind = KTStatic::getCardType(id);
    // Other card types get no detail window, and the tap is ignored.
    if (kind != 0 && kind != 1 && kind != 2 && kind != 33) return;
    ScreenThings* detail = ScreenThings::create();
    if (!detail) return;
    detail->initScreenThingsForHandbook(kind, id);
    ScreenUI::instance()->addScreenUiChild(detail);
}

void AchievementCell::receiveBtnDown(engine::Object*) {
    engine::log("currentID == %d", taskId);
    KTStatic* statics = KTStatic::shared();
    // Checked before claiming: with too many cards held, the player gets an alert and claimTask is
    // not called. The row stays claimable.
    if (statics->tooManyCards()) {
        const std::string text = statics->getTipByID(kTipTooManyCards) + statics->getTipByID(kTipTooManyCardsTail);
        // The first argument is the tag AlertViewButtDown compares with, so both texts must stay
        // the same. The cell is the alert's listener.
        MyAlertView::openMyAlertView("50383", text.c_str(), this, "sure", "cancel");
        return;
    }
    kt::achievements::claimTask(tab, chainType, taskId);
}

void AchievementCell::AlertViewButtDown(MyAlertView* alert) {
    // Answers to other alerts, and any button but the one tagged 0, leave the window open.
    if (!alert || alert->alertTag != "50383" || alert->pressedTag != 0) return;
    // Closing the window can drop the last reference to this cell while its own method is running;
    // the local reference keeps it alive until the end.
    const engine::RefPtr<AchievementCell> self(this);
    if (window_) window_->CloseLayer();
    BagLayer* bag = BagLayer::instance();
    bag->showKtTab();
    ScreenUI::instance()->addScreenUiChild(bag);
}

// Shared by the reward button and the daily tab's preview area. It only opens a preview and does
// not depend on whether the task is finished.
void AchievementCell::seeRewardDown(engine::Object*) {
    engine::log("see reward tab = %d , idx = %d", tab, rowIndex);
    AchievementRewardPopupLayer* preview = AchievementRewardPopupLayer::create();
    if (!preview) return;
    preview->initWithData(tab, rowIndex, taskId);
    ScreenUI::instance()->addGameLayerChild(preview);
}

void AchievementCell::goToBtnDown(engine::Object* sender) {
    // Needed because tab, rowIndex and taskId are still read after CloseLayer, which may release
    // the cell.
    const engine::RefPtr<AchievementCell> self(this);
    if (window_) window_->CloseLayer();
    auto* b = dynamic_cast<engine::Node*>(sender);
    // The tag set in placeButtons gives the row; a sender that is no node falls back to the stored
    // index.
    const int index = b ? b->getTag() : rowIndex;
    KTStatic* statics = KTStatic::shared();
    Json::Value row;
    // Growth rows are found by task id, while the other tabs index their table directly. For those
    // the row index must therefore equal the position in the table, so a list sorted differently
    // would open the wrong screen.
    if (tab == AchievementLayer::kGrowthTab) row = statics->getGrowUpTaskDataJsonWithId(rowIndex, taskId);
    else if (tab == AchievementLayer::kCompanionTab) row = kt::json::element(statics->table("g_task_3"), index);
    else row = kt::json::element(statics->table("g_task_2"), index);
    const int level = kt::json::intAt(row, "req_level");
    // The required level itself is enough: with 20 required, level 19 gets the notice and level 20
    // goes on. The window is already closed in either case.
    if (ReturnBaseData::instance()->getLevel() < level) {
        const std::string text = TMStringFromFormat(statics->getTipByID(kTipLevelLocked), {std::to_string(level)});
        MyMessageNotice::openMessageNotice(text.c_str(), 0);
        return;
    }
    // The row names its destination by number, so a new target screen is a matter of table data
    // and of what the "goTo" opener accepts.
    kt::shell::open("goTo", kt::json::intAt(row, "redirect_screen"));
}
