// The four tabs of the composite screen: their layouts and their actions.
#include <string>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemModel.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kCostColour(71, 31, 22);

// What is in the bag, checked before stones are added or a fuse is sent.
int owned(int itemIndex) { return ReturnBaseData::instance()->getCardData(4, "props_index", itemIndex, "props_count"); }

// The tab layouts all measure from this size.
engine::Size design() { return GameLayer::instance()->winSize; }

// Anchored at its left edge, so a longer number grows away from the icon it stands beside. The "0"
// stays until a cost refresh writes the real price.
engine::LabelTTF* costLabel(float size, const engine::Color3B& colour = kCostColour) {
    engine::LabelTTF* l = engine::LabelTTF::create("0", kFont, size);
    l->setColor(colour);
    l->setAnchorPoint(engine::Vec2(0, 0.5f));
    return l;
}

}  // namespace

// ---- building blocks --------------------------------------------------------------------

TMButton* KTGemCompositeView::addButton(const char* frame, engine::SelCallFuncO action, engine::Vec2 at,
                                        const char* name, int z) {
    // The button calls back into this view, so the action has to be one of its own methods.
    // tabLayer must exist before any of these building blocks runs.
    TMButton* b = TMButton::buttonWithSpriteFrameName(frame, 0, this, action, 0.9f);
    b->setPosition(at);
    b->setName(name);
    tabLayer->addChild(b, z);
    return b;
}

// A null name leaves the sprite unnamed. The sprite is returned because many callers can place it
// fully only after measuring it.
engine::Sprite* KTGemCompositeView::addFrame(const char* frame, engine::Vec2 at, const char* name, int z) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
    s->setPosition(at);
    if (name) s->setName(name);
    tabLayer->addChild(s, z);
    return s;
}

void KTGemCompositeView::addTabArrow(bool right, engine::Vec2 at, const char* caption, float captionLift,
                                     float heightFactor, engine::SelCallFuncO action) {
    engine::Sprite* arrow = engine::Sprite::create("publicArrowIcon.png");
    // The picture points right, so the arrow to the previous tab is the same one turned round.
    if (!right) arrow->setRotation(180);
    const engine::Size as = arrow->getContentSize();
    arrow->setPosition(at);
    arrow->runAction(UIFactory::createHeartBeatAnimationAction());
    tabLayer->addChild(arrow);
    engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(caption);
    text->setPosition(at.x, at.y + captionLift);
    // A second action is created because one action instance cannot run on two nodes.
    text->runAction(UIFactory::createHeartBeatAnimationAction());
    tabLayer->addChild(text);
    const engine::Size cs = text->getContentSize();
    // The touch area is a separate button without a picture, sized from the caption so that the
    // small arrow is easy to hit. A caption of 50 x 20 with factor 3 gives 150 x 60.
    TMButton* b = TMButton::buttonWithSize(engine::Size(3 * cs.width, heightFactor * cs.height), 0, this, action, 0.9f);
    b->setAnchorPoint(engine::Vec2(0.5f, 0));
    // Anchored at its bottom, the area starts 15 below the arrow: an arrow 40 high at y 200 has
    // its lower edge at 180, so the area begins at 165.
    b->setPosition(at.x, at.y - as.height / 2 - 15);
    b->setName(right ? "nextTab" : "previousTab");
    tabLayer->addChild(b);
}

