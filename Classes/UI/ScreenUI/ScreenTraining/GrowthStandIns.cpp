/*
 * Stands for two growth displays in reduced form: each keeps the values it was opened with and, on
 * entering, adds its name to SquadStandIn's list and logs them. HoneShowLayer gets its values from
 * initHoneShowLayer, which also turns touch on, so that call has to come before the layer enters
 * if the log is to show them.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthStandIns.h"

#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/UI/ScreenUI/Squads/SquadStandIns.h"
#include "engine/Log.h"
#include "framework/TMMessageManager.h"

HoneShowLayer* HoneShowLayer::create() {
    auto* layer = new HoneShowLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

void HoneShowLayer::initHoneShowLayer(int thingKind, const Json::Value& thing, int shown) {
    kind = thingKind;
    record = thing;
    value = shown;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(-1);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void HoneShowLayer::onEnter() {
    engine::Layer::onEnter();
    SquadStandIn::shown().emplace_back("HoneShowLayer");
    engine::log("[SCREEN] HoneShowLayer kind %d value %d", kind, value);
}

bool HoneShowLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }
void HoneShowLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) { onClose(); }

void HoneShowLayer::onClose() {
    // Detaching can drop the last reference, so keep holds the layer until the message is posted.
    // The parent is checked again because there may be no hub to detach it.
    engine::RefPtr<HoneShowLayer> keep(this);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeGameLayerChild(this);
    if (getParent()) removeFromParentAndCleanup(true);
    TMMessageManager::shared()->postMessage(kMsgClosed);
}

SkillActiveLayer* SkillActiveLayer::create(int skill, int card) {
    auto* layer = new SkillActiveLayer();
    layer->init();
    layer->skillId = skill;
    layer->cardId = card;
    layer->autorelease();
    return layer;
}

void SkillActiveLayer::onEnter() {
    engine::Layer::onEnter();
    SquadStandIn::shown().emplace_back("SkillActiveLayer");
    engine::log("[SCREEN] SkillActiveLayer skill %d card %d", skillId, cardId);
}
