#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Log.h"

ScreenThings* ScreenThings::create() {
    auto* s = new ScreenThings();
    s->init();
    s->autorelease();
    return s;
}

bool ScreenThings::init() { return KTLayer::init(); }

void ScreenThings::initScreenThings(int callerType, int thingKind, const Json::Value& record, bool, int, bool, int) {
    caller = callerType;
    kind = thingKind;
    thing = record;
    removeAllChildrenWithCleanup(true);
    _drawBg(BG_STYLE_2);
    const engine::Size w = GameLayer::instance()->winSize;
    if (PageOfCard* face = PageOfCard::create(kind, 0, thing, true, 0, false, 0, -2, true, false, -1, 0)) {
        face->setPosition(w.width / 2, w.height * 0.6f);
        face->setName("thingFace");
        addChild(face);
    }
    backButton =
        TMButton::buttonWithSpriteName("backButt.png", 0, this, engine::selector(&ScreenThings::backDown), 0.9f);
    backButton->setPosition(w.width - backButton->getContentSize().width * 0.6f,
                            w.height - backButton->getContentSize().height);
    backButton->setName("thingsBack");
    addChild(backButton, 2);
    engine::log("[SCREEN] ScreenThings caller %d kind %d", caller, kind);
}

void ScreenThings::backDown(engine::Object*) { onClose(); }

void ScreenThings::onExit() {
    KTLayer::onExit();
    // What the slot shows may have changed while the screen was open.
    SquadLayer* squad = SquadLayer::existing();
    if (caller == 2 && squad && squad->isRunning() && squad->pageNode)
        squad->updatePageData(GameLayer::instance()->get_currentSelectedKeltoSlot());
}
