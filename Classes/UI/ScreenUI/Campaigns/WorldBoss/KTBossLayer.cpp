#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossLayer.h"

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossModel.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/LabelTTF.h"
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
    addText("myDamage", std::to_string(model->myDamage));
    addText("buff", std::to_string(model->buffPercent) + "%");
    beatMonster();
    return true;
}

void KTBossLayerActive::beatMonster() {
    // One timer: a poll scheduled again replaces the one waiting.
    unschedule(engine::selector(&KTBossLayerActive::poll));
    scheduleOnce(engine::selector(&KTBossLayerActive::poll), kPollSeconds);
    setText("hp", hpText(model_->bossHp));
}

void KTBossLayerActive::poll(float) {
    ++pollsSent;
    controller_->sendRequestBeatMonster();
}

void KTBossLayerActive::updateLeaderBoard() {}

void KTBossLayerActive::updateBuffer() { setText("buff", std::to_string(model_->buffPercent) + "%"); }

void KTBossLayerActive::rebirthAtOnce() { attack(); }

void KTBossLayerActive::updateRebirthState() { setText("myDamage", std::to_string(model_->myDamage)); }

void KTBossLayerActive::attack() {
    if (model_->reviveTime > ReturnBaseData::instance()->getCurrentServerTime()) return;
    KeltoWarsProcessLayer::sendCommand(false, kWorldBossMode, 0, 0, 0, 0);
}

void KTBossLayerActive::inspire(int currency) { controller_->sendRequestInspiring(currency); }

// ---- waiting and exchange screen ---------------------------------------------------------

bool KTBossLayerExchange::init(KTBossController* controller, KTBossModel* model) {
    if (!KTBossLayer::init(controller, model)) return false;
    addText("credit", std::to_string(model->credit));
    return true;
}

void KTBossLayerExchange::finishExchange() { setText("credit", std::to_string(model_->credit)); }

// ---- result popups -----------------------------------------------------------------------

bool KTBossPopup::init(KTBossController* controller, KTBossModel* model) {
    if (!KTPopup::init(0)) return false;
    controller_ = controller;
    model_ = model;
    return true;
}

void KTBossPopup::onClose() {
    KTBossController* c = controller_;
    KTPopup::onClose();
    c->releasePopupWindow();
    c->switchToExchangeWindow();
}
