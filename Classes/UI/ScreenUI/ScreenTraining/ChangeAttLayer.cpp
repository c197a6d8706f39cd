#include "Classes/UI/ScreenUI/ScreenTraining/ChangeAttLayer.h"

#include <cstring>

#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthReplies.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/platform/TMResource.h"

namespace {

using kt::cardgrowth::configInt;
using kt::json::intAt;

constexpr const char* kFont = "FZYHJW.ttf";
constexpr float kPickSquare = 160;
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

const ReturnBaseData* reader() { return ReturnBaseData::instance(); }

int ownedPills() { return reader()->getItemCount(kt::cardgrowth::kElementPill); }

// Where a node stands, in the space of another.
engine::Vec2 placeOf(engine::Node* node, engine::Node* in) {
    if (!node) return engine::Vec2();
    return in->convertToNodeSpace(UIFactory::getConvertToWorldSpace(node));
}

}  // namespace

ChangeAttLayer* ChangeAttLayer::create() { return engine::createAutoreleased<ChangeAttLayer>(); }

ChangeAttLayer::~ChangeAttLayer() {
    if (!pictureSheet_.empty()) TMResource::shared()->unuseResource(pictureSheet_);
}

bool ChangeAttLayer::init() {
    if (!KTLayer::init()) return false;
    chosenCardId = 0;
    setTouchMode(engine::TouchMode::OneByOne);
    setSwallowsTouches(true);
    use("TP/Training.plist");
    _drawBg(BG_STYLE_3);
    _drawCurtain(false);
    _drawCloseBtn();
    const float W = GameLayer::instance()->winSize.width;
    contentNode = engine::Node::create();
    addChild(contentNode, 4);

    const float curtainH = curtain ? curtain->getContentSize().height : 0;
    const engine::Vec2 curtainAt = curtain ? curtain->getPosition() : engine::Vec2();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("sxzh_shuxingzhuanhua.png");
    title->setPosition(title->getContentSize().width * 0.5f, curtainH * 0.5f + 10);
    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, kWhite);
    silver->setPosition(W * 0.625f, curtainH * 0.5f);
    if (curtain) {
        curtain->addChild(title);
        curtain->addChild(silver, 3);
    } else {
        addChild(title, 3);
        addChild(silver, 3);
    }

    if (engine::Layer* scene = ccbReadLayer(kScene)) {
        addChild(scene, 3);
    } else {
        engine::log("element change: scene %s not read", kScene);
    }

    pillIcon = engine::Sprite::createWithSpriteFrameName("sxzh_wuxingwan.png");
    const engine::Size icon = pillIcon->getContentSize();
    pillIcon->setPosition(icon.width * 0.5f, curtainAt.y - curtainH * 0.5f - icon.height * 0.5f);
    addChild(pillIcon, 3);
    TMTouchableSpriteSimple* pillArea = TMTouchableSpriteSimple::touchableLayerWithSize(
        icon, 0, this, engine::selector(&ChangeAttLayer::wuxingTouched));
    pillArea->setPosition(pillIcon->getPositionX() - icon.width * 0.5f, pillIcon->getPositionY() - icon.height * 0.5f);
    pillArea->setName("pillArea");
    addChild(pillArea, 3);

    // Centred in a 400-high box below the light.
    hintLabel = engine::LabelTTF::create(kt::cardgrowth::tipText(50843), kFont, 25, engine::Size(0, 400),
                                         engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    hintLabel->setColor(kBlack);
    hintLabel->setName("hint");
    if (shining && shining->getParent()) {
        hintLabel->setPosition(shining->getPositionX(), shining->getPositionY() - 180);
        shining->getParent()->addChild(hintLabel);
    } else {
        addChild(hintLabel, 3);
    }

    smallPill = configInt("styleRandom", "smallstylerandompill");
    smallSilver = configInt("styleRandom", "smallstylerandomsilver");
    middlePill = configInt("styleRandom", "middlestylerandompill");
    middleSilver = configInt("styleRandom", "middlestylerandomsilver");

    if (name_label) {
        name_label->setFontName(kFont);
        name_label->setColor(kBlack);
        name_label->setString("");
    }
    if (desc) {
        desc->setDimensions(engine::Size(W * 0.95f, 0));
        desc->setFontName(kFont);
        desc->setColor(kBlack);
        desc->setString(kt::cardgrowth::tipText(50308, {std::to_string(smallPill), std::to_string(smallSilver),
                                                        std::to_string(middlePill), std::to_string(middleSilver)}));
    }
    if (shining) shining->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 360)));
    if (att_bg) att_bg->setVisible(false);
    refreshUI();
    return true;
}

