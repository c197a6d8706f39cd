/*
 * Builds the part of the screen that stays up for its whole life (backdrop, stock labels, exchange
 * strip) once in init, and rebuilds the tab layer on top of it in showContent. The tab handlers
 * only write the model's mode and call showContent, so old nodes and the old selection are dropped
 * in that one place. Gold and silver are read again from the player's record on a message,
 * observed between onEnter and onExit. Composite and exchange requests leave through the
 * controller; finishComposite and finishExchange then redraw from the record, not from what was
 * asked.
 */
#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"

#include <cstdio>
#include <string>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemExchangeItemView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemModel.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";

engine::Size design() { return GameLayer::instance()->winSize; }

// Looks up the stock of one item in the player's record, by its index, and returns its
// props_count. Nothing is cached here, so each call reads the record again.
int owned(int itemIndex) { return ReturnBaseData::instance()->getCardData(4, "props_index", itemIndex, "props_count"); }

// Anchored at the middle of its left edge, so a longer number grows to the right and never back
// over the icon before it. The caller still has to position the label and add it to a parent.
engine::LabelTTF* moneyLabel(long value, const engine::Color3B& colour = engine::Color3B(255, 255, 255)) {
    engine::LabelTTF* l = engine::LabelTTF::create(KTGemCompositeView::moneyFormat(value), kFont, 14);
    l->setColor(colour);
    l->setAnchorPoint(engine::Vec2(0, 0.5f));
    return l;
}

}  // namespace

KTGemCompositeView::KTGemCompositeView() = default;
// Defined here because the header only forward-declares the offer view, while destroying the
// RefPtr members needs its full type.
KTGemCompositeView::~KTGemCompositeView() = default;

// Both pointers are borrowed. The model is used at once and must not be null. The stock icons and
// labels have to exist before showContent, which sets their visibility, and the strip before
// updateExchangeCount, which shows or hides its tick.
bool KTGemCompositeView::init(KTGemController* controller, KTGemModel* gemModel) {
    if (!TMLayer::init()) return false;
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    use("TP/GEM.plist");
    use("TP/BOSS.plist");
    use("TP/VillageMapBuild.plist");
    controller_ = controller;
    model = gemModel;
    // Every opening starts with single exchanges, in step with the tick that buildExchangeStrip
    // creates hidden.
    model->tenfoldExchange = 0;
    tapPending = true;
    countEnabled = false;
    resultGemIndex = 0;
    tabLayer = nullptr;
    plusSprite = minusSprite = nullptr;
    countLabel = nullptr;
    resultNode = nullptr;
    // Has to be worked out before showContent runs, because that clears the chosen gems. Only a
    // gem already chosen for the composite tab counts.
    withGem_ = model->mode == 0 && model->compositeGems[0] != 0;

    const engine::Size win = design();
    const float W = win.width;
    const float H = win.height;
    addChild(engine::LayerColor::create(engine::Color4B(253, 247, 231, 255), W, H));
    engine::Sprite* top = engine::Sprite::create("publicEffect01.png");
    top->setPosition(W / 2, H - top->getContentSize().height);
    addChild(top);
    engine::Sprite* bottom = engine::Sprite::create("publicEffect02.png");
    bottom->setPosition(W / 2, bottom->getContentSize().height / 2 + 20);
    addChild(bottom);
    engine::Sprite* middle = engine::Sprite::create("publicEffect03.png");
    middle->setPosition(W / 2, H / 2);
    addChild(middle);
    engine::Sprite* bar = engine::Sprite::create("squadDownUI.png");
    bar->setPosition(W / 2, bar->getContentSize().height / 2);
    addChild(bar);
    engine::Sprite* ornament = engine::Sprite::createWithSpriteFrameName("bshc_huawen.png");
    ornament->setAnchorPoint(engine::Vec2(0.5f, 0));
    ornament->setPosition(W / 2, 0.42f * H);
    addChild(ornament);
    curtain = engine::Sprite::create("smeltCurtain.png");
    curtain->setPosition(W / 2, H - curtain->getContentSize().height / 2 - 22);
    addChild(curtain);
    const float Cy = curtain->getPositionY();

    TMButton* back = TMButton::buttonWithSpriteName("backButt.png", getTouchPriority(), this,
                                                    engine::selector(&KTGemCompositeView::onClose), 0.9f);
    back->setPosition(W - 0.6f * back->getContentSize().width, H - 20 - back->getContentSize().height / 2);
    back->setTutorialTag(kBackTutorialTag);
    back->setName("back");
    // Above the tab layer, which showContent adds at 2, so no tab can cover the way out.
    addChild(back, 3);

    ReturnBaseData* record = ReturnBaseData::instance();
    auto icon = [this](const char* frame, engine::Vec2 anchor, engine::Vec2 at) {
        engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
        s->setAnchorPoint(anchor);
        s->setPosition(at);
        addChild(s, 1);
        return s;
    };
    // The icon's right edge and the label's left edge share the point W / 2, so the pair meets
    // there whatever the width of either.
    icon("common_silver.png", engine::Vec2(1, 0.5f), engine::Vec2(W / 2, Cy + 19));
    silverLabel = moneyLabel(record->getSilver());
    silverLabel->setPosition(W / 2, Cy + 19);
    silverLabel->setName("silver");
    addChild(silverLabel, 1);
    icon("common_gold.png", engine::Vec2(1, 0.5f), engine::Vec2(W / 2, Cy + 1));
    goldLabel = moneyLabel(record->getGold());
    goldLabel->setPosition(W / 2, Cy + 1);
    goldLabel->setName("gold");
    addChild(goldLabel, 1);
    luckyStoneIcon = icon("bs_modaoshi.png", engine::Vec2(0, 0.5f), engine::Vec2(W / 2 + 50, Cy + 1));
    luckyStoneStockLabel = moneyLabel(owned(KTGemModel::kLuckyStone));
    luckyStoneStockLabel->setPosition(luckyStoneIcon->getPositionX() + luckyStoneIcon->getContentSize().width, Cy + 1);
    luckyStoneStockLabel->setName("stoneStock");
    addChild(luckyStoneStockLabel, 1);
    // Takes the same place as the lucky stone. The two never overlap on screen, since showContent
    // shows the stone in mode 0, this one in modes 1 and 2, and neither in mode 3.
    fuseItemIcon = icon("bshc_suipian.png", engine::Vec2(0, 0.5f), luckyStoneIcon->getPosition());
    fuseItemStockLabel = moneyLabel(owned(KTGemModel::kFusionItem));
    fuseItemStockLabel->setPosition(fuseItemIcon->getPositionX() + fuseItemIcon->getContentSize().width, Cy + 1);
    fuseItemStockLabel->setName("fuseStock");
    addChild(fuseItemStockLabel, 1);

    buildExchangeStrip();
    showContent();
    updateExchangeCount();
    return true;
}

