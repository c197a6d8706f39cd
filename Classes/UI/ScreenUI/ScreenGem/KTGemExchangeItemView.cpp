/*
 * Builds one exchange offer from a gem icon, a button and a price label, and keeps the last two in
 * step with the player's fragments. Both depend on needed(), which reads the model's tenfold flag
 * afresh on each call, so setPrice has to run after that flag changes. init writes the price but
 * leaves the button's live or grey state to updateExchangeButt. A tap on the button is handed to
 * the owner with this view as the argument.
 */
#include "Classes/UI/ScreenUI/ScreenGem/KTGemExchangeItemView.h"

#include <string>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemModel.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "framework/TMUtils.h"

// The result is autoreleased and still bare: init has to run before setPrice or
// updateExchangeButt, because button and priceLabel are null until then.
KTGemExchangeItemView* KTGemExchangeItemView::create(KTGemCompositeView* owner) {
    auto* view = new KTGemExchangeItemView(owner);
    view->autorelease();
    return view;
}

bool KTGemExchangeItemView::init(int gemIndex, int price, const engine::Rect& visible, KTGemModel* model) {
    if (!engine::Node::init()) return false;
    itemIndex = gemIndex;
    itemElite = price;
    model_ = model;
    engine::Sprite* base = engine::Sprite::createWithSpriteFrameName("bs_xiaodi.png");
    base->setPosition(2, 2);
    addChild(base);

    slot = KTGemSlotView::create();
    slot->initSlot(2);
    slot->setImage(gemIndex);
    slot->setScale(0.9f);
    const engine::Size size = slot->getContentSize();
    iconArea = TMTouchableSpriteSimple::touchableLayerWithSize(size, 0, this,
                                                               engine::selector(&KTGemExchangeItemView::clickIcon));
    iconArea->setConditionalTouchRect(visible);
    iconArea->setName("icon");
    slot->setPosition(size.width / 2, size.height / 2);
    iconArea->addChild(slot);
    addChild(iconArea);

    button = TMButton::buttonWithSpriteFrameName("boss_duihuan1.png", 0, this,
                                                 engine::selector(&KTGemExchangeItemView::exchangeButtonDown), 0.9f);
    button->setPosition(iconArea->getPositionX() + 25, iconArea->getPositionY() + 25);
    button->setTutorialTag(kButtonTutorialTag);
    button->setConditionalTouchRect(visible);
    button->setName("exchange");
    addChild(button, 2);

    engine::Sprite* ribbon = engine::Sprite::create("xlw_mo.png");
    ribbon->setRotation(-90);
    ribbon->setScale(1.2f);
    ribbon->setPosition(0, -45);
    addChild(ribbon);
    priceLabel = engine::LabelTTF::create("", "FZYHJW.ttf", 12);
    priceLabel->setPosition(0, -45);
    priceLabel->setName("price");
    addChild(priceLabel, 1);
    priceLabel->setString(TMStringFromFormat(KTStatic::shared()->getTipByID(kPriceTip), {std::to_string(needed())}));
    return true;
}

// A price of 30 gives 30, or 300 while the model is in tenfold mode. Without a model the single
// price applies.
int KTGemExchangeItemView::needed() const {
    return model_ && model_->tenfoldExchange ? kt::clamped::mul(itemElite, 10) : itemElite;
}

// The argument is not read; the mode comes from the model through needed(). The button is
// refreshed too, since a new total can change whether the fragments suffice.
void KTGemExchangeItemView::setPrice(int) {
    priceLabel->setString(TMStringFromFormat(KTStatic::shared()->getTipByID(kPriceTip), {std::to_string(needed())}));
    updateExchangeButt(ReturnBaseData::instance()->getFragments());
}

void KTGemExchangeItemView::updateExchangeButt(int fragments) {
    // Stopping the old pulse keeps repeated calls from stacking animations, and the scale is reset
    // because the pulse may have been cut off halfway.
    button->stopAllActions();
    button->setScale(1);
    // Having exactly the needed amount is enough: with 300 needed, 299 fragments grey the button
    // and 300 make it live.
    if (fragments < needed()) {
        button->setGrayScale(true, true);
        button->setTouchEnabled(false);
        return;
    }
    button->setGrayScale(false, true);
    button->setTouchEnabled(true);
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1), engine::DelayTime::create(2)})));
}

void KTGemExchangeItemView::exchangeButtonDown(engine::Object*) {
    if (owner_) owner_->exchangeItem(this);
    TutorialManager::shared()->clearMask();
}
