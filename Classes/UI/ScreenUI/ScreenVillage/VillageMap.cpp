/*
 * Builds the scrolling village and turns touches into scrolling, building taps and strip taps.
 * Scenery and building slots are children of one parallax node, and moveParallaxNodeByDeltaX is
 * the gate for drags, the slide after a drag and the centring on a building. A drag measures a
 * velocity that update then plays out, while a touch that did not drag is offered to the squad
 * strip first and to the buildings after it. builds_ is indexed by slot position, and the refresh,
 * replacement and lookup code all depend on that. Between onEnter and onExit, messages replace
 * buildings, scroll to one of them or switch the physics ground.
 */
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/ScreenVillage/SquadHeadList.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMPhysics.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

// These three are matched against getBuildType when a tutorial message asks for a building.
constexpr int kLamianHouse = 92100;
constexpr int kTrainingHouse = 92303;
constexpr int kGemHouse = 92020;
// Side of the square around a building's body that counts as a tap on it, in window units.
constexpr float kHitSide = 80.f;

// Lives outside the map object, so a map built anew does not repeat the hint.
bool gHintShown = false;

// The handlers of the messages the map observes while it is in the scene.
struct Observed {
    int id;
    void (VillageMap::*handler)(engine::Object*);
};
// Both onEnter and onExit walk this table, so an entry added here is registered and unregistered
// in step.
constexpr Observed kObserved[] = {
    {kt::msg::kBuildingUpgradeReplied, &VillageMap::upgradeResult},
    {kt::msg::kBuildingReplaced, &VillageMap::updateBuilding},
    {kt::msg::kBuildingBuilt, &VillageMap::updateBuilding},
    {kt::msg::kGroundBack, &VillageMap::addGround},
    {kt::msg::kGroundAway, &VillageMap::removeGround},
    {kt::msg::kTutorialShowsEmptySite, &VillageMap::showEmptySlot},
    {kt::msg::kTutorialShowsNoodleHouse, &VillageMap::showLamian},
    {kt::msg::kTutorialShowsTrainingHouse, &VillageMap::showTraining},
    {kt::msg::kTutorialShowsGemHouse, &VillageMap::showSmelting},
    {kt::msg::kBackToVillage, &VillageMap::showHintForEmptySlot},
    {kt::msg::kDailyTaskGoesToVillage, &VillageMap::showFiveBuild},
};

// The message carries the slot number in the pointer value itself, so the pointer must not be
// dereferenced: slot 3 arrives as the address 3, and null reads as slot 0.
int intOf(engine::Object* object) { return static_cast<int>(reinterpret_cast<intptr_t>(object)); }

// Anchors the picture at its bottom centre, so the y given to it is where it stands. With `file`
// false the name is a frame of a sprite sheet, which must be loaded already.
engine::Sprite* picture(const std::string& name, bool file) {
    engine::Sprite* s = file ? engine::Sprite::create(name) : engine::Sprite::createWithSpriteFrameName(name);
    s->setAnchorPoint(engine::Vec2(0.5f, 0));
    return s;
}

}  // namespace

VillageMap::VillageMap() = default;

VillageMap::~VillageMap() = default;

VillageMap* VillageMap::create() { return engine::createAutoreleased<VillageMap>(); }

bool VillageMap::init() {
    if (!KTLayer::init()) return false;
    // The sheets come first because the scenery below asks for sprite frames by name.
    use("TP/VillageMapBuild.plist");
    use("TP/VillageMap.plist");
    const engine::Size win = GameLayer::instance()->winSize;
    width_ = win.width;
    height_ = win.height;

    engine::Sprite* sky = picture("building_build_sky_1.png", true);
    sky->setPosition(width_ / 2, 0);
    // The sky is stretched separately in each direction to fill the window. It is a child of the
    // map, not of the parallax node, so it stays still while the village scrolls.
    sky->setScaleX(width_ / sky->getContentSize().width);
    sky->setScaleY(height_ / sky->getContentSize().height);
    addChild(sky);

    parallax_ = engine::adopt(TMParallaxNode::node());
    parallax_->clearLastPosition();
    addChild(parallax_);
    // The scenery and the slots both read the ground line, and the slots also read buildRatio_;
    // each has to be set before the call that uses it.
    groundLine_ = kGroundLine;
    addScenery();
    buildRatio_ = engine::Vec2(0.6f, 0);
    refreshBuilds();
    velocity_ = 0;
    // A starting value; the home screen sets its own priority after creating the map. Touches are
    // not swallowed, so layers behind still get them.
    setTouchPriority(0);
    setIsSwallowTouch(false);
    setTouchEnabled(true);

    TMPhysics* physics = TMPhysics::shared();
    // The physics world is shared and may be running from an earlier map, in which case it is not
    // started again.
    if (!physics->isRunning()) {
        physics->setGravity(engine::Vec2(0, -30));
        physics->start();
    }
    return true;
}