// Sets the two sprites and the label that the touch handlers and changeCount work on. maxButton
// must already exist, since plus is placed from it. Minus stands 60 inside the glow and plus 60
// inside MAX.
void KTGemCompositeView::addCountControl(engine::Sprite* leftGlow) {
    minusSprite = engine::Sprite::createWithSpriteFrameName("bshc_jian.png");
    minusSprite->setPosition(leftGlow->getPositionX() + 60, leftGlow->getPositionY());
    minusSprite->setName("minus");
    tabLayer->addChild(minusSprite, 3);
    plusSprite = engine::Sprite::createWithSpriteFrameName("bshc_jia.png");
    plusSprite->setPosition(maxButton->getPositionX() - 60, maxButton->getPositionY());
    plusSprite->setName("plus");
    tabLayer->addChild(plusSprite, 3);
    countLabel = engine::LabelTTF::create(std::to_string(model->batchCount), kFont, 15);
    countLabel->setColor(engine::Color3B(0, 0, 0));
    // One and a half sprite widths from the middle of minus leave a full width between its edge
    // and the middle of the number.
    countLabel->setPosition(minusSprite->getPositionX() + 1.5f * minusSprite->getContentSize().width,
                            minusSprite->getPositionY());
    countLabel->setName("count");
    tabLayer->addChild(countLabel, 3);
}

// The chain between the two slots with its sparkle; its position.
engine::Vec2 KTGemCompositeView::addChain(const char* frame) {
    // The same starting point as in addSlotBackdrops, and both must move together. On a screen 480
    // high it is (75, 330), the slots stand at x 72 and 252, and the chain at 162 is halfway
    // between them.
    const engine::Vec2 b1(75, design().height / 2 + 90);
    engine::Sprite* chain = addFrame(frame, engine::Vec2(b1.x + 87, b1.y - 55));
    // The animation is optional: if it cannot be created, the chain stands without a sparkle.
    if (BoFlash* sparkle = BoFlash::create("skill_star001")) {
        sparkle->setPosition(chain->getPosition());
        sparkle->playTo("play");
        tabLayer->addChild(sparkle);
    }
    // The callers place their action buttons from this point.
    return chain->getPosition();
}

// The batch row under the action button: the left glow with its caption at glowX, the right
// glow with MAX at maxX, and the count control between.
void KTGemCompositeView::addBatchRow(engine::Vec2 glowXActionY, const char* caption, float maxX) {
    // The first argument packs two unrelated numbers: its x is the glow's x, its y the action
    // button's y. The glow's own y waits until its height is known.
    engine::Sprite* glow = addFrame("bshc_guang.png", engine::Vec2(glowXActionY.x, 0));
    glow->setPositionY(glowXActionY.y - glow->getContentSize().height - 5);
    addFrame(caption, glow->getPosition());
    addFrame("bshc_guang.png", engine::Vec2(maxX, glow->getPositionY()));
    // Has to come before addCountControl, which reads the position of maxButton.
    maxButton = addButton("bshc_MAX_1.png", engine::selector(&KTGemCompositeView::maxBtnDown),
                          engine::Vec2(maxX, glow->getPositionY()), "max", 1);
    addCountControl(glow);
}

// The backdrops, slot frames and slots of the composite and fuse tabs.
void KTGemCompositeView::addSlotBackdrops(int count, float scale) {
    const engine::Size win = design();
    const engine::Vec2 b1(75, win.height / 2 + 90);
    // The order is left, right, middle, and it fixes the slot indices used by the model, the
    // callbacks and the select views. A count of 2 leaves out the middle one; more than 3 would
    // run past the array.
    const engine::Vec2 places[3] = {b1, engine::Vec2(b1.x + 180, b1.y), engine::Vec2(b1.x + 90, b1.y + 20)};
    for (int i = 0; i < count; ++i) {
        engine::Sprite* back = addFrame("bs_xiangqiandi.png", places[i]);
        back->setScale(scale);
        // The animated frame and the slot share this small shift against the backdrop, so they
        // stay aligned with each other.
        const engine::Vec2 at(places[i].x - 3, places[i].y - 4);
        if (BoFlash* frame = BoFlash::create("bs_huangxiangqiankuang")) {
            frame->setPosition(at);
            frame->setScale(scale);
            frame->playTo("play");
            tabLayer->addChild(frame);
        }
        KTGemSlotView* slot = KTGemSlotView::create();
        slot->initSlot(2);
        slot->setPosition(at);
        slot->setScale(scale);
        slot->setName("slot" + std::to_string(i));
        tabLayer->addChild(slot, 2);
        // The update methods fill the slots through this array, so it must be set before they run.
        // The touch callbacks are left to the caller.
        slotViews[i] = slot;
    }
}

