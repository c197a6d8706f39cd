/*
 * Builds one list cell of the score shop out of the shop rows held in ReturnNuclearWarData and
 * static data looked up by the good's index. The values are copied into labels as the cell is
 * made, so a cell doesn't follow later shop replies and has to be built again. The caller supplies
 * the view rectangle, the handler and the touch priority, and places the cell by its lower left
 * corner.
 */
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ScoreShopRow.h"

#include <string>

#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"

namespace kt::scoreshop {

namespace {

using kt::json::element;
using kt::json::intAt;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kBrown(47, 17, 3);

engine::Sprite* frameSprite(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

}  // namespace

engine::Node* makeRow(int row, const engine::Rect& viewRect, engine::Object* target, engine::SelCallFuncO onBuy,
                      int touchPriority) {
    const Json::Value& r = element(ReturnNuclearWarData::shared()->shopRows, row);
    const int index = intAt(r, "index");
    engine::Sprite* cell = engine::Sprite::create();
    cell->setName(TMFormat("row%d", row));
    cell->setAnchorPoint(engine::Vec2(0, 0));
    engine::Sprite* bg = frameSprite("bx_wenzitiao.png");
    bg->setScaleY(1.25f);
    bg->setAnchorPoint(engine::Vec2(0, 0));
    cell->addChild(bg);
    // The size is that of the strip before its 1.25 stretch: a strip 80 high is drawn 100 high
    // while the cell still reports 80.
    cell->setContentSize(bg->getContentSize());
    const int kind = KTStatic::getCardType(index);
    // Without a face the count badge is skipped too, as it hangs on the face; the rest of the row
    // is still built.
    if (PageOfCard* face = PageOfCard::create(kind, 2, Json::Value(), true, index, false, 0, -2, false, false, -1, 0)) {
        face->setPosition(45, 52);
        cell->addChild(face);
        if (engine::LabelTTF* badge = UIFactory::createFlagNumber(intAt(r, "cnt"))) {
            const engine::Size fs = face->getContentSize();
            badge->setPosition(fs.width / 2 - 15, fs.height / 2 - 0.6f * badge->getContentSize().height);
            face->addChild(badge);
        }
    }
    if (engine::Sprite* plate = UIFactory::createFlagName(KTStatic::shared()->getIndexName(index).c_str())) {
        plate->setPosition(45, 20);
        cell->addChild(plate);
    }
    // Kind 9 keeps its text under a different key from the other kinds.
    const std::string desc = KTStatic::shared()->getCardJsonByString(kind, index, kind == 9 ? "desc" : "description");
    engine::LabelTTF* text = engine::LabelTTF::create(desc, kFont, 10, engine::Size(175, 100),
                                                      engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    text->setName("desc");
    text->setColor(kBrown);
    // Anchored at its top left, so short and long texts start at the same height and grow
    // downwards inside the 175 x 100 box.
    text->setAnchorPoint(engine::Vec2(0, 1));
    text->setPosition(85, 85);
    cell->addChild(text);
    engine::Sprite* icon = frameSprite("rjdz_suoxujifen.png");
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(85, 20);
    cell->addChild(icon);
    engine::LabelTTF* price =
        BoFont::createStroke(TMFormat("%i", intAt(r, "price")).c_str(), kFont, 12, kWhite, 1, kBlack);
    price->setName("price");
    price->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Placed from the icon's right edge: the icon starts at x 85, so one 20 wide puts the price at
    // 85 + 20 + 3 = 108.
    price->setPosition(icon->getPositionX() + icon->getContentSize().width + 3, icon->getPositionY());
    cell->addChild(price);
    TMButton* buy = TMButton::buttonWithSpriteName("exchangeButt.png", touchPriority, target, onBuy, 0.9f);
    buy->setName("buy");
    // The tag lets the shared handler tell which row was tapped, so it must stay the index into
    // shopRows.
    buy->setTag(row);
    buy->setPosition(215, 22);
    // Touches are not swallowed, so a drag that begins on the button can still reach the list.
    buy->setIsSwallowTouch(false);
    buy->setConditionalTouchRect(viewRect);
    cell->addChild(buy);
    return cell;
}

}  // namespace kt::scoreshop