// The x ratio given with each child is its share of the parallax movement. A scroll of -100 moves
// the sun by 5, the mountains by 20 and the ground by 60, which gives the impression of depth.
void VillageMap::addScenery() {
    const float g = groundLine_;
    const float w = width_, h = height_;
    const engine::Vec2 far(0.2f, 0), ground(0.6f, 0);

    randomOutCloud();

    engine::Sprite* sun = engine::Sprite::createWithSpriteFrameName("sun.png");
    // Turns 20 degrees every 3 seconds, so a full circle takes 54 seconds.
    sun->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.f, 20.f)));
    parallax_->addChild(sun, 0, engine::Vec2(0.05f, 0), engine::Vec2(0.75f * w, 4 * h / 7));

    engine::Sprite* farMountain = picture("building_build_mountain_1.png", true);
    const float farW = farMountain->getContentSize().width;
    parallax_->addChild(farMountain, 1, far, engine::Vec2(farW / 2, g + 5));
    farMountain_ = farMountain;
    hillCharacter_ = BoFlash::create(kMountainRole);
    if (hillCharacter_) {
        const engine::Size ms = farMountain->getContentSize();
        hillCharacter_->setPosition(0.13f * ms.width, 0.9f * ms.height);
        // The negative order draws the character behind the mountain picture, so only what rises
        // above its outline shows.
        farMountain->addChild(hillCharacter_, -1);
        hillCharacter_->playTo("play", false);
    }
    float x = 0;
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* mountain = picture("building_build_mountain_2.png", true);
        const float mw = mountain->getContentSize().width;
        // Lays the nearer mountains edge to edge after the far one. With farW = 600 and mw = 500
        // their centres fall at 850 and 1350.
        x = i == 0 ? farW + mw / 2 : x + mw;
        parallax_->addChild(mountain, 1, far, engine::Vec2(x, g + 40));
    }

    struct Row {
        const char* file;
        float ratio;
        float dy;
        float firstX;
        float stepX;
    };
    // Three copies of each row span three steps: 3w for the first two rows and 6w for the last.
    // The wrap in moveParallaxNodeByDeltaX shifts a picture by 3w, or by 6w when it is wider than
    // 320, so a row's step and its picture width must be changed together.
    const Row rows[] = {{"building_build_jungle_3.png", 0.3f, 15, w / 2, w},
                        {"building_build_jungle_2.png", 0.4f, 25, w / 2, w},
                        {"building_build_jungle_1.png", 0.5f, 30, w, 2 * w}};
    for (const Row& row : rows) {
        for (int i = 0; i < 3; ++i) {
            engine::Sprite* jungle = picture(row.file, true);
            if (row.ratio == 0.5f) jungle->setScaleY(0.9f);
            parallax_->addChild(jungle, 3, engine::Vec2(row.ratio, 0),
                                engine::Vec2(row.firstX + static_cast<float>(i) * row.stepX, g + row.dy));
            // Only the jungle rows wrap around; the other scenery keeps the offset it was given.
            wrapping_.push_back(jungle);
            if (row.ratio == 0.5f && i == 0) {
                // The character peeking out of the first front jungle.
                jungleCharacter_ = BoFlash::create(kJungleRole);
                if (jungleCharacter_) {
                    const engine::Size js = jungle->getContentSize();
                    jungleCharacter_->setPosition(0.68f * js.width, 0.46f * js.height);
                    jungle->addChild(jungleCharacter_);
                    jungleCharacter_->playTo("play");
                }
            }
        }
    }

    // The lawns do not wrap, so they are laid out in advance, with centres from 0.5w to 9.5w.
    for (int i = 0; i < 10; ++i) {
        parallax_->addChild(picture("building_build_lawn_1.png", true), 4, ground,
                            engine::Vec2(w / 2 + static_cast<float>(i) * w, 0));
    }
    // At least 1, since it is the divisor of the remainders below.
    const uint32_t spread = static_cast<uint32_t>(std::max(1.f, std::floor(w)));
    for (int i = 0; i < 14; ++i) {
        // Each step starts half a window further on but scatters over a whole one, so neighbours
        // can overlap or change order. With w = 320 and i = 3, the grass lands between 480 and
        // 799.
        const float gx = static_cast<float>(i) * w / 2 + static_cast<float>(engine::Random::next32() % spread);
        engine::Sprite* grass =
            picture("street_grass" + std::to_string(engine::Random::next32() % 2 + 1) + ".png", false);
        grass->setScale(0.7f);
        parallax_->addChild(grass, 5, ground, engine::Vec2(gx, g));
        const float px = static_cast<float>(i) * w / 2 + static_cast<float>(engine::Random::next32() % spread);
        engine::Sprite* pot = picture("street_pot" + std::to_string(engine::Random::next32() % 2 + 1) + ".png", false);
        parallax_->addChild(pot, 7, ground, engine::Vec2(px, g - 30));
    }
}

