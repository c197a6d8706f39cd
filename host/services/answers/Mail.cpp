// The mailbox ("ml", the box of MailBox.h), its reads ("ms"), the gift's attachment ("mi",
// the letter seals into the bag, the gift marked taken for later mailboxes), a message
// deleted ("md": gone from later mailboxes; a gift only once taken), a friend request from
// a report ("fc" 0: the sender is no longer an enemy), a note's writer blocked ("fc" 7), a
// note to a player ("fm", kept with its text), and the arena teams' invitations: once the
// player has left a team ("yf"), two teams ask him to join ("yj"); he may look at a team's
// members ("ym"), refuse ("yl": the invitation goes) or agree ("yp": the team has filled up
// meanwhile, 500, and the invitation goes too).
#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/MailReplies.h"
#include "host/services/RaidsReplies.h"
#include "host/services/TeamArenaReplies.h"
#include "host/services/answers/MailBox.h"

namespace kt::services {

namespace {

namespace box = letters;

constexpr int kRefused = 1;
constexpr int32_t kBlock = 7;

// The one stored state behind every answer here: a reference into the world, so what one handler
// writes ("read", "giftTaken", "deleted", "asked", "invitations") the next mailbox or team answer
// sees.
Json::Value& mail(World& world) { return world.feature("mail"); }

// A missing key, a value that is no int and a `v` that is no object all give the fallback, so
// flags need no setting up before their first read.
int32_t intOr(const Json::Value& v, const char* key, int32_t fallback) {
    return v.isObject() && v.isMember(key) && v[key].isInt() ? v[key].asInt() : fallback;
}

// `m` has to stay const: a const lookup of a missing "deleted" gives a null value, over which the
// loop runs zero times, and adds no key.
bool deleted(const Json::Value& m, int id) {
    for (const Json::Value& d : m["deleted"])
        if (d.asInt() == id) return true;
    return false;
}

// Nothing is kept as a message: the five are built anew from constants and the stored flags at
// each call, and deleted ones are left out at the end. A handler therefore changes the mailbox by
// setting a flag, never by editing a message. The one "read" flag covers them all.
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
    // The sender shows as an enemy (2) until an "fc" 0 for him sets "asked"; from the next mailbox
    // on the relation is 0.
    MailMessage won{.id = box::kWonReport,
                    .userId = box::kLoser,
                    .userName = box::kLoserName,
                    .relation = intOr(m, "asked", 0) ? 0 : box::kEnemyRelation,
                    .type = 0,
                    .typeKeys = fightReportKeys(1, 1),
                    .isRead = read,
                    .time = 1200};
    // Once taken, the gift's isRead is 2, whatever "read" says; before that it follows "read" like
    // the others.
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
    MailMessage toppedUp{.id = box::kToppedUp,
                         .userId = box::kGiver,
                         .userName = box::kGiverName,
                         .type = 5,
                         .typeKeys = Wire().i32(0).i32(box::kGiver).str(box::kGiverName).i32(box::kGiverGold).bytes,
                         .isRead = read,
                         .time = 900};
    std::vector<MailMessage> out;
    // The order is fixed by this list, not by the messages' times.
    for (const MailMessage& msg : {revenge, won, gift, note, toppedUp})
        if (!deleted(m, msg.id)) out.push_back(msg);
    return out;
}

// ---- the arena teams' invitations -----------------------------------------------------------

constexpr int32_t kTeamFull = 500;

// The status of an answer's first frame; -1 when it has none.
int32_t statusOf(const std::vector<Bytes>& frames) {
    GameStreamReader reader;
    for (const Bytes& f : frames) reader.feed(f.data(), f.size());
    GameStreamReader::Item item;
    return reader.next(item) && item.kind == GameStreamReader::Kind::Frame ? item.frame.firstInt() : -1;
}

// The pointer goes into the constant table, so it stays valid after the call; null for a team that
// invites nobody.
const box::Inviter* inviter(int32_t team) {
    for (const box::Inviter& i : box::kInviters)
        if (i.team == team) return &i;
    return nullptr;
}

// The teams whose invitations stand, by id.
Json::Value& invitations(World& world) { return mail(world)["invitations"]; }

// With no invitations made yet the value is null and the loop finds nothing, so the answer is
// false for any team.
bool standing(World& world, int32_t team) {
    for (const Json::Value& t : invitations(world))
        if (t.asInt() == team) return true;
    return false;
}

// The remaining ids are collected in a second array, as the loop runs over the value being
// replaced. From [7311, 7312], dropping 7311 leaves [7312]; dropping 7312 too leaves an empty
// array, and "yj" goes back to the earlier answer.
void dropInvitation(World& world, int32_t team) {
    Json::Value left(Json::arrayValue);
    for (const Json::Value& t : invitations(world))
        if (t.asInt() != team) left.append(t);
    invitations(world) = left;
}

// Answers of the team arena for other teams stay; the invited teams' are these.
Answer orEarlier(const AnswerTable& table, const char* code) {
    // Returned by value; with nothing registered it is an empty Answer, which callers must test
    // before calling.
    return table.has(code) ? table.answers().at(code) : Answer();
}

// Each code is wrapped the same way: the earlier answer is fetched before `add` puts the new one
// under that code, and the lambda keeps its own copy because it outlives this function. Requests
// that do not concern a standing invitation are passed on with the request unchanged.
void addInvitationAnswers(AnswerTable& table) {
    const Answer left = orEarlier(table, "yf");
    table.add("yf", [left](const GameFrame& request, World& world) {
        std::vector<Bytes> frames = left ? left(request, world) : reply("yf", 1);
        Json::Value& m = mail(world);
        // The frames go back unchanged in every case; this only decides whether invitations
        // follow. "invited" is never cleared here, so leaving a second team brings no new ones,
        // even when both were refused.
        if (statusOf(frames) != 0 || intOr(m, "invited", 0)) return frames;
        m["invited"] = 1;
        invitations(world) = Json::Value(Json::arrayValue);
        for (const box::Inviter& i : box::kInviters) invitations(world).append(i.team);
        return frames;
    });
    const Answer listed = orEarlier(table, "yj");
    table.add("yj", [listed](const GameFrame& request, World& world) {
        // `empty()` holds both for the null value before any invitation and for the array emptied
        // by refusals.
        if (invitations(world).empty()) return listed ? listed(request, world) : reply("yj", 0, Wire().emptyList());
        std::vector<const box::Inviter*> teams;
        for (const Json::Value& t : invitations(world))
            if (const box::Inviter* i = inviter(t.asInt())) teams.push_back(i);
        // Each entry's first int is read and dropped.
        return reply("yj", 0, Wire().list(teams, [](Wire& e, const box::Inviter* i) {
            e.passedOver(0).i32(i->team).str(i->name);
        }));
    });
    const Answer refused = orEarlier(table, "yl");
    table.add("yl", [refused](const GameFrame& request, World& world) {
        // The payload's first int is skipped; the team is the second. `ok()` is asked after the
        // reads and before the team is looked up.
        WireReader in(request.payload);
        in.i32();
        const int32_t team = in.i32();
        if (!in.ok() || !standing(world, team)) return refused ? refused(request, world) : reply("yl", kRefused);
        dropInvitation(world, team);
        mail(world)["refusedTeams"].append(team);
        return reply("yl", 0);
    });
    const Answer agreed = orEarlier(table, "yp");
    table.add("yp", [agreed](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t team = in.i32();
        if (!in.ok() || !standing(world, team)) return agreed ? agreed(request, world) : reply("yp", kRefused);
        // No membership is written anywhere, and the invitation goes before the reply, so a second
        // "yp" for the same team is handled by the earlier answer.
        dropInvitation(world, team);
        return reply("yp", kTeamFull);
    });
    const Answer members = orEarlier(table, "ym");
    table.add("ym", [members](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t team = in.i32();
        const std::string server = in.str();
        // Members are shown only while the invitation stands: after "yl" or "yp" for 7311, `i` is
        // null and the request is passed on.
        const box::Inviter* i = in.ok() && standing(world, team) ? inviter(team) : nullptr;
        if (!i) return members ? members(request, world) : reply("ym", kRefused);
        // Keeps the last look alone; each new one overwrites team and server.
        Json::Value& looked = mail(world)["lookedAt"];
        looked["team"] = team;
        looked["server"] = server;
        // The captain comes first, with two attack heroes and one defence hero; the member has one
        // of each, the other way round.
        const std::vector<arena::Member> roster = {
            {i->captain, i->captainName, i->captainLevel, {box::kAttackHero, box::kDefenceHero}, {box::kDefenceHero}},
            {i->member, i->memberName, i->memberLevel, {box::kDefenceHero}, {box::kAttackHero}}};
        return reply("ym", 0, Wire().list(roster, [](Wire& e, const arena::Member& m) {
            e.passedOver(0).i32(m.id).str(m.name).i32(m.level).intList(m.attack).intList(m.defence);
        }));
    });
}

}  // namespace

