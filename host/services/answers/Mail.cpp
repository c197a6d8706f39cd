// The mailbox ("ml", the box of MailBox.h), its reads ("ms"), the gift's attachment ("mi",
// the letter seals into the bag, the gift marked taken for later mailboxes), a friend
// request from a report ("fc" 0: the sender is no longer an enemy) and a note to a player
// ("fm", kept with its text).
#include <string>

#include "host/services/Answers.h"
#include "host/services/MailReplies.h"
#include "host/services/RaidsReplies.h"
#include "host/services/answers/MailBox.h"

namespace kt::services {

namespace {

namespace box = letters;

constexpr int kRefused = 1;

Json::Value& mail(World& world) { return world.feature("mail"); }

int32_t intOr(const Json::Value& v, const char* key, int32_t fallback) {
    return v.isObject() && v.isMember(key) && v[key].isInt() ? v[key].asInt() : fallback;
}

std::vector<MailMessage> messages(World& world) {
    const Json::Value& m = mail(world);
    const int read = intOr(m, "read", 0);
    MailMessage revenge{.id = box::kRevengeReport,
                        .userId = box::kRaider,
                        .userName = box::kRaiderName,
                        .userSilver = box::kRaiderSilver,
                        .relation = box::kEnemyRelation,
                        .type = 0,
                        .typeKeys = fightReportKeys(5, 0, box::kRaiderLevel),
                        .isRead = read,
                        .time = 600,
                        .canFight = intOr(m, "revenged", 0) ? 0 : 1};
    MailMessage won{.id = box::kWonReport,
                    .userId = box::kLoser,
                    .userName = box::kLoserName,
                    .relation = intOr(m, "asked", 0) ? 0 : box::kEnemyRelation,
                    .type = 0,
                    .typeKeys = fightReportKeys(1, 1),
                    .isRead = read,
                    .time = 1200};
    MailMessage gift{.id = box::kGift,
                     .userName = "System",
                     .type = 9,
                     .typeKeys = Wire().str(box::kGiftText).bytes,
                     .marker = 3,
                     .items = {{box::kSealItem, box::kSealCount}},
                     .isRead = intOr(m, "giftTaken", 0) ? 2 : read,
                     .time = 300};
    MailMessage note{.id = box::kNote,
                     .userId = box::kWriter,
                     .userName = box::kWriterName,
                     .type = 1,
                     .typeKeys = Wire().str(box::kNoteText).bytes,
                     .isRead = read,
                     .time = 60};
    return {revenge, won, gift, note};
}

}  // namespace

void addMailAnswers(AnswerTable& table) {
    table.add("ml", [](const GameFrame&, World& world) {
        const std::vector<MailMessage> box = messages(world);
        // What the box listed, by tab: fight reports are of type 0.
        Json::Value& listed = mail(world)["listed"];
        listed["fight"] = 0;
        listed["normal"] = 0;
        for (const MailMessage& m : box) {
            const char* tab = m.type == 0 ? "fight" : "normal";
            listed[tab] = listed[tab].asInt() + 1;
        }
        return reply("ml", 0, Wire().raw(mailboxWire(box)));
    });
    table.add("ms", [](const GameFrame&, World& world) {
        mail(world)["read"] = 1;
        return reply("ms", 0);
    });
    table.add("mi", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        Json::Value& m = mail(world);
        if (!in.ok() || id != box::kGift || intOr(m, "giftTaken", 0)) return reply("mi", kRefused);
        m["giftTaken"] = 1;
        Json::Value& items = world.feature("items");
        const int32_t owned = intOr(items, "nextId", 9001);
        items["nextId"] = owned + 1;
        Json::Value& entry = items["bag"][std::to_string(owned)];
        entry["index"] = box::kSealItem;
        entry["count"] = box::kSealCount;
        raids::Bundle b{.silver = world.player.silver, .gold = world.player.gold};
        b.items = {{owned, box::kSealItem, box::kSealCount}};
        Wire body;
        raids::writeBundle(body, b);
        return reply("mi", 0, body);
    });
    // Friend actions on other players stay with the answers registered before.
    const Answer earlier = table.has("fc") ? table.answers().at("fc") : Answer();
    table.add("fc", [earlier](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t command = in.i32();
        const int32_t player = in.i32();
        if (!in.ok() || command != 0 || player != box::kLoser)
            return earlier ? earlier(request, world) : reply("fc", kRefused);
        mail(world)["asked"] = 1;
        // An action answers with the friend and enemy lists alone.
        return reply("fc", 0, Wire().emptyList().emptyList());
    });
    table.add("fm", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t player = in.i32();
        const std::string text = in.str();
        if (!in.ok() || text.empty()) return reply("fm", kRefused);
        Json::Value note(Json::objectValue);
        note["to"] = player;
        note["text"] = text;
        mail(world)["notes"].append(note);
        return reply("fm", 0);
    });
}

}  // namespace kt::services