void VillageMap::randomOutCloud() {
    const float w = width_, h = height_;
    // The remainder is taken before the division by 6, and both are in whole numbers. With h = 480
    // the addition is 0 to 79, which puts the clouds between 240 and 319.
    const float cloudY =
        h / 2 + static_cast<float>(engine::Random::next32() % static_cast<uint32_t>(std::max(h, 1.f)) / 6);
    // Between 150 and 159 seconds for one way; both clouds share this time and the height.
    const float crossing = static_cast<float>(engine::Random::next32() % 10 + 150);
    const char* clouds[] = {"building_build_cloud_2.png", "building_build_cloud_1.png"};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* cloud = engine::Sprite::createWithSpriteFrameName(clouds[i]);
        const float cw = cloud->getContentSize().width;
        // The first cloud starts just outside the left edge and the second beyond the far end of
        // the village; they drift towards each other by two window widths, then back.
        cloud->setPosition(i == 0 ? -cw / 2 : kScreenCount * w + cw / 2, cloudY);
        const float dx = (i == 0 ? 2.f : -2.f) * w;
        auto* turn = engine::CallFuncN::create(this, engine::selector(&VillageMap::setCloudReverse));
        // The turn is cloned for its second place because an action object carries its own running
        // state and cannot serve two steps of a sequence.
        cloud->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(crossing, engine::Vec2(dx, 0)), turn,
                                      engine::MoveBy::create(crossing, engine::Vec2(-dx, 0)), turn->clone()})));
        // The parallax node positions its direct children itself, which would fight with the
        // cloud's own movement. The empty holder takes the parallax position and leaves the cloud
        // free to move inside it.
        engine::Node* holder = engine::Node::create();
        holder->addChild(cloud);
        parallax_->addChild(holder, 2, engine::Vec2(0.22f, 0), engine::Vec2(0, 0));
        clouds_.push_back(cloud);
    }
}

// Runs at both ends of the crossing, so after a full round the cloud faces its first way again.
void VillageMap::setCloudReverse(engine::Node* cloud) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(cloud)) sprite->setFlipX(!sprite->isFlipX());
}

void VillageMap::armHillCharacter() {
    // Entering the scene can call this while a wait is pending or an end action is already set;
    // returning then keeps a single chain of peeks going instead of two.
    if (!hillCharacter_ || peekPending_ || hillCharacter_->hasEndAction()) return;
    hillCharacter_->returnFunc(engine::CallFunc::create(this, engine::selector(&VillageMap::delay_setPos)), false);
}

// Runs when the character's animation ends, and waits 3 to 7 whole seconds before the next peek.
void VillageMap::delay_setPos() {
    peekPending_ = true;
    const float wait = 3.f + static_cast<float>(engine::Random::next32() % 5);
    runAction(
        engine::Sequence::create({engine::DelayTime::create(wait),
                                  engine::CallFunc::create(this, engine::selector(&VillageMap::setHillCharacterPos))}));
}

