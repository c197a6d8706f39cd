/*
 * Creation runs in two steps: the factory allocates the popup, the init builds it, and the caller
 * gets an autoreleased object or null. The children are centred on the window and added back to
 * front, so the card covers the glow.
 */
#include "Classes/UI/ScreenUI/Chat/KTShareHeroPopup.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/widgets/PageOfCard.h"

KTShareHeroPopup* KTShareHeroPopup::create(int heroTypeId, int cardStyle) {
    auto* popup = new KTShareHeroPopup();
    if (!popup->initWithHeroTypeID(heroTypeId, cardStyle)) {
        // Not yet autoreleased here, so a plain delete is the only release.
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KTShareHeroPopup::initWithHeroTypeID(int heroTypeId, int cardStyle) {
    if (!KTPopup::init(2)) return false;
    const engine::Size win = GameLayer::instance()->winSize;
    auto* glow = engine::Sprite::create("publicEffect03.png");
    glow->setPosition(win.width / 2, win.height / 2);
    addChild(glow);
    auto* banner = engine::Sprite::create("wx_caicaicai.png");
    banner->setPosition(win.width / 2, win.height / 2 + 150);
    addChild(banner);
    PageOfCard* card =
        PageOfCard::create(2, 0, Json::Value(), true, heroTypeId, false, 0, cardStyle, true, false, -1, 0);
    if (card) {
        card->setPosition(win.width / 2, win.height / 2);
        addChild(card);
    }
    return true;
}
