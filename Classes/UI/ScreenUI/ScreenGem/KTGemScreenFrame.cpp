/*
 * Draws the fixed parts of a gem screen and the picture of the piece it works on. addScreenFrame
 * lays the backdrop and bars first, sets the two buttons above them and hands back the title and
 * buttons, which the screen holds as children. drawPieceCard is a separate step; its card, stars
 * and step picture all go to the given parent as siblings, so a redraw has to clear that parent
 * and not just the returned card.
 */
#include "Classes/UI/ScreenUI/ScreenGem/KTGemScreenFrame.h"

#include <algorithm>
#include <cstdio>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Layer.h"

namespace kt::gems {

ScreenFrame addScreenFrame(TMLayer* screen, const char* titleFrame, const char* helpFrame, engine::SelCallFuncO onBack,
                           engine::Object* helpTarget, engine::SelCallFuncO onHelp) {
    const engine::Size win = GameLayer::instance()->winSize;
    const float W = win.width;
    const float H = win.height;
    // What goes in without a z order is drawn in the order it is added, so this full-size layer
    // has to come first or it would cover the effects and bars.
    screen->addChild(engine::LayerColor::create(engine::Color4B(253, 247, 231, 255), W, H));
    auto add = [screen](engine::Sprite* s, float x, float y) {
        s->setPosition(x, y);
        screen->addChild(s);
        return s;
    };
    engine::Sprite* e1 = engine::Sprite::create("publicEffect01.png");
    add(e1, W / 2, H - e1->getContentSize().height);
    engine::Sprite* e2 = engine::Sprite::create("publicEffect02.png");
    add(e2, W / 2, 20 + e2->getContentSize().height / 2);
    add(engine::Sprite::create("publicEffect03.png"), W / 2, H / 2);
    engine::Sprite* down = engine::Sprite::create("squadDownUI.png");
    add(down, W / 2, down->getContentSize().height / 2);
    engine::Sprite* up = engine::Sprite::create("publicUpUI.png");
    // The 9 pushes the bar's upper edge past the top of the screen. The title hangs from this bar
    // and the help button from the title, so both move with it.
    add(up, W / 2, H - up->getContentSize().height / 2 + 9);

    ScreenFrame f;
    f.title = engine::Sprite::createWithSpriteFrameName(titleFrame);
    add(f.title, 15 + f.title->getContentSize().width / 2, up->getPositionY() - 12);
    f.title->setName("title");

    f.back = TMButton::buttonWithSpriteName("backButt.png", screen->getTouchPriority(), screen, onBack, 0.9f);
    f.back->setPosition(W - 0.6f * f.back->getContentSize().width, H - 20 - f.back->getContentSize().height / 2);
    f.back->setName("back");
    screen->addChild(f.back, 2);
    f.help = TMButton::buttonWithSpriteFrameName(helpFrame, 0, helpTarget, onHelp, 0.9f);
    f.help->setPosition(W - f.help->getContentSize().width / 2 - 5, f.title->getPositionY() - 45);
    f.help->setName("help");
    screen->addChild(f.help, 2);
    return f;
}

engine::Sprite* drawPieceCard(engine::Node* parent, const Json::Value& piece, engine::Vec2 at) {
    if (!piece.isObject()) return nullptr;
    PageOfCard* card =
        PageOfCard::create(100, PageOfCard::kHead, piece, false, 0, false, 0, PageOfCard::kNoGroup, true, false, -1, 0);
    if (!card) return nullptr;
    card->setPosition(at);
    card->setScale(1.2f);
    card->setName("card");
    parent->addChild(card);
    const int index = kt::json::intAt(piece, "props_index");
    const int stars = std::clamp(KTStatic::shared()->getCardJsonByInt(100, index, "star"), 0, PageOfCard::kMostIcons);
    // Content sizes leave out the card's scale of 1.2, so the column's offset from the centre
    // follows the unscaled width.
    const float fw = card->frame ? card->frame->getContentSize().width : card->getContentSize().width;
    for (int i = 0; i < stars; ++i) {
        engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
        const engine::Size s = star->getContentSize();
        // The column runs downwards: five stars stand at 2.4, 1.6, 0.8, 0 and -0.8 star heights
        // from the card's centre.
        star->setPosition(at.x - fw / 2 + s.width, at.y + 2.4f * s.height - 0.8f * i * s.height);
        star->setName("star");
        parent->addChild(star);
    }
    const int step = kt::json::intAt(piece, "starStep");
    if (step > 0) {
        char name[32];
        std::snprintf(name, sizeof name, "kp_%i.png", step);
        engine::Sprite* picture = engine::Sprite::create(name);
        const engine::Size s = picture->getContentSize();
        picture->setPosition(at.x - fw / 2 + 1.5f * s.width, at.y - 1.2f * s.height);
        picture->setName("starStep");
        parent->addChild(picture);
    }
    return card;
}

}  // namespace kt::gems