void VillageMap::setHillCharacterPos() {
    // Cleared before anything else, since armHillCharacter at the end returns at once while it is
    // set and the peeks would stop.
    peekPending_ = false;
    if (!hillCharacter_ || !farMountain_) return;
    const engine::Size ms = farMountain_->getContentSize();
    // Picks one of two spots on the ridge with equal chance; these are fractions of the mountain
    // picture's size because the character is its child.
    if (engine::Random::next32() % 2 == 0) {
        hillCharacter_->setPosition(0.13f * ms.width, 0.9f * ms.height);
    } else {
        hillCharacter_->setPosition(0.23f * ms.width, 0.91f * ms.height);
    }
    hillCharacter_->playTo("play", false);
    armHillCharacter();
}

// ---- slots ------------------------------------------------------------------------------

engine::Vec2 VillageMap::slotPosition(int position) const {
    // With a width of 320, slot 0 stands at 260 - 120 = 140, and each further slot about 228.6 to
    // the right, so slot 1 is near 368.6.
    return engine::Vec2(width_ * 13 / 16 - 120 + static_cast<float>(position) * width_ * 5 / 7, groundLine_);
}

// Does not look at the building's position, so callers must append in ascending order to keep
// index and slot equal.
void VillageMap::appendBuild(VillageMapBuild* build) { builds_.emplace_back(build); }

void VillageMap::removeBuilds() {
    // The buildings leave the scene while builds_ still holds them; the clear then drops those
    // holds.
    for (const auto& b : builds_) {
        if (b->getParent()) b->removeFromParentAndCleanup(true);
    }
    builds_.clear();
}

// The new object is autoreleased, so it lasts beyond this frame only through the parallax node and
// the entry the caller stores in builds_.
VillageMapBuild* VillageMap::createBuild(int position) {
    auto* build = new VillageMapBuild();
    build->autorelease();
    return placeBuild(build, position);
}

VillageMapBuild* VillageMap::placeBuild(VillageMapBuild* build, int position) {
    // The path for a single slot, which passes only the position. refreshBuilds uses
    // initBuildingFrom instead, with facts gathered for all slots together.
    build->initBuilding(position);
    return placed(build, position);
}

// The common last step for both ways of making a building. The bottom-centre anchor set here is
// also what checkCollideByBuild uses to lay its tap square.
VillageMapBuild* VillageMap::placed(VillageMapBuild* build, int position) {
    build->setAnchorPoint(engine::Vec2(0.5f, 0));
    parallax_->addChild(build, kSlotZ, buildRatio_, slotPosition(position));
    build->setScale(kSlotScale);
    return build;
}

namespace {

// Every slot's building and opening level in one pass over the building list and one over the
// level table: asked slot by slot, each is read from its start once a slot.
std::array<VillageMapBuild::SlotFacts, VillageMap::kSlotCount> slotFacts() {
    std::array<VillageMapBuild::SlotFacts, VillageMap::kSlotCount> facts{};
    const Json::Value& list = kt::json::member(ReturnBaseData::instance()->readBaseDataJson(), "buildListJson");
    if (list.isArray()) {
        for (const Json::Value& b : list) {
            // A record without a position belongs to no slot, and the range check below has to
            // come before the number is used as an index.
            if (!kt::json::has(b, "build_pos")) continue;
            const int p = kt::json::intAt(b, "build_pos");
            if (p < 0 || p >= VillageMap::kSlotCount) continue;
            auto& slot = facts[static_cast<size_t>(p)];
            // Points into the base data rather than copying the record, so the facts are meant to
            // be used at once, as refreshBuilds does.
            if (!slot.record) slot.record = &b;  // the first one at a position stands
        }
    }
    // Past the last level a slot reads as never opening before the cap.
    constexpr int kLevelCap = 150;
    const KTStatic* statics = KTStatic::shared();
    // Level m is read from row m - 1. At most 149 rows are looked at, which keeps 150 free to mean
    // not opened by any of them.
    const int rows = std::min(kLevelCap - 1, kt::json::size(statics->table(KTTable::User)));
    size_t next = 0;
    // Finds, for each slot, the first level whose slot count exceeds its index. If levels 1, 2 and
    // 3 give 2, 2 and 4 slots, then slots 0 and 1 get level 1, and slots 2 and 3 get level 3. One
    // level can open several slots, hence the inner loop.
    for (int m = 1; m <= rows && next < facts.size(); ++m) {
        const int open = kt::json::intAt(statics->getLevelJson(m - 1), "buildingSlots");
        while (next < facts.size() && open > static_cast<int>(next)) facts[next++].requiredLevel = m;
    }
    for (; next < facts.size(); ++next) facts[next].requiredLevel = kLevelCap;
    return facts;
}

}  // namespace