// ---- composite ----------------------------------------------------------------------------

void KTGemCompositeView::showCompositeLayer() {
    const engine::Size win = design();
    const float W = win.width;
    // The title and the help button hang from the curtain, so it must be in place before a tab is
    // laid out.
    const float Cy = curtain->getPositionY();
    engine::Sprite* title = addFrame("bs_baoshihecheng.png", engine::Vec2(0, Cy + 10), "title");
    // The title can be moved only once its width is known; its left edge then stands 5 from the
    // side of the screen.
    title->setPositionX(title->getContentSize().width / 2 + 5);
    addButton("bs_hechengshuoming.png", engine::selector(&KTGemCompositeView::onHelp),
              engine::Vec2(W / 2, title->getPositionY() - 60), "help", 2);
    addSlotBackdrops(2, 1);
    for (int i = 0; i < 2; ++i) {
        // Both slots share one callback, which tells them apart by this tag.
        slotViews[i]->setTag(i);
        slotViews[i]->setCallback(this, engine::selector(&KTGemCompositeView::onSlotButtonDown));
    }
    const engine::Vec2 C = addChain("bs_tielian.png");
    actionButton = addButton("bs_hechenge.png", engine::selector(&KTGemCompositeView::onCompositeButtonDown),
                             engine::Vec2(C.x - 70, C.y - 34), "composite");
    actionButton->setScale(0.8f);
    goldCompositeButton =
        addButton("bs_baodihecheng.png", engine::selector(&KTGemCompositeView::onGoldCompositeButtonDown),
                  engine::Vec2(C.x + 70, C.y - 34), "goldComposite");
    goldCompositeButton->setScale(0.8f);
    // The positions are taken before the batch row and the price icons, since these are all placed
    // from the two buttons.
    const engine::Vec2 a = actionButton->getPosition();
    const engine::Vec2 g = goldCompositeButton->getPosition();
    // The buttons stand 140 apart and the row reaches 20 beyond each, so the glow and MAX are 180
    // apart, as on the split tab.
    addBatchRow(engine::Vec2(a.x - 20, a.y), "bshc_pilianghecheng.png", g.x + 20);

    engine::Sprite* silver = addFrame("common_silver.png", engine::Vec2(a.x - 27, 0));
    silver->setPositionY(a.y - silver->getContentSize().height / 2 - 5);
    // The label starts at the right edge of the silver icon; the gold price below is built the
    // same way.
    silverCostLabel = costLabel(14);
    silverCostLabel->setPosition(silver->getPositionX() + silver->getContentSize().width / 2, silver->getPositionY());
    silverCostLabel->setName("silverCost");
    tabLayer->addChild(silverCostLabel);
    engine::Sprite* gold = addFrame("common_gold.png", engine::Vec2(g.x - 27, 0));
    gold->setPositionY(g.y - gold->getContentSize().height / 2 - 5);
    goldCostLabel = costLabel(14);
    goldCostLabel->setPosition(gold->getPositionX() + gold->getContentSize().width / 2, gold->getPositionY());
    goldCostLabel->setName("goldCost");
    tabLayer->addChild(goldCostLabel);

    luckyStoneMinusButton = addButton("bs_jianhao.png", engine::selector(&KTGemCompositeView::onMinusButtonDown),
                                      engine::Vec2(C.x - 42, a.y + 100), "stoneMinus");
    luckyStonePlusButton = addButton("bs_jiahao.png", engine::selector(&KTGemCompositeView::onAddButtonDown),
                                     engine::Vec2(C.x + 42, a.y + 100), "stonePlus");
    const float my = luckyStoneMinusButton->getPositionY();
    engine::LabelBMFont* caption =
        engine::LabelBMFont::create(KTStatic::shared()->getTipByID(kChanceTip), "buld_huangbaibian.fnt");
    caption->setScale(0.8f);
    caption->setPosition(C.x - 2, my + 8);
    tabLayer->addChild(caption);
    // A placeholder: the real chance is written by updateCost, which this method does not call.
    probabilityLabel = engine::LabelBMFont::create("0%", "buld_huangbaibian.fnt");
    probabilityLabel->setScale(0.8f);
    probabilityLabel->setPosition(caption->getPositionX(), my - 8);
    probabilityLabel->setName("chance");
    tabLayer->addChild(probabilityLabel);
    resultNode = engine::Sprite::createWithSpriteFrameName("bshc_zhuandi.png");
    resultNode->setScale(0.8f);
    resultNode->setPosition(caption->getPositionX(), caption->getPositionY() - resultNode->getContentSize().height + 5);
    resultNode->setName("result");
    tabLayer->addChild(resultNode);
    // Shows the ring at once. It needs resultNode, which was created just above.
    showCompleteGem(true);

    // Created just for its size and never added; addTabArrow creates the arrow that is seen.
    engine::Sprite* probe = engine::Sprite::create("publicArrowIcon.png");
    const engine::Size as = probe->getContentSize();
    addTabArrow(true, engine::Vec2(W - as.width, g.y), "bshc_ronghe.png", as.height, 3,
                engine::selector(&KTGemCompositeView::fuseTwoBtnDown));
    // Comes after the controls, since it greys buttons that have to exist by then and sets whether
    // the count can be touched.
    updateButtonState();
    updateSlot();
}

