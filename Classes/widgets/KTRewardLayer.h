// The display of things gained. A reply reader builds a list of KTReward records and puts
// KTRewardLayer::createWithRewards(list) on the hub's popup stack. The display shows one
// reward at a time, large, on a dark screen with a turning halo; its collect button opens
// the next display for the rest of the list, so n different rewards make a chain of n
// displays. When the chain ends, message 54 tells the rest of the game (the task reward
// screen waits for it) and the tutorial goes on.
//
// The chain owns the list once: every display of the chain shares it, and it goes with the
// last of them. A chain torn down before its last collect (a state change, the popups
// cleared, a tab) still posts 54, once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

// One reward: the kind of thing (2 hero card, 4 item, 9 gem...), its static id, how many,
// and a kind-dependent value (a pet piece's number, 0 for most kinds).
struct KTReward {
    int type = 0;
    int id = 0;
    int count = 0;
    int extra = 0;
    bool operator==(const KTReward& o) const {
        return type == o.type && id == o.id && count == o.count && extra == o.extra;
    }
};

struct KTRewardChain;

class KTRewardLayer : public TMLayer {
public:
    static constexpr int kTouchPriority = -1;
    static constexpr int kCollectTutorialTag = 100017;
    static constexpr const char* kOpenSound = "sound/otherSound/os_8.mp3";

    // Takes over the list; null or an empty list makes no display.
    static KTRewardLayer* createWithRewards(std::vector<KTReward>* list);
    static KTRewardLayer* createWithReward(int type, int id, int count, int extra);

    KTRewardLayer();
    ~KTRewardLayer() override;
    // Merges entries of the same type, id and extra (counts added, first places kept).
    virtual bool initWithRewards(std::vector<KTReward>* list);
    virtual void makeTitle();
    virtual void makeButton();
    // The collect button: the next display for the rest, or the end of the chain.
    void onClose(engine::Object* sender = nullptr);

    void onEnter() override;
    // Takes every touch: taps beside the buttons reach nothing under the display.
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    // The list being shown; its first entry is this display's reward.
    const std::vector<KTReward>& getRewards() const;

    // Whether sharing is offered, asked of the share manager; off while none is set.
    struct ShareHook {
        std::function<bool()> isOn;
        engine::Object* target = nullptr;  // not retained: the share manager lives for the run
        engine::SelCallFuncO action = nullptr;
    };
    static void setShareHook(ShareHook hook);

    // ---- parts, for screens and tests -------------------------------------------------
    engine::LayerColor* dimLayer = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* halo = nullptr;
    engine::Sprite* card = nullptr;
    engine::Sprite* countBackground = nullptr;
    engine::Sprite* gemLevelIcon = nullptr;
    engine::Sprite* gemMaxMark = nullptr;
    TMButton* shareButton = nullptr;
    TMButton* collectButton = nullptr;

    const char* typeName() const override { return "KTRewardLayer"; }

protected:
    static KTRewardLayer* createWithChain(const std::shared_ptr<KTRewardChain>& chain);
    bool initWithChain(const std::shared_ptr<KTRewardChain>& chain);
    engine::Size win() const;

    std::shared_ptr<KTRewardChain> chain_;
    bool closed_ = false;

private:
    void makeReward(const KTReward& shown);
    void makeShareButton(const KTReward& shown);
    static ShareHook& shareHook();
};

// The same display with a title that reads as a successful decomposition; the later
// displays of its chain are plain ones.
class KTDecomSuss : public KTRewardLayer {
public:
    static KTDecomSuss* createWithRewards(std::vector<KTReward>* list);
    void makeTitle() override;

    const char* typeName() const override { return "KTDecomSuss"; }
};
