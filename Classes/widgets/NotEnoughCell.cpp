// One item the not-enough popup offers: its card face, what the item gives (or, in the
// large view of an item not owned, its price) and how many the player owns.
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";

// White with a one-point black stroke, shared by the cell's name, plate text and count.
engine::LabelTTF* whiteLabel(const std::string& text, float size) {
    return BoFont::createStroke(text.c_str(), kFont, size, engine::Color3B::white(), 1, engine::Color3B::black());
}

struct PlateContent {
    std::string text;
    std::string picture;  // empty: none
    // True: the picture is the name of a sprite frame already loaded. False: it is an image file.
    // The wrong choice would look in the wrong place.
    bool pictureIsFrame = false;
};

// What the plate says of an item: its effect, or its price in the large view of an item
// the player does not own. Other items show nothing.
PlateContent plateOf(int itemId, bool large, bool owned) {
    KTStatic* data = KTStatic::shared();
    auto effect = [&](const char* key) { return TMFormat("+%i", data->getCardJsonByInt(4, itemId, key)); };
    // The price is a list with gold first and silver second.
    const Json::Value& price = kt::json::member(data->getConfigJson("items"), itemId);
    const int gold = kt::json::toInt(kt::json::element(price, 0));
    const int silver = kt::json::toInt(kt::json::element(price, 1));
    // The items the popup offers. The check comes before both branches, so an unknown id gets
    // neither a price nor an effect.
    const bool known = (itemId >= 47100 && itemId <= 47105) || itemId == 47137 || itemId == 47138;
    if (!known) return {};
    if (large && !owned) {
        // Item 47137 is priced in silver and 47138 in gold, whatever the other entry holds. The
        // rest use gold when it is not 0: a price of 0 gold and 500 silver shows "500" with the
        // silver picture.
        if (itemId == 47137) return {TMFormat("%d", silver), "common_silver.png", true};
        if (itemId == 47138 || gold != 0) return {TMFormat("%d", gold), "common_gold.png", true};
        return {TMFormat("%d", silver), "common_silver.png", true};
    }
    switch (itemId) {
    case 47100:
    case 47101: return {effect("para1"), "energyFont.png", false};
    case 47102:
    case 47103: return {effect("para2"), "powerFont.png", false};
    case 47104:
    case 47105: return {effect("para2"), "common_silver.png", true};
    default: {
        // Only 47137 and 47138 get here. Their effect is a time in milliseconds, so 7200000
        // becomes 7200 seconds; a negative value is shown as 0, since the cast to unsigned would
        // turn it into a huge one.
        const int seconds = data->getCardJsonByInt(4, itemId, "para1") / 1000;
        return {TMStringFromSecondsClockStyle(seconds < 0 ? 0u : static_cast<unsigned>(seconds)), ""};
    }
    }
}

}  // namespace

