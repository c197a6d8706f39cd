// The gem workshop screen: four tabs chosen by the model's mode (0 composite, 1 fuse two,
// 2 fuse three, 3 split), a batch count control with its costs and button states, the gem
// slots with their badges and a preview of the result, and under every tab the strip where
// fragments buy gems. A thin view: the selection lives in the gem model, the pickers,
// requests and replies belong to the controller, which calls the refreshes below.
//
// A maximum batch of 0 (fewer free gems than one operation needs) greys MAX and the
// action, so no batch of 0 is ever sent.
#pragma once

#include <array>
#include <vector>

#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

class KTGemController;
class KTGemExchangeItemView;
class KTGemModel;
class KTGemSlotView;
class MyScrollView;

class KTGemCompositeView : public TMLayer, public MyAlertViewDelegate {
public:
    static constexpr int kBackTutorialTag = 100067;
    static constexpr int kFragmentTutorialTag = 100065;
    static constexpr int kNoStonesTip = 50424;
    static constexpr int kConfirmTip = 50409;
    static constexpr int kNoFusionItemTip = 50875;
    static constexpr int kTooManyCardsTips[2] = {50378, 50917};
    static constexpr int kNoFragmentsTip = 50821;
    static constexpr int kChanceTip = 51203;
    static constexpr float kHoldSeconds = 0.6f;

    KTGemCompositeView();
    ~KTGemCompositeView() override;
    virtual bool init(KTGemController* controller, KTGemModel* model);
    void AlertViewButtDown(MyAlertView* alert) override;
    const char* typeName() const override { return "KTGemCompositeView"; }
    void removeFromParentAndCleanup(bool cleanup) override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

    // ---- the frame ------------------------------------------------------------------------
    void showContent(engine::Object* sender = nullptr);
    void compositeBtnDown(engine::Object* sender = nullptr);
    void fuseTwoBtnDown(engine::Object* sender = nullptr);
    void fuseThreeBtnDown(engine::Object* sender = nullptr);
    void splitBtnDown(engine::Object* sender = nullptr);
    void resetData();
    void finishComposite();
    void updateGold();
    static std::string moneyFormat(long value);
    void onClose(engine::Object* sender = nullptr);

    // ---- batch count, costs and buttons -----------------------------------------------
    int getMax() const;
    void maxBtnDown(engine::Object* sender = nullptr);
    engine::Rect getPlusAndMinusBtnRect(int which) const;
    void minusCountDown(float dt = 0);
    void plusCountDown(float dt = 0);
    void _minusCountDown(float dt = 0);
    void _plusCountDown(float dt = 0);
    void setSilverAndGold();
    void updateCost();
    void updateButtonState();

    // ---- gem displays and the result preview ------------------------------------------
    static engine::Sprite* getValueSprite(int kind, float value);
    static int getValueNum(int atk, int def, int bodySkill, float y);
    void updateSlot();
    void updateFuseTwoSlot();
    void updateFuseThreeSlot();
    void updateSplitSlot();
    void showCompleteGem(bool clear);

    // ---- the tabs -------------------------------------------------------------------------
    void showCompositeLayer();
    void showFuseTwoLayer();
    void showFuseThreeLayer();
    void showSplitLayer();
    void onSlotButtonDown(engine::Object* slot);
    void onHelp(engine::Object* sender = nullptr);
    void onAddButtonDown(engine::Object* sender = nullptr);
    void onMinusButtonDown(engine::Object* sender = nullptr);
    void onCompositeButtonDown(engine::Object* sender = nullptr);
    void onGoldCompositeButtonDown(engine::Object* sender = nullptr);
    void fuseTwoLeftSlotBtnDown(engine::Object* sender = nullptr);
    void fuseTwoRightSlotBtnDown(engine::Object* sender = nullptr);
    void fuseThreeLeftSlotBtnDown(engine::Object* sender = nullptr);
    void fuseThreeRightSlotBtnDown(engine::Object* sender = nullptr);
    void fuseThreeMiddleSlotBtnDown(engine::Object* sender = nullptr);
    void onFuseTwoBtnDown(engine::Object* sender = nullptr);
    void onFuseThreeBtnDown(engine::Object* sender = nullptr);
    void onSplitSlotBtnClick(engine::Object* sender = nullptr);
    void onSplitBtnClick(engine::Object* sender = nullptr);

