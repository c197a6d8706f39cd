/*
 * Draws a gem slot as a stack of child pictures, and the pointers to those children double as its
 * state: a set gem_ means a gem is held, a set mask_ means the slot is covered. initSlot has to
 * come first, since it clears the children and fixes the colour the other calls test. setImage
 * swaps the frame and gem pictures but leaves a cover in place, while lock and emptyForThing add
 * covers that unlock takes off.
 */
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"

#include <string>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/platform/TMResource.h"

namespace {

// open frames a waiting slot with marker turning inside it; closed is the frame once a gem is set.
struct ColorPictures {
    const char* open;
    const char* marker;
    const char* closed;
};

// Colours 0 red, 1 blue, 2 yellow.
constexpr ColorPictures kPictures[] = {
    {"bs_hongxiangqiankuangdakai.png", "bs_kong02.png", "bs_hongxiangqiankuang.png"},
    {"bs_lanxiangqiankuangdakai.png", "bs_kong01.png", "bs_lanxiangqiankuang.png"},
    {"bs_huangxiangqiankuangdakai.png", "bs_kong03.png", "bs_huangxiangqiankuang.png"},
};

// A colour the table has no pictures for is drawn as yellow, the colour every mixed gem
// but one contains.
const ColorPictures& picturesOf(int color) { return kPictures[color >= 0 && color <= 2 ? color : 2]; }

engine::Sprite* addPicture(engine::Node* parent, const char* frame, int z, const char* name) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
    s->setName(name);
    parent->addChild(s, z);
    return s;
}

// Takes the pointer by reference so that the member itself becomes null; isSet and isLock would
// otherwise go on reporting a child that is gone.
template <class T>
void drop(T*& node) {
    if (node) node->removeFromParent();
    node = nullptr;
}

}  // namespace

KTGemSlotView* KTGemSlotView::create() {
    auto* view = new KTGemSlotView();
    view->autorelease();
    return view;
}

KTGemSlotView::KTGemSlotView() { TMResource::shared()->useResource(kSheet); }

KTGemSlotView::~KTGemSlotView() { TMResource::shared()->unuseResource(kSheet); }

void KTGemSlotView::initSlot(int color) {
    removeAllChildrenWithCleanup(true);
    // The children have just been taken off, so these must be null before a later drop, isSet or
    // isLock reads them.
    marker_ = frame_ = gem_ = badge_ = mask_ = chain_ = icon_ = nullptr;
    levelLabel_ = nullptr;
    area_ = nullptr;
    color_ = color;
    if (color == -1) {
        frame_ = addPicture(this, "bs_huixiangqiankuang.png", 0, "frame");
        return;
    }
    engine::Sprite* base = addPicture(this, "bs_baoshixiangqianhoudedi.png", 0, "base");
    base->setTutorialTag(kBaseTutorialTag);
    const engine::Size size = base->getContentSize();
    area_ = TMTouchableSpriteSimple::touchableLayerWithSize(size, 0, this, engine::selector(&KTGemSlotView::onClick));
    area_->setName("area");
    area_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    addChild(area_, 1);
    setContentSize(size);

    const ColorPictures& pictures = picturesOf(color);
    marker_ = addPicture(this, pictures.marker, 2, "marker");
    marker_->setOpacity(0);
    marker_->runAction(engine::FadeIn::create(1));
    // Two half turns of two seconds each: the marker goes round once every four seconds until
    // setImage drops it.
    marker_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateTo::create(2, 180), engine::RotateTo::create(2, 360)})));
    frame_ = addPicture(this, pictures.open, 3, "frame");
}

void KTGemSlotView::setImage(int gemIndex) {
    if (color_ == -1) return;
    drop(marker_);
    drop(frame_);
    frame_ = addPicture(this, picturesOf(color_).closed, 3, "frame");
    drop(gem_);
    drop(badge_);
    drop(levelLabel_);

    const Json::Value& record = KTStatic::shared()->getGemJson(gemIndex);
    gem_ = addPicture(this, (kt::json::stringAt(record, "imgpath") + "_small.png").c_str(), 2, "gem");
    badge_ = addPicture(this, "common_icon_lv.png", 4, "badge");
    badge_->setPosition(-25, 25);
    const std::string level = std::to_string(kt::json::intAt(record, "level"));
    levelLabel_ = BoFont::createStroke(level.c_str(), "FZYHJW.ttf", 10, engine::Color3B(157, 250, 0), 1,
                                       engine::Color3B(0, 0, 0));
    levelLabel_->setName("level");
    levelLabel_->setAnchorPoint(engine::Point(0, 0.5f));
    // With the badge centred at x -25 and, say, 20 wide, the label starts at -25 + 10 = -15, the
    // badge's right edge.
    levelLabel_->setPosition(badge_->getPositionX() + badge_->getContentSize().width / 2, badge_->getPositionY());
    addChild(levelLabel_, 4);
}

void KTGemSlotView::lock() {
    // One cover blocks another: after emptyForThing, mask_ is set and lock adds no chain until
    // unlock has run.
    if (color_ == -1 || mask_) return;
    mask_ = addPicture(this, "bs_zhezhao.png", 2, "mask");
    mask_->setPosition(0, 1);
    chain_ = addPicture(this, "bs_suolian.png", 4, "chain");
    chain_->setPosition(0, 2);
    icon_ = addPicture(this, "squadLockIcon.png", 4, "icon");
}

void KTGemSlotView::unlock() {
    if (color_ == -1 || !mask_) return;
    dropCover();
}

void KTGemSlotView::emptyForThing() {
    if (color_ == -1 || mask_) return;
    mask_ = addPicture(this, "bs_zhezhao.png", 2, "mask");
    mask_->setPosition(0, 1);
    icon_ = addPicture(this, "bs_xiangqianzi.png", 4, "icon");
}

// chain_ is null after emptyForThing; drop accepts null, so one path clears both kinds of cover.
void KTGemSlotView::dropCover() {
    drop(mask_);
    drop(chain_);
    drop(icon_);
}

void KTGemSlotView::onClick(engine::Object*) {
    // mask_ is not tested, so a covered slot reports taps too; the receiver can ask isLock.
    if (color_ == -1 || !target_ || !selector_) return;
    (target_->*selector_)(this);
}