NotEnoughCell* NotEnoughCell::create(int itemId, int slot, bool large) {
    auto* cell = new NotEnoughCell();
    if (!cell->initEnoughCell(itemId, slot, large)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool NotEnoughCell::initEnoughCell(int itemId, int slot, bool large) {
    if (!engine::Layer::init()) return false;
    // Creation and later refreshes share one path, so a cell can be filled again for another item.
    updateNotEnoughCell(itemId, slot, large);
    return true;
}

void NotEnoughCell::updateNotEnoughCell(int itemId, int, bool large) {
    itemId_ = itemId;
    // All the cell shows hangs on this layer, so removing it clears the old content in one go.
    if (contentLayer) contentLayer->removeFromParentAndCleanup(true);
    contentLayer = engine::Layer::create();
    addChild(contentLayer);
    // These three are made only for some items or views. Left alone, they would point into the
    // layer just removed; the other pointers are set anew below.
    plateText = nullptr;
    platePicture = nullptr;
    nameBackground = nullptr;

    const int owned = ReturnBaseData::instance()->getItemCount(itemId);
    card = PageOfCard::create(4, large ? PageOfCard::kHead : PageOfCard::kSmallCard, Json::Value(), false, itemId,
                              false, 0, PageOfCard::kNoGroup, true, false, -1, 0);
    card->setScale(1.2f);
    card->setTag(1);
    // Grey marks a small card the player has none of. The large view keeps its colours, as its
    // plate tells the price instead.
    if (owned <= 0 && !large) card->setColor(engine::Color3B(110, 110, 110));
    contentLayer->addChild(card);
    const engine::Vec2 c = card->getPosition();
    // The frame's own size, without the card's scale of 1.2; the offsets below bring that scale in
    // through their factors.
    const engine::Size frame = card->frame->getContentSize();

    infoPlate = engine::Sprite::create("squadCellBg03.png");
    // 0.6 of the frame height is half of it at scale 1.2. For a frame 100 high and a plate 20
    // high, the plate's middle lies 70 below the card's.
    infoPlate->setPosition(c.x, c.y - 0.6f * frame.height - infoPlate->getContentSize().height / 2);
    if (large) {
        // The large view has its plate beside the card, leaving the lower part of the card to the
        // name.
        infoPlate->setPosition(c.x + 1.5f * card->background->getContentSize().width, c.y);
        nameBackground = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
        nameBackground->setPosition(c.x, c.y - 0.5f * frame.height + nameBackground->getContentSize().height);
        engine::LabelTTF* name = whiteLabel(KTStatic::shared()->getCardJsonByString(4, itemId, "name"), 12);
        // The name is a child of its strip, so this position counts from the strip's lower left
        // corner and means its middle.
        name->setPosition(nameBackground->getContentSize().width / 2, nameBackground->getContentSize().height / 2);
        nameBackground->addChild(name);
        contentLayer->addChild(nameBackground);
    }
    contentLayer->addChild(infoPlate);
    infoPlate->setScale(0.8f);

    const PlateContent content = plateOf(itemId, large, owned > 0);
    const engine::Vec2 p = infoPlate->getPosition();
    const engine::Size ps = infoPlate->getContentSize();
    if (!content.picture.empty()) {
        platePicture = content.pictureIsFrame ? engine::Sprite::createWithSpriteFrameName(content.picture)
                                              : engine::Sprite::create(content.picture);
        // Lines up the picture's left edge with the left edge of the plate at its unscaled width,
        // while the text below is centred on the plate.
        platePicture->setPosition(p.x - ps.width / 2 + platePicture->getContentSize().width / 2, p.y);
        contentLayer->addChild(platePicture);
    }
    if (!content.text.empty()) {
        plateText = whiteLabel(content.text, 12);
        plateText->setPosition(p);
        contentLayer->addChild(plateText);
    }

    // Subtracted below, so it moves the badge 3 points inward in the large view and 3 points
    // outward in the small one. With a frame 100 wide and a badge 20 wide, the badge is 35 or 41
    // points right of the card's middle.
    const engine::Vec2 o = large ? engine::Vec2(3, 3) : engine::Vec2(-3, -3);
    engine::Sprite* badge = engine::Sprite::create("common_jiaobiao.png");
    const engine::Size bs = badge->getContentSize();
    badge->setPosition(c.x + frame.width / 2 - 0.6f * bs.width - o.x, c.y + frame.height / 2 - 0.6f * bs.height - o.y);
    badge->setScale(1.2f);
    contentLayer->addChild(badge);
    // The count is shown for 0 as well. It is added after the badge and so is drawn over it.
    countLabel = whiteLabel(TMFormat("%d", owned), 10);
    countLabel->setPosition(badge->getPositionX() + 0.1f * countLabel->getContentSize().width,
                            badge->getPositionY() + 0.1f * countLabel->getContentSize().height);
    contentLayer->addChild(countLabel);

    // NotEnoughLayer places cells and tests touches by this size, so it must be set; the card's
    // selection frame is preferred because it bounds what the player sees as the item.
    setContentSize(card->selectionFrame ? card->selectionFrame->getContentSize() : frame);
}