void VillageMap::refreshBuilds() {
    removeBuilds();
    // Gathered once before the loop; the loop then appends from position 0 upwards, as the index
    // rule of builds_ requires.
    const auto facts = slotFacts();
    for (int p = 0; p < kSlotCount; ++p) {
        auto* build = new VillageMapBuild();
        build->autorelease();
        build->initBuildingFrom(p, facts[static_cast<size_t>(p)]);
        appendBuild(placed(build, p));
    }
}

void VillageMap::moveParallaxNodeByDeltaX(float dx) {
    // The fraction is cut off, so the scroll position stays a whole number.
    const float x = std::trunc(parallax_->getPositionX() + dx);
    // A step that would reach or pass either end is dropped whole, not shortened: at -5, a move of
    // +10 leaves the scroll at -5. Position 0 therefore occurs only before the first scroll or
    // when it is set directly, as showFiveBuild does.
    if (!(x < 0 && x > -kScreenCount * width_)) return;
    parallax_->setPositionX(x);
    for (engine::Node* sprite : wrapping_) {
        const float sw = sprite->getContentSize().width;
        // Matches the rows laid out in addScenery: wide pictures stand two windows apart, so their
        // jump is doubled.
        const float k = sw > 320 ? 2.f : 1.f;
        const float wx = sprite->convertToWorldSpace(engine::Vec2(0, 0)).x;
        // A picture that has gone more than its own width past the left edge moves to the far end
        // of its row. With w = 320 and a picture 400 wide, a left edge below -400 shifts it by
        // 1920; the next line does the reverse on the right.
        if (wx < -sw) parallax_->incrementOffset(engine::Vec2(3 * width_ * k, 0), sprite);
        if (wx > width_ + sw) parallax_->incrementOffset(engine::Vec2(-3 * width_ * k, 0), sprite);
    }
}

VillageMapBuild* VillageMap::slotAt(int position) const {
    // Positions come in with messages, so a bad one gives null here and the callers stop on it.
    if (position < 0 || position >= static_cast<int>(builds_.size())) return nullptr;
    return builds_[static_cast<size_t>(position)];
}

// ---- touches and the slide -----------------------------------------------------------------

void VillageMap::setSquadHeadListLayer(SquadHeadList* strip) { headList_ = strip; }

bool VillageMap::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // Both points start at the press, so a touch that never moves still has valid positions when
    // it ends.
    lastPoint_ = currentPoint_ = touch->getLocation();
    tap_.began(touch);
    if (headList_) headList_->checkTouchCollideRect(currentPoint_, 0);
    // Putting a finger down stops a running slide.
    velocity_ = 0;
    lastMoveTime_ = TMGetCurrentTimeMS();
    touching_ = true;
    return true;
}

void VillageMap::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    // While the tutorial layer shows, movement is ignored altogether, so the touch is not marked
    // as a drag either.
    if (TutorialManager::shared()->tutLayerIsShown()) return;
    touching_ = true;
    currentPoint_ = touch->getLocation();
    tap_.movedBy(touch);
    // lastPoint_ is left as it is on this return. A drag that starts on the top bar thus never
    // scrolls the village, and one that wanders onto the bar stops scrolling until the finger
    // lifts.
    if (aboveTopBar(lastPoint_)) return;
    const float distance = currentPoint_.x - lastPoint_.x;
    moveParallaxNodeByDeltaX(distance);
    lastPoint_ = currentPoint_;
    const unsigned int now = TMGetCurrentTimeMS();
    const unsigned int elapsed = now - lastMoveTime_;
    // Pixels per millisecond: 30 pixels in 16 ms give 1.875 before the clamp. Two moves within the
    // same millisecond count as 1 ms apart, which avoids a division by zero.
    velocity_ = std::clamp(distance / static_cast<float>(elapsed == 0 ? 1 : elapsed), -kMaxVelocity, kMaxVelocity);
    lastMoveTime_ = now;
}

void VillageMap::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // Releases the press highlight for drags and taps alike, before deciding which of the two this
    // was.
    if (headList_) headList_->checkTouchCollideRect(lastPoint_, 1);
    if (tap_.moved) {
        // A drag that ended over the top bar leaves no slide until the next touch.
        touching_ = aboveTopBar(lastPoint_);
        return;
    }
    // A tap that selected a squad head has opened the squad tab, which replaces this map.
    if (headList_ && headList_->checkTouchSquadHead(currentPoint_)) return;
    // Reached only by a tap the strip did not take.
    checkCollideByBuild();
    touching_ = false;
}