void KTGemCompositeView::removeFromParentAndCleanup(bool cleanup) {
    // Leaving the parent, or the controller's release below, may drop the last reference. This one
    // keeps the view alive while its members are still read.
    engine::RefPtr<KTGemCompositeView> keep(this);
    // The hold timers end with the screen.
    cancelCountTimers();
    TMLayer::removeFromParentAndCleanup(cleanup);
    // The controller lets go only if it still holds this very view; one that has since been
    // replaced must not release its successor.
    if (controller_ && controller_->compositeView() == this) controller_->releaseCompositeView();
}

void KTGemCompositeView::onEnter() {
    TMLayer::onEnter();
    TMMessageManager* m = TMMessageManager::shared();
    m->registerObserver(kt::msg::kShopGoodBought, this, &KTGemCompositeView::onShopBought);
    m->registerObserver(kt::msg::kPlayerValuesChanged, this, &KTGemCompositeView::onMoneyChanged);
}

// Mirrors onEnter pair by pair. An observer left registered could be called after the view is
// gone.
void KTGemCompositeView::onExit() {
    TMMessageManager* m = TMMessageManager::shared();
    m->unregisterObserver(kt::msg::kShopGoodBought, this, &KTGemCompositeView::onShopBought);
    m->unregisterObserver(kt::msg::kPlayerValuesChanged, this, &KTGemCompositeView::onMoneyChanged);
    TMLayer::onExit();
}

void KTGemCompositeView::onShopBought(engine::Object*) { updateCost(); }
void KTGemCompositeView::onMoneyChanged(engine::Object*) { updateGold(); }

// ---- tabs -------------------------------------------------------------------------------

