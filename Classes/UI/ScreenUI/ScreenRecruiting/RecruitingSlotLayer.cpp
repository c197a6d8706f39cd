/*
 * Spins two reels to reveal one drawn card, then lets a tap dismiss the layer. Control runs from
 * initRecruitingSlotLayer to slotStoped, the right reel's stop callback, and for higher stars on
 * through the big card's animation to animationEnded. The busy flag spans that whole path, and
 * ccTouchBegan swallows taps until it drops. The reels find their stop by node tag, the star on
 * the left and the card id on the right, so the matching node must be on its reel before rollToTag
 * is called.
 */
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingSlotLayer.h"

#include "Classes/UI/Login/KTShareManager.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMRollingLayer.h"
#include "framework/TMSound.h"

namespace {

engine::Size win() { return engine::Director::shared()->getWinSize(); }

engine::Sprite* framed(engine::Node* parent, const char* frame, engine::Vec2 at) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
    s->setPosition(at);
    parent->addChild(s);
    return s;
}

}  // namespace

RecruitingSlotLayer* RecruitingSlotLayer::create() {
    auto* layer = new RecruitingSlotLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Both ranges include their ends: 10214, 10222 and 10235 pass, 10215 and 10243 do not. Only decoys
// are checked; the drawn card goes on the reel whatever its id.
bool RecruitingSlotLayer::validateCandidate(int id) {
    return !(id >= 10215 && id <= 10221) && !(id >= 10236 && id <= 10243);
}

engine::Node* RecruitingSlotLayer::_getRollingNode(int id) {
    PageOfCard* face =
        PageOfCard::create(2, 2, Json::Value(), false, id, false, 0, PageOfCard::kNoGroup, true, false, -1, 0);
    face->setScale(1.2f);
    face->setTag(id);
    // Recorded here rather than in addRollingNode, so reelIds() matches the reel only while each
    // face is added as soon as it is made.
    reelIds_.push_back(id);
    return face;
}

void RecruitingSlotLayer::addDecoys(int groupStar, int cardType) {
    std::vector<int> eligible;
    for (const Json::Value& hero : KTStatic::shared()->getStarKeyedJson(2)[std::to_string(groupStar)]) {
        const int id = kt::json::textToInt(kt::json::member(hero, "id"));
        if (validateCandidate(id)) eligible.push_back(id);
    }
    int first = -1, second = -1;
    if (!eligible.empty()) {
        const uint32_t i = engine::Random::below(static_cast<uint32_t>(eligible.size()));
        first = eligible[i];
        // With a single eligible hero there are no others to draw from, so second stays -1 and is
        // skipped below.
        if (eligible.size() > 1) {
            // j differs from i: a draw among the others.
            uint32_t j = engine::Random::below(static_cast<uint32_t>(eligible.size() - 1));
            // Stepping over i keeps the other heroes equally likely without a retry loop. With
            // four heroes and i = 1, draws of 0, 1 and 2 become 0, 2 and 3.
            if (j >= i) ++j;
            second = eligible[j];
        }
    }
    if (first >= 0) right_->addRollingNode(_getRollingNode(first));
    if (groupStar == star) right_->addRollingNode(_getRollingNode(cardType));
    if (second >= 0) right_->addRollingNode(_getRollingNode(second));
}

// Call once on a layer fresh from create(), since it adds children without removing earlier ones.
// cardType is the id the right reel stops on; card is kept for the large card and for sharing.
void RecruitingSlotLayer::initRecruitingSlotLayer(int cardStar, int cardType, const Json::Value& card) {
    star = cardStar;
    busy = true;
    drawnCard = card;
    const float w = win().width, h = win().height;
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 180}));
    setTouchEnabled(true);

    engine::Sprite* dark = framed(this, "bg_dark.png", engine::Vec2(w / 2, h / 2 - 18));
    engine::Sprite* avatar = framed(this, "slot_avatar.png", engine::Vec2(0, 0));
    avatar->setPosition(avatar->getContentSize().width / 2,
                        dark->getPositionY() + dark->getContentSize().height / 2 + 30);
    engine::Sprite* yellow = framed(this, "bg_yellow.png", dark->getPosition());
    yellow->setTutorialTag(100007);
    framed(this, "slot_head.png",
           engine::Vec2(w / 2 + 30, yellow->getPositionY() + yellow->getContentSize().height / 2));
    engine::Sprite* leftWindow = framed(this, "slot_bg2.png", engine::Vec2(0, h / 2 - 18));
    const float ww = leftWindow->getContentSize().width;
    // The windows sit 10 apart around the screen's middle: with w = 640 and ww = 200 their centres
    // are at x = 215 and 425.
    leftWindow->setPositionX(w / 2 - ww / 2 - 5);
    engine::Sprite* rightWindow = framed(this, "slot_bg2.png", engine::Vec2(w / 2 + ww / 2 + 5, h / 2 - 18));

    const engine::Size reelSize(90, 200);
    left_ = TMRollingLayer::rollingLayerWithSize(reelSize, 60, 9);
    left_->setPosition(leftWindow->getPosition() - engine::Vec2(reelSize.width / 2, reelSize.height / 2));
    left_->setName("starReel");
    addChild(left_);
    for (int round = 0; round < 2; ++round) {
        for (int s = 3; s <= 5; ++s) {
            engine::Sprite* frame =
                engine::Sprite::createWithSpriteFrameName("slot_star_" + std::to_string(s) + ".png");
            frame->setTag(s);
            left_->addRollingNode(frame);
        }
    }
    // A star off the reels (a card below three stars): the reels carry its star and the card
    // too, or they would find no stop and the machine would hold every touch for good.
    const bool offTheReels = star < 3 || star > 5;
    if (offTheReels) {
        engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("slot_star_" + std::to_string(star) + ".png");
        frame->setTag(star);
        left_->addRollingNode(frame);
    }
    left_->rollToTag(star, 2);

    right_ = TMRollingLayer::rollingLayerWithSize(reelSize, 60, 10);
    right_->setPosition(rightWindow->getPosition() - engine::Vec2(reelSize.width / 2, reelSize.height / 2));
    right_->setName("cardReel");
    addChild(right_);
    // addDecoys writes to right_, so the reel must exist by now. For star 4 with two decoys per
    // star the order is two of star 3, one of star 4, the card, the other of star 4, two of star
    // 5.
    for (int k = 3; k <= 5; ++k) addDecoys(k, cardType);
    if (offTheReels) right_->addRollingNode(_getRollingNode(cardType));
    // Only this reel reports its stop, so the reveal hangs on it alone.
    right_->setCallback(this, engine::selector(&RecruitingSlotLayer::slotStoped));
    right_->rollToTag(cardType, 3);
    TMSound::shared()->playEffect("sound/otherSound/os_5.mp3", true);
    framed(this, "slot_fg.png", engine::Vec2(w / 2 - 12, h / 2 - 18));
}

