/*
 * Shows the details of one nation in a popup and starts what can be done about it: defend the own
 * nation, attack another, group or disband with its holder, or watch its battles. The content is
 * built for the nation passed to initWithCountryType, while the handlers read selectedCountryId
 * from the model when pressed, so both must name the same nation. An attack passes a fixed chain
 * of checks that ends in a message, another screen, a request or a question. The answers to the
 * questions come back through AlertViewButtDown, which tells them apart by the alert's tag.
 */
#include "Classes/UI/ScreenUI/CountryWar/CountryDescription.h"

#include <string>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryDefLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryVisitBattleLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryWarKit.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTKitShell.h"
#include "framework/KTMessages.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using namespace kt::countrywar;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

// Read from the configuration on each call; the question in attackBtnDown and the check in
// AlertViewButtDown both use it, so they name and test the same price.
int declarationCost() { return intAt(KTStatic::shared()->getConfigJson("WarBetweenNations"), "CombatConsumption"); }

// The holder record of the last "5b" names a coalition.
bool hasHolder() {
    // The id alone isn't enough: the holder line is put together from the server and the
    // coalition's name, so a record lacking either counts as no holder.
    const Json::Value& c = war()->countryJson;
    return intAt(c, "coalitionId") != 0 && !stringAt(c, "severId").empty() && !stringAt(c, "coalitionName").empty();
}

engine::LabelTTF* line(const std::string& text) {
    return BoFont::textAddStroke(text.c_str(), kFont, 12, kBlack, 1, kWhite);
}

}  // namespace

// Returns a popup without content. The caller has to run initWithCountryType before there is
// anything to see or press.
CountryDescription* CountryDescription::create() {
    auto* popup = new CountryDescription();
    popup->init();
    popup->autorelease();
    return popup;
}

bool CountryDescription::init() {
    KTPopup::init(0);
    use("TP/HY.plist");
    return true;
}

void CountryDescription::onEnter() {
    KTPopup::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kCountryWarViewsEnd, this, &CountryDescription::closeViews);
}

void CountryDescription::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCountryWarViewsEnd, this, &CountryDescription::closeViews);
    KTPopup::onExit();
}

// Serves both the close button and the message that ends the war's views, so both take the same
// way out.
void CountryDescription::closeViews(engine::Object*) { closeHere(); }

void CountryDescription::closeHere() {
    // Keeps the popup alive until the method returns, since onClose may drop the last reference to
    // it. The handlers below that close the popup hold it for the same reason.
    const engine::RefPtr<CountryDescription> self(this);
    onClose();
}

