/*
 * Draws one row from the offer that belongs to an id. init splits the offer into three parts, the
 * base reward, the asked thing and the extra reward, and three update steps then draw one part
 * each and measure from the background, which therefore has to exist first. Ids decide by their
 * range whether a thing is drawn and named as a hero card or as an item. The static helpers turn
 * amounts and the extra reward into what is shown and need no row.
 */
#include "Classes/UI/ScreenUI/Events/CCKRewardItem.h"

#include "Classes/UI/ScreenUI/Events/ReturnCCKData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::toInt;

namespace {

constexpr const char* kYellow = "buld_huangsezi.fnt";
// Static hero ids end here; items begin above.
constexpr int kLastHeroId = 20000;
// The two currencies as things with an id. Both lie above kLastHeroId, so an amount of silver or
// gold in the extra reward gets its face and name the way an item does.
constexpr int kSilverThing = 49108;
constexpr int kGoldThing = 49113;

std::string nameOf(int id) {
    KTStatic* statics = KTStatic::shared();
    // The limit itself still counts as a hero: 20000 is looked up as kind 2, 20001 as kind 4.
    // updateHero and updateMoreReward use the same test for the face, so name and picture agree.
    return id > kLastHeroId ? statics->getCardJsonByString(4, id, "name") : statics->getCardJsonByString(2, id, "name");
}

// Returns the label rather than the plate so that the caller can give it a node name; the plate
// already belongs to parent.
engine::LabelTTF* namePlate(engine::Node* parent, const engine::Vec2& at, const std::string& name) {
    auto* plate = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
    plate->setPosition(at);
    parent->addChild(plate, 1);
    engine::LabelTTF* label = BoFont::createStroke(name.c_str(), "FZYHJW.ttf", 12, engine::Color3B(255, 255, 255), 1,
                                                   engine::Color3B(0, 0, 0));
    label->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(label);
    return label;
}

}  // namespace