// Shared by the composite tab and both fuse tabs. The split tab has no help button, so every mode
// other than 0 reaching this is a fuse.
void KTGemCompositeView::onHelp(engine::Object*) {
    if (!controller_) return;
    if (model->mode == 0) controller_->openCompositeReadmePopup();
    else controller_->openFuseReadmePopup();
}

// The tag set by showCompositeLayer is the slot index. A sender that is no node is ignored.
void KTGemCompositeView::onSlotButtonDown(engine::Object* slot) {
    auto* node = dynamic_cast<engine::Node*>(slot);
    if (node && controller_) controller_->openCompositeSelectView(node->getTag());
}

// One press adds a stone for every batch, so the bag must cover the stones already added plus
// batchCount. With 3 batches, 3 stones added and 5 owned, 5 is less than 6 and the alert opens
// instead.
void KTGemCompositeView::onAddButtonDown(engine::Object*) {
    const KTGemModel& m = *model;
    if (owned(KTGemModel::kLuckyStone) >= kt::clamped::add(m.luckyStoneCount, m.batchCount)) {
        if (controller_) controller_->addLuckyStone();
        return;
    }
    openAlert("title", KTStatic::shared()->getTipByID(kNoStonesTip));
}

// No check for zero here: updateButtonState greys the button when no stone is added.
void KTGemCompositeView::onMinusButtonDown(engine::Object*) {
    if (controller_) controller_->reduceLuckyStone();
}

// The order matters: the count and the funds are checked first, so the player is not asked to
// confirm something that cannot be paid. sendComposite and the alert get 0 for the silver way and
// 1 for the gold way.
void KTGemCompositeView::onCompositeButtonDown(engine::Object*) {
    const KTGemModel& m = *model;
    if (m.batchCount < 1) return;
    // False means the composite must not go on. The first argument is 2 for a silver price and 3
    // for a gold one.
    if (!NotEnoughLayer::openNotEnougnNotice(2, kt::clamped::mul(m.silverCost, m.batchCount))) return;
    const int star = KTStatic::shared()->getCardJsonByInt(9, KTGemModel::staticIndexOf(m.compositeGems[0]), "star");
    // Gems of up to three stars are sent at once, and from four stars on the player is asked
    // first. The star is read from the first slot.
    if (star <= 3) return sendComposite(0);
    openAlert("composite", KTStatic::shared()->getTipByID(kConfirmTip), 0);
}

