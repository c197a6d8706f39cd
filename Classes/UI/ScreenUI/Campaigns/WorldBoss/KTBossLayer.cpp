#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossLayer.h"

#include <algorithm>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossModel.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {
constexpr const char* kFont = "FZYHJW.ttf";
constexpr int kWorldBossMode = 101;
}  // namespace

// ---- shared base ---------------------------------------------------------------------

bool KTBossLayer::init(KTBossController* controller, KTBossModel* model) {
    if (!KTLayer::init()) return false;
    controller_ = controller;
    model_ = model;
    addText("hp", hpText(model->bossHp));
    return true;
}

void KTBossLayer::updateMonsterValue() { setText("hp", hpText(model_->bossHp)); }

void KTBossLayer::removeFromParentAndCleanup(bool cleanup) {
    engine::RefPtr<KTBossLayer> keep(this);
    KTLayer::removeFromParentAndCleanup(cleanup);
    KTBossController* c = KTBossController::existing();
    if (c && (c->activeLayer() == this || static_cast<KTBossLayer*>(c->exchangeLayer()) == this))
        c->releaseBossWindow();
}

std::string KTBossLayer::hpText(int hp) {
    if (hp < 1000000) return std::to_string(hp);
    return std::to_string(hp / 1000) + "k";
}

engine::LabelTTF* KTBossLayer::addText(const std::string& name, const std::string& text) {
    engine::LabelTTF* label = engine::LabelTTF::create(text.c_str(), kFont, 12);
    label->setName(name);
    addChild(label);
    return label;
}

void KTBossLayer::setText(const std::string& name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(getChildByName(name))) label->setString(text.c_str());
}

// ---- fight screen ----------------------------------------------------------------------

bool KTBossLayerActive::init(KTBossController* controller, KTBossModel* model) {
    if (!KTBossLayer::init(controller, model)) return false;
    addText("countdown", "00:00");
    schedule(engine::selector(&KTBossLayerActive::updateCountDown), 1.f);
    updateCountDown(0);
    leaderList = engine::Node::create();
    leaderList->setName("leaderList");
    addChild(leaderList);
    updateLeaderBoard();
    addText("myDamage", hpText(model->myDamage));
    fightButton = TMButton::buttonWithSpriteFrameName("boss_lijizhandou.png", 0, this,
                                                      engine::selector(&KTBossLayerActive::fightButtonDown), 0.9f);
    reviveButton = TMButton::buttonWithSpriteFrameName("boss_dianjifuhuo.png", 0, this,
                                                       engine::selector(&KTBossLayerActive::rebirthButtonDown), 0.9f);
    const Frame f = frame();
    for (TMButton* b : {fightButton, reviveButton}) {
        b->setVisible(false);
        b->setPosition(f.w / 2, f.h * 0.33f);
        addChild(b);
    }
    fightButton->setName("fight");
    reviveButton->setName("revive");
    updateRebirthState();
    const std::string& buffTip = KTStatic::shared()->getTipByID(51304);
    addText("buff", TMSafeFormat(buffTip, {model->buffPercent}));
    addText("buffTimes", TMSafeFormat(KTStatic::shared()->getTipByID(51305), {model->buffMaxTime - model->buffTimes}));
    beatMonster();
    return true;
}

void KTBossLayerActive::updateCountDown(float) {
    const int s = ReturnBaseData::instance()->getCountDownSeconds(model_->endTime);
    if (s < 0) {
        setText("countdown", TMStringFromSecondsClockStyle(0));
        unschedule(engine::selector(&KTBossLayerActive::updateCountDown));
        return;
    }
    setText("countdown", TMStringFromSecondsClockStyle(static_cast<unsigned>(s)));
}

void KTBossLayerActive::beatMonster() {
    if (!pollPending_) {
        pollPending_ = true;
        scheduleOnce(engine::selector(&KTBossLayerActive::requestBeatMonster), kPollSeconds);
    }
    if (!model_->bossHpChanged) return;
    updateMonsterValue();
    // The hit: the boss shakes (drawn by the engine stand-in as moves and tints).
    ++shakes;
}

