// The embedded game server's answers: one answer per command code, from a table that each
// feature fills in a file of its own.
//
// Adding a feature's answers:
//   1. host/services/answers/<Feature>.cpp defines
//        void addShopAnswers(AnswerTable& table) {
//            table.add("bs", [](const GameFrame& request, World& world) {
//                WireReader in(request.payload);
//                in.i32();                           // the user id
//                const int32_t item = in.i32();
//                world.feature("shop")["bought"].append(item);
//                return reply("bs", 0, Wire().i32(item).i32(world.player.gold -= 10));
//            });
//        }
//   2. in answers/AllAnswers.cpp, its declaration and one call: addShopAnswers(table);
//   3. the same replies in the feature's tests (they run on this table too).
// An answer returns the frames to send, each written separately; none keeps the client
// waiting. Answers run on the game server's thread, one at a time, and are the only users
// of the world while the server runs. A test or a failure mode may replace any answer with
// GameServer::replyTo or onCode.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/services/GameServer.h"

namespace kt::services {

// What the embedded server remembers between requests.
struct World {
    struct Player {
        int32_t userId = 4242;
        int32_t token = 777;
        bool hasRole = false;  // false: the login answer says isNew 1
        std::string name;
        int32_t initialHero = 0;
        int32_t gold = 900;
        int32_t silver = 6000;
        int32_t level = 1;
        int32_t tutorialProgress = 0;  // the login answer's progress: a new role starts at 0
    } player;

    // A feature's own state, created empty on first use.
    Json::Value& feature(const std::string& name) { return features[name]; }
    Json::Value features{Json::objectValue};
};

using Answer = std::function<std::vector<Bytes>(const GameFrame& request, World& world)>;

class AnswerTable {
public:
    void add(const std::string& code, Answer answer) { answers_[code] = std::move(answer); }
    const std::map<std::string, Answer>& answers() const { return answers_; }
    bool has(const std::string& code) const { return answers_.count(code) != 0; }

private:
    std::map<std::string, Answer> answers_;
};

// One reply frame: the status, then the body.
inline std::vector<Bytes> reply(const std::string& code, int32_t status, const Wire& body = {}) {
    return {encodeReply(code, status, body)};
}

// Every feature's answers (answers/AllAnswers.cpp).
void addAllAnswers(AnswerTable& table);

// A request after a login answer: the client took that answer (answers/Login.cpp).
void loginTaken(World& world);

}  // namespace kt::services