// The same steps as the silver composite, but with the gold price and a 1 passed along.
void KTGemCompositeView::onGoldCompositeButtonDown(engine::Object*) {
    const KTGemModel& m = *model;
    if (m.batchCount < 1) return;
    if (!NotEnoughLayer::openNotEnougnNotice(3, kt::clamped::mul(m.goldCost, m.batchCount))) return;
    const int star = KTStatic::shared()->getCardJsonByInt(9, KTGemModel::staticIndexOf(m.compositeGems[0]), "star");
    if (star <= 3) return sendComposite(1);
    openAlert("composite", KTStatic::shared()->getTipByID(kConfirmTip), 1);
}

// ---- fuse two and fuse three --------------------------------------------------------------

void KTGemCompositeView::showFuseTwoLayer() { showFuseLayer(false); }

void KTGemCompositeView::showFuseThreeLayer() { showFuseLayer(true); }

// Fuse two and fuse three share their structure; three has a middle slot, everything at
// 0.8, the costs beside the button and other neighbours.
void KTGemCompositeView::showFuseLayer(bool three) {
    const engine::Size win = design();
    const float W = win.width;
    const float H = win.height;
    const float Cy = curtain->getPositionY();
    engine::Sprite* title =
        addFrame(three ? "bshc_duocaibaoshironghe.png" : "bshc_baoshironghe.png", engine::Vec2(0, Cy + 10), "title");
    title->setPositionX(title->getContentSize().width / 2 + 5);
    TMButton* help = addButton("bshc_rongheshuoming.png", engine::selector(&KTGemCompositeView::onHelp),
                               engine::Vec2(W / 2, title->getPositionY() - 60), "help", 2);
    // Reset runs showContent directly instead of clearing the slots by hand.
    TMButton* reset = addButton("sxhc_resetButt.png", engine::selector(&KTGemCompositeView::showContent),
                                engine::Vec2(0, help->getPositionY()), "reset");
    reset->setPositionX(W - reset->getContentSize().width + 20);
    // Must run before the callbacks are set and before the batch row, which both use slotViews.
    addSlotBackdrops(three ? 3 : 2, three ? 0.8f : 1.f);
    // The slots have a callback each, so no tag is needed to tell them apart. Index 2 is the
    // middle slot, although it is set last.
    if (three) {
        slotViews[0]->setCallback(this, engine::selector(&KTGemCompositeView::fuseThreeLeftSlotBtnDown));
        slotViews[1]->setCallback(this, engine::selector(&KTGemCompositeView::fuseThreeRightSlotBtnDown));
        slotViews[2]->setCallback(this, engine::selector(&KTGemCompositeView::fuseThreeMiddleSlotBtnDown));
    } else {
        slotViews[0]->setTag(0);
        slotViews[1]->setTag(1);
        slotViews[0]->setCallback(this, engine::selector(&KTGemCompositeView::fuseTwoLeftSlotBtnDown));
        slotViews[1]->setCallback(this, engine::selector(&KTGemCompositeView::fuseTwoRightSlotBtnDown));
    }
    const engine::Vec2 C = addChain("bshc_dananniuliantiao.png");
    // Centred on the screen, not on the chain; just its height comes from the chain.
    actionButton = addButton("bshc_baoshirongheanniu.png",
                             three ? engine::selector(&KTGemCompositeView::onFuseThreeBtnDown)
                                   : engine::selector(&KTGemCompositeView::onFuseTwoBtnDown),
                             engine::Vec2(W / 2, C.y - 34), "fuse", 2);
    actionButton->setScale(0.8f);
    const engine::Vec2 a = actionButton->getPosition();
    // The left slot is at x 72 and the chain at 162, so the glow and MAX end up 180 apart, as on
    // the composite tab.
    addBatchRow(engine::Vec2(slotViews[0]->getPositionX(), a.y), "bshc_piliangronghe.png", C.x + 90);

    // With three slots the silver price stands just right of the button's middle and 25 above it.
    // With two it stands 100 above, left of the middle.
    const engine::Vec2 silverAt = three ? engine::Vec2(a.x + 0.32f * actionButton->getContentSize().width - 2, a.y + 25)
                                        : engine::Vec2(a.x - 30, a.y + 100);
    engine::Sprite* silver = addFrame("common_silver.png", silverAt);
    silverCostLabel = costLabel(three ? 12 : 14);
    silverCostLabel->setPosition(silver->getPositionX() + silver->getContentSize().width / 2, silver->getPositionY());
    silverCostLabel->setName("silverCost");
    tabLayer->addChild(silverCostLabel);
    // With three slots this icon shares the silver icon's row over by the left slot; with two it
    // stands one icon height below the silver icon.
    const engine::Vec2 dustAt =
        three ? engine::Vec2(slotViews[0]->getPositionX() + 15, silver->getPositionY())
              : engine::Vec2(silver->getPositionX(), silver->getPositionY() - silver->getContentSize().height);
    engine::Sprite* dust = addFrame("bshc_suipian.png", dustAt);
    fuseItemCostLabel = costLabel(three ? 12 : 14);
    fuseItemCostLabel->setPosition(dust->getPositionX() + dust->getContentSize().width / 2, dust->getPositionY());
    fuseItemCostLabel->setName("fuseCost");
    tabLayer->addChild(fuseItemCostLabel);
    resultNode = engine::Sprite::createWithSpriteFrameName("bshc_zhuandi.png");
    if (three) resultNode->setScale(0.8f);
    // The node stands near the upper edge of the action button, so the button has to be placed
    // first.
    resultNode->setPosition(a.x, a.y + actionButton->getContentSize().height / 2 - (three ? 5 : 2));
    resultNode->setName("result");
    tabLayer->addChild(resultNode);
    showCompleteGem(true);

    const engine::Size as = engine::Sprite::create("publicArrowIcon.png")->getContentSize();
    // The arrows link the tabs in the order composite, fuse two, fuse three, split. A changed
    // order has to be changed in the neighbouring tabs as well.
    if (three) {
        addTabArrow(false, engine::Vec2(as.width, H / 2), "bshc_ronghe.png", as.height, 3,
                    engine::selector(&KTGemCompositeView::fuseTwoBtnDown));
        addTabArrow(true, engine::Vec2(W - as.width, a.y), "bshc_fenjie.png", as.height, 2,
                    engine::selector(&KTGemCompositeView::splitBtnDown));
    } else {
        addTabArrow(true, engine::Vec2(W - as.width, a.y), "bshc_duocaironghe.png", as.height - 10, 2,
                    engine::selector(&KTGemCompositeView::fuseThreeBtnDown));
        addTabArrow(false, engine::Vec2(as.width, a.y), "bshc_hecheng.png", as.height - 10, 2,
                    engine::selector(&KTGemCompositeView::compositeBtnDown));
    }
    // Runs after the buttons, the count control and resultNode exist, because it also redraws the
    // preview.
    updateButtonState();
    // Fuse three's slots are empty after its reset.
    if (!three) updateFuseTwoSlot();
}

