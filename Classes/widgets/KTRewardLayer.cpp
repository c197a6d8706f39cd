/*
 * Shows a list of rewards one at a time, each in its own layer, with all layers of a run sharing
 * one KTRewardChain. initWithRewards takes over the caller's list and puts it into a new chain;
 * initWithChain merges equal entries and draws the front one. Pressing the collect button calls
 * onClose, which drops the front entry and puts up a layer for the next, or ends the chain after
 * the last. The chain posts kRewardChainClosed once, either from end() or from its destructor.
 */
#include "Classes/widgets/KTRewardLayer.h"

#include <algorithm>
#include <climits>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTKitShell.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

// The list every display of one chain shows from. It ends once: by the last collect, or,
// when the chain is torn down before that, as its last display goes.
struct KTRewardChain {
    std::vector<KTReward> rewards;
    bool ended = false;

    // Runs when the last layer holding the chain lets go of it. Unlike end(), it does not report a
    // tutorial step, since the rewards were not all collected.
    ~KTRewardChain() {
        if (!ended) TMMessageManager::shared()->postMessage(kt::msg::kRewardChainClosed);
    }
    void end() {
        if (ended) return;
        // Set before the message goes out, so a handler that leads back here finds the chain
        // already ended and nothing is posted twice.
        ended = true;
        rewards.clear();
        TMMessageManager::shared()->postMessage(kt::msg::kRewardChainClosed);
        KTKitShell::current()->tutorialStepDone();
    }
};

