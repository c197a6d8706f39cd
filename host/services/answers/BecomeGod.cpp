// The become-god answer ("3e") and the grant it needs (BecomeGod.h). Rules of our own: only
// a card of all elements (-1) becomes a god (-3), for the god's price in fruit taken from
// the fruit stack the request names; the reply gives that stack's count left, then the
// changed card. A wrong stack, too little fruit or a card of another element is refused
// and nothing changes.
#include "host/services/answers/BecomeGod.h"

#include <json/json.h>

#include <string>
#include <vector>

#include "host/services/LoginRecord.h"

namespace kt::services {

// A card as the squad answers know it (answers/Squads.cpp).
login::Card squadCardOf(const World& world, int32_t id);

namespace becomegod {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kAllElements = -1;
constexpr int32_t kGod = -3;

Json::Value& styles(World& world) { return world.feature("synthesis")["styles"]; }

int32_t styleOf(const World& world, int32_t card) {
    const Json::Value& s = world.features["synthesis"]["styles"][std::to_string(card)];
    return s.isInt() ? s.asInt() : 0;
}

struct Granted {
    int32_t id, style, starStep;
};
constexpr Granted kGranted[] = {{kMainCard, kBasicStyle, kMainStarStep},
                                {kThreeToOneMaterials[0], kBasicStyle, 0},
                                {kThreeToOneMaterials[1], kBasicStyle, 0},
                                {kTwoToOneMaterial, kAdvancedStyle, 0}};

Json::Value& fruitEntry(World& world) { return world.feature("items")["bag"][std::to_string(kFruitStack)]; }

}  // namespace

int32_t fruitHeld(const World& world) {
    const Json::Value& kept = world.features["items"]["bag"][std::to_string(kFruitStack)]["count"];
    if (kept.isInt()) return kept.asInt();
    const Json::Value& charms = world.features["timedevents"]["charms"];
    return charms.isInt() ? charms.asInt() : 0;
}

std::vector<login::Card> cardsHeld(const World& world) {
    std::vector<login::Card> cards;
    const Json::Value& heroes = world.features["squads"]["heroes"];
    const Json::Value& consumed = world.features["synthesis"]["consumed"];
    for (const Granted& g : kGranted) {
        const std::string key = std::to_string(g.id);
        if (heroes.isMember(key) && !consumed.isMember(key)) cards.push_back(squadCardOf(world, g.id));
    }
    return cards;
}

Bytes grantBody(const World& world) {
    std::vector<login::Card> cards;
    for (const Granted& g : kGranted) {
        login::Card c;
        c.id = g.id;
        c.head[0] = kHero;
        c.head[1] = g.style;
        c.head[2] = 1;  // card level
        c.head[11] = g.starStep;
        c.magic.assign(4, -99);
        cards.push_back(c);
    }
    login::Item fruit;
    fruit.id = kFruitStack;
    fruit.index = kFruit;
    fruit.count = fruitHeld(world) + kGrantedFruit;
    Wire w;
    login::writeCards(w, cards);
    login::writeItems(w, {fruit});
    return w.bytes;
}

std::function<void(World&)> grantChange() {
    return [](World& world) {
        Json::Value& squads = world.feature("squads");
        for (const Granted& g : kGranted) {
            const std::string key = std::to_string(g.id);
            squads["heroes"][key] = kHero;
            squads["steps"][key] = g.starStep;
            styles(world)[key] = g.style;
            world.feature("synthesis")["consumed"].removeMember(key);
        }
        const int32_t fruit = fruitHeld(world) + kGrantedFruit;
        fruitEntry(world)["index"] = kFruit;
        fruitEntry(world)["count"] = fruit;
    };
}

}  // namespace becomegod

void addBecomeGodAnswers(AnswerTable& table) {
    table.add("3e", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t card = in.i32();
        const int32_t stack = in.i32();
        const int32_t held = becomegod::fruitHeld(world);
        if (!in.ok() || stack != becomegod::kFruitStack || held < becomegod::kGodPrice ||
            becomegod::styleOf(world, card) != becomegod::kAllElements) {
            return reply("3e", becomegod::kStatusRefused);
        }
        const int32_t left = held - becomegod::kGodPrice;
        becomegod::fruitEntry(world)["count"] = left;
        becomegod::styles(world)[std::to_string(card)] = becomegod::kGod;
        Wire body;
        body.i32(stack).i32(left);
        login::writeCards(body, {squadCardOf(world, card)});
        return reply("3e", 0, body);
    });
}

}  // namespace kt::services