// The number passed on by these five callbacks is the slot index: 0 left, 1 right, 2 middle.
void KTGemCompositeView::fuseTwoLeftSlotBtnDown(engine::Object*) {
    if (controller_) controller_->openFuseTwoSelectView(0);
}
void KTGemCompositeView::fuseTwoRightSlotBtnDown(engine::Object*) {
    if (controller_) controller_->openFuseTwoSelectView(1);
}
void KTGemCompositeView::fuseThreeLeftSlotBtnDown(engine::Object*) {
    if (controller_) controller_->openFuseThreeSelectView(0);
}
void KTGemCompositeView::fuseThreeRightSlotBtnDown(engine::Object*) {
    if (controller_) controller_->openFuseThreeSelectView(1);
}
void KTGemCompositeView::fuseThreeMiddleSlotBtnDown(engine::Object*) {
    if (controller_) controller_->openFuseThreeSelectView(2);
}

// Serves both fuse tabs. Silver is checked before the fusion items, and each shortage has its own
// message.
void KTGemCompositeView::onFuseTwoBtnDown(engine::Object*) {
    const KTGemModel& m = *model;
    if (m.batchCount < 1) return;
    if (!NotEnoughLayer::openNotEnougnNotice(2, kt::clamped::mul(m.silverCost, m.batchCount))) return;
    // The items are needed for every batch: at 5 per fuse, 4 batches need 20.
    if (owned(KTGemModel::kFusionItem) < kt::clamped::mul(m.batchCount, m.fuseItemCost)) {
        KTStatic* statics = KTStatic::shared();
        // The tip text has a place for the item's name, which is filled in here.
        openAlert("fuseTwo", TMStringFromFormat(statics->getTipByID(kNoFusionItemTip),
                                                {statics->getIndexName(KTGemModel::kFusionItem)}));
        return;
    }
    // The request carries the gem to make, as found by showCompleteGem, and the count. Without a
    // previewed result nothing is sent.
    if (resultGemIndex != 0 && controller_) controller_->sendRequestFuseTwo(resultGemIndex, m.batchCount);
}