void CountryDescription::initWithCountryType(int n) {
    ReturnCountryWarData* m = war();
    const engine::Size win = KTKitShell::current()->winSize();
    bg = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    bg->setName("detailPanel");
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg);
    const engine::Size p = bg->getContentSize();

    TMButton* close = TMButton::buttonWithSpriteName("backButt.png", 0, this,
                                                     engine::selector(&CountryDescription::closeViews), 0.9f);
    close->setName("close");
    close->setPosition(0.9f * p.width, 0.9f * p.height);
    bg->addChild(close, 2);

    engine::Sprite* frameSprite = engine::Sprite::createWithSpriteFrameName("hy_liuyankuang.png");
    frameSprite->setPosition(0.5f * p.width, 0.45f * p.height);
    bg->addChild(frameSprite);

    TMButton* main = nullptr;
    // The own nation gets the defence button, any other the attack button. The test of attackBtn
    // further down relies on this branch not setting it.
    if (n == m->ownCountryId) {
        defenceBtn = TMButton::buttonWithSpriteFrameName("bendifangwu.png", getTouchPriority(), this,
                                                         engine::selector(&CountryDescription::defenceBtnDown), 0.9f);
        defenceBtn->setName("defence");
        main = defenceBtn;
    } else {
        attackBtn = TMButton::buttonWithSpriteFrameName("gongda.png", getTouchPriority(), this,
                                                        engine::selector(&CountryDescription::attackBtnDown), 0.9f);
        attackBtn->setName("attack");
        main = attackBtn;
    }
    // Hangs the button directly under the panel: at a height of 60 its centre is at -30 and its
    // top edge meets the panel's bottom.
    main->setPosition(0.5f * p.width, -main->getContentSize().height / 2);
    bg->addChild(main, 1);
    // A second button needs a foreign nation, the right to start a fight and a coalition that
    // holds the nation, since grouping needs a partner. The attack button then moves from the
    // middle to 0.28 and the new one takes 0.72, equally far from the centre.
    if (attackBtn && ReturnCoalitionData::shared()->ableToStartAFight() && hasHolder()) {
        attackBtn->setPositionX(0.28f * p.width);
        // Decides picture, handler and name together, so the button can't show one action and
        // carry out the other.
        const bool allied = m->isMyFriendWitnId(n);
        TMButton* second = TMButton::buttonWithSpriteFrameName(
            allied ? "countryWarDisband.png" : "countryWarGroup.png", getTouchPriority(), this,
            allied ? engine::selector(&CountryDescription::disbandBtnDown)
                   : engine::selector(&CountryDescription::groupBtnDown),
            0.9f);
        second->setName(allied ? "disband" : "group");
        second->setPosition(0.72f * p.width, attackBtn->getPositionY());
        bg->addChild(second, 1);
    }

    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(nationPicture(n));
    picture->setName("nationPicture");
    const float ph = picture->getContentSize().height;
    // Lets the picture rise above the panel by a twentieth of its height: at 200 its centre lies
    // 90 below the panel's top, so 10 stick out.
    picture->setPosition(0.5f * p.width, p.height - 0.45f * ph);
    bg->addChild(picture);

    const engine::Size fs = frameSprite->getContentSize();
    TMComplexLabel* describe = TMComplexLabel::labelTTFWithText(stringAt(nation(n), "nationDescribe"), kFont, 12,
                                                                0.8f * fs.width, kBlack, "normal", 0, {});
    describe->setName("describe");
    // Anchored at the upper left, so a longer text grows downwards. Starting at 0.1 with a width
    // of 0.8 leaves equal margins on both sides.
    describe->setAnchorPoint(engine::Vec2(0, 1));
    describe->setPosition(0.1f * fs.width, 0.8f * fs.height);
    frameSprite->addChild(describe);

    // The texts for a nation without holder; both are replaced below when there is one.
    std::string holder = tip(51076) + tip(51089), resource = tip(51077) + tip(51089);
    if (hasHolder()) {
        const Json::Value& c = m->countryJson;
        holder = tip(51076) + serverTag(stringAt(c, "severId")) + stringAt(c, "coalitionName");
        // Widened before the subtraction, so the difference of two int values can't overflow. A
        // resource of 5000 with 1200 safe shows 3800.
        const long long left =
            static_cast<long long>(intAt(c, "coalitionResource")) - intAt(c, "coalitionSafeResource");
        resource = tip(51077) + std::to_string(left);
    }
    holderLabel = line(holder);
    holderLabel->setName("holder");
    const float lh = holderLabel->getContentSize().height;
    const float pictureBottom = picture->getPositionY() - ph / 2;
    // The lines are stacked from the picture downwards, each by one line height. With a panel of
    // 600, a picture of 200 and lines of 16, the picture ends at 410, the holder stands at 394 and
    // the resource at 378.
    holderLabel->setPosition(0.5f * p.width, pictureBottom - lh);
    bg->addChild(holderLabel, 1);
    resourceLabel = line(resource);
    resourceLabel->setName("resource");
    resourceLabel->setPosition(0.5f * p.width, holderLabel->getPositionY() - lh);
    bg->addChild(resourceLabel, 1);
    // Taken from the nation's own entry, not from the holder's record, so it is shown whether or
    // not somebody holds the nation.
    incomeLabel = line(tip(51078) + std::to_string(intAt(nation(n), "benifitPerHour")));
    incomeLabel->setName("income");
    incomeLabel->setPosition(0.5f * p.width, 0.15f * p.height);
    bg->addChild(incomeLabel, 1);

    TMButton* watch =
        TMButton::buttonWithSpriteFrameName("visitBattleBtn.png", getTouchPriority(), this,
                                            engine::selector(&CountryDescription::visitBattleBtnDown), 0.9f);
    watch->setName("watch");
    const engine::Size ws = watch->getContentSize();
    // 0.7 of its own size from the right and bottom edges leaves a margin of 0.2 of that size
    // around the centred button.
    watch->setPosition(p.width - 0.7f * ws.width, 0.7f * ws.height);
    bg->addChild(watch, 1);
}