namespace {

constexpr const char* kFont = "FZYHJW.ttf";

// In place: each later entry of an earlier one's (type, id, extra) adds its count there.
void mergeEqual(std::vector<KTReward>& list) {
    // The first of several equal entries keeps its place. With (type, id, count) and equal extras,
    // the list (1,5,2), (2,7,1), (1,5,3) becomes (1,5,5), (2,7,1).
    for (size_t i = 1; i < list.size();) {
        bool merged = false;
        for (size_t j = 0; j < i; ++j) {
            KTReward& earlier = list[j];
            if (earlier.type == list[i].type && earlier.id == list[i].id && earlier.extra == list[i].extra) {
                // Added in a wider type and clamped, so two large counts stop at the int limit
                // instead of overflowing.
                const long long sum = static_cast<long long>(earlier.count) + list[i].count;
                earlier.count = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
        // After an erase the next entry has moved into position i, so i advances only when nothing
        // was merged.
        if (!merged) ++i;
    }
}

}  // namespace

KTRewardLayer::ShareHook& KTRewardLayer::shareHook() {
    // One hook serves all reward layers. Until setShareHook is called its isOn is empty, and
    // makeShareButton then makes no button.
    static ShareHook hook;
    return hook;
}

void KTRewardLayer::setShareHook(ShareHook hook) { shareHook() = std::move(hook); }

KTRewardLayer::KTRewardLayer() = default;
KTRewardLayer::~KTRewardLayer() = default;

// Takes ownership of the list, which must come from new and must not be used by the caller
// afterwards. It is freed even when the result is null, as it is for a null or empty list.
KTRewardLayer* KTRewardLayer::createWithRewards(std::vector<KTReward>* list) {
    auto* layer = new KTRewardLayer();
    if (!layer->initWithRewards(list)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

KTRewardLayer* KTRewardLayer::createWithReward(int type, int id, int count, int extra) {
    return createWithRewards(new std::vector<KTReward>{{type, id, count, extra}});
}

KTRewardLayer* KTRewardLayer::createWithChain(const std::shared_ptr<KTRewardChain>& chain) {
    auto* layer = new KTRewardLayer();
    if (!layer->initWithChain(chain)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KTRewardLayer::initWithRewards(std::vector<KTReward>* list) {
    std::unique_ptr<std::vector<KTReward>> owned(list);
    // Returns before a chain exists, so an empty list posts no closing message.
    if (!owned || owned->empty()) return false;
    auto chain = std::make_shared<KTRewardChain>();
    chain->rewards = std::move(*owned);
    return initWithChain(chain);
}

engine::Size KTRewardLayer::win() const { return KTKitShell::current()->winSize(); }

bool KTRewardLayer::initWithChain(const std::shared_ptr<KTRewardChain>& chain) {
    if (!TMLayer::init()) return false;
    // The share and collect buttons read this priority back through getTouchPriority(), so it has
    // to be set before they are made.
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    // Does its work on the first display; for later ones the shared list is already merged and
    // stays as it is.
    mergeEqual(chain->rewards);
    chain_ = chain;
    const engine::Size w = win();

    dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), w.width, w.height);
    dimLayer->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dimLayer, -2);

    makeTitle();

    // Made before makeReward, which places the count plate by the width of the halo.
    halo = engine::Sprite::createWithSpriteFrameName("common_guangquan.png");
    halo->setPosition(w.width / 2, w.height / 2);
    halo->runAction(engine::RepeatForever::create(engine::RotateBy::create(10, 360)));
    addChild(halo);

    const KTReward shown = chain_->rewards.front();
    makeReward(shown);
    makeShareButton(shown);
    makeButton();
    return true;
}

void KTRewardLayer::makeTitle() {
    const engine::Size w = win();
    title = engine::Sprite::createWithSpriteFrameName("common_lbl_yunqizhenhao.png");
    title->setPosition(w.width / 2, w.height / 2 + 75);
    addChild(title, 5);
}

void KTRewardLayer::makeReward(const KTReward& shown) {
    const engine::Size w = win();
    card = UIFactory::createCard(shown.type, shown.id, shown.count, shown.extra, true, true);
    card->setPosition(w.width / 2, w.height / 2);
    card->runAction(UIFactory::createHeartBeatAnimationAction());
    addChild(card);

    // A single item shows no count. The plate sits right of the centre by 0.35 of the halo's width
    // plus 5: with a halo 200 wide that is 75.
    if (shown.count > 1) {
        countBackground = engine::Sprite::create("effectFontInkBg.png");
        countBackground->setPosition(w.width / 2 + 0.35f * halo->getContentSize().width + 5, w.height / 2);
        engine::LabelTTF* count = BoFont::createStroke(TMFormat("x%i", shown.count).c_str(), kFont, 25,
                                                       engine::Color3B(255, 255, 0), 1, engine::Color3B::black());
        const engine::Size b = countBackground->getContentSize();
        count->setPosition(b.width / 2, b.height / 2);
        countBackground->addChild(count);
        addChild(countBackground);
    }

    // The rest is for type 9 only: the level in the card's top left corner, and an extra mark once
    // the level reaches gemLevelMax.
    if (shown.type != 9) return;
    KTStatic* data = KTStatic::shared();
    gemLevelIcon = engine::Sprite::createWithSpriteFrameName("common_icon_lv.png");
    gemLevelIcon->setAnchorPoint(engine::Vec2(0, 1));
    gemLevelIcon->setPosition(17, card->getContentSize().height - 16);
    card->addChild(gemLevelIcon);
    const int level = data->getCardJsonByInt(9, shown.id, "level");
    engine::LabelTTF* label = BoFont::createStroke(TMFormat("%i", level).c_str(), kFont, 10,
                                                   engine::Color3B(157, 250, 0), 1, engine::Color3B::black());
    label->setAnchorPoint(engine::Vec2(0, 1));
    label->setPosition(gemLevelIcon->getPositionX() + gemLevelIcon->getContentSize().width,
                       gemLevelIcon->getPositionY());
    card->addChild(label);
    if (level >= kt::json::intAt(data->getConfigJson("gem"), "gemLevelMax")) {
        gemMaxMark = engine::Sprite::create("baoshizuidaxian.png");
        gemMaxMark->setPosition(w.width / 2, w.height / 2 + 50);
        addChild(gemMaxMark);
    }
}

void KTRewardLayer::makeShareButton(const KTReward& shown) {
    const ShareHook& hook = shareHook();
    // isOn is tested for being set before it is called, since calling an empty function object
    // would throw.
    if (KTKitShell::current()->tutorialShown() || !hook.isOn || !hook.isOn()) return;
    KTStatic* data = KTStatic::shared();
    const int kind = data->getCardTypeByTypeID(shown.id);
    if (kind != 2 && kind != 100 && kind != 9) return;
    // Only rewards of four stars or more can be shared. The kind above is looked up from the id
    // alone, the star from type and id.
    if (data->getCardJsonByInt(shown.type, shown.id, "star") <= 3) return;
    const engine::Size w = win();
    // Presses go to the target given in the hook, not to this layer.
    shareButton = TMButton::buttonWithSpriteName("wx_icon.png", getTouchPriority(), hook.target, hook.action, 0.9f);
    shareButton->setPosition(w.width / 2, w.height / 2 - 175);
    shareButton->runAction(UIFactory::createUpDownAnimationAction(0.5f));
    addChild(shareButton);
}

void KTRewardLayer::makeButton() {
    const engine::Size w = win();
    collectButton = TMButton::buttonWithSpriteFrameName("common_btn_shouqianniu.png", getTouchPriority(), this,
                                                        engine::selector(&KTRewardLayer::onClose), 0.9f);
    collectButton->setTutorialTag(kCollectTutorialTag);
    collectButton->setPosition(w.width / 2, w.height / 2 - 125);
    addChild(collectButton);
}

void KTRewardLayer::onClose(engine::Object*) {
    // A second press before the layer is gone would otherwise erase another reward that nobody has
    // seen.
    if (closed_) return;
    closed_ = true;
    KTKitShell* shell = KTKitShell::current();
    // With three rewards left, the first is erased and the next layer shows the second; with one
    // left, the chain ends. If no next layer can be made, the chain stays open and posts its
    // message when this layer releases it.
    if (chain_->rewards.size() >= 2) {
        chain_->rewards.erase(chain_->rewards.begin());
        // The next display goes on before this one leaves, so the stack is never empty.
        if (KTRewardLayer* next = createWithChain(chain_)) shell->addPopup(next);
    } else {
        chain_->end();
    }
    // Last on purpose: leaving the stack may release this layer, and no member is used after it.
    shell->removePopup(this);
}

void KTRewardLayer::onEnter() {
    TMLayer::onEnter();
    TMSound::shared()->playEffect(kOpenSound, false);
}

// Claims each touch offered to the layer without acting on it, so a tap beside the buttons does
// not close the display.
bool KTRewardLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }

// This is the chain's shared list, not a copy: it gets shorter with each collect and is empty
// after the last one.
const std::vector<KTReward>& KTRewardLayer::getRewards() const { return chain_->rewards; }

// ---- KTDecomSuss ----------------------------------------------------------------------------

KTDecomSuss* KTDecomSuss::createWithRewards(std::vector<KTReward>* list) {
    auto* layer = new KTDecomSuss();
    if (!layer->initWithRewards(list)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Applies to the first display only. The following ones are made by KTRewardLayer::createWithChain
// as plain KTRewardLayer objects and carry the base title.
void KTDecomSuss::makeTitle() {
    const engine::Size w = win();
    title = engine::Sprite::createWithSpriteFrameName("spsj_fenjiechenggong.png");
    title->setPosition(w.width / 2, w.height / 2 + 75);
    addChild(title, 5);
}