CCKRewardItem* CCKRewardItem::create(int offerId, engine::Node* screen) {
    auto* row = new CCKRewardItem();
    if (!row->init(offerId, screen)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

PageOfCard* CCKRewardItem::createPageOfCard(int kind, int id) {
    return PageOfCard::create(kind, PageOfCard::kHead, Json::Value(), false, id, false, 0, PageOfCard::kNoGroup, false,
                              false, -1, 0);
}

std::string CCKRewardItem::rewardNumber(long n) {
    // Ten-thousands are cut, not rounded: 9999 gives "x9999", 10000 gives "x1万" and 25999 gives
    // "x2万".
    return n <= 9999 ? TMFormat("x%ld", n) : TMFormat("x%ld%s", n / 10000, "万");
}

std::string CCKRewardItem::baseRewardNumber(long n) {
    return n <= 9999 ? TMFormat("个=%ld", n) : TMFormat("个=%ld%s", n / 10000, "万");
}

// Each take overwrites the one before, so the order of the tests is the order of rank, with the
// later ones winning. For [500, 0, [[1234, 2]], []] silver first gives [49108, 500], then the hero
// list replaces it with [1234, 2].
Json::Value CCKRewardItem::shownExtra(const Json::Value& extra) {
    Json::Value shown;
    auto take = [&shown](int id, int count) {
        shown = Json::Value(Json::arrayValue);
        shown.append(id);
        shown.append(count);
    };
    if (toInt(element(extra, 0)) != 0) take(kSilverThing, toInt(element(extra, 0)));
    if (toInt(element(extra, 1)) != 0) take(kGoldThing, toInt(element(extra, 1)));
    for (int list : {2, 3}) {
        // Lists 2 and 3 hold [id, count] pairs, and just the first pair of each is looked at.
        const Json::Value& first = element(element(extra, list), 0);
        if (!first.isNull()) take(toInt(element(first, 0)), toInt(element(first, 1)));
    }
    return shown;
}

bool CCKRewardItem::init(int offerId, engine::Node* screen) {
    if (!engine::Layer::init()) return false;
    offerId_ = offerId;
    screen_ = screen;
    const Json::Value& entry = ReturnCCKData::offer(offerId);
    background_ = engine::Sprite::createWithSpriteFrameName("dl_touxiangdi.png");
    background_->setAnchorPoint({0, 0});
    background_->setPosition(0, 0);
    addChild(background_, 0);
    const Json::Value& rewards = kt::json::member(entry, "rewards");
    // The parts are stored as values, so the row keeps its own copies and does not look into the
    // offer table again.
    baseReward = element(rewards, 0);
    asked = kt::json::member(entry, "items");
    extraReward = element(rewards, 1);
    updateBaseReward();
    updateHero();
    updateMoreReward();
    return true;
}

void CCKRewardItem::updateBaseReward() {
    const float W = GameLayer::instance()->winSize.width;
    const float y = background_->getContentSize().height / 2;
    // The base reward is a pair of amounts in two currencies. The first is paid if it is not 0,
    // otherwise the second, and the word drawn below follows the same choice.
    const int a = toInt(element(baseReward, 0));
    const int amount = a != 0 ? a : toInt(element(baseReward, 1));
    auto* value = engine::LabelBMFont::create(baseRewardNumber(amount), "buld_huangbaibian.fnt");
    value->setName("baseAmount");
    value->setScale(0.8f);
    // The three labels form one phrase around the middle of the window: the amount ends there, the
    // asked count ends where the amount begins, and the currency word starts there. With 3 things
    // asked and a base of [25000, 0] it reads "3个=2万金币".
    value->setAnchorPoint({1, 0.5f});
    value->setPosition(W / 2, y);
    addChild(value, 1);
    auto* count = engine::LabelBMFont::create(TMFormat("%d", toInt(element(asked, 1))), kYellow);
    count->setName("askedCount");
    count->setScale(0.8f);
    count->setAnchorPoint({1, 0.5f});
    // The content size is unscaled, hence the factor 0.8, the same as the label's scale.
    count->setPosition(W / 2 - 0.8f * value->getContentSize().width, y);
    addChild(count, 1);
    auto* word = engine::LabelBMFont::create(a != 0 ? "金币" : "钻石", kYellow);
    word->setName("currency");
    word->setScale(0.8f);
    word->setAnchorPoint({0, 0.5f});
    word->setPosition(W / 2, y);
    addChild(word, 1);
}

void CCKRewardItem::updateHero() {
    // An offer that asks for nothing gets no card, and getCard then returns null, as it does when
    // no face can be made.
    if (asked.isNull()) return;
    const int id = toInt(element(asked, 0));
    const bool item = id > kLastHeroId;
    ReturnBaseData* record = ReturnBaseData::instance();
    card_ = createPageOfCard(item ? 4 : 2, id);
    if (!card_) return;
    card_->setName("asked");
    card_->setScale(0.7f);
    const engine::Size s = card_->getContentSize();
    const float h = background_->getContentSize().height;
    // Half the scaled width as x puts the card's left edge on the row's left edge.
    card_->setPosition(0.7f * s.width / 2, h / 3 + 10);
    addChild(card_, 1);
    namePlate(this, {card_->getPositionX(), card_->getPositionY() - 0.7f * s.height / 2}, nameOf(id))
        ->setName("askedName");
    // Cards and items are counted by different methods of the player's record; in both cases it is
    // the count at level 1.
    const int owned = item ? record->getItemLevelCount(id, 1) : record->getCardLevelCount(id, 1);
    auto* have = engine::LabelBMFont::create(TMFormat("%d个", owned), kYellow);
    have->setName("owned");
    have->setAnchorPoint({0, 0.5f});
    have->setScale(0.7f);
    have->setPosition(card_->getPositionX() - 0.7f * have->getContentSize().width / 2 + 5,
                      card_->getPositionY() - 0.7f * s.height / 4 + 2);
    addChild(have, 2);
}

void CCKRewardItem::updateMoreReward() {
    const Json::Value shown = shownExtra(extraReward);
    // Without an extra reward the win marker at the end is left out too, since it belongs to that
    // reward.
    if (shown.isNull()) return;
    const int id = kt::json::toInt(kt::json::element(shown, 0));
    const int count = kt::json::toInt(kt::json::element(shown, 1));
    PageOfCard* face = createPageOfCard(id > kLastHeroId ? 4 : 2, id);
    if (!face) return;
    face->setName("extra");
    face->setScale(0.7f);
    const engine::Size s = face->getContentSize();
    const float bx = background_->getPositionX();
    face->setPosition(s.width + bx, s.height / 3 + 10);
    addChild(face, 1);
    namePlate(this, {face->getPositionX(), face->getPositionY() - 0.7f * s.height / 2}, nameOf(id))
        ->setName("extraName");
    // The row's background picture serves again, at a fifth of its size, as a dot under the count;
    // layers 2 and 3 keep the dot above the face and the number above the dot.
    auto* dot = engine::Sprite::createWithSpriteFrameName("dl_touxiangdi.png");
    dot->setScale(0.2f);
    dot->setPosition(s.width + bx + 4, 14);
    addChild(dot, 2);
    auto* number = engine::LabelBMFont::create(rewardNumber(count), kYellow);
    number->setName("extraCount");
    number->setScale(0.7f);
    number->setPosition(s.width + bx, 14);
    addChild(number, 3);
    auto* win = engine::Sprite::createWithSpriteFrameName("hs_sheng.png");
    win->setName("winMarker");
    const engine::Size b = background_->getContentSize();
    win->setPosition(0.7f * b.width + win->getContentSize().width, b.height / 2);
    addChild(win, 2);
}
