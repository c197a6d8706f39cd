// One offer row of the card-recycle screen: what the offer asks (the card or item with its
// name and how many the player owns), the base reward it pays and the extra reward a right
// guess adds, with the win marker. Drawn once from the offer table.
#pragma once

#include <json/json.h>

#include <string>

#include "engine/Layer.h"
#include "engine/Sprite.h"

class PageOfCard;
namespace engine {
class LabelBMFont;
}

class CCKRewardItem : public engine::Layer {
public:
    // Null when the layer cannot be initialised.
    static CCKRewardItem* create(int offerId, engine::Node* screen);
    virtual bool init(int offerId, engine::Node* screen);
    // A static thing's face: kind 2 hero card, 4 item.
    static PageOfCard* createPageOfCard(int kind, int id);
    // "x%ld", or ten-thousands "x%ld万" above 9999.
    static std::string rewardNumber(long n);
    // "个=%ld", or ten-thousands "个=%ld万" above 9999.
    static std::string baseRewardNumber(long n);
    // The extra reward shown: the last of silver, gold, the first hero card and the first
    // item that the offer names, as [thing id, count]; null when it names none.
    static Json::Value shownExtra(const Json::Value& extra);

    int getOfferId() const { return offerId_; }
    PageOfCard* getCard() const { return card_; }
    engine::Node* getScreen() const { return screen_; }
    const char* typeName() const override { return "CCKRewardItem"; }

    // The offer's three parts, as the table gives them.
    Json::Value baseReward;
    Json::Value asked;
    Json::Value extraReward;

private:
    using engine::Layer::init;
    void updateBaseReward();
    void updateHero();
    void updateMoreReward();

    int offerId_ = 0;
    engine::Node* screen_ = nullptr;  // the screen that holds the row; not retained
    PageOfCard* card_ = nullptr;
    engine::Sprite* background_ = nullptr;
};
