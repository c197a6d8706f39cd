// The top-up screen: six currency packs and the monthly card, VIP and forever card
// entries, and the purchase road: an order asked of the order service over HTTP, handed
// to the channel's payment through the platform object; the game server credits it later
// with the push "rs" (message 52), on which the screen redraws. With the online switch
// "webCharge" on, the web top-up page opens instead.
//
// One instance while it is shown (made on first use, forgotten when the screen stack lets
// it go). A gift top-up names another player as the recipient before the screen is
// pushed; an opening that names nobody credits the player again.
#pragma once

#include <string>
#include <vector>

#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/KTLayer.h"
#include "framework/KTShared.h"
#include "framework/TMHttp.h"

enum ReCharge_Way { ReCharge_Way_None = 0, ReCharge_Way_Platform = 1 };

class KTRechargeLayer : public KTLayer, public KTSharedScreen<KTRechargeLayer> {
public:
    using KTSharedScreen<KTRechargeLayer>::shared;
    using KTSharedScreen<KTRechargeLayer>::existing;

    static constexpr int kPacks = 6;
    static constexpr int kMonthlyPack = 6;
    static constexpr int kForeverPack = 7;
    static constexpr int kForeverGoodsKey = 365;
    static constexpr unsigned kOrderSeconds = 30;
    static constexpr const char* kPlatformTag = "andqx";
    // 1 while the screen was opened from the monthly cumulative top-up window.
    static inline int openType = 0;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
    virtual ReCharge_Way getRechargeWay() const { return rechargeWay; }
    virtual void setRechargeWay(ReCharge_Way way) { rechargeWay = way; }

    // The next orders credit this player (a gift top-up).
    void setRechargeTargetAndName(int userId, const std::string& name);
    void onRechargeItemClick(engine::Object* sender);
    void recharege(engine::Object* sender = nullptr);
    void rechargeSure();
    void onGetOrderSuccess(TMHttpStatus status, const char* body, unsigned long length, void* userData);
    void _onRechargeSuccess(engine::Object* sender = nullptr);
    void _updateRechargeStatus();
    void onMonthlyRechargeClick(engine::Object* sender = nullptr);
    void foreverChargeBtnDown(engine::Object* sender = nullptr);
    void foreverCharge(engine::Object* sender = nullptr);
    void vipButtDown(engine::Object* sender = nullptr);

    // The goods key of a pack: the order's "Item" and the key of its "goodsInfo" entry.
    static int goodsKey(int pack) { return pack == kForeverPack ? kForeverGoodsKey : pack; }
    // The order address for the selected pack.
    std::string orderUrl() const;
    // The order service's body: true, with its order id, only for an object whose
    // "ErrorCode" is the number 0 and whose "OrderId" is a text that is not empty.
    static bool readOrderReply(const char* body, size_t length, std::string& orderId);
    // 1 for no top-up yet, 2 after the first, 0 after more.
    static int statusForRechargeTimes(int times);

    const char* typeName() const override { return "KTRechargeLayer"; }

    engine::Layer* sceneRoot = nullptr;
    engine::Sprite* background = nullptr;
    ReCharge_Way rechargeWay = ReCharge_Way_None;
    std::vector<engine::Sprite*> packSprites;
    std::vector<engine::Sprite*> packLabels;
    engine::Sprite* titleSprite = nullptr;
    int selectedPack = 0;
    int rechargeStatus = 0;
    int recipientId = 0;
    std::string recipientName;
    engine::LabelTTF* recipientLabel = nullptr;
    TMButton* monthlyButton = nullptr;
    TMButton* vipButton = nullptr;
    TMButton* foreverButton = nullptr;
    KTAttributeControl* goldWidget = nullptr;

private:
    friend class KTShared<KTRechargeLayer, KTSharedKind::Screen>;
    KTRechargeLayer() = default;
    ~KTRechargeLayer() override;
    void resetRecipient();
    // The channel's report of the purchase call; without a platform delegate to report
    // to, the overlay is closed here.
    static void purchaseFailed();

    bool recipientNamed_ = false;
};