    // ---- the fragment exchange strip --------------------------------------------------
    void shilianjiaBtnDown(engine::Object* sender = nullptr);
    void updateExchangeCount();
    void exchangeItem(KTGemExchangeItemView* offer);
    void finishExchange();

    KTGemModel* model = nullptr;  // the controller's, for the run
    engine::LabelTTF* goldLabel = nullptr;
    engine::LabelTTF* silverLabel = nullptr;
    engine::LabelTTF* silverCostLabel = nullptr;
    engine::LabelTTF* goldCostLabel = nullptr;
    engine::Sprite* luckyStoneIcon = nullptr;
    engine::LabelTTF* luckyStoneStockLabel = nullptr;
    KTGemSlotView* slotViews[3] = {};
    TMButton* actionButton = nullptr;
    TMButton* goldCompositeButton = nullptr;
    TMButton* luckyStoneMinusButton = nullptr;
    TMButton* luckyStonePlusButton = nullptr;
    engine::LabelBMFont* probabilityLabel = nullptr;
    engine::LabelBMFont* fragmentLabel = nullptr;
    std::vector<engine::RefPtr<KTGemExchangeItemView>> exchangeItemViews;
    // The offer whose "ob" is under way, kept until its reply, with the count it asked.
    engine::RefPtr<KTGemExchangeItemView> exchangingItemView;
    int exchangingCount = 1;
    engine::Sprite* tenfoldTick = nullptr;
    engine::Sprite* curtain = nullptr;
    engine::Layer* tabLayer = nullptr;
    engine::Sprite* plusSprite = nullptr;
    engine::Sprite* minusSprite = nullptr;
    engine::LabelTTF* countLabel = nullptr;
    TMButton* maxButton = nullptr;
    bool tapPending = true;
    bool countEnabled = false;
    engine::Sprite* resultNode = nullptr;
    engine::LabelTTF* fuseItemStockLabel = nullptr;
    engine::LabelTTF* fuseItemCostLabel = nullptr;
    int resultGemIndex = 0;
    engine::Sprite* fuseItemIcon = nullptr;
    engine::Sprite* splitSlotNode = nullptr;
    std::vector<engine::Node*> splitResultFrames;
    TMButton* splitButton = nullptr;
    MyScrollView* offerList = nullptr;

    // Message 6 (the player's values changed): the gold and silver again.
    void onMoneyChanged(engine::Object* sender);

private:
    void onShopBought(engine::Object* sender);
    void buildExchangeStrip();
    // The batch-count control: minus right of the left glow, plus left of MAX.
    void addCountControl(engine::Sprite* leftGlow);
    TMButton* addButton(const char* frame, engine::SelCallFuncO action, engine::Vec2 at, const char* name, int z = 0);
    engine::Sprite* addFrame(const char* frame, engine::Vec2 at, const char* name = nullptr, int z = 0);
    // The pulsing arrow with its caption and wide button to a neighbouring tab.
    void addTabArrow(bool right, engine::Vec2 at, const char* caption, float captionLift, float heightFactor,
                     engine::SelCallFuncO action);
    void addSlotBackdrops(int count, float scale);
    engine::Vec2 addChain(const char* frame);
    void addBatchRow(engine::Vec2 glowXActionY, const char* caption, float maxX);
    void showFuseLayer(bool three);
    void fillGemSlot(KTGemSlotView* slot, int gemId);
    void setGrey(TMButton* button, bool grey);
    void changeCount(int batch, int knownMax = -1);
    void cancelCountTimers();
    void addGemRow(engine::Node* parent, int gemIndex, float startX, float y);
    void openAlert(const char* tag, const std::string& text, int nodeTag = 0);
    void sendComposite(int gold);
    bool withGem_ = false;  // the first build keeps the gem the screen was opened with
    // A count step changes the count and what it multiplies, never the result shown: that is
    // made again only when it turns ready or cleared.
    bool countStep_ = false;
    int shownReady_ = -1;  // the result as last shown: 1 ready, 0 cleared, -1 not yet
    int knownMax_ = -1;    // the maximum of the count step under way, -1 outside one
    // The last maximum found and what it was found from (the mode, the chosen gems and the
    // gem list's last write): a held button asks every frame, and nothing of that changes.
    using MaxFrom = std::array<long long, 10>;
    int findMax() const;
    mutable int foundMax_ = 0;
    mutable MaxFrom foundFrom_ = {-1};

    KTGemController* controller_ = nullptr;  // borrowed: the controller lives for the run
};
