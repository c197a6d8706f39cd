// The mailbox reader over 200 messages of every type, against a bare decoder that builds
// the same records from the same bytes with no stream and no checks, in the same run
// (goal: at most 1.5).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "bench/BenchRatio.h"
#include "framework/TMStream.h"
#include "host/services/MailReplies.h"

namespace {

using kt::services::Bytes;
using kt::services::MailMessage;
using kt::services::Wire;

// Each type's keys: 'i' an int kept, 'x' an int dropped, 's' a string kept, 'y' a string
// dropped; the names of the kept ones in order.
struct Layout {
    // One letter for each value, in the order the values lie in the message, so the writer and the
    // bare decoder both walk this string from left to right.
    std::string fields;
    // Holds exactly one name for each 'i' or 's' in fields; the decoder steps through it without a
    // bounds check, so a letter added there needs its name here.
    std::vector<const char*> keys;
};
// Built on the first call and shared after that. The map iterates in ascending type order, and
// at() throws for a type that is not listed.
const std::map<int, Layout>& layouts() {
    static const std::map<int, Layout> table = {
        {0,
         {"xiiiiiiiiii",
          {"user_level", "fight_type", "is_win", "enemy_atk", "rank", "credit_change", "silver_change",
           "is_monster_rob_success", "monster", "monster_split"}}},
        {1, {"s", {"text"}}},
        {2, {"y", {}}},
        {5, {"xisi", {"gift_user_id", "gift_user_name", "gift_gold"}}},
        {6, {"xii", {"silverReward", "credit"}}},
        {16, {"xiii", {"rank", "itemIndex", "itemCount"}}},
        {19, {"s", {"factionName"}}},
        {45, {"xi", {"credit"}}},
        {100, {"xiss", {"is_win", "zoneName", "teamName"}}},
        {102, {"xissiii", {"is_win", "serverId", "atkName", "atkLevel", "atkCup", "defAddCup"}}},
        {104, {"xii", {"isAgree", "countryId"}}},
        {200, {"", {}}},
    };
    return table;
}

// Numbers the values by their place, dropped ones included: type 5, "xisi", gives 1, 2, "text 3",
// 4.
Bytes keysOf(int type) {
    Wire w;
    int n = 0;
    for (char f : layouts().at(type).fields) {
        if (f == 'i' || f == 'x') w.i32(++n);
        if (f == 's' || f == 'y') w.str("text " + std::to_string(++n));
    }
    return w.bytes;
}

// Goes round the 12 types until there are 200 messages: 16 full rounds make 192, and the last
// round stops after its eighth type, 45.
Bytes mailboxOf200() {
    std::vector<MailMessage> box;
    int k = 0;
    while (box.size() < 200) {
        for (const auto& [type, layout] : layouts()) {
            MailMessage m{.id = ++k, .userId = 100 + k, .type = type, .typeKeys = keysOf(type)};
            // Cycles through the three attachment cases: k = 1 gives 3 (attachments without gems),
            // k = 2 gives 0 (none), k = 3 gives 5 (gems too).
            m.marker = k % 3 == 0 ? 5 : (k % 3 == 1 ? 3 : 0);
            m.heroes = {{10101, 1}};
            m.items = {{7, 2}, {8, 1}};
            m.gems = {{301, 1}};
            box.push_back(m);
            if (box.size() == 200) break;
        }
    }
    return kt::services::mailbox(box);
}

// A cursor over the bytes that each read moves forward. It has no end to check against, so the
// bytes must be well formed and outlive it.
struct Bare {
    const uint8_t* p;
    int i() {
        // Big-endian; each byte is widened to unsigned first, so that a high first byte is not
        // shifted into the sign of an int.
        const int v = static_cast<int>(static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                                       static_cast<uint32_t>(p[2]) << 8 | p[3]);
        p += 4;
        return v;
    }
    std::string s() {
        const int n = i();
        std::string out(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
        p += n;
        return out;
    }
    // A count, then three ints an entry, of which the first is read only to step over it.
    Json::Value list() {
        Json::Value l(Json::arrayValue);
        for (int n = i(); n > 0; --n) {
            i();
            Json::Value e(Json::objectValue);
            e["typeID"] = i();
            e["count"] = i();
            l.append(e);
        }
        return l;
    }
};

// Both arrays are made anew on each run, so after many runs they still hold the records of one
// mailbox.
void bareMailbox(const Bytes& bytes, Json::Value& normal, Json::Value& fight) {
    normal = Json::Value(Json::arrayValue);
    fight = Json::Value(Json::arrayValue);
    Bare r{bytes.data()};
    for (int n = r.i(); n > 0; --n) {
        r.i();
        Json::Value m(Json::objectValue);
        m["id"] = r.i();
        m["user_id"] = r.i();
        m["user_name"] = r.s();
        m["user_silver"] = r.i();
        m["user_relation"] = r.i();
        const int type = r.i();
        m["type"] = type;
        const Layout& layout = layouts().at(type);
        size_t key = 0;
        for (char f : layout.fields) {
            if (f == 'i') m[layout.keys[key++]] = r.i();
            if (f == 's') m[layout.keys[key++]] = r.s();
            if (f == 'x') r.i();
            if (f == 'y') r.s();
        }
        const int marker = r.i();
        // With marker 0 no attachment bytes follow, so reading them anyway would put every later
        // field out of step.
        if (marker > 0) {
            m["silver_attachment"] = r.i();
            m["gold_attachment"] = r.i();
            m["hero_attachment"] = r.list();
            m["items_attachment"] = r.list();
            if (marker > 4) m["gem_attachment"] = r.list();
        }
        // The list's order is the order of the four ints in the message.
        for (const char* k : {"is_read", "time", "is_can_fight", "is_split_revenge"}) m[k] = r.i();
        (type == 0 || type == 100 || type == 102 ? fight : normal).append(std::move(m));
    }
}

void BM_MailboxOf200AgainstBareDecoding(benchmark::State& state) {
    const Bytes bytes = mailboxOf200();
    ReturnMessageData* mail = ReturnMessageData::shared();
    Json::Value normal, fight;
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            TMInputStream in;
            in.initWithData(bytes.data(), static_cast<unsigned>(bytes.size()));
            benchmark::DoNotOptimize(mail->returnMessageData(&in));
        },
        [&] {
            bareMailbox(bytes, normal, fight);
            benchmark::DoNotOptimize(normal.size());
        });
    // Of the 200 messages, types 0, 100 and 102 make 49 fights (16 rounds of three, and one more
    // type 0), which leaves 151 normal ones.
    if (mail->normalMessages.size() != normal.size() || mail->fightMessages.size() != fight.size())
        state.SkipWithError("the two readers disagree");
}
BENCHMARK(BM_MailboxOf200AgainstBareDecoding)->UseManualTime();

}  // namespace
