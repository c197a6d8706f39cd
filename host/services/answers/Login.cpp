// The login road's answers: the channel and account logins ("ul", "ua"), binding ("ud"),
// role creation ("ui"), the rename after a merge ("u0") and the heartbeat ("hb"). A new
// player gets a record without a role (isNew 1); once "ui" named one, logins say isNew 0.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "host/services/Answers.h"
#include "host/services/LoginRecord.h"
#include "host/services/answers/BecomeGod.h"
#include "host/services/answers/BossClock.h"
#include "host/services/answers/Energy.h"
#include "host/services/answers/TransferHeroes.h"

namespace kt::services {

// The pets and the pet house the login answer carries (answers/Pets.cpp).
void addPetRecords(World& world, login::Record& record);
// A card as the squad answers keep it: its hero, where it sits (answers/Squads.cpp).
login::Card squadCardOf(const World& world, int32_t id);
// The cards a role has for the card-growth screens (answers/CardGrowth.cpp).
std::vector<login::Card> cardGrowthCards(const World& world);
// The sign-in values and the level-gift status the login carries (answers/DailyRewards.cpp).
int32_t dailySignedDays(World& world);
int32_t dailyMakeUpsLeft(World& world);
std::string dailyLevelGiftStatus(World& world);
int32_t dailyNoExpEnd(World& world);

namespace {

// A new role gets a second and a third hero beside the one it chose (cards 7002 and 7003,
// "Blade", 10101).
login::Card secondHero(int32_t id = 7002) {
    login::Card card;
    card.id = id;
    card.head[0] = 10101;
    card.head[2] = 1;  // card level
    return card;
}

constexpr int32_t kDrinks = 9550;
constexpr int32_t kFirstStoryPhase = 101;
constexpr int32_t kRecruitingBuilding = 92000;
constexpr int32_t kFirstRing = 9651, kRings = 13;
constexpr int32_t kTrainingBuilding = 92303;
constexpr int32_t kGemBuilding = 92020;
// The online time counted toward the first online-time reward at login: its 600 s are ten
// seconds away.
constexpr int32_t kOnlineCounted = 590;
// The tutorial's progress the server keeps: a role above level 3 has its first phase behind
// it and resumes at the second, which opens at level 4 (progress 36: step 42).
constexpr int32_t kFirstPhaseTopLevel = 3;
constexpr int32_t kSecondPhaseProgress = 36;
// The stamina the item answers count from.
constexpr int32_t kStartStamina = 10;

// The energy drinks left, counted where the item answers ("ie") count a use: three to begin with.
int32_t drinksInBag(World& world) {
    Json::Value& entry = world.feature("items")["bag"][std::to_string(kDrinks)];
    if (!entry.isMember("count")) {
        entry["index"] = 47100;
        entry["count"] = 3;
    }
    return entry["count"].asInt();
}

// A count a feature's answers keep (stones, dust, pills...), or what a role starts with.
int32_t keptCount(const World& world, const char* feature, const char* key, int32_t atStart) {
    if (!world.features.isMember(feature)) return atStart;
    const Json::Value& kept = world.features[feature];
    return kept.isObject() && kept[key].isInt() ? kept[key].asInt() : atStart;
}

// And spare heroes of the same kind (7003-7006, 7901, 7902, 7010), free for the growth, synthesis
// and strengthen screens (the strengthen walk feeds 7901 and 7902 to the first hero; the
// formation walk seats 7010 in a love room).
std::vector<login::Card> spareHeroes() {
    std::vector<login::Card> cards;
    for (int32_t id : {7003, 7004, 7005, 7006, 7901, 7902, 7010}) {
        login::Card card = secondHero();
        card.id = id;
        cards.push_back(card);
    }
    return cards;
}

// The card where the squad answers seated it, and as the hero it became. A card the squad
// answers have sent carries their skills too: a later login must not show it without them.
login::Card asSeated(const World& world, login::Card card) {
    const login::Card kept = squadCardOf(world, card.id);
    for (size_t g = 12; g < 18; ++g) card.head[g] = kept.head[g];
    const Json::Value& squads = world.features["squads"];
    const std::string key = std::to_string(card.id);
    if (squads.isObject() && squads["heroes"].isMember(key)) card.head[0] = kept.head[0];
    if (squads.isObject() && squads["cards"].isMember(key))
        for (size_t f : {7, 8, 10}) card.head[f] = kept.head[f];
    // The level the strengthen answers raised it to: a later login must not take it back.
    const Json::Value& level = world.features["strengthen"]["cards"][key];
    if (level.isInt()) card.head[2] = level.asInt();
    return card;
}

// The equipment the squad answers keep (the starter weapon), where each piece sits.
void addKeptPieces(const World& world, login::Record& record) {
    const Json::Value& squads = world.features["squads"];
    if (!squads.isObject() || !squads["pieces"].isObject()) return;
    const Json::Value& pieces = squads["pieces"];
    auto intOf = [](const Json::Value& v, const std::string& key) {
        return v.isObject() && v[key].isInt() ? v[key].asInt() : 0;
    };
    for (const std::string& id : pieces.getMemberNames()) {
        const Json::Value& piece = pieces[id];
        login::Item item;
        item.id = std::atoi(id.c_str());
        item.type = intOf(piece, "type");
        item.index = intOf(piece, "index");
        for (size_t g = 0; g < 6; ++g) item.equip[1 + g] = intOf(piece["at"], std::to_string(g));
        const Json::Value& slots = piece["slots"];
        if (slots.isArray())
            for (const Json::Value& c : slots) item.slots.push_back(c.isInt() ? c.asInt() : 0);
        record.items.push_back(item);
    }
}

// The login answer's body: the token, then the record of the world's player.
Wire loginBody(World& world) {
    if (world.player.level > kFirstPhaseTopLevel)
        world.player.tutorialProgress = std::max(world.player.tutorialProgress, kSecondPhaseProgress);
    const World::Player& p = world.player;
    login::Record record;
    // The wars hub's door offers the cross-server contest.
    record.enableCrossBattle = 1;
    // The gem answers keep the fragments (100 to begin with).
    const Json::Value& gems = world.features.isMember("gems") ? world.features["gems"] : Json::Value::nullSingleton();
    const int32_t fragments = gems.isMember("fragments") ? gems["fragments"].asInt() : 100;
    const int32_t signedDays = dailySignedDays(world), makeUps = dailyMakeUpsLeft(world);
    // The role's first login of the run signs its day just now; a later one finds it signed.
    // The day counts as signed once the client has taken the answer: its next request
    // (loginTaken). A login without a role yet signs nothing: the role it creates enters the
    // game with this answer's record, or, its creation's reply lost, with the next login's.
    const int32_t signedNow = world.feature("daily")["loginSigned"].asBool() ? 0 : 1;
    if (p.hasRole && signedNow) world.feature("daily")["signOffered"] = true;
    // What the last answer built said, for the walks: a later login finds the day signed.
    world.feature("daily")["lastLoginSignedNow"] = signedNow != 0;
    // After an online-time reward was claimed, the pair its answer ("uf") gave.
    const int32_t onlineClaims = keptCount(world, "hub", "onlineClaims", 0);
    // Energy, stamina and the energy items used today, as the item answers keep them.
    const int32_t energy = worldEnergy(world);
    const int32_t stamina = keptCount(world, "items", "stamina", kStartStamina);
    const int32_t energyItems = keptCount(world, "items", "energyUsedToday", 0);
    // The VIP level, the money topped up and the top-ups made, as the record pushes left them.
    const std::array<int32_t, 3> topUp = {keptCount(world, "record", "6", 0), keptCount(world, "record", "7", 0),
                                          keptCount(world, "record", "54", 0)};
    // The no-experience state a record push started and "ug" has not ended.
    const int32_t noExpEnd = dailyNoExpEnd(world);
    record.base.intRow = [p, fragments, signedDays, makeUps, signedNow, onlineClaims, energy, stamina, energyItems,
                          topUp, noExpEnd](int row) {
        switch (row) {
        case 6: return topUp[0];
        case 7: return topUp[1];
        case 54: return topUp[2];
        case 21: return energy;
        case 23: return stamina;
        case 25: return energyItems;
        case 14: return 1;  // the welfare offer runs: the launcher shows its button
        case 63: return onlineClaims > 0 ? onlineClaims : kOnlineCounted;
        case 64: return onlineClaims;
        case 65: return noExpEnd;
        case 68: return signedDays;
        case 69: return makeUps;
        case 70: return signedNow;
        // The server's time, as the boss answers count it: 0 at the run's first login.
        case 2: return bossServerNow();
        case 3: return p.userId;
        case 4: return p.hasRole ? 0 : 1;
        case 8: return p.level;
        case 11: return p.gold;
        case 12: return p.silver;
        case 13: return fragments;
        case 15: return 5;  // body-art trainings left, normal
        case 16: return 5;  // and elite
        case 41: return p.tutorialProgress;
        case 42: return kFirstStoryPhase;  // the story's first phase is the task in progress
        default: return login::minimalRow(row);
        }
    };
    const std::string name = p.name;
    const std::string levelGifts = dailyLevelGiftStatus(world);
    record.base.textRow = [name, levelGifts](int row) {
        if (row == 53) return levelGifts;
        return row == 5 ? name : std::string();
    };
    if (p.hasRole) {
        login::Card card;
        card.id = 7001;
        card.head[0] = p.initialHero;
        record.cards.push_back(asSeated(world, card));
        record.cards.push_back(asSeated(world, secondHero()));
        for (const login::Card& spare : spareHeroes()) record.cards.push_back(asSeated(world, spare));
        for (int32_t id : {transfer::kSource, transfer::kTarget}) record.cards.push_back(transfer::card(world, id));
        for (const login::Card& grown : cardGrowthCards(world)) record.cards.push_back(grown);
        for (const login::Card& granted : becomegod::cardsHeld(world)) record.cards.push_back(granted);
        // The hero cards the story and the recruiting houses gave.
        const Json::Value& won = world.features["cards"]["granted"];
        for (const std::string& key : won.getMemberNames()) {
            login::Card card;
            card.id = std::atoi(key.c_str());
            card.head[0] = won[key].asInt();
            card.head[2] = 1;  // card level
            record.cards.push_back(asSeated(world, card));
        }
    }
    // Stackable items: only the owned id, type, item and count differ.
    auto stack = [&record](int32_t id, int32_t type, int32_t index, int32_t count) {
        login::Item item;
        item.id = id;
        item.type = type;
        item.index = index;
        item.count = count;
        record.items.push_back(item);
    };
    // What every role has in its bag from the start: two hero packs and a red gem.
    stack(9501, 4, 47001, 2);
    // Lucky stones and fusion dust for the gem workshop, as the gem answers count them.
    stack(9502, 20, 47140, keptCount(world, "gems", "stones", 5));
    stack(9503, 20, 47181, keptCount(world, "gems", "dust", 5));
    // Gold box keys for the box walk: one opening, one more, then ten.
    stack(9504, 23, 47110, 12);
    // Energy drinks for the bag walk's item use; the item answers keep their count.
    stack(kDrinks, 2, 47100, drinksInBag(world));
    // Element pills for the element change and the cells.
    stack(9505, 4, 47136, keptCount(world, "cardgrowth", "pills", 10));
    // Training scrolls for potential training, one a training.
    stack(9506, 12, 47125, 20);
    // Seal stones and souls for the equipment skill (the equipment-skill answers count them).
    stack(9507, 4, 47150, keptCount(world, "equipskill", "stones", 6));
    stack(9508, 4, 47149, keptCount(world, "equipskill", "souls", 3));
    // The fruit the lottery and the become-god grant gave, less what the gods took.
    if (const int32_t fruit = becomegod::fruitHeld(world); fruit > 0)
        stack(becomegod::kFruitStack, 4, becomegod::kFruit, fruit);
    // Thirteen copper rings (one star), the material pages of cell strengthening fill more
    // than one page with; no other screen of the run lists a one-star accessory.
    for (int32_t id = kFirstRing; id < kFirstRing + kRings; ++id) {
        login::Item ring;
        ring.id = id;
        ring.type = 33;
        ring.index = 42001;
        record.items.push_back(ring);
    }
    // What the item answers keep in the server's bag (bought, granted), beside the drinks.
    const Json::Value& bag = world.feature("items")["bag"];
    for (const std::string& id : bag.getMemberNames()) {
        const Json::Value& entry = bag[id];
        const int32_t owned = std::atoi(id.c_str());
        if (owned == kDrinks || !entry.isObject() || !entry["index"].isInt() || !entry["count"].isInt()) continue;
        stack(owned, 4, entry["index"].asInt(), entry["count"].asInt());
    }
    // Heritage stones and graft seeds, as the inheritance and graft answers count them.
    stack(9509, 4, transfer::kHeritageStone, transfer::state(world)["stones"].asInt());
    stack(9510, 4, transfer::kGraftSeed, transfer::state(world)["seeds"].asInt());
    // A spare club (two stars) for the strengthen walk to feed the starter weapon with.
    login::Item club;
    club.id = 9521;
    club.type = 0;
    club.index = 40201;
    record.items.push_back(club);
    addKeptPieces(world, record);
    login::Gem gem;
    gem.id = 9601;
    gem.index = 43101;
    record.gems.push_back(gem);
    // The gems the gem answers made, and where each is set.
    const Json::Value& made = gems.isObject() ? gems["gems"] : Json::Value::nullSingleton();
    if (made.isObject()) {
        for (const std::string& id : made.getMemberNames()) {
            const Json::Value& g = made[id];
            if (!g.isObject() || !g["index"].isInt()) continue;
            record.gems.push_back({std::atoi(id.c_str()), g["item"].isInt() ? g["item"].asInt() : -1,
                                   g["pos"].isInt() ? g["pos"].asInt() : -1, g["index"].asInt()});
        }
    }
    addPetRecords(world, record);
    // The recruiting building stands on site 1, beside the first free site.
    record.buildings.push_back({9000, kRecruitingBuilding, 1, 0, 0, 0, 0, 0, 1});
    // The training building, which opens the training hub, on site 3 (the pet house has 2).
    record.buildings.push_back({9002, kTrainingBuilding, 1, 0, 0, 0, 0, 0, 3});
    // The gem workshop, which opens the gem screens, on site 4.
    record.buildings.push_back({9003, kGemBuilding, 1, 0, 0, 0, 0, 0, 4});
    // What the bag's sales and decompositions took (answers/Shop.cpp) is gone.
    const Json::Value& gone = world.feature("bag")["gone"];
    if (gone.isObject()) {
        auto isGone = [&gone](int32_t id) { return gone.isMember(std::to_string(id)); };
        std::erase_if(record.cards, [&](const login::Card& c) { return isGone(c.id); });
        std::erase_if(record.items, [&](const login::Item& i) { return isGone(i.id); });
        std::erase_if(record.gems, [&](const login::Gem& g) { return isGone(g.id); });
    }
    return login::answerWire(p.token, record);
}

std::vector<Bytes> loginAnswer(const std::string& code, World& world) {
    return {encodeReply(code, 0, loginBody(world))};
}

}  // namespace

void loginTaken(World& world) {
    if (!world.features.isMember("daily")) return;
    Json::Value& daily = world.features["daily"];
    if (!daily.isObject() || !daily["signOffered"].asBool()) return;
    daily["loginSigned"] = true;
    daily.removeMember("signOffered");
}

void addLoginAnswers(AnswerTable& table) {
    table.add("ul", [](const GameFrame&, World& world) { return loginAnswer("ul", world); });
    table.add("ua", [](const GameFrame&, World& world) { return loginAnswer("ua", world); });
    table.add("ud", [](const GameFrame&, World&) { return reply("ud", 0); });
    table.add("ui", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t hero = in.i32();
        const std::string name = in.str();
        if (!in.ok() || name.empty()) return reply("ui", 101);
        World::Player& p = world.player;
        p.hasRole = true;
        p.name = name;
        p.initialHero = hero;
        login::Card card;
        card.id = 7001;
        card.head[0] = hero;
        Wire cards;
        std::vector<login::Card> all{card, secondHero()};
        for (const login::Card& spare : spareHeroes()) all.push_back(spare);
        for (int32_t id : {transfer::kSource, transfer::kTarget}) all.push_back(transfer::card(world, id));
        for (const login::Card& grown : cardGrowthCards(world)) all.push_back(grown);
        login::writeCards(cards, all);
        return std::vector<Bytes>{encodeReply("ui", 0, cards.bytes)};
    });
    table.add("u0", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const std::string name = in.str();
        if (!in.ok() || name.empty()) return reply("u0", 101);
        world.player.name = name;
        return reply("u0", 0, Wire().str(name));
    });
    table.add("hb", [](const GameFrame&, World&) { return reply("hb", 0); });
}

}  // namespace kt::services