void VillageMap::update(float dt) {
    // The slide waits while a finger is down, so it cannot add to the drag.
    if (touching_ || velocity_ == 0) return;
    // Velocity is per millisecond and dt is in seconds, hence the 1000: at 1.0 and a frame of 1/60
    // s the village moves about 16.7 pixels.
    moveParallaxNodeByDeltaX(dt * velocity_ * 1000);
    // The loss is per frame, whatever dt is. A slide starting at 1.0 falls below the limit of 0.1
    // after 45 frames and is then set to exactly 0, which the test at the top relies on.
    velocity_ *= 0.95f;
    if (std::fabs(velocity_) <= 0.1f) velocity_ = 0;
}

void VillageMap::checkCollideByBuild() {
    // Copied: a tap may replace the list (a build menu, a new slot).
    const std::vector<engine::RefPtr<VillageMapBuild>> builds = builds_;
    for (const auto& build : builds) {
        engine::Node* body = build->getBodyNode();
        // A building without a body in the scene has no place to test and is passed over.
        if (!body || !body->getParent()) continue;
        const engine::Vec2 at = body->getParent()->convertToWorldSpace(body->getPosition());
        const engine::Vec2& anchor = build->getAnchorPoint();
        // With the anchor at bottom centre and the body at (200, 100), the square runs from 160 to
        // 240 across and from 100 to 180 upwards.
        const engine::Rect square(at.x - kHitSide * anchor.x, at.y - kHitSide * anchor.y, kHitSide, kHitSide);
        if (square.containsPoint(lastPoint_)) {
            build->clicked();
        } else {
            // Each tap closes the menus of the buildings it missed, so a tap on empty ground
            // closes them all.
            build->removeMenu();
        }
    }
}

// ---- construction ---------------------------------------------------------------------------

void VillageMap::updateBuilding(engine::Object* object) {
    const int position = intOf(object);
    VillageMapBuild* old = slotAt(position);
    if (!old) return;
    // The old building leaves the scene but keeps its entry in builds_ until the animation is
    // done, so the positions after it do not shift.
    if (old->getParent()) old->removeFromParentAndCleanup(true);
    BoFlash* plank = BoFlash::create("build_plank");
    // The tag carries the slot number to buildAnimationDone, which receives nothing but this node.
    plank->setTag(position);
    plank->setAnchorPoint(engine::Vec2(0.5f, 0));
    // Uses 12.5/16 where the building has 13/16, so at a width of 320 the planks stand 10 to the
    // left of the building they stand for.
    parallax_->addChild(
        plank, kSlotZ, buildRatio_,
        engine::Vec2(width_ * 12.5f / 16 - 120 + static_cast<float>(position) * width_ * 5 / 7, groundLine_));
    plank->setScale(kSlotScale);
    plank->playTo("play");
    TMSound::shared()->playEffect("sound/otherSound/os_12.mp3");
    nudge();
    plank->runAction(
        engine::Sequence::create({engine::DelayTime::create(kConstructionSeconds),
                                  engine::CallFuncN::create(this, engine::selector(&VillageMap::buildAnimationDone))}));
}

void VillageMap::buildAnimationDone(engine::Node* animation) {
    // Read before the removal, which may free the animation node.
    const int position = animation->getTag();
    animation->removeFromParentAndCleanup(true);
    // The list may have changed during the wait; without the slot there is nothing to replace.
    if (!slotAt(position)) return;
    // Replaces the entry and so drops the hold on the old building.
    builds_[static_cast<size_t>(position)] = createBuild(position);
    nudge();
    // The tutorial step is reported only after the new building is in its place.
    TutorialManager::shared()->currentStateDone();
}

// ---- scrolling to a building ----------------------------------------------------------------

void VillageMap::centre(VillageMapBuild* build) {
    // Divides by 0.6, the buildings' share of the scroll, which must match buildRatio_. With a
    // width of 320, a building reported at 560 is 400 off centre, so the scroll moves by about
    // -666.7 and the building by -400. A target beyond the scroll limits leaves the village where
    // it is.
    moveParallaxNodeByDeltaX(-(build->getReportedPosition().x - width_ / 2) / 0.6f);
}