// The order of the checks matters, as the first that applies ends the method: remaining defence
// time, coalitions to help, no war target yet, this nation as target, another nation as target.
void CountryDescription::attackBtnDown(engine::Object*) {
    const engine::RefPtr<CountryDescription> self(this);
    ReturnCountryWarData* m = war();
    const int s = m->selectedCountryId, t = m->warTargetCountryId;
    if (m->defenceSecondsLeft(s) > 0) {
        ReturnCommandData::toastTip(51111);
        onClose();
        return;
    }
    // Comes before the look at the own target, so the help screen opens even when no war has been
    // declared. Only the local s is needed after onClose.
    if (kt::json::size(m->countryCoalitionJson) > 0) {
        onClose();
        CountryWarHelpAtkLayer* help = CountryWarHelpAtkLayer::create();
        help->initWithCountry(s);
        ScreenUI::instance()->addScreenUiChild(help);
        return;
    }
    // A target of 0 means that no war is declared. The popup stays open under either alert because
    // it is the alert's delegate; AlertViewButtDown closes it afterwards.
    if (t == 0) {
        if (ReturnCoalitionData::shared()->ableToStartAFight()) {
            const std::string text = TMStringFromFormat(tip(51098), {std::to_string(declarationCost())});
            MyAlertView::openMyAlertView("atkCountry", text.c_str(), this, "sure", "cancel");
        } else {
            // The empty tag matches no branch in AlertViewButtDown, so acknowledging this message
            // only closes the popup.
            MyAlertView::openMyAlertView("", tip(51099).c_str(), this, "sure", nullptr);
        }
        return;
    }
    // The war on this nation is already declared, so its list is requested without a question or
    // another payment.
    if (t == s) {
        m->requestDeclaredWarList();
        onClose();
        return;
    }
    // One target at a time: the message names the nation already chosen, and nothing is sent.
    ReturnCommandData::toastText(TMStringFromFormat(tip(51107), {nationName(t)}));
    onClose();
}

void CountryDescription::groupBtnDown(engine::Object*) {
    const std::string text = TMStringFromFormat(tip(51141), {nationName(war()->selectedCountryId)});
    // Only asks. The tag "group" must match the one compared in AlertViewButtDown, where the
    // request is sent; the same holds for "disband" below.
    MyAlertView::openMyAlertView("group", text.c_str(), this, "sure", "cancel");
}

void CountryDescription::disbandBtnDown(engine::Object*) {
    const std::string text = TMStringFromFormat(tip(51145), {nationName(war()->selectedCountryId)});
    MyAlertView::openMyAlertView("disband", text.c_str(), this, "sure", "cancel");
}

// Handles the alerts opened by this popup. Only a pressed tag of 0 counts as agreement; any other
// answer sends nothing, but the popup closes all the same.
void CountryDescription::AlertViewButtDown(MyAlertView* alert) {
    const engine::RefPtr<CountryDescription> self(this);
    const int s = war()->selectedCountryId;
    if (alert && alert->pressedTag == 0) {
        if (alert->alertTag == "atkCountry") {
            const int cost = declarationCost();
            // Checked after the agreement, against the coalition's resources at that moment.
            // Having exactly the price is enough: at a cost of 500, 499 brings the message and 500
            // sends the declaration.
            if (intAt(ReturnCoalitionData::shared()->coalitionInfo, "factionTotalRes") < cost) {
                ReturnCommandData::toastText(TMStringFromFormat(tip(51106), {std::to_string(cost)}));
            } else {
                KTServerProtocol::sendProtocol_5c(s);
            }
        } else if (alert->alertTag == "group") {
            KTServerProtocol::sendProtocol_5l(s);
        } else if (alert->alertTag == "disband") {
            KTServerProtocol::sendProtocol_5o(s);
        }
    }
    // The popup may already have been closed while the alert was open, for instance by the message
    // that ends the war's views. Without a parent there is nothing left to close.
    if (getParent()) onClose();
}

void CountryDescription::visitBattleBtnDown(engine::Object*) {
    const engine::RefPtr<CountryDescription> self(this);
    // Closes first, so the new screen doesn't open on top of this popup. The nation is read from
    // the model, which doesn't depend on the popup.
    onClose();
    CountryVisitBattleLayer* watch = CountryVisitBattleLayer::create();
    watch->initWithCountry(war()->selectedCountryId);
    ScreenUI::instance()->addScreenUiChild(watch);
}

void CountryDescription::defenceBtnDown(engine::Object*) {
    const engine::RefPtr<CountryDescription> self(this);
    onClose();
    // The layer asks for the national defenders itself while it is created, so no request is
    // needed here.
    ScreenUI::instance()->addScreenUiChild(CountryDefLayer::create());
}
