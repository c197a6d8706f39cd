// The squad screens' answers: a hero placed on a slot ("hp") and a piece of equipment put
// on a slot ("ip"). The world keeps where each card and piece sits per squad group
// (features "squads": cards and pieces, id -> group -> position) and the hero index of each
// card it has seen (the role's first card, 7001, is the hero the role was created with).
// Rules of our own: the first hero placement also hands over a starter weapon (8001, static
// 40101, with a red, a blue and a yellow gem slot) in the bag part of the reply, so a new
// role has equipment to put on and to set gems in; a hero placed on a taken slot moves the
// card there to the placed card's old slot (off the squad when it had none). A piece's slot colours are kept with it
// ("slots"), as the gem answers recast them. A piece taken off shows each of its slots that holds no gem a colour on
// (red, blue, yellow, red) until it is put on again ("dimmed"), so both moves tell colours the client did not hold.
#include <json/json.h>

#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/LoginRecord.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kFirstCard = 7001;
constexpr int32_t kSecondCard = 7002;
constexpr int32_t kThirdCard = 7003;
constexpr int32_t kStarterHero = 10101;
constexpr int32_t kStarterWeapon = 8001;
constexpr int32_t kStarterWeaponIndex = 40101;
constexpr int kGroups = 6;
constexpr int32_t kFirstSkill = 7101;

int32_t intOf(const Json::Value& v, const std::string& key) {
    return v.isObject() && v[key].isInt() ? v[key].asInt() : 0;
}

login::Card cardOf(const World& world, const Json::Value& squads, int32_t id) {
    login::Card c;
    c.id = id;
    const std::string key = std::to_string(id);
    // The hero a card became (an evolution) first.
    if (squads["heroes"].isMember(key)) {
        c.head[0] = intOf(squads["heroes"], key);
    } else if (id == kFirstCard) {
        c.head[0] = world.player.initialHero;
    } else if (id == kSecondCard || id == kThirdCard) {
        c.head[0] = kStarterHero;  // the login's other two heroes
    }
    c.head[2] = 1;  // card level
    const Json::Value& at = squads["cards"][std::to_string(id)];
    for (int g = 0; g < kGroups; ++g) c.head[12 + g] = intOf(at, std::to_string(g));
    // The skills the growth answers kept for the card (7101 and 7102 to begin with), both on.
    const Json::Value& kept = world.features["growth"]["skills"][std::to_string(id)];
    c.head[7] = kept["1"].isInt() ? kept["1"].asInt() : kFirstSkill;
    c.head[8] = kept["2"].isInt() ? kept["2"].asInt() : kFirstSkill + 1;
    c.head[10] = 3;
    // The star step of a card the server granted at one (0 otherwise).
    c.head[11] = intOf(squads["steps"], key);
    // The element the synthesis answers gave it (basic 0 until then).
    const Json::Value& style = world.features["synthesis"]["styles"][key];
    c.head[1] = style.isInt() ? style.asInt() : 0;
    return c;
}

void writePiece(Wire& w, const Json::Value& squads, int32_t id) {
    const Json::Value& piece = squads["pieces"][std::to_string(id)];
    w.passedOver(0).i32(id).i32(intOf(piece, "type")).i32(intOf(piece, "index")).i32(1);
    w.i32(0);  // props_exp
    for (int g = 0; g < kGroups; ++g) w.i32(intOf(piece["at"], std::to_string(g)));
    w.i32(0).i32(0).i32(0).i32(0);  // skill, pending skill, skill exp, star step
    const Json::Value& slots = piece["slots"];
    // Whether it has slots, then the slots.
    const bool slotted = slots.isArray() && !slots.empty();
    w.flag(slotted);
    if (slotted) w.list(slots, [](Wire& e, const Json::Value& c) { e.i32(c.asInt()); });
}

}  // namespace

login::Card squadCardOf(const World& world, int32_t id) { return cardOf(world, world.features["squads"], id); }

void addSquadAnswers(AnswerTable& table) {
    table.add("hp", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t cardId = in.i32();
        const int32_t slot = in.i32();
        const int32_t group = in.i32();
        if (!in.ok() || slot < 1 || slot > 99 || group < 0 || group >= kGroups) return reply("hp", kStatusRefused);
        Json::Value& squads = world.feature("squads");
        const std::string g = std::to_string(group);
        Json::Value moved(Json::arrayValue);
        const int32_t from = intOf(squads["cards"][std::to_string(cardId)], g);
        for (const std::string& id : squads["cards"].getMemberNames()) {
            if (intOf(squads["cards"][id], g) == slot && std::stoi(id) != cardId) {
                squads["cards"][id][g] = from >= 1 && from <= 99 ? from : 0;
                moved.append(std::stoi(id));
            }
        }
        squads["cards"][std::to_string(cardId)][g] = slot;
        const bool first = !squads.isMember("pieces");
        if (first) {
            Json::Value& weapon = squads["pieces"][std::to_string(kStarterWeapon)];
            weapon["type"] = 0;
            weapon["index"] = kStarterWeaponIndex;
            for (int c : {0, 1, 2}) weapon["slots"].append(c);
        }
        std::vector<login::Card> cards{cardOf(world, squads, cardId)};
        for (const Json::Value& id : moved) cards.push_back(cardOf(world, squads, id.asInt()));
        Wire body;
        login::writeCards(body, cards);
        // The bag part: the starter weapon on the first placement, nothing after.
        std::vector<int32_t> handed;
        if (first) handed.push_back(kStarterWeapon);
        body.keyedList(handed, [&squads](Wire& e, int32_t id) { writePiece(e, squads, id); });
        return reply("hp", 0, body);
    });
    table.add("ip", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t pieceId = in.i32();
        const int32_t kind = in.i32();
        const int32_t slot = in.i32();
        const int32_t group = in.i32();
        Json::Value& squads = world.feature("squads");
        const std::string id = std::to_string(pieceId);
        if (!in.ok() || !squads["pieces"].isMember(id) || intOf(squads["pieces"][id], "type") != kind || slot < 0 ||
            slot > 99 || group < 0 || group >= kGroups)
            return reply("ip", kStatusRefused);
        const std::string g = std::to_string(group);
        Wire body;
        Json::Value changed(Json::arrayValue);
        for (const std::string& other : squads["pieces"].getMemberNames()) {
            Json::Value& piece = squads["pieces"][other];
            if (other != id && slot != 0 && intOf(piece, "type") == kind && intOf(piece["at"], g) == slot) {
                piece["at"][g] = 0;
                changed.append(std::stoi(other));
            }
        }
        Json::Value& moved = squads["pieces"][id];
        moved["at"][g] = slot;
        if (moved["dimmed"].asBool() == (slot != 0)) {
            moved["dimmed"] = slot == 0;
            const int32_t turn = slot == 0 ? 1 : 2;  // one colour on, or back
            Json::Value& slots = moved["slots"];
            const Json::Value& gems = world.features["gems"]["gems"];
            for (Json::ArrayIndex i = 0; slots.isArray() && i < slots.size(); ++i) {
                bool set = false;
                for (const std::string& gem : gems.getMemberNames())
                    set = set ||
                          (intOf(gems[gem], "item") == pieceId && intOf(gems[gem], "pos") == static_cast<int32_t>(i));
                if (!set) slots[i] = (slots[i].asInt() + turn) % 3;
            }
        }
        changed.append(pieceId);
        body.keyedList(changed, [&squads](Wire& e, const Json::Value& c) { writePiece(e, squads, c.asInt()); });
        return reply("ip", 0, body);
    });
}

}  // namespace kt::services
