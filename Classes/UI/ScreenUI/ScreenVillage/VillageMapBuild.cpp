#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kRecruitingHouse = 92000;
constexpr int kGemHouse = 92020;
constexpr int kTrainingHouse = 92303;
constexpr int kLamianHouse = 92100;
constexpr int kStarZ = 10;
constexpr int kTutorialEmptySite = 100032;

int tutorialTagFor(int type) {
    switch (type) {
    case kRecruitingHouse: return 100001;
    case kLamianHouse: return 100035;
    case kTrainingHouse: return 100057;
    case kGemHouse: return 100063;
    default: return engine::Node::kInvalidTag;
    }
}

}  // namespace

VillageMapBuild::VillageMapBuild() = default;
VillageMapBuild::~VillageMapBuild() = default;

int VillageMapBuild::stageFor(int type, int level) {
    if (level >= 20 && KTStatic::buildTypeIsBiz(type)) return 4;
    if (level <= 3) return 1;
    return level <= 6 ? 2 : 3;
}

int VillageMapBuild::starsFor(int type, int level) {
    if (type == kTrainingHouse || type == kRecruitingHouse || type == kGemHouse) return 3;
    if (level <= 3) return 1;
    return level <= 6 ? 2 : 3;
}

bool VillageMapBuild::initBuilding(int position) {
    TMLayer::init();
    pet_ = engine::Node::create();
    icons_ = engine::Node::create();
    addChild(icons_, 1);
    position_ = position;
    record_ = Json::Value();
    animation_ = nullptr;
    emptySite_ = nullptr;
    drops_ = engine::Sprite::create();
    addChild(drops_, 6);

    const Json::Value& record = ReturnBaseData::instance()->getBuildingValueByPosition(position);
    if (record.isNull()) {
        drawEmptySite();
    } else {
        const int level = kt::json::intAt(record, "build_level");
        type_ = kt::json::intAt(record, "build_index");
        buildId_ = kt::json::intAt(record, "build_id");
        record_ = record;
        animation_ = BoFlash::create(TMFormat("%i_%i", type_, stageFor(type_, level)).c_str());
        addChild(animation_);
        animation_->playTo("play", true);
        body_ = animation_;
        setTutorialTag(tutorialTagFor(type_));
        drawStars(starsFor(type_, level));
        drawIncomeOrEffectIconsForBizBuild();
        drawEffectForBattleBuild();
        if (type_ == kLamianHouse) {
            setContentSize(engine::Size(148, 115));
        } else if (type_ == kRecruitingHouse) {
            setContentSize(engine::Size(148, 146));
        } else {
            setContentSize(engine::Size(158, 168));
        }
    }
    body_->addChild(pet_);
    _startTimer();
    return true;
}

void VillageMapBuild::drawStars(int filled) {
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(i < filled ? "build_dengjibiaoji.png"
                                                                                    : "build_dengjibiaojicao.png");
        star->setPosition(-60, 90 - static_cast<float>(i) * star->getContentSize().height * 0.6f);
        addChild(star, kStarZ);
    }
}

void VillageMapBuild::drawEmptySite() {
    emptySite_ = engine::Sprite::createWithSpriteFrameName("needBuildPos.png");
    emptySite_->setAnchorPoint(engine::Vec2(0.5f, 0));
    emptySite_->setScale(0.7f);
    const engine::Size s = emptySite_->getContentSize();
    engine::Sprite* word = engine::Sprite::createWithSpriteFrameName("build_empty_font.png");
    word->setPosition(s.width / 2 - 18, s.height / 2 + 13);
    emptySite_->addChild(word);
    requiredLevel_ = getRequiredLevel();
    engine::LabelBMFont* level =
        engine::LabelBMFont::create(TMFormat("%d", requiredLevel_), "buld_huangsegongfang.fnt");
    level->setScale(0.83f);
    level->setAnchorPoint(engine::Vec2(1, 0.5f));
    level->setPosition(s.width / 2 - 2, s.height / 2 + 4);
    emptySite_->addChild(level);
    body_ = engine::Node::create();
    body_->addChild(emptySite_);
    addChild(body_);
    if (position_ == 4) setTutorialTag(kTutorialEmptySite);
}

int VillageMapBuild::getRequiredLevel() { return KTStatic::shared()->getRequiredLevelForBuildingAtIndex(position_); }

void VillageMapBuild::drawIncomeOrEffectIconsForBizBuild() {
    if (!KTStatic::buildTypeIsBiz(type_)) return;
    icons_->removeAllChildrenWithCleanup(true);
    iconState_ = kNothingReady;
    ReturnBaseData* record = ReturnBaseData::instance();
    const char* picture = nullptr;
    if (record->getCountDownSecondsForBizBuildIncome(buildId_) <= 0) {
        picture = kt::json::intAt(record_, "build_loss") > 0 ? "build_income_icon_loss.png" : "build_income_icon.png";
        iconState_ = kIncomeReady;
    } else if (record->getCountDownSecondsForBizBuildEffectOrBattleEffect(buildId_) <= 0) {
        picture = "build_effect_icon.png";
        iconState_ = kItemReady;
    }
    if (!picture) return;
    // Tapping it opens the ring menu, which comes with the village.
    TMButton* icon = TMButton::buttonWithSpriteFrameName(picture, 0, this, engine::selector(&TMLayer::doNothing), 0.9f);
    icon->setPosition(0, 140);
    icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.6f, engine::Vec2(0, 10)), engine::MoveBy::create(0.6f, engine::Vec2(0, -10))})));
    icons_->addChild(icon);
}