void VillageMap::scrollToFirstOfType(int type) {
    for (const auto& build : builds_) {
        if (build->getBuildType() != type) continue;
        // Scrolls only while the village is still at its starting position; the search ends at the
        // first match either way.
        if (parallax_->getPositionX() == 0) centre(build);
        return;
    }
}

void VillageMap::showLamian(engine::Object*) { scrollToFirstOfType(kLamianHouse); }
void VillageMap::showTraining(engine::Object*) { scrollToFirstOfType(kTrainingHouse); }
void VillageMap::showSmelting(engine::Object*) { scrollToFirstOfType(kGemHouse); }

void VillageMap::showEmptySlot(engine::Object*) {
    if (builds_.empty()) return;
    // The last slot is the fallback when there is no empty site, which is why an empty list has to
    // return first.
    VillageMapBuild* target = builds_.back();
    for (const auto& build : builds_) {
        if (build->getEmptySite()) {
            target = build;
            break;
        }
    }
    centre(target);
}

void VillageMap::showFiveBuild(engine::Object*) {
    // Forgets a drag in progress and its velocity, so no slide carries the village away from the
    // building about to be shown.
    if (tap_.moved) {
        tap_.moved = false;
        velocity_ = 0;
    }
    // Set directly because moveParallaxNodeByDeltaX refuses 0. The centring follows from a
    // one-time schedule, starting from this known position.
    parallax_->setPositionX(0);
    scheduleOnce(engine::selector(&VillageMap::schedFiveBuild), 0);
}

void VillageMap::schedFiveBuild(float) {
    // Positions count from 0, so 4 is the fifth slot.
    if (VillageMapBuild* fifth = slotAt(4)) centre(fifth);
}

bool VillageMap::hintShown() { return gHintShown; }
void VillageMap::resetHintForTests() { gHintShown = false; }

void VillageMap::showHintForEmptySlot(engine::Object*) {
    if (gHintShown || TutorialManager::shared()->inTut()) return;
    const int level = ReturnBaseData::instance()->getLevel();
    // At these levels the hint is held back but not used up, so a later return to the village can
    // still show it.
    for (int quiet : {10, 20, 25, 28, 30, 40}) {
        if (level == quiet) return;
    }
    // The level that opens item training comes from the configuration and is held back in the same
    // way, as are levels 1 to 3.
    if (level <= 3 || level == kt::json::intAt(KTStatic::shared()->getConfigJson("itemtrain"), "openlevel")) return;
    for (const auto& build : builds_) {
        if (!build->isAvailableEmptySlot()) continue;
        centre(build);
        MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(kFreeSiteTip).c_str(), 0);
        // Set only once a free slot was found and the notice opened; a search without a result
        // leaves the hint for another time.
        gHintShown = true;
        return;
    }
}

// ---- physics ground and the scene -------------------------------------------------------------

void VillageMap::addGround(engine::Object*) {
    TMPhysics* physics = TMPhysics::shared();
    // Set again here because init sets it only when it has to start the physics world itself.
    physics->setGravity(engine::Vec2(0, -30));
    physics->bindStaticBodyOfEdge(engine::Vec2(-250, 0), engine::Vec2(0, 0), engine::Vec2(800, 0));
}

// addGround keeps no handle to its edge, so the ground is removed by unbinding everything.
void VillageMap::removeGround(engine::Object*) { TMPhysics::shared()->unbindAll(); }

void VillageMap::onEnter() {
    KTLayer::onEnter();
    // Registered only while the map is in the scene, so a map that is off it does not react to
    // messages.
    for (const Observed& o : kObserved) TMMessageManager::shared()->registerObserver(o.id, this, o.handler);
    addGround();
    scheduleUpdate();
    // Starts the peeks on the first entry, and does nothing when the chain is still set up from an
    // earlier one.
    armHillCharacter();
}

void VillageMap::onExit() {
    for (const Observed& o : kObserved) TMMessageManager::shared()->unregisterObserver(o.id, this, o.handler);
    removeGround();
    unscheduleUpdate();
    KTLayer::onExit();
    // Leaving is the frame a new screen is built in: the map's hundreds of nodes are freed
    // after the next frame instead, should this have been the last hold on them.
    engine::Director::shared()->releaseAfterNextFrame(engine::RefPtr<engine::Node>(this));
}
