/*
 * Draws the reward rows, sends the claim for a pressed row, and shows a popup with what was
 * received. The rows share one index: the credit offers come first and the rank tiers follow from
 * exchangeTierCount() on, so drawing and claiming both split cellIndex at that count. buttDown
 * notes the claimed index in the fight data and sends the request. The popup is made in two steps,
 * create() and then initKeltoChangePopup(). Both of its buttons close it, and one may go on to a
 * training or attribute screen.
 */
#include "Classes/UI/ScreenUI/Raids/KeltoChangeCell.h"

#include <string>

#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ChangeAttLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Actions.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

constexpr int kTipRewardWord = 50825;
constexpr int kTipRankCondition = 50823;
constexpr int kTipCreditCondition = 50824;
constexpr int kTipNoCredit = 50058;
constexpr int kTipLevelGate = 50115;
constexpr int kTipReceived = 50002;
constexpr int kTipAttributeReceived = 50337;
constexpr int kAttributeItem = 47136;
constexpr int kFirstRowTutorialTag = 100055;
constexpr int kExchangeTutorialTag = 100056;

ReturnKeltoFightData* fights() { return ReturnKeltoFightData::instance(); }
const Json::Value& offers() { return member(fights()->rankRewardJson, "rewards_receive_data"); }
// A tier is read as an array: element 0 is the worst rank that still earns it, element 1 the
// amount.
const Json::Value& rankTiers() { return KTStatic::shared()->getConfigJson("reward"); }
TutorialManager* tutorial() { return TutorialManager::shared(); }

std::string title(int amount, int item) {
    return std::to_string(amount) + kt::raids::tip(kTipRewardWord) + KTStatic::shared()->getIndexName(item);
}

}  // namespace

// ---- the row ----------------------------------------------------------------------------

KeltoChangeCell* KeltoChangeCell::create(int index) {
    auto* cell = new KeltoChangeCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    cell->initKeltoChangeCell(index);
    return cell;
}

bool KeltoChangeCell::init() { return engine::Layer::init(); }

void KeltoChangeCell::initKeltoChangeCell(int index) {
    cellIndex = index;
    // The old content goes as a whole, taking labels and button with it, so their pointers are
    // cleared below before new ones are made.
    if (content) content->removeFromParentAndCleanup(true);
    content = engine::Node::create();
    addChild(content);
    titleLabel = descLabel = nullptr;
    claimButton = nullptr;

    bar = engine::Sprite::createWithSpriteFrameName(kt::raids::kRowBar);
    const engine::Size bs = bar->getContentSize();
    const float width = kt::raids::hubList() ? kt::raids::hubList()->getViewSize().width : bs.width;
    const float y = kt::raids::rowCentre(index, bs.height);
    bar->setPosition(width / 2, y);
    content->addChild(bar);

    const int exchangeTiers = fights()->exchangeTierCount();
    // With 3 offers, index 2 is the last offer and index 4 is rank tier 1.
    const bool exchange = index < exchangeTiers;
    int item = ReturnKeltoFightData::kRankRewardItem;
    std::string titleText, condition, buttonImage = "exchangeButt.png";
    const Json::Value& offer = element(offers(), index);
    // For an offer row this index is negative, but the tier is not used there: claimed stops at
    // !exchange, and the function returns before the rank test.
    const Json::Value& tier = element(rankTiers(), index - exchangeTiers);
    const bool claimed = !exchange && kt::json::toInt(element(member(fights()->rankRewardJson, "rewards_status"),
                                                              index - exchangeTiers)) == 1;
    if (exchange) {
        item = intAt(offer, "index");
        titleText = title(intAt(offer, "reward_num"), item);
        condition = kt::raids::tipWith(kTipCreditCondition, {intAt(offer, "need_num")});
    } else {
        titleText = title(kt::json::toInt(element(tier, 1)), item);
        condition = kt::raids::tipWith(kTipRankCondition, {kt::json::toInt(element(tier, 0))});
        buttonImage = claimed ? "receivedButt.png" : "receiveButt.png";
    }

    const float left = bar->getPositionX() - bs.width / 2;
    PageOfCard* face = PageOfCard::create(ReturnBaseData::getItemType(item), 2, Json::Value(), false, item, false, 0,
                                          -2, false, false, -1, 0);
    float textX = left + bs.height;
    if (face) {
        face->setPosition(left + 0.6f * face->getContentSize().width, y);
        content->addChild(face);
        textX = face->getPositionX() + 0.6f * face->getContentSize().width;
    }
    titleLabel = BoFont::create(titleText.c_str(), kt::raids::kFont, 22.5f, kt::raids::kBrown);
    titleLabel->setName("title");
    titleLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    titleLabel->setPosition(textX, y + bs.height / 5);
    content->addChild(titleLabel);
    // A fixed box 144 wide, so a long condition wraps. Anchored by its top left corner at the
    // row's middle, it runs down from there, under the title.
    descLabel = engine::LabelTTF::create(condition, kt::raids::kFont, 14.4f, engine::Size(144, bs.height),
                                         engine::TextHAlignment::Left);
    descLabel->setName("condition");
    descLabel->setColor(kt::raids::kRed);
    descLabel->setAnchorPoint(engine::Vec2(0, 1));
    descLabel->setPosition(textX, y);
    content->addChild(descLabel);

    claimButton =
        TMButton::buttonWithSpriteName(buttonImage, 0, this, engine::selector(&KeltoChangeCell::buttDown), 0.9f);
    claimButton->setName("claim");
    const engine::Size cs = claimButton->getContentSize();
    claimButton->setPosition(left + bs.width - cs.width / 2 - 4, y);
    claimButton->setIsSwallowTouch(false);
    claimButton->setConditionalTouchRect(kt::raids::rowTouchRect());
    // Row 0 alone carries the tag, so the tutorial finds one button and not one per row.
    if (index == 0) claimButton->setTutorialTag(kFirstRowTutorialTag);
    content->addChild(claimButton);
    // An offer's button stays live even without enough credit; the press is what checks it,
    // against the credit of that moment.
    if (exchange) return;
    // A claimed tier is tested first: its image already says so, and it is made inert without
    // being greyed.
    if (claimed) {
        claimButton->setTouchEnabled(false);
    } else if (intAt(fights()->rankRewardJson, "bets_rank") > kt::json::toInt(element(tier, 0))) {
        // A larger rank number is worse: for a tier of 100, rank 120 is greyed out and rank 100
        // can claim.
        claimButton->setGrayScale(true, true);
        claimButton->setTouchEnabled(false);
    }
}