void KTGemCompositeView::showContent(engine::Object*) {
    const int mode = model->mode;
    // Checked before anything is torn down, so a mode out of range leaves the current tab as it
    // is.
    if (mode < 0 || mode > 3) return;
    // A held plus or minus must not go on stepping while the tab it belongs to is replaced.
    cancelCountTimers();
    splitResultFrames.clear();
    if (tabLayer && tabLayer->getParent()) tabLayer->removeFromParentAndCleanup(true);
    tabLayer = engine::Layer::create();
    tabLayer->setName("tab");
    addChild(tabLayer, 2);
    // These are plain pointers and keep no node alive. They are cleared before the new tab is
    // built, so that a refresh finds null instead of a node that went with the old layer.
    slotViews[0] = slotViews[1] = slotViews[2] = nullptr;
    actionButton = goldCompositeButton = luckyStoneMinusButton = luckyStonePlusButton = maxButton = splitButton =
        nullptr;
    probabilityLabel = nullptr;
    silverCostLabel = goldCostLabel = fuseItemCostLabel = countLabel = nullptr;
    plusSprite = minusSprite = nullptr;
    resultNode = nullptr;
    splitSlotNode = nullptr;
    // Only the first build keeps the gem the screen was opened with.
    const int kept = withGem_ ? model->compositeGems[0] : 0;
    // Order matters: the gem is read, the flag dropped, everything reset, and then the gem put
    // back. Opened with gem 12 in mode 0, the first build resets slot 0 to 0 and restores 12;
    // every later build restores 0.
    withGem_ = false;
    resetData();
    model->compositeGems[0] = kept;

    luckyStoneIcon->setVisible(mode == 0);
    luckyStoneStockLabel->setVisible(mode == 0);
    fuseItemIcon->setVisible(mode == 1 || mode == 2);
    fuseItemStockLabel->setVisible(mode == 1 || mode == 2);
    switch (mode) {
    case 0: showCompositeLayer(); break;
    case 1: showFuseTwoLayer(); break;
    case 2: showFuseThreeLayer(); break;
    case 3: showSplitLayer(); break;
    }
}

// Pressing the tab already shown does nothing, so its chosen gems survive. A real switch empties
// the selection of all tabs through showContent. The three handlers below work the same way.
void KTGemCompositeView::compositeBtnDown(engine::Object*) {
    if (model->mode == 0) return;
    model->mode = 0;
    showContent();
}

void KTGemCompositeView::fuseTwoBtnDown(engine::Object*) {
    if (model->mode == 1) return;
    model->mode = 1;
    showContent();
}

void KTGemCompositeView::fuseThreeBtnDown(engine::Object*) {
    if (model->mode == 2) return;
    model->mode = 2;
    showContent();
}

void KTGemCompositeView::splitBtnDown(engine::Object*) {
    if (model->mode == 3) return;
    model->mode = 3;
    showContent();
}

// Clears the selection of every tab, not just the current one, and touches no label. The batch
// goes back to 1, not 0. The mode and the tenfold toggle are left alone.
void KTGemCompositeView::resetData() {
    KTGemModel& m = *model;
    m.compositeGems[0] = m.compositeGems[1] = 0;
    m.batchCount = 1;
    m.probability = m.goldCost = m.silverCost = m.luckyStoneCount = m.fuseItemCost = 0;
    m.fuseTwoGems[0] = m.fuseTwoGems[1] = 0;
    m.fuseThreeGems[0] = m.fuseThreeGems[1] = m.fuseThreeGems[2] = 0;
    m.splitGemId = 0;
    resultGemIndex = 0;
}

// The selection is emptied first so that updateCost no longer sees the gems just used. The mode is
// kept, so showContent rebuilds the same tab.
void KTGemCompositeView::finishComposite() {
    resetData();
    updateGold();
    updateCost();
    showContent();
}

void KTGemCompositeView::updateGold() {
    const ReturnBaseData* record = ReturnBaseData::instance();
    silverLabel->setString(moneyFormat(record->getSilver()));
    goldLabel->setString(moneyFormat(record->getGold()));
}

// Values up to 99999 are written in full; above that, whole thousands with the rest cut off, not
// rounded: 100000 gives "100K" and 123999 gives "123K". Negative values are written in full. The
// buffer holds any 64-bit number.
std::string KTGemCompositeView::moneyFormat(long value) {
    char text[32];
    if (value > 99999) std::snprintf(text, sizeof text, "%ld%s", value / 1000, "K");
    else std::snprintf(text, sizeof text, "%ld", value);
    return text;
}

void KTGemCompositeView::onClose(engine::Object*) {
    TutorialManager::shared()->currentStateDone();
    TMSound::shared()->playEffect("sound/otherSound/os_2.mp3");
    // Without a parent the view is already off the screen, so a repeated press removes nothing.
    if (getParent()) ScreenUI::instance()->removeScreenUIChild(this);
}

// ---- alerts -----------------------------------------------------------------------------