void KTBossLayerActive::requestBeatMonster(float) {
    pollPending_ = false;
    controller_->sendRequestBeatMonster();
}

void KTBossLayerActive::updateLeaderBoard() {
    leaderList->removeAllChildrenWithCleanup(true);
    const auto& rows = model_->getLeaderBoardItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        const float y = 103.f - 20.f * static_cast<float>(i);
        // A player's name is a plain label, never a format.
        auto* name = engine::LabelTTF::create(std::to_string(i + 1) + "." + rows[i].name, kFont, 12);
        name->setPosition(engine::Vec2(20, y));
        auto* damage = engine::LabelTTF::create(hpText(rows[i].damage), kFont, 12);
        damage->setPosition(engine::Vec2(110, y));
        leaderList->addChild(name);
        leaderList->addChild(damage);
    }
}

void KTBossLayerActive::updateBuffer() {
    const std::string tip = KTStatic::shared()->getTipByID(50370);
    MyMessageNotice::openMessageNotice(TMStringFromFormat(tip, {std::to_string(model_->buffPercent)}).c_str(), 0);
    TMSound::shared()->playEffect("sound/otherSound/os_7.mp3");
    setText("buff", TMSafeFormat(KTStatic::shared()->getTipByID(51304), {model_->buffPercent}));
    setText("buffTimes",
            TMSafeFormat(KTStatic::shared()->getTipByID(51305), {model_->buffMaxTime - model_->buffTimes}));
}

void KTBossLayerActive::rebirthAtOnce() {
    updateRebirthState();
    fightButtonDown();
}

void KTBossLayerActive::updateRebirthState() {
    unschedule(engine::selector(&KTBossLayerActive::updateRebirthButton));
    schedule(engine::selector(&KTBossLayerActive::updateRebirthButton), 1.f);
    updateRebirthButton(0);
    setText("myDamage", hpText(model_->myDamage));
}

void KTBossLayerActive::updateRebirthButton(float) {
    if (engine::Node* old = reviveButton->getChildByName("reviveCount")) old->removeFromParent();
    const int s = ReturnBaseData::instance()->getCountDownSeconds(model_->reviveTime);
    if (s > 0) {
        fightButton->setVisible(false);
        reviveButton->setVisible(true);
        auto* count = engine::LabelTTF::create(TMFormat("(in %lu seconds)", static_cast<unsigned long>(s)), kFont, 14);
        count->setName("reviveCount");
        reviveButton->addChild(count);
        return;
    }
    unschedule(engine::selector(&KTBossLayerActive::updateRebirthButton));
    reviveButton->setVisible(false);
    fightButton->setVisible(true);
}

void KTBossLayerActive::fightButtonDown(engine::Object*) {
    GameLayer::instance()->battleMode = kWorldBossMode;
    KeltoWarsProcessLayer::sendCommand(false, kWorldBossMode, 0, 0, 0, -1);
}

void KTBossLayerActive::rebirthButtonDown(engine::Object*) {
    if (!NotEnoughLayer::openNotEnougnNotice(3, model_->revivePrice)) return;
    MyAlertView::openMyAlertView("", KTStatic::shared()->getTipByID(50385).c_str(), this,
                                 std::to_string(model_->revivePrice).c_str(), 0, nullptr);
}

void KTBossLayerActive::AlertViewButtDown(MyAlertView* alert) {
    // Confirmed after the wait ran out, the revive button is gone: nothing to buy.
    if (alert->pressedTag != 0 || !reviveButton->isVisible()) return;
    controller_->sendRequestRebirth();
}

void KTBossLayerActive::goldButtonDown(engine::Object*) { inspire(0); }
void KTBossLayerActive::diamondButtonDown(engine::Object*) { inspire(1); }