// Must run after the registrations whose "fc" and team answers it falls back on, since it looks
// them up in the table while registering.
void addMailAnswers(AnswerTable& table) {
    table.add("ml", [](const GameFrame&, World& world) {
        const std::vector<MailMessage> box = messages(world);
        // What the box listed, by tab: fight reports are of type 0.
        Json::Value& listed = mail(world)["listed"];
        // Reset at each listing, so the counts describe the last mailbox and do not add up; a tab
        // without messages still reads 0. With nothing deleted they are 2 fight and 3 normal.
        listed["fight"] = 0;
        listed["normal"] = 0;
        for (const MailMessage& m : box) {
            const char* tab = m.type == 0 ? "fight" : "normal";
            listed[tab] = listed[tab].asInt() + 1;
        }
        return reply("ml", 0, Wire().raw(mailboxWire(box)));
    });
    table.add("ms", [](const GameFrame&, World& world) {
        // Marks the whole mailbox, whichever message the request names.
        mail(world)["read"] = 1;
        return reply("ms", 0);
    });
    table.add("mi", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        Json::Value& m = mail(world);
        // The "giftTaken" test keeps a repeated request from paying the seals twice.
        if (!in.ok() || id != box::kGift || intOr(m, "giftTaken", 0)) return reply("mi", kRefused);
        m["giftTaken"] = 1;
        Json::Value& items = world.feature("items");
        // The bag is keyed by record id, not by item. With no "nextId" stored, the seals go under
        // "9001" and the next thing gets 9002.
        const int32_t owned = intOr(items, "nextId", 9001);
        items["nextId"] = owned + 1;
        Json::Value& entry = items["bag"][std::to_string(owned)];
        entry["index"] = box::kSealItem;
        entry["count"] = box::kSealCount;
        // Silver and gold are the player's present totals, as the gift pays neither; only the item
        // entry is new.
        raids::Bundle b{.silver = world.player.silver, .gold = world.player.gold};
        b.items = {{owned, box::kSealItem, box::kSealCount}};
        Wire body;
        raids::writeBundle(body, b);
        return reply("mi", 0, body);
    });
    table.add("md", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        Json::Value& m = mail(world);
        bool held = false;
        // Searching the current mailbox refuses unknown ids and ones already deleted, so "deleted"
        // holds no id twice. Type 0 is left out: fight reports 7001 and 7002 cannot be deleted.
        for (const MailMessage& msg : messages(world)) held = held || (msg.id == id && msg.type != 0);
        // An untaken gift is not thrown away with its mail.
        if (!in.ok() || !held || (id == box::kGift && !intOr(m, "giftTaken", 0))) return reply("md", kRefused);
        m["deleted"].append(id);
        return reply("md", 0);
    });
    // Friend actions on other players stay with the answers registered before.
    const Answer earlier = table.has("fc") ? table.answers().at("fc") : Answer();
    table.add("fc", [earlier](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t command = in.i32();
        const int32_t player = in.i32();
        // Only the note's writer is handled here; blocking another player falls through to the
        // earlier answer.
        if (in.ok() && command == kBlock && player == box::kWriter) {
            mail(world)["blocked"].append(player);
            return reply("fc", 0, Wire().emptyList().emptyList());
        }
        // Unreadable requests take this way too, so the earlier answer sees them with the payload
        // unread.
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
        // An empty text is refused before anything is stored.
        if (!in.ok() || text.empty()) return reply("fm", kRefused);
        Json::Value note(Json::objectValue);
        note["to"] = player;
        note["text"] = text;
        // The first append turns the missing "notes" into an array; later notes follow in the
        // order sent.
        mail(world)["notes"].append(note);
        return reply("fm", 0);
    });
    addInvitationAnswers(table);
}

}  // namespace kt::services