bool ChangeAttLayer::onAssignCCBMemberVariable(engine::Object*, const char* memberName, engine::Node* node) {
    const bool isLabel = std::strcmp(memberName, "name_label") == 0 || std::strcmp(memberName, "desc") == 0;
    if (isLabel) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        engine::logAssert(label != nullptr, "element change: a text member is not a label");
        if (!label) return false;
        (std::strcmp(memberName, "desc") == 0 ? desc : name_label) = engine::RefPtr<engine::LabelTTF>(label);
        return true;
    }
    engine::RefPtr<engine::Sprite>* slot = nullptr;
    if (std::strcmp(memberName, "att_bg") == 0) slot = &att_bg;
    if (std::strcmp(memberName, "btn_holder") == 0) slot = &btn_holder;
    if (std::strcmp(memberName, "shining") == 0) slot = &shining;
    if (!slot) return false;
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    engine::logAssert(sprite != nullptr, "element change: a picture member is not a sprite");
    if (!sprite) return false;
    *slot = engine::RefPtr<engine::Sprite>(sprite);
    return true;
}

void ChangeAttLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kCardChosenForGrowth, this, &ChangeAttLayer::onKeltoSelected);
    bus->registerObserver(kt::msg::kCardChosenForElement, this, &ChangeAttLayer::onKeltoSelected);
    bus->registerObserver(kt::msg::kElementChanged, this, &ChangeAttLayer::onChangeAttSuccess);
    bus->registerObserver(kt::msg::kItemsChanged, this, &ChangeAttLayer::updateWuxingNum);
}

void ChangeAttLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kCardChosenForGrowth, this, &ChangeAttLayer::onKeltoSelected);
    bus->unregisterObserver(kt::msg::kCardChosenForElement, this, &ChangeAttLayer::onKeltoSelected);
    bus->unregisterObserver(kt::msg::kElementChanged, this, &ChangeAttLayer::onChangeAttSuccess);
    bus->unregisterObserver(kt::msg::kItemsChanged, this, &ChangeAttLayer::updateWuxingNum);
    KTLayer::onExit();
}

int ChangeAttLayer::pillPrice(int style) const { return KTStatic::getStyleType(style) == 1 ? middlePill : smallPill; }

int ChangeAttLayer::silverPrice(int style) const {
    return KTStatic::getStyleType(style) == 1 ? middleSilver : smallSilver;
}

void ChangeAttLayer::refreshUI() {
    contentNode->removeAllChildrenWithCleanup(true);
    changeButton = nullptr;
    resultFace = nullptr;
    pillCountLabel = engine::LabelTTF::create(" x " + std::to_string(ownedPills()), kFont, 17);
    pillCountLabel->setColor(kBlack);
    pillCountLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    pillCountLabel->setPosition(pillIcon->getContentSize().width, pillIcon->getPositionY());
    pillCountLabel->setName("pillCount");
    contentNode->addChild(pillCountLabel, 3);

    const Json::Value& card = reader()->getCardJson(2, chosenCardId);
    if (chosenCardId != 0 && !card.isObject()) chosenCardId = 0;  // gone from the record
    hintLabel->setVisible(chosenCardId == 0);
    if (chosenCardId == 0) return;

    const int heroId = intAt(card, "card_index");
    const std::string sheet = kt::cardgrowth::bigSheetOf(heroId);
    TMResource::shared()->useResource(sheet);
    if (!pictureSheet_.empty()) TMResource::shared()->unuseResource(pictureSheet_);
    pictureSheet_ = sheet;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kt::cardgrowth::bigFrameOf(heroId));
    picture->setName("picture");
    picture->setPosition(placeOf(shining.get(), contentNode));
    contentNode->addChild(picture);

    if (name_label) name_label->setString(KTStatic::shared()->getCardJsonByString(2, heroId, "name"));
    chosenStyle = intAt(card, "card_style");
    const engine::Vec2 elementAt = placeOf(att_bg.get(), contentNode);
    if (chosenStyle > 9) {
        engine::Sprite* bg = engine::Sprite::create("kt_bg.png");
        bg->setName("elementBg");
        bg->setScale(1.5f);
        bg->setPosition(elementAt);
        contentNode->addChild(bg);
    }
    engine::Sprite* element = engine::Sprite::create("kt_" + KTStatic::getKeltoGroupName(chosenStyle) + ".png");
    element->setName("element");
    element->setScale(1.5f);
    element->setPosition(elementAt);
    contentNode->addChild(element);
    if (att_bg) att_bg->setVisible(true);

    TMButton* button = TMButton::buttonWithSpriteFrameName("sxzh_xishuashua.png", 0, this,
                                                           engine::selector(&ChangeAttLayer::sureBtnClicked), 0.9f);
    button->setName("changeButton");
    button->setPosition(placeOf(btn_holder.get(), contentNode));
    contentNode->addChild(button);
    changeButton = button;
    engine::LabelBMFont* price = engine::LabelBMFont::create(
        kt::cardgrowth::tipText(50309, {std::to_string(pillPrice(chosenStyle))}), "buld_qianhuangsezi.fnt");
    price->setName("price");
    price->setPosition(button->getPositionX(), button->getPositionY() + 30);
    contentNode->addChild(price);
}