void KTBossLayerActive::inspire(int currency) {
    if (model_->buffTimes >= model_->buffMaxTime) {
        MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(50371).c_str(), 0);
        return;
    }
    const bool silver = currency == 0;
    if (!NotEnoughLayer::openNotEnougnNotice(silver ? 2 : 3, silver ? model_->silverBuffPrice : model_->goldBuffPrice))
        return;
    controller_->sendRequestInspiring(currency);
}

// ---- waiting and exchange screen ---------------------------------------------------------

bool KTBossLayerExchange::init(KTBossController* controller, KTBossModel* model) {
    if (!KTBossLayer::init(controller, model)) return false;
    addText("countdown", "00:00");
    schedule(engine::selector(&KTBossLayerExchange::updateCountDown), 1.f);
    updateCountDown(0);

    // The credit table: five rows of a win and a lose figure, then eight damage ranks.
    creditTable = engine::Node::create();
    creditTable->setName("creditTable");
    addChild(creditTable);
    const auto credit = [&](const std::vector<int>& column, size_t i) {
        // A rank without a reward row shows 0.
        return std::to_string(i < column.size() ? model->getCreditValue(column[i]) : 0);
    };
    const Json::Value& gear =
        kt::json::element(kt::json::member(KTStatic::shared()->getConfigJson("worldBoss"), "gear"), 0);
    for (size_t r = 0; r < 5; ++r) {
        std::string title;
        if (r < 2) {
            title = KTStatic::shared()->getTipByID(r == 0 ? 50396 : 50397);
        } else {
            const int figure = kt::json::toInt(kt::json::element(gear, static_cast<int>(r - 2)));
            title = TMStringFromFormat(KTStatic::shared()->getTipByID(50430), {std::to_string(figure)});
        }
        for (const std::string& text : {title, credit(model->winCredits, r), credit(model->loseCredits, r)}) {
            auto* label = engine::LabelTTF::create(text, kFont, 12);
            label->setPosition(engine::Vec2(20, 103.f - 20.f * static_cast<float>(r)));
            creditTable->addChild(label);
        }
    }
    for (size_t i = 0; i < 8; ++i) {
        const float y = 3.f - 20.f * static_cast<float>(i);
        for (const std::string& text :
             {"Damage Rank " + std::to_string(i + 1) + "：", credit(model->winCredits, 5 + i)}) {
            auto* label = engine::LabelTTF::create(text, kFont, 12);
            label->setPosition(engine::Vec2(20, y));
            label->setName("rank" + std::to_string(i + 1));
            creditTable->addChild(label);
        }
    }
    addText("credit", std::to_string(model->credit));
    auto* leader = TMButton::buttonWithSpriteFrameName("boss_yingxiongbang.png", 0, this,
                                                       engine::selector(&KTBossLayerExchange::leaderButtonDown), 0.9f);
    leader->setName("leader");
    addChild(leader);
    const auto& offer = model->getExchangeItems();
    for (size_t j = 0; j < offer.size(); ++j) {
        auto* button = TMButton::buttonWithSpriteFrameName(
            "boss_duihuan1.png", 0, this, engine::selector(&KTBossLayerExchange::exchangeButtonDown), 0.9f);
        button->setName("exchange" + std::to_string(j));
        button->setTag(static_cast<int>(j));
        button->setPosition(engine::Vec2(8.f + 85.f * static_cast<float>(j), 0));
        addChild(button);
        exchangeButtons.push_back(button);
    }
    updateExchangeButtons();
    return true;
}

void KTBossLayerExchange::updateCountDown(float) {
    const int s = ReturnBaseData::instance()->getCountDownSeconds(model_->startTime);
    if (s < 0) {
        setText("countdown", TMStringFromSecondsClockStyle(0));
        unschedule(engine::selector(&KTBossLayerExchange::updateCountDown));
        controller_->switchToActiveWindow();
        return;
    }
    setText("countdown", TMStringFromSecondsClockStyle(static_cast<unsigned>(s)));
}

