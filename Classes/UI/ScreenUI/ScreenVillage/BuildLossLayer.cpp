/*
 * Shows a popup over a darkening shade, from a layout file whose three labels are bound by name
 * while it is read. The caller creates the popup first and fills in the two amounts afterwards
 * with initWithValue. Both buttons close it through the ScreenUI hub, and the confirming one then
 * sends the message request.
 */
#include "Classes/UI/ScreenUI/ScreenVillage/BuildLossLayer.h"

#include <cstring>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"

BuildLossLayer* BuildLossLayer::create() { return engine::createAutoreleased<BuildLossLayer>(); }

bool BuildLossLayer::init() {
    text_ = all_ = now_ = nullptr;
    if (!KTLayer::init()) return false;
    use("TP/BuildLoss.plist");
    use("TP/VillageMapBuild.plist");
    const engine::Size win = GameLayer::instance()->winSize;
    // The shade starts fully transparent, waits 0.2 seconds, then fades to 150 of 255 within 0.1
    // seconds.
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    shade->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(shade);
    engine::Layer* scene = ccbReadLayer("ccb/buildLoss.ccbi");
    if (scene) addChild(scene);
    for (engine::LabelTTF* label : {text_, all_, now_}) {
        if (label) label->setFontName("FZYHJW.ttf");
    }
    if (text_) text_->setString(KTStatic::shared()->getTipByID(kTextTip));
    // The button takes its place from the label, 54 points below it and under the same parent, so
    // both share one coordinate space. A layout without this label gives a popup without this
    // button.
    if (all_ && all_->getParent()) {
        TMButton* ok =
            TMButton::buttonWithSpriteName("alert_sure.png", 0, this, engine::selector(&BuildLossLayer::sure), 0.9f);
        ok->setPosition(all_->getPositionX(), all_->getPositionY() - 54);
        all_->getParent()->addChild(ok);
    }
    if (now_ && now_->getParent()) {
        TMButton* no = TMButton::buttonWithSpriteName("alert_cancel.png", 0, this,
                                                      engine::selector(&BuildLossLayer::cancel), 0.9f);
        no->setPosition(now_->getPositionX(), now_->getPositionY() - 54);
        now_->getParent()->addChild(no);
    }
    return true;
}

void BuildLossLayer::initWithValue(int full, int now) {
    if (all_) all_->setString(TMStringFromInteger(full));
    if (now_) now_->setString(TMStringFromInteger(now));
}

bool BuildLossLayer::onAssignCCBMemberVariable(engine::Object*, const char* memberName, engine::Node* node) {
    engine::LabelTTF** slot = nullptr;
    if (std::strcmp(memberName, "text") == 0) slot = &text_;
    if (std::strcmp(memberName, "all") == 0) slot = &all_;
    if (std::strcmp(memberName, "now") == 0) slot = &now_;
    if (!slot) return false;
    auto* label = dynamic_cast<engine::LabelTTF*>(node);
    // A member of the wrong type leaves its pointer null, which the code using these labels tests
    // for.
    if (!label) {
        engine::log("assert: buildLoss member %s is not a text label", memberName);
        return false;
    }
    *slot = label;
    return true;
}

void BuildLossLayer::sure(engine::Object*) {
    // Retained across the close: the send below must not run on a freed popup.
    engine::RefPtr<BuildLossLayer> keep(this);
    cancel();
    KTServerProtocol::sendProtocol_ml();
}

void BuildLossLayer::cancel(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeGameLayerChild(this);
}
