// Two heroes of level 60 every role gets for the graft and the inheritance (cards 7007 and
// 7008, "Blade"): the first starts with trained points and body-art experience to pass on,
// the second with none. Their values live where the growth answers keep them (trained
// points in the "training" feature, body-art experience in "cardgrowth"), and the graft
// seeds and heritage stones in the bag are counted in "transfer"; all of it is set on
// first use.
#pragma once

#include <json/json.h>

#include <string>

#include "host/services/Answers.h"
#include "host/services/LoginRecord.h"

namespace kt::services::transfer {

constexpr int32_t kSource = 7007;
constexpr int32_t kTarget = 7008;
constexpr int32_t kHero = 10101;
constexpr int32_t kLevel = 60;
constexpr int32_t kHeritageStone = 47160;
constexpr int32_t kGraftSeed = 47161;

inline Json::Value& trainedPoints(World& world, int32_t card) {
    return world.feature("training")["cards"][std::to_string(card)];
}
inline Json::Value& bodyArt(World& world, int32_t card) {
    return world.feature("cardgrowth")["cards"][std::to_string(card)];
}

// The starting values, once per world.
inline Json::Value& state(World& world) {
    Json::Value& t = world.feature("transfer");
    if (!t.isMember("stones")) {
        t["stones"] = 6;
        t["seeds"] = 10;
        Json::Value& points = trainedPoints(world, kSource);
        if (!points.isMember("atk")) {
            points["atk"] = 30;
            points["def"] = 20;
        }
        Json::Value& art = bodyArt(world, kSource);
        if (!art.isMember("tough")) art["tough"] = 600;
    }
    return t;
}

inline int32_t intOf(const Json::Value& v, const char* key) {
    return v.isObject() && v[key].isInt() ? v[key].asInt() : 0;
}

inline login::Card card(World& world, int32_t id) {
    state(world);
    login::Card c;
    c.id = id;
    c.head[0] = kHero;
    c.head[2] = kLevel;
    c.head[4] = intOf(trainedPoints(world, id), "atk");
    c.head[5] = intOf(trainedPoints(world, id), "def");
    c.head[6] = intOf(bodyArt(world, id), "tough");
    return c;
}

}  // namespace kt::services::transfer