void ChangeAttLayer::onSelectBtnClicked(engine::Object*) {
    ScreenEquip* picker = ScreenEquip::create();
    picker->initScreenEquip(2, 1, 0, 0, nullptr, 0, 0, false, 0);
    ScreenUI::instance()->addScreenUiChild(picker);
}

void ChangeAttLayer::onKeltoSelected(engine::Object* chosen) {
    auto* id = dynamic_cast<engine::Integer*>(chosen);
    if (!id) return;
    // Only a card of a basic or advanced element can change.
    if (intAt(reader()->getCardJson(2, id->getValue()), "card_style") < 0) return;
    chosenCardId = id->getValue();
    refreshUI();
}

void ChangeAttLayer::sureBtnClicked(engine::Object*) {
    if (animating || chosenCardId == 0) return;
    if (ownedPills() < pillPrice(chosenStyle)) {
        MyAlertView::openMyAlertView("", kt::cardgrowth::tipText(50304).c_str(), this, "sure", "cancel");
        return;
    }
    if (NotEnoughLayer::openNotEnougnNotice(2, silverPrice(chosenStyle)))
        KTServerProtocol::sendProtocol_changeAtt(chosenCardId);
}

void ChangeAttLayer::wuxingTouched(engine::Object*) {
    if (animating) return;
    KeltoWarsLayer* wars = KeltoWarsLayer::instance();
    wars->initKeltoWarsLayer(1);
    wars->backOnlyCloses = true;
    ScreenUI::instance()->addScreenUiChild(wars);
    KTServerProtocol::sendProtocol_gl("gl");
}

void ChangeAttLayer::AlertViewButtDown(MyAlertView* alert) {
    if (alert && alert->pressedTag == 0) wuxingTouched();
}

void ChangeAttLayer::updateWuxingNum(engine::Object*) {
    if (pillCountLabel) pillCountLabel->setString(" x " + std::to_string(ownedPills()));
}

void ChangeAttLayer::onChangeAttSuccess(engine::Object*) {
    refreshUI();
    if (chosenCardId == 0) return;
    animating = true;
    resultShown = false;
    PageOfCard* face =
        PageOfCard::create(2, 0, reader()->getCardJson(2, chosenCardId), true, -1, false, 0, -2, true, false, -1, 0);
    if (!face) {
        animating = false;
        return;
    }
    face->setName("resultFace");
    face->setScale(1.3f);
    const engine::Vec2 at = placeOf(shining.get(), contentNode);
    face->setPosition(at.x, at.y + 0.1f * face->getContentSize().height);
    contentNode->addChild(face, 5);
    resultFace = face;
    face->runAction(UIFactory::makeBigCardAnimation(this, engine::selector(&ChangeAttLayer::animationEnded)));
    TMSound::shared()->playEffect("sound/otherSound/os_15.mp3", false);
}

void ChangeAttLayer::animationEnded() {
    animating = false;
    resultShown = true;
}

bool ChangeAttLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    touchStart = touch->getLocation();
    moved = false;
    return true;
}

void ChangeAttLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 d = touch->getLocation() - touch->getPreviousLocation();
    if (std::abs(d.x) > 2 || std::abs(d.y) > 2) moved = true;
}

void ChangeAttLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    if (moved || animating) return;
    if (resultShown) {
        resultShown = false;
        refreshUI();
        return;
    }
    if (!shining) return;
    const engine::Vec2 c = UIFactory::getConvertToWorldSpace(shining.get());
    if (std::abs(touchStart.x - c.x) <= kPickSquare / 2 && std::abs(touchStart.y - c.y) <= kPickSquare / 2)
        onSelectBtnClicked();
}