void KTGemCompositeView::openAlert(const char* tag, const std::string& text, int nodeTag) {
    // The string tag picks the branch in AlertViewButtDown, and nodeTag carries a small argument
    // to it, such as 1 for paying a composite with gold. No alert may come back, hence the check.
    MyAlertView* alert = MyAlertView::openMyAlertView(tag, text.c_str(), this, "sure", "cancel");
    if (alert) alert->setTag(nodeTag);
}

void KTGemCompositeView::AlertViewButtDown(MyAlertView* alert) {
    // Only a pressedTag of 0 goes on; any other answer closes the matter without a request.
    if (!alert || alert->pressedTag != 0) return;
    const std::string& tag = alert->alertTag;
    if (tag == "title" || tag == "fuseTwo") {
        KTServerProtocol::sendProtocol_getShopData();
    } else if (tag == "composite") {
        // Any node tag but 1 counts as the composite without gold.
        sendComposite(alert->getTag() == 1 ? 1 : 0);
    } else if (tag == "toomanycards") {
        BagLayer* bag = BagLayer::instance();
        bag->showGemTab();
        ScreenUI::instance()->addScreenUiChild(bag);
    }
}

void KTGemCompositeView::sendComposite(int gold) {
    const KTGemModel& m = *model;
    // A result the preview could not name (a missing record) is never asked for.
    if (resultGemIndex == 0 || !controller_) return;
    // The model holds the stones for the whole batch, while the request wants them per operation:
    // 6 stones over a batch of 3 send 2. The test for 0 guards the division.
    const int stones = m.batchCount == 0 ? 0 : m.luckyStoneCount / m.batchCount;
    controller_->sendRequestBatchComposite(resultGemIndex, m.batchCount, stones, gold);
}

// ---- the fragment exchange strip --------------------------------------------------------

void KTGemCompositeView::buildExchangeStrip() {
    const float W = design().width;
    engine::Sprite* essence = engine::Sprite::createWithSpriteFrameName("bs_baoshijinghua.png");
    // The strip's left part is laid out as a chain: each node is placed from the edge of the one
    // before. The fragment count comes last, so it can grow freely.
    essence->setPosition(essence->getContentSize().width / 2 + 10, 160);
    addChild(essence, 1);
    engine::Sprite* dust = engine::Sprite::createWithSpriteFrameName("bs_baoshichen.png");
    dust->setAnchorPoint(engine::Vec2(0, 0.5f));
    dust->setPosition(essence->getPositionX() + essence->getContentSize().width / 2 + 5, essence->getPositionY());
    addChild(dust, 1);
    fragmentLabel = engine::LabelBMFont::create(std::to_string(ReturnBaseData::instance()->getFragments()),
                                                "buld_daojufangjuwuqi.fnt");
    fragmentLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    fragmentLabel->setScale(0.8f);
    fragmentLabel->setPosition(dust->getPositionX() + dust->getContentSize().width, dust->getPositionY());
    fragmentLabel->setName("fragments");
    addChild(fragmentLabel, 1);

    engine::Sprite* base = engine::Sprite::createWithSpriteFrameName("bshc_duihuandi.png");
    base->setAnchorPoint(engine::Vec2(0, 0.5f));
    base->setPosition(0.7f * W, essence->getPositionY() - 3);
    addChild(base, 1);
    const engine::Size bs = base->getContentSize();
    engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName("bs_duihuanshige.png");
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setPosition(base->getPositionX() + bs.width + 5, base->getPositionY());
    addChild(caption, 1);
    // Three times the box in both directions and centred on it, so a small box is easy to hit: a
    // 30 by 30 box gets a 90 by 90 button. Being children of the box, button and tick are placed
    // in its coordinates.
    TMButton* toggle = TMButton::buttonWithSize(engine::Size(3 * bs.width, 3 * bs.height), getTouchPriority(), this,
                                                engine::selector(&KTGemCompositeView::shilianjiaBtnDown), 0.9f);
    toggle->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    toggle->setPosition(bs.width / 2, bs.height / 2);
    toggle->setName("tenfold");
    base->addChild(toggle);
    tenfoldTick = engine::Sprite::createWithSpriteFrameName("xlw_gou.png");
    tenfoldTick->setPosition(bs.width / 2 + 3, bs.height / 2 + 5);
    tenfoldTick->setVisible(false);
    tenfoldTick->setName("tick");
    base->addChild(tenfoldTick);
    // Draws nothing. It only gives the tutorial an area to point at, starting at the left edge of
    // the caption and twice as wide, to take in the number beside it.
    engine::Node* marker = engine::Node::create();
    marker->setContentSize(engine::Size(2 * dust->getContentSize().width, dust->getContentSize().height));
    marker->setAnchorPoint(engine::Vec2(0, 0.5f));
    marker->setPosition(dust->getPosition());
    marker->setTutorialTag(kFragmentTutorialTag);
    addChild(marker);

    const KTGemModel::ExchangeList& rows = model->getExchangeItems();
    offerList = MyScrollView::create(engine::Size(W, 120), nullptr);
    offerList->scrollAxis = MyScrollView::kAxisHorizontal;
    offerList->itemExtent = 78;
    offerList->itemTotal = static_cast<int>(rows.size());
    offerList->layoutSign = 1;
    offerList->dragOutside = true;
    offerList->noSnap = true;
    offerList->setIsSwallowTouch(false);
    offerList->setPosition(0, 40);
    offerList->setName("offers");
    addChild(offerList, 1);
    offerList->setContentOffset(engine::Vec2(0, 0), false);
    // The same area as the list's size and position above; change them together, as each offer is
    // given this rectangle.
    const engine::Rect visible(0, 40, W, 120);
    const int fragments = ReturnBaseData::instance()->getFragments();
    exchangeItemViews.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        KTGemExchangeItemView* offer = KTGemExchangeItemView::create(this);
        offer->init(rows[i]->gemIndex, rows[i]->price, visible, model);
        offer->updateExchangeButt(fragments);
        // The step of 78 has to match the list's itemExtent: offers stand at 35, 113, 191 and so
        // on.
        offer->setPosition(35 + 78 * static_cast<float>(i), 60);
        offerList->addChild(offer, 0, 0);
        offer->setAnchorPoint(engine::Vec2(0, 0));
        // A counted reference besides the list's own, so that the toggle and finishExchange can
        // walk the offers directly.
        exchangeItemViews.emplace_back(offer);
    }
}

