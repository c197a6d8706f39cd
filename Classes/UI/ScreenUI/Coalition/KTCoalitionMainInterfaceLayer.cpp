#include "Classes/UI/ScreenUI/Coalition/KTCoalitionMainInterfaceLayer.h"

#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/KTCoalitionBossLayerActive.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/KTCoalitionBossRankLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

using Boss = ReturnCoalitionBossData;

KTCoalitionMainInterfaceLayer* KTCoalitionMainInterfaceLayer::create() {
    auto* layer = new KTCoalitionMainInterfaceLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool KTCoalitionMainInterfaceLayer::init() {
    if (!KTStandInScreen::init()) return false;
    const Frame f = frame();
    bossButton = TMButton::buttonWithSpriteFrameName(
        "lj_boss.png", 0, this, engine::selector(&KTCoalitionMainInterfaceLayer::bossButtonDown), 0.9f);
    bossButton->setName("coalitionBoss");
    bossButton->setPosition(f.w / 2, f.h / 2);
    addChild(bossButton);
    return true;
}

void KTCoalitionMainInterfaceLayer::onEnter() {
    KTStandInScreen::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionBossOpenFight, this,
                                                 &KTCoalitionMainInterfaceLayer::openBossFight);
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionBossRanking, this,
                                                 &KTCoalitionMainInterfaceLayer::openBossRanking);
}

void KTCoalitionMainInterfaceLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionBossOpenFight, this,
                                                   &KTCoalitionMainInterfaceLayer::openBossFight);
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionBossRanking, this,
                                                   &KTCoalitionMainInterfaceLayer::openBossRanking);
    KTStandInScreen::onExit();
}

void KTCoalitionMainInterfaceLayer::bossButtonDown(engine::Object*) {
    Boss::shared()->requestOrigin = Boss::kOriginHall;
    KTServerProtocol::sendGetUnionBossInfo_vb(true);
}

void KTCoalitionMainInterfaceLayer::openBossFight(engine::Object*) {
    bossButtonActive = true;
    if (KTCoalitionBossLayerActive* fight = KTCoalitionBossLayerActive::create())
        ScreenUI::instance()->addScreenUiChild(fight);
}

void KTCoalitionMainInterfaceLayer::openBossRanking(engine::Object*) {
    if (KTCoalitionBossRankLayer* ranking = KTCoalitionBossRankLayer::create())
        ScreenUI::instance()->addScreenUiChild(ranking);
}