void KeltoChangeCell::buttDown(engine::Object*) {
    kt::raids::playClick();
    rewardAmount = 0;
    const int exchangeTiers = fights()->exchangeTierCount();
    if (cellIndex < exchangeTiers) {
        const Json::Value& offer = element(offers(), cellIndex);
        // The tutorial skips the credit check, so its guided claim cannot end in the toast.
        if (!tutorial()->inTut() && ReturnBaseData::instance()->getCredit() < intAt(offer, "need_num")) {
            kt::raids::toastTip(kTipNoCredit);
            return;
        }
        rewardAmount = intAt(offer, "reward_num");
        // The mask is cleared before the amount is tested, so even an offer worth 0 does not leave
        // the tutorial's mask up.
        tutorial()->clearMask();
        if (rewardAmount == 0) return;
    } else {
        // A rank tier is earned by the best rank (the row is inert otherwise), not paid for
        // with credit: its threshold is a rank, so the credit is not compared with it.
        const int tier = cellIndex - exchangeTiers;
        const Json::Value& row = element(rankTiers(), tier);
        const Json::Value& doc = fights()->rankRewardJson;
        // Claimed state and rank are read again from the current data, which may be newer than
        // what the row was drawn from.
        if (kt::json::toInt(element(member(doc, "rewards_status"), tier)) == 1) return;
        if (intAt(doc, "bets_rank") > kt::json::toInt(element(row, 0))) return;
        rewardAmount = kt::json::toInt(element(row, 1));
        if (rewardAmount == 0) return;
    }
    // Both lines take the index over the whole list, not the tier number: with 3 offers, tier 1 is
    // passed as 4. It is stored before sending, so that it is in place when an answer comes.
    fights()->claimedTierIndex = cellIndex;
    KTServerProtocol::sendProtocol_gr("gr", fights()->tierCode(cellIndex));
}

// ---- the tutorial's popup ---------------------------------------------------------------------