void KTBossLayerExchange::leaderButtonDown(engine::Object*) { controller_->openResultPopup(); }

void KTBossLayerExchange::exchangeButtonDown(engine::Object* sender) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) exchangeItem(node->getTag());
}

void KTBossLayerExchange::updateExchangeButtons() {
    const auto& offer = model_->getExchangeItems();
    for (size_t j = 0; j < exchangeButtons.size() && j < offer.size(); ++j)
        exchangeButtons[j]->setTouchEnabled(model_->credit >= offer[j].cost);
}

void KTBossLayerExchange::exchangeItem(int cell) {
    const auto& offer = model_->getExchangeItems();
    if (cell < 0 || static_cast<size_t>(cell) >= offer.size()) return;
    selectedCell_ = cell;
    if (model_->credit < offer[cell].cost) {
        MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(50372).c_str(), 0);
        return;
    }
    const std::string name = kt::json::toString(
        KTStatic::shared()->getCardJsonByString(KTStatic::getCardType(offer[cell].index), offer[cell].index, "name"));
    const std::string text =
        TMStringFromFormat(KTStatic::shared()->getTipByID(50375), {std::to_string(offer[cell].cost), name});
    MyAlertView::openMyAlertView("title", text.c_str(), this, "sure", "cancel");
}

void KTBossLayerExchange::AlertViewButtDown(MyAlertView* alert) {
    const auto& offer = model_->getExchangeItems();
    if (alert->pressedTag != 0 || selectedCell_ < 0 || static_cast<size_t>(selectedCell_) >= offer.size()) return;
    controller_->sendRequestExchange(offer[selectedCell_].index);
}

void KTBossLayerExchange::finishExchange() {
    setText("credit", std::to_string(model_->credit));
    updateExchangeButtons();
    TMSound::shared()->playEffect("sound/otherSound/os_8.mp3");
}

// ---- result popups -----------------------------------------------------------------------

bool KTBossPopup::init(KTBossController* controller, KTBossModel* model) {
    if (!KTPopup::init(0)) return false;
    controller_ = controller;
    model_ = model;
    const auto& rows = model->getLeaderBoardItems();
    const size_t n = std::min<size_t>(rows.size(), kRows);
    for (size_t i = 0; i < n; ++i) {
        const float y = 200.f - 18.f * static_cast<float>(i);
        auto* name = engine::LabelTTF::create(std::to_string(i + 1) + "  " + rows[i].name, kFont, 12);
        name->setName("row" + std::to_string(i + 1));
        name->setPosition(engine::Vec2(60, y));
        auto* damage = engine::LabelTTF::create(std::to_string(rows[i].damage), kFont, 12);
        damage->setPosition(engine::Vec2(210, y));
        addChild(name);
        addChild(damage);
    }
    return true;
}

bool KTBossPopupWin::init(KTBossController* controller, KTBossModel* model) {
    if (!KTBossPopup::init(controller, model)) return false;
    TMSound::shared()->playEffect("sound/otherSound/os_22.mp3");
    if (!model->getLastBeatPlayerName().empty()) {
        std::string tip = KTStatic::shared()->getTipByID(50400);
        TMStringReplace(tip, "{9}", "{12}");
        // The name is put in after the template: its own "|" or "{5}" stays text.
        TMStringReplace(tip, "@1", model->getLastBeatPlayerName());
        auto* line = engine::LabelTTF::create(tip, kFont, 12);
        line->setName("killer");
        addChild(line);
    }
    return true;
}

bool KTBossPopupLose::init(KTBossController* controller, KTBossModel* model) {
    if (!KTBossPopup::init(controller, model)) return false;
    TMSound::shared()->playEffect("sound/otherSound/os_23.mp3");
    return true;
}

void KTBossPopup::onClose() {
    engine::RefPtr<KTBossPopup> keep(this);
    KTBossController* c = controller_;
    KTPopup::onClose();
    c->switchToExchangeWindow();
    c->releasePopupWindow();
}