void RecruitingSlotLayer::slotStoped() {
    // Must come before os_15 is played below, or it would silence that too.
    TMSound::shared()->stopAllEffects();
    // No large card is shown here, so animationEnded will not run and busy has to be released on
    // this path.
    if (star < 4) {
        TutorialManager::shared()->currentStateDone();
        busy = false;
        return;
    }
    const engine::Vec2 centre(win().width / 2, win().height / 2);
    if (star == 5) {
        engine::Sprite* glow = framed(this, "common_effectBg.png", centre);
        glow->setScale(2);
        glow->setName("glow");
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(10, 360)));
    }
    PageOfCard* big = PageOfCard::create(2, 0, drawnCard, false, 0, false, 0, PageOfCard::kNoGroup, true, false, -1, 0);
    big->setPosition(centre);
    big->setScale(1.5f);
    big->setName("bigCard");
    addChild(big);
    big->runAction(UIFactory::makeBigCardAnimation(this, engine::selector(&RecruitingSlotLayer::animationEnded)));
    TMSound::shared()->playEffect("sound/otherSound/os_15.mp3");
    if (!TutorialManager::shared()->tutLayerIsShown() && KTShareManager::shared()->openShare()) {
        TMButton* share = TMButton::buttonWithSpriteName("wx_icon.png", getTouchPriority(), this,
                                                         engine::selector(&RecruitingSlotLayer::onShare), 0.9f);
        share->setPosition(win().width / 2, share->getContentSize().height);
        share->runAction(UIFactory::createUpDownAnimationAction(0.5f));
        addChild(share);
    }
}

void RecruitingSlotLayer::animationEnded() {
    busy = false;
    TutorialManager::shared()->currentStateDone();
}

// The button stays hidden afterwards, so a card can be shared once from it; the layer itself is
// hidden only while shareHero runs.
void RecruitingSlotLayer::onShare(engine::Object* button) {
    if (auto* b = dynamic_cast<TMButton*>(button)) {
        b->setVisible(false);
        b->setTouchEnabled(false);
    }
    setVisible(false);
    KTShareManager::shared()->shareHero(kt::json::intAt(drawnCard, "card_index"),
                                        kt::json::intAt(drawnCard, "card_style"));
    setVisible(true);
}

bool RecruitingSlotLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) {
    if (busy) return true;
    TutorialManager::shared()->currentStateDone();
    // Comes last because closing takes the layer off its parent; no member is used after it.
    onClose();
    return true;
}

void RecruitingSlotLayer::onClose() {
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else {
        // Without a hub the layer detaches itself, and the cleanup also stops running actions such
        // as the endless glow.
        removeFromParentAndCleanup(true);
    }
}