// Flips the model's flag between 0 and 1 and hands it to every offer, so the prices shown agree
// with the count exchangeItem will use.
void KTGemCompositeView::shilianjiaBtnDown(engine::Object*) {
    model->tenfoldExchange = model->tenfoldExchange == 0 ? 1 : 0;
    for (auto& offer : exchangeItemViews) offer->setPrice(model->tenfoldExchange);
    updateExchangeCount();
}

void KTGemCompositeView::updateExchangeCount() {
    engine::log("current type is %d", model->tenfoldExchange);
    tenfoldTick->setVisible(model->tenfoldExchange == 1);
}

void KTGemCompositeView::exchangeItem(KTGemExchangeItemView* offer) {
    if (!offer || !controller_) return;
    KTStatic* statics = KTStatic::shared();
    // Room for new cards is checked before the price, so a player short of both is told about the
    // cards. Confirming that alert leads to the bag's gem tab.
    if (statics->tooManyCards()) {
        openAlert("toomanycards",
                  statics->getTipByID(kTooManyCardsTips[0]) + statics->getTipByID(kTooManyCardsTips[1]));
        return;
    }
    exchangingItemView = offer;
    const long fragments = ReturnBaseData::instance()->getFragments();
    const int count = model->tenfoldExchange == 1 ? 10 : 1;
    // The whole count must be affordable, with no partial exchange: at a price of 30 the tenfold
    // exchange needs 300 fragments, so 299 are refused and 300 pass. The product is taken in long.
    if (fragments < static_cast<long>(offer->getItemElite()) * count) {
        MyMessageNotice::openMessageNotice(statics->getTipByID(kNoFragmentsTip).c_str(), 0);
        return;
    }
    exchangingCount = count;
    controller_->sendRequestExchange(offer->getItemIndex(), count);
}

void KTGemCompositeView::finishExchange() {
    const int fragments = ReturnBaseData::instance()->getFragments();
    fragmentLabel->setString(std::to_string(fragments));
    // All offers are refreshed, not just the one bought, because the fragments spent may put
    // others out of reach.
    for (auto& offer : exchangeItemViews) offer->updateExchangeButt(fragments);
    TMSound::shared()->playEffect("sound/otherSound/os_8.mp3");
    if (!exchangingItemView) return;
    // The offer and count its request asked for, whatever the toggle shows by now.
    if (KTRewardLayer* display =
            KTRewardLayer::createWithReward(9, exchangingItemView->getItemIndex(), exchangingCount, 0))
        ScreenUI::instance()->addGameLayerChild(display);
    // Dropped once shown, so another call without a new exchange refreshes the strip but shows no
    // second reward.
    exchangingItemView.reset();
}