KeltoChangePopup* KeltoChangePopup::create() {
    auto* popup = new KeltoChangePopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// Builds the base popup only; the reward itself is drawn by initKeltoChangePopup, which the caller
// has to run next.
bool KeltoChangePopup::init() { return KTPopup::init(0); }

void KeltoChangePopup::onEnter() {
    // The tutorial's pointer needs the buttons where they stand: no pop-in then.
    if (tutorial()->inTut()) {
        TMLayer::onEnter();
    } else {
        KTPopup::onEnter();
    }
}

void KeltoChangePopup::onClose() {
    TMSound::shared()->playEffect(kt::raids::kClickSound);
    // Goes through the hub when there is one, otherwise straight from the parent. Either way the
    // popup may be freed here, so code that goes on after onClose needs its own reference.
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
}

void KeltoChangePopup::initKeltoChangePopup(int index, int count) {
    tierIndex = index;
    use("TP/ExchangePopup.plist");
    const engine::Size win = GameLayer::instance()->winSize;
    // The base panel is only hidden; panelSprite takes its place, and the parts below are its
    // children, placed in fractions of its size.
    if (panel) panel->setVisible(false);
    panelSprite = engine::Sprite::createWithSpriteFrameName("middleSizeRect.png");
    panelSprite->setPosition(win.width / 2, win.height / 2);
    addChild(panelSprite, 1);
    const engine::Size ps = panelSprite->getContentSize();
    engine::Sprite* head = engine::Sprite::createWithSpriteFrameName("dh_biaoti.png");
    head->setPosition(ps.width / 2, ps.height);
    panelSprite->addChild(head);

    // One answer picks the item, text and button image here, and xunlianButtDown asks again to
    // pick the screen, so both must agree.
    const bool attribute = attributeCase();
    const int item = attribute ? kAttributeItem : ReturnKeltoFightData::kRankRewardItem;
    float textX = 0.3f * ps.width;
    if (PageOfCard* face = PageOfCard::create(4, 1, Json::Value(), false, item, true, 0, -2, true, false, -1, 0)) {
        face->setPosition(0.18f * ps.width, 0.65f * ps.height);
        panelSprite->addChild(face);
        textX = face->getPositionX() + face->getContentSize().width / 2 + 6;
    }
    const std::string received =
        TMStringFromFormat(kt::raids::tip(attribute ? kTipAttributeReceived : kTipReceived), {std::to_string(count)});
    TMComplexLabel* text = TMComplexLabel::labelTTFWithText(received, kt::raids::kFont, 18, 0.45f * ps.width,
                                                            kt::raids::kBrown, "normal", 0, {});
    text->setName("received");
    text->setPosition(textX, 0.75f * ps.height);
    panelSprite->addChild(text);
    const std::string description = kt::json::stringAt(KTStatic::shared()->getItemJson(item), "description");
    TMComplexLabel* about = TMComplexLabel::labelTTFWithText(description, kt::raids::kFont, 14, 0.8f * ps.width,
                                                             kt::raids::kBlack, "normal", 0, {});
    about->setPosition(0.1f * ps.width, 0.45f * ps.height);
    panelSprite->addChild(about);

    trainButton =
        MyMenuItemSprite::createWithSpriteFrameName(attribute ? "dh_quxishuxing.png" : "dh_xunliananniu.png",
                                                    attribute ? "dh_quxishuxing.png" : "dh_xunliananniu.png", this,
                                                    engine::selector(&KeltoChangePopup::xunlianButtDown));
    trainButton->setName("train");
    exchangeButton = MyMenuItemSprite::createWithSpriteFrameName("dh_duihuanganniu.png", "dh_duihuanganniu.png", this,
                                                                 engine::selector(&KeltoChangePopup::duihuanButtDown));
    exchangeButton->setName("exchange");
    exchangeButton->setTutorialTag(kExchangeTutorialTag);
    trainButton->setPosition(ps.width / 2, 0.28f * ps.height);
    // Stacked by the first button's height plus 4: on a panel 500 high with a button 50 high, the
    // centres are at 140 and 86.
    exchangeButton->setPosition(ps.width / 2, 0.28f * ps.height - trainButton->getContentSize().height - 4);
    menu = engine::Menu::create({trainButton, exchangeButton});
    menu->setPosition(0, 0);
    panelSprite->addChild(menu);
}

void KeltoChangePopup::duihuanButtDown(engine::Object*) {
    tutorial()->currentStateDone();
    onClose();
}

void KeltoChangePopup::xunlianButtDown(engine::Object*) {
    // Keeps the popup alive past onClose, which can drop the last other reference; attributeCase()
    // is still called on it below.
    const engine::RefPtr<KeltoChangePopup> self(this);
    onClose();
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return;
    if (!attributeCase()) {
        TrainingLayer* training = TrainingLayer::instance();
        training->initTrainingLayer();
        hub->addScreenUiChild(training);
        return;
    }
    const int limit = kt::raids::configInt("train", "randomTypeLevelLimit");
    // A player exactly at the limit passes. The popup is already closed when the toast shows.
    if (ReturnBaseData::instance()->getLevel() < limit) {
        kt::raids::toastText(TMStringFromFormat(kt::raids::tip(kTipLevelGate), {std::to_string(limit)}));
        return;
    }
    KeltoWarsLayer* wars = KeltoWarsLayer::existing();
    // If the wars page exists and is marked backOnlyCloses, its back action is run instead, and no
    // new ChangeAttLayer is added.
    if (wars && wars->backOnlyCloses) {
        wars->backButtDown();
        return;
    }
    if (ChangeAttLayer* screen = ChangeAttLayer::create()) hub->addScreenUiChild(screen);
}