// Nothing in the checks or the request depends on the number of slots, so the fuse two action is
// used as it is.
void KTGemCompositeView::onFuseThreeBtnDown(engine::Object* sender) { onFuseTwoBtnDown(sender); }

// ---- split --------------------------------------------------------------------------------

void KTGemCompositeView::showSplitLayer() {
    const engine::Size win = design();
    const float W = win.width;
    const float H = win.height;
    const float Cy = curtain->getPositionY();
    engine::Sprite* title = addFrame("fenjiebiaoti.png", engine::Vec2(0, Cy + 10), "title");
    title->setPositionX(title->getContentSize().width / 2 + 5);
    const engine::Size as = engine::Sprite::create("publicArrowIcon.png")->getContentSize();
    // Split is the last tab, so it has an arrow to the left and none to the right.
    addTabArrow(false, engine::Vec2(as.width, H / 2), "bshc_duocaironghe.png", as.height - 10, 3,
                engine::selector(&KTGemCompositeView::fuseThreeBtnDown));
    engine::Sprite* back = addFrame("bs_xiangqiandi.png", engine::Vec2(W / 2, H / 2 + 135));
    back->setScale(0.8f);
    if (BoFlash* frame = BoFlash::create("bs_huangxiangqiankuang")) {
        frame->setPosition(back->getPositionX() - 3, back->getPositionY() - 4);
        frame->setScale(0.8f);
        frame->playTo("play");
        tabLayer->addChild(frame);
    }
    // updateSplitSlot empties and refills this node, so nothing permanent may be added to it; the
    // button over it goes into tabLayer instead.
    splitSlotNode = addFrame("bshc_zhuandi.png", back->getPosition(), "splitSlot", 2);
    splitSlotNode->setScale(0.8f);
    // The slot is a plain sprite and cannot be pressed, so a button without a picture lies over
    // it. It has the slot's unscaled size, a little larger than the slot drawn at 0.8.
    TMButton* slotButton = TMButton::buttonWithSize(splitSlotNode->getContentSize(), getTouchPriority(), this,
                                                    engine::selector(&KTGemCompositeView::onSplitSlotBtnClick), 0.9f);
    slotButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    slotButton->setPosition(splitSlotNode->getPosition());
    slotButton->setName("splitSlotButton");
    tabLayer->addChild(slotButton, 3);

    engine::Sprite* bar = addFrame("fenjielan.png", engine::Vec2(W / 2, 0), "results");
    const engine::Size rs = bar->getContentSize();
    // Set afterwards because it depends on the bar's own height. The cost plate, the split button
    // and the batch row are placed from it.
    bar->setPositionY(H / 2 + 0.2f * rs.height);
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* cell = engine::Sprite::create("cardBgSmall.png");
        // The cells share the middle 80 percent of the bar equally. For a bar 300 wide their
        // centres are at 30 + 40 = 70, 150 and 230.
        cell->setPosition(0.1f * rs.width + (i + 0.5f) * 0.8f * rs.width / 3, 0.92f * cell->getContentSize().height);
        bar->addChild(cell);
        engine::Sprite* frame = engine::Sprite::create("squadRectNormal_0.png");
        frame->setPosition(cell->getPosition());
        frame->setName("piece" + std::to_string(i));
        bar->addChild(frame);
        // showCompleteGem puts piece i into frame i, so the frames go in from left to right. They
        // are appended, so the list has to be empty when the tab is built.
        splitResultFrames.push_back(frame);
    }
    engine::Sprite* costBase =
        addFrame("zjm_daojishidiwen.png", engine::Vec2(bar->getPositionX(), bar->getPositionY() + 0.28f * rs.height));
    costBase->setScale(0.8f);
    engine::Sprite* gold = addFrame(
        "common_gold.png",
        engine::Vec2(costBase->getPositionX() - 0.3f * costBase->getContentSize().width, costBase->getPositionY()));
    // Anchored at its left edge, so the price starts a full icon width further on, not half of one
    // as on the other tabs.
    gold->setAnchorPoint(engine::Vec2(0, 0.5f));
    goldCostLabel = costLabel(14, engine::Color3B(255, 255, 255));
    goldCostLabel->setPosition(gold->getPositionX() + gold->getContentSize().width, gold->getPositionY());
    goldCostLabel->setName("goldCost");
    tabLayer->addChild(goldCostLabel);
    // updateButtonState uses splitButton and the gold price in mode 3, where the other modes use
    // actionButton and silver.
    splitButton = addButton("fenjieanniu.png", engine::selector(&KTGemCompositeView::onSplitBtnClick),
                            engine::Vec2(W / 2, bar->getPositionY() + 0.5f * rs.height), "split", 1);
    // The row is built here and not by addBatchRow because it hangs from the result bar instead of
    // an action button.
    engine::Sprite* glow = addFrame("bshc_guang.png", engine::Vec2(72, bar->getPositionY() - 0.6f * rs.height));
    addFrame("bshc_piliangfenjie.png", glow->getPosition());
    addFrame("bshc_guang.png", engine::Vec2(glow->getPositionX() + 180, glow->getPositionY()));
    maxButton = addButton("bshc_MAX_1.png", engine::selector(&KTGemCompositeView::maxBtnDown),
                          engine::Vec2(glow->getPositionX() + 180, glow->getPositionY()), "max", 1);
    // Needs maxButton, created just before.
    addCountControl(glow);
    // Also clears or fills the result frames, so they must be in the list by now and need no call
    // of their own.
    updateButtonState();
    updateSplitSlot();
}

void KTGemCompositeView::onSplitSlotBtnClick(engine::Object*) {
    if (controller_) controller_->openSplitSelectView();
}

// Checks the gold for the whole batch, then sends without asking for a confirmation. The request
// takes the static index, not the gem id, and an empty split slot sends nothing.
void KTGemCompositeView::onSplitBtnClick(engine::Object*) {
    const KTGemModel& m = *model;
    if (m.batchCount < 1) return;
    if (!NotEnoughLayer::openNotEnougnNotice(3, kt::clamped::mul(m.goldCost, m.batchCount))) return;
    if (m.splitGemId > 0 && controller_)
        controller_->sendRequestSplit(KTGemModel::staticIndexOf(m.splitGemId), m.batchCount);
}
