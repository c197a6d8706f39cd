// The coalition: the list of 24 coalitions (half on the player's server) by page and by
// name, applications (at most five waiting), founding (the coalition takes the founder's
// user id; its companions fill every duty), the record and members, appointments, removal
// (with the "l4" push), leaving, levels, allocation, the notice, join applications, tasks
// with their cooldowns and drops, the officers' refresh, the shop, the defence and
// coalition battles: a target list with its scores ("l8"), a challenge that pushes the
// positions ("lj"), position fights ("lz", a win but on position 1 the first time) and
// the pushed result ("l0") once more than half the positions are held, or at a retreat.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/answers/CoalitionWorld.h"

namespace kt::services {

namespace {

using namespace coalition;

// With the body's marks, so a change to it keeps to what its writer put there.
Bytes frame(const std::string& code, int32_t status, const Wire& body = {}) { return encodeReply(code, status, body); }

// Writes one row of the coalition list. It expects `members` to be a plain number, as the other
// coalitions store it, so the player's own record has to go through ownAsEntry first, where
// `members` is an array.
Wire& coalitionEntry(Wire& w, const Json::Value& c) {
    return w.i32(0)
        .str(c["serverName"].asString())
        .i32(c["id"].asInt())
        .str(c["name"].asString())
        .ints({c["level"].asInt(), c["members"].asInt()})
        .str(c["creator"].asString())
        .str(c["serverId"].asString());
}

// Reshapes the player's own coalition into the form of an entry in `others`, so that both can go
// through coalitionEntry. The member array becomes its size, and the server id and name come from
// constants because the own record is taken to be on the player's server.
Json::Value ownAsEntry(const Json::Value& c) {
    Json::Value e(Json::objectValue);
    e["id"] = c["id"];
    e["name"] = c["name"];
    e["level"] = c["level"];
    e["members"] = static_cast<int>(c["members"].size());
    // The creator is whoever stands first in the array, whatever duty they hold now, so code that
    // rebuilds `members` has to keep its order.
    e["creator"] = c["members"][0]["name"];
    e["serverId"] = kOwnServer;
    e["serverName"] = kOwnServerName;
    return e;
}

// Writes a JSON array of numbers as a wire list, for data whose length varies, such as a member's
// heroes or the ids applied to.
Wire& ints(Wire& w, const Json::Value& list) {
    return w.list(list, [](Wire& e, const Json::Value& v) { e.i32(v.asInt()); });
}

// Counts by scanning the members, so the figure follows each appointment or removal at once and
// there is no stored counter to keep in step.
int countDuty(const Json::Value& c, int duty) {
    return static_cast<int>(std::count_if(c["members"].begin(), c["members"].end(),
                                          [duty](const Json::Value& m) { return m["duty"].asInt() == duty; }));
}

// Writes a member's fields without a leading number, so the same code serves the single master
// entries and the list rows, which put their own number in front.
Wire& memberFields(Wire& w, const Json::Value& m) {
    w.i32(m["id"].asInt()).str(m["name"].asString()).ints({m["level"].asInt(), m["value"].asInt()});
    return ints(w, m["heros"]);
}

// The members of a duty in position order.
std::vector<const Json::Value*> ofDuty(const Json::Value& c, int duty) {
    // The pointers lead into the coalition's own `members`, so use the result before that array is
    // replaced or its entries are removed.
    std::vector<const Json::Value*> out;
    for (const Json::Value& m : c["members"]) {
        if (m["duty"].asInt() == duty) out.push_back(&m);
    }
    // Array order says nothing about position once members have swapped slots, so the order is
    // taken from `pos`. Members with equal positions come out in no fixed order.
    std::sort(out.begin(), out.end(),
              [](const Json::Value* a, const Json::Value* b) { return (*a)["pos"].asInt() < (*b)["pos"].asInt(); });
    return out;
}

// Builds the coalition's record for "ln". The order of the writes is the wire format, so a field
// moved or added here shifts everything read after it.
Wire record(const Json::Value& c) {
    const std::vector<const Json::Value*> master = ofDuty(c, kMaster), vice = ofDuty(c, kViceMaster);
    Wire w;
    // Ints written as ints, so a reader of the bytes takes none of them for a list's count.
    w.ints({c["id"].asInt()}).str(c["name"].asString()).ints({c["level"].asInt()});
    // A duty without a holder is sent as an empty name, which keeps the field in its place. This
    // happens, for example, after the vice master has been removed.
    w.str(master.empty() ? "" : (*master[0])["name"].asString());
    w.str(vice.empty() ? "" : (*vice[0])["name"].asString());
    w.ints({countDuty(c, kCaptain), countDuty(c, kViceCaptain), static_cast<int>(c["members"].size()),
            c["total"].asInt(), c["protect"].asInt(), c["stamina"].asInt(), c["recovered"].asInt(),
            c["allocated"].asInt()});
    w.flag(c["bossOpen"].asInt() != 0).ints({c["bossBegins"].asInt()});
    return w;
}

// Writes the member list for "lq": two totals, then the two single duties behind a flag each, then
// one list for each of the three shared duties, from captain down to plain member.
Wire memberList(const Json::Value& c) {
    Wire w;
    w.ints({static_cast<int>(c["members"].size()), c["total"].asInt()});
    for (int duty : {kMaster, kViceMaster}) {
        const auto one = ofDuty(c, duty);
        // The flag tells the reader whether an entry follows. With no vice master, a false flag is
        // followed directly by the captains' list.
        w.flag(!one.empty());
        if (!one.empty()) memberFields(w, *one[0]);
    }
    for (int duty : {kCaptain, kViceCaptain, kMember}) {
        // Rows in a list start with an extra zero, which the master's and vice master's entries
        // above do not have.
        w.list(ofDuty(c, duty), [](Wire& e, const Json::Value* m) { memberFields(e.passedOver(0), *m); });
    }
    return w;
}

// ---- tasks ---------------------------------------------------------------------------------

const ChildTask* childOf(int task, int child) {
    // Tasks are numbered from 1 and their children from 0. The child is checked against the
    // table's size before it is used as an index, since it can come straight from a request.
    if (task == 1 && child >= 0 && child < static_cast<int>(std::size(kTask1))) return &kTask1[child];
    if (task == 2 && child >= 0 && child < static_cast<int>(std::size(kTask2))) return &kTask2[child];
    // The null result has two uses: "je" refuses the request on it, and "ja" ends its loop over a
    // task's children with it.
    return nullptr;
}

Json::Value& tasks(World& world) {
    // The task state is made at first use. A missing entry is null rather than an object, and gets
    // its starting values here. The result is a reference into the world's state, so what callers
    // write to it stays.
    Json::Value& t = state(world)["tasks"];
    if (!t.isObject()) {
        t["canFresh"] = 0;
        t["freshedTimes"] = 0;
        t["cd"] = Json::Value(Json::arrayValue);
    }
    return t;
}

Json::Value& cooldownOf(World& world, int task, int child) {
    // Finds the entry of a task's child, or appends a fresh one. Callers check the pair first,
    // because a lookup with an unknown pair would leave an entry for it in the list sent to the
    // client.
    for (Json::Value& e : tasks(world)["cd"]) {
        if (e["task"].asInt() == task && e["child"].asInt() == child) return e;
    }
    Json::Value e(Json::objectValue);
    e["task"] = task;
    e["child"] = child;
    // Zero runs marks a child as not yet started, and "je" skips the waiting time for it.
    e["times"] = 0;
    e["at"] = 0;
    // This is a reference to the stored entry, so it must not be kept across a "jr", which
    // replaces the whole list.
    return tasks(world)["cd"].append(e);
}

// Writes a row for each child that has an entry, with its runs so far and the time of the last
// one. A child without a row has not been run since the list was last emptied.
Wire& cooldowns(Wire& w, World& world) {
    return w.list(tasks(world)["cd"], [](Wire& out, const Json::Value& e) {
        out.ints({0, e["task"].asInt(), e["child"].asInt(), e["times"].asInt(), e["at"].asInt()});
    });
}

// ---- battles -------------------------------------------------------------------------------

Json::Value& battle(World& world) { return state(world)["battle"]; }

// Describes the running battle: the defenders by position, the positions already taken with the
// player's name on each, and the seconds left. Callers make sure a battle exists first.
Wire positionList(const Json::Value& b, World& world) {
    Wire w;
    w.list(b["defenders"], [](Wire& e, const Json::Value& d) {
        e.i32(0).i32(d["id"].asInt()).str(d["name"].asString()).i32(d["level"].asInt());
        ints(e, d["heros"]);
    });
    const std::string me = world.player.name.empty() ? "Player" : world.player.name;
    w.list(b["held"], [&me](Wire& e, const Json::Value& pos) { e.i32(0).i32(pos.asInt()).str(me); });
    // The time left stops at 0, so a battle past its end is not sent with a negative number.
    w.i32(std::max(b["ends"].asInt() - now(), 0));
    return w;
}

// Settles the battle and returns the "l0" frame for the caller to send after its own. A win adds
// 120 to the coalition's total and a loss takes 60, but not below zero: a total of 100 drops to
// 40, and one of 30 to 0.
Bytes battleEnded(World& world, bool won) {
    Json::Value& b = battle(world);
    const int score = won ? 120 : 60;
    if (Json::Value* c = own(world)) {
        const int total = (*c)["total"].asInt();
        (*c)["total"] = won ? total + score : std::max(total - score, 0);
    }
    // Null is the mark for no battle, which "lj", "lz" and "lh" test with isObject. References
    // into the battle that a caller still holds are dead from here on.
    b = Json::Value();
    return frame("l0", 0, Wire().flag(won).ints({score}));
}

}  // namespace

// Registers one handler per request code. Handlers that read a payload drop its first number and
// test `in.ok()` before changing anything, so a payload that is too short is refused without
// effect. In the replies, status 0 is success and other values name the reason for a refusal.
void addCoalitionAnswers(AnswerTable& table) {
    table.add("ll", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t kind = in.i32();
        const int32_t count = in.i32();
        const int32_t first = in.i32();
        const std::string name = in.str();
        if (!in.ok()) return reply("ll", 1);
        // The own coalition goes first, then the others, as copies in one array. `shown` points
        // into this array, so it must not change once the filter has run.
        Json::Value all(Json::arrayValue);
        if (Json::Value* c = own(world)) all.append(ownAsEntry(*c));
        for (const Json::Value& c : state(world)["others"]) all.append(c);
        std::vector<const Json::Value*> shown;
        for (const Json::Value& c : all) {
            // Kind 1 lists the coalitions of all servers; any other value keeps to the player's
            // own server.
            if (kind != 1 && c["serverId"].asString() != kOwnServer) continue;
            // The name matches as a part of the whole and upper and lower case count as different.
            // An empty name lets everything through.
            if (!name.empty() && c["name"].asString().find(name) == std::string::npos) continue;
            shown.push_back(&c);
        }
        Wire body;
        // Both ends of the page are held inside the filtered list. With 24 matches, a first of 20
        // and a count of 10, the page runs from 20 to 24 and has four rows; a first past the end
        // gives an empty page.
        const int from = std::clamp(first, 0, static_cast<int>(shown.size()));
        const int to = std::clamp(from + std::max(count, 0), from, static_cast<int>(shown.size()));
        const std::vector<const Json::Value*> page(shown.begin() + from, shown.begin() + to);
        body.list(page, [](Wire& e, const Json::Value* c) { coalitionEntry(e, *c); });
        return reply("ll", 0, body);
    });
    table.add("ls", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        Json::Value* c = own(world);
        Wire body;
        // An id of 0 tells the client that the player is in no coalition. The ids applied to
        // follow as a list.
        body.ints({c ? (*c)["id"].asInt() : 0, s["personalRes"].asInt(), s["factionValue"].asInt(), dutyOf(world)});
        return reply("ls", 0, ints(body, s["applied"]));
    });
    table.add("le", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        Json::Value& s = state(world);
        // A player who already has a coalition gets the same status as one who sends a bad
        // request.
        if (!in.ok() || own(world)) return reply("le", 202);
        const bool known = std::any_of(s["others"].begin(), s["others"].end(),
                                       [id](const Json::Value& c) { return c["id"].asInt() == id; });
        const bool again = std::any_of(s["applied"].begin(), s["applied"].end(),
                                       [id](const Json::Value& v) { return v.asInt() == id; });
        // Unknown ids and repeats are refused before the limit is looked at, so applying twice to
        // the same coalition answers 202 even when the list is full.
        if (!known || again) return reply("le", 202);
        if (static_cast<int>(s["applied"].size()) >= kApplicationsAtOnce) return reply("le", 204);
        s["applied"].append(id);
        return reply("le", 0);
    });
    table.add("lc", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const std::string name = in.str();
        if (!in.ok() || name.empty()) return reply("lc", 101);
        if (own(world)) return reply("lc", 205);
        Json::Value& s = state(world);
        // The name has to differ from the other coalitions' names exactly, so two names that
        // differ only in case can both exist.
        const bool taken = std::any_of(s["others"].begin(), s["others"].end(),
                                       [&](const Json::Value& c) { return c["name"].asString() == name; });
        if (taken) return reply("lc", 201);
        s["own"] = found(world, name);
        // A founder has a coalition, so open applications elsewhere lapse, and personal resources
        // start again from zero.
        s["applied"] = Json::Value(Json::arrayValue);
        s["personalRes"] = 0;
        return reply("lc", 0);
    });
    table.add("ln", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        Json::Value* c = own(world);
        // Only the player's own coalition has a full record; the id of any other is answered with
        // 800.
        if (!in.ok() || !c || (*c)["id"].asInt() != id) return reply("ln", 800);
        return reply("ln", 0, record(*c));
    });
    table.add("lq", [](const GameFrame&, World& world) {
        Json::Value* c = own(world);
        return c ? reply("lq", 0, memberList(*c)) : reply("lq", 1);
    });
    table.add("ld", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        // The request counts ranks from the top down while the code counts them from the bottom
        // up, so a 2 in the request becomes duty 3.
        const int32_t duty = 5 - in.i32();
        const int32_t pos = in.i32();
        Json::Value* c = own(world);
        if (!in.ok() || !c || !isOfficer(world)) return reply("ld", 500);
        Json::Value* m = memberOf(*c, id);
        // An officer can appoint up to their own rank but not above it.
        if (!m || duty < kMember || duty > kMaster || duty > dutyOf(world)) return reply("ld", 202);
        // Only over someone below the acting player, into a slot that is there or next.
        if ((*m)["duty"].asInt() >= dutyOf(world)) return reply("ld", 202);
        // The two top duties have a single slot. The others may grow by one: with three captains,
        // positions 0 to 3 are valid, and 3 opens a new slot.
        const int slots = duty >= kViceMaster ? 1 : countDuty(*c, duty) + 1;
        if (duty != kMember && (pos < 0 || pos >= slots)) return reply("ld", 202);
        // Whoever holds the slot takes the member's old one.
        for (Json::Value& other : (*c)["members"]) {
            // The swap has to come before the member's own fields change, because it reads their
            // old duty and position. When the master names the vice master as master, the old
            // master becomes vice master in the same step.
            if (&other != m && other["duty"].asInt() == duty && other["pos"].asInt() == pos) {
                other["duty"] = (*m)["duty"];
                other["pos"] = (*m)["pos"];
            }
        }
        (*m)["duty"] = duty;
        (*m)["pos"] = duty == kMember ? static_cast<int>(ofDuty(*c, kMember).size()) : pos;
        // The counts are taken after the change, so the client gets the new numbers of captains
        // and vice captains.
        return reply("ld", 0, Wire().ints({countDuty(*c, kCaptain), countDuty(*c, kViceCaptain)}));
    });
    table.add("lr", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        Json::Value* c = own(world);
        if (!in.ok() || !c || !isOfficer(world)) return reply("lr", 500);
        // The members who stay are copied to a new array in their old order, and it replaces the
        // old one only if someone was really removed.
        Json::Value kept(Json::arrayValue);
        bool removed = false;
        for (const Json::Value& m : (*c)["members"]) {
            // The master cannot be removed. Such a request finds nobody to take out and ends with
            // the same 201 as an unknown id.
            const bool leaves = m["id"].asInt() == id && m["duty"].asInt() != kMaster;
            removed = removed || leaves;
            if (!leaves) kept.append(m);
        }
        if (!removed) return reply("lr", 201);
        (*c)["members"] = kept;
        // The reply to the request comes first, then the push with the removed member's id.
        return std::vector<Bytes>{frame("lr", 0), frame("l4", 0, Wire().i32(id))};
    });
    table.add("ly", [](const GameFrame&, World& world) {
        if (!own(world)) return reply("ly", 500);
        // Leaving drops the whole own record, with its members and notice, and the personal
        // resources go with it.
        state(world)["own"] = Json::Value();
        state(world)["personalRes"] = 0;
        return reply("ly", 0);
    });
    table.add("lu", [](const GameFrame&, World& world) {
        Json::Value* c = own(world);
        if (!c || dutyOf(world) != kMaster) return reply("lu", 500);
        const int level = (*c)["level"].asInt();
        if (level >= kTopLevel) return reply("lu", 202);
        // The cost is read while the coalition still has its old level, so it is the price of
        // leaving this level.
        const int cost = levelRule(*c).cost;
        // The cost comes out of the total, and the protected part is then cut to fit. With a total
        // of 500, a cost of 300 and 250 protected, 200 remain and all 200 are protected.
        if ((*c)["total"].asInt() < cost) return reply("lu", 201);
        (*c)["level"] = level + 1;
        (*c)["total"] = (*c)["total"].asInt() - cost;
        (*c)["protect"] = std::min((*c)["protect"].asInt(), (*c)["total"].asInt());
        return reply("lu", 0);
    });
    table.add("lm", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        // Holds the share per head, indexed by duty. The request lists the shares from the master
        // down, which is why the loop that reads them runs backwards.
        int32_t share[6] = {};
        for (int duty = kMaster; duty >= kMember; --duty) share[duty] = in.i32();
        Json::Value* c = own(world);
        if (!in.ok() || !c || !isOfficer(world)) return reply("lm", 500);
        // Summed in 64 bits, because a share times a head count can pass the 32-bit range:
        // 2,000,000,000 for each of two captains is already too much.
        int64_t spent = 0;
        for (int duty = kMember; duty <= kMaster; ++duty) {
            // A negative share would lower the sum and let the other shares exceed what the
            // coalition has.
            if (share[duty] < 0) return reply("lm", 202);
            spent += static_cast<int64_t>(share[duty]) * countDuty(*c, duty);
        }
        // Once this check has passed, the sum fits the total, so the later cast back to int loses
        // nothing.
        if (spent > (*c)["total"].asInt()) return reply("lm", 202);
        // The time of the allocation doubles as the mark that it has been done, and a second
        // request is refused while it is set.
        if ((*c)["allocated"].asInt() != 0) return reply("lm", 201);
        (*c)["total"] = static_cast<int>((*c)["total"].asInt() - spent);
        (*c)["protect"] = std::min((*c)["protect"].asInt(), (*c)["total"].asInt());
        Json::Value& s = state(world);
        // Only the acting player's resources are tracked, so only the share for their duty is paid
        // out. The other shares just leave the total.
        s["personalRes"] = s["personalRes"].asInt() + share[dutyOf(world)];
        (*c)["allocated"] = now();
        return reply("lm", 0, Wire().i32(now()));
    });
    table.add("lo", [](const GameFrame&, World& world) {
        Json::Value* c = own(world);
        // The body is sent even without a coalition, with an empty text, so its layout does not
        // depend on the status.
        return reply("lo", c ? 0 : 1, Wire().str(c ? (*c)["notice"].asString() : ""));
    });
    table.add("lb", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const std::string text = in.str();
        Json::Value* c = own(world);
        if (!in.ok() || !c || !isOfficer(world)) return reply("lb", 1);
        (*c)["notice"] = text;
        // The stored text is sent back as the confirmation. An empty text is accepted and clears
        // the notice.
        return reply("lb", 0, Wire().str(text));
    });
    table.add("lv", [](const GameFrame&, World& world) {
        Json::Value* c = own(world);
        // No coalition and no waiting applications give the same status, so a successful reply has
        // at least one row.
        if (!c || (*c)["applications"].empty()) return reply("lv", 202);
        Wire body;
        body.list((*c)["applications"], [](Wire& e, const Json::Value& a) {
            e.i32(0).i32(a["id"].asInt()).str(a["name"].asString()).str(a["date"].asString());
        });
        return reply("lv", 0, body);
    });
    // An application accepted ("lt") joins as a member; refused ("lw") or all refused ("l3")
    // it goes.
    for (const char* code : {"lt", "lw"}) {
        // The code is captured by value, since the handler runs long after this loop has moved on.
        table.add(code, [code](const GameFrame& request, World& world) {
            WireReader in(request.payload);
            in.i32();
            const int32_t id = in.i32();
            Json::Value* c = own(world);
            if (!in.ok() || !c) return reply(code, 201);
            Json::Value kept(Json::arrayValue);
            const Json::Value* found = nullptr;
            for (const Json::Value& a : (*c)["applications"]) {
                // Only the first application with this id is taken; another with the same id stays
                // in the list. An accepted applicant goes behind the last plain member: with three
                // at positions 0 to 2, the new one gets 3.
                if (a["id"].asInt() == id && !found) {
                    found = &a;
                    if (std::string(code) == "lt")
                        (*c)["members"].append(member(id, a["name"].asString(), kMember,
                                                      static_cast<int>(ofDuty(*c, kMember).size()), 10));
                } else {
                    kept.append(a);
                }
            }
            // Without a match the stored list is left as it was.
            if (!found) return reply(code, 200);
            (*c)["applications"] = kept;
            return reply(code, 0);
        });
    }
    table.add("l3", [](const GameFrame&, World& world) {
        Json::Value* c = own(world);
        if (!c) return reply("l3", 1);
        (*c)["applications"] = Json::Value(Json::arrayValue);
        return reply("l3", 0);
    });

    // ---- tasks, shop ---------------------------------------------------------------------
    table.add("jl", [](const GameFrame&, World& world) {
        if (!own(world)) return reply("jl", 1);
        Json::Value& t = tasks(world);
        Wire body;
        body.ints({t["canFresh"].asInt(), t["freshedTimes"].asInt()});
        return reply("jl", 0, cooldowns(body, world));
    });
    table.add("je", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t task = in.i32();
        const int32_t child = in.i32();
        Json::Value* c = own(world);
        const ChildTask* rule = childOf(task, child);
        // The order matters: the coalition and the rule are checked for null before the level rule
        // reads the coalition. The level also limits which tasks are open.
        if (!in.ok() || !c || !rule || task > levelRule(*c).maxTasks) return reply("je", 1);
        Json::Value& cd = cooldownOf(world, task, child);
        // The waiting time is given in milliseconds but now() counts seconds. With a last run at
        // 1000 and 300000 ms to wait, the child is free again at 1300. A child without runs does
        // not wait.
        const bool cooling = cd["times"].asInt() > 0 && cd["at"].asInt() + rule->cdMs / 1000 > now();
        // A used-up child and one that is still waiting both answer 2.
        if (cd["times"].asInt() >= rule->executeTimes || cooling) return reply("je", 2);
        cd["times"] = cd["times"].asInt() + 1;
        cd["at"] = now();
        const int runs = cd["times"].asInt();
        Json::Value& s = state(world);
        s["personalRes"] = s["personalRes"].asInt() + 10;
        (*c)["total"] = (*c)["total"].asInt() + 20;
        Wire body;
        // The silver is paid inside this list. Values in braces are evaluated from left to right,
        // so the client gets the balance with the 200 already added, and the total was raised
        // above.
        body.ints(
            {task, child, runs, now(), world.player.silver += 200, 10, (*c)["total"].asInt(), (*c)["protect"].asInt()});
        // The first run of a child drops a ration, the later ones a silver box.
        body.i32(1);
        if (runs == 1) {
            body.ints({2, 0, 0, 7000 + runs, 30001, 1, 0});
        } else {
            body.ints({3, 0, 0, 1, 1});
        }
        return reply("je", 0, body);
    });
    table.add("ja", [](const GameFrame&, World& world) {
        Json::Value* c = own(world);
        if (!c) return reply("ja", 1);
        if (world.player.gold < kOneKeyCost) return reply("ja", 2);
        world.player.gold -= kOneKeyCost;
        int done = 0;
        for (int task = 1; task <= levelRule(*c).maxTasks; ++task) {
            // The loop ends at the first child without a rule. A task number with no table ends it
            // at once, so a higher level limit does no harm.
            for (int child = 0; const ChildTask* rule = childOf(task, child); ++child) {
                Json::Value& cd = cooldownOf(world, task, child);
                // Only the runs still open count, and waiting times are ignored. A child with five
                // runs allowed and two done adds 3, which is worth 30 personal resources, 60 for
                // the coalition and 600 silver.
                done += rule->executeTimes - cd["times"].asInt();
                cd["times"] = rule->executeTimes;
                cd["at"] = now();
            }
        }
        Json::Value& s = state(world);
        s["personalRes"] = s["personalRes"].asInt() + 10 * done;
        (*c)["total"] = (*c)["total"].asInt() + 20 * done;
        Wire body;
        body.ints({world.player.silver += 200 * done, 10 * done, (*c)["total"].asInt(), (*c)["protect"].asInt()});
        body.ints({0, 0, 0, 0, 0});
        body.i32(1).ints({0, 7101, 10101, 0});
        body.i32(1).ints({0, 7102, 30001, done, 0});
        body.i32(0);
        // The cooldowns are written last, when each open child is already at its limit.
        return reply("ja", 0, cooldowns(body, world));
    });
    table.add("jr", [](const GameFrame&, World& world) {
        Json::Value& t = tasks(world);
        // Having no refresh left is a normal answer with a false flag, not an error status.
        if (t["canFresh"].asInt() <= 0) return reply("jr", 0, Wire().flag(false));
        t["canFresh"] = t["canFresh"].asInt() - 1;
        // Emptying the list resets every child at once, both runs and waiting times; cooldownOf
        // makes new entries when they are needed.
        t["cd"] = Json::Value(Json::arrayValue);
        return reply("jr", 0, Wire().flag(true));
    });
    table.add("lx", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t known = in.i32();
        Json::Value& t = tasks(world);
        if (!in.ok() || dutyOf(world) < kViceCaptain) return reply("lx", 1);
        const int refreshed = t["freshedTimes"].asInt();
        // The client sends the number of refreshes it knows of. If that is out of date, nothing is
        // charged and it gets the current number, so the same request arriving twice is paid for
        // once.
        if (known != refreshed) return reply("lx", 202, Wire().i32(refreshed));
        // The price rises with each refresh until the table's last row, which then holds for all
        // later ones.
        const int price = kRefreshCost[std::min(refreshed, static_cast<int>(std::size(kRefreshCost)) - 1)];
        // The first refresh costs silver, the later ones gold, so the price has to be compared
        // with the matching balance.
        if (refreshed == 0) {
            if (world.player.silver < price) return reply("lx", 2);
            world.player.silver -= price;
        } else {
            if (world.player.gold < price) return reply("lx", 2);
            world.player.gold -= price;
        }
        t["freshedTimes"] = refreshed + 1;
        // This only grants a refresh. The tasks are reset when "jr" uses it up.
        t["canFresh"] = t["canFresh"].asInt() + 1;
        Json::Value& s = state(world);
        s["personalRes"] = s["personalRes"].asInt() + 25;
        return reply("lx", 0, Wire().ints({1, 7, world.player.silver, world.player.gold, 25}));
    });
    table.add("xm", [](const GameFrame&, World& world) {
        const Json::Value& times = state(world)["shopTimes"];
        Wire body;
        // The purchase times are stored under the shop index as text, so each name is turned back
        // into a number. The rows follow text order, which puts 10 before 2.
        body.list(times.getMemberNames(), [&times](Wire& e, const std::string& index) {
            e.ints({0, std::stoi(index), times[index].asInt()});
        });
        return reply("xm", 0, body);
    });
    table.add("xn", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t index = in.i32();
        if (!in.ok() || index < 0 || index >= static_cast<int>(std::size(kShop)) || !own(world)) return reply("xn", 1);
        const ShopRow& row = kShop[index];
        Json::Value& s = state(world);
        // A reference into the state, so assigning to it below starts the row's waiting time. A
        // null value means the row has not been bought yet.
        Json::Value& last = s["shopTimes"][std::to_string(index)];
        // The waiting time is tested before the price, so a player who fails both gets 501. With a
        // purchase at 1000 and a wait of 60, the row opens again at 1060.
        if (!last.isNull() && last.asInt() + row.cd > now()) return reply("xn", 501);
        if (s["personalRes"].asInt() < row.cost) return reply("xn", 502);
        s["personalRes"] = s["personalRes"].asInt() - row.cost;
        last = now();
        Wire body;
        body.ints({index, now(), 0, 0, world.player.silver, 0, world.player.gold});
        body.i32(0).i32(1).ints({0, 7200 + index, row.item, 1, 0}).i32(0);
        return reply("xn", 0, body);
    });
    table.add("jm", [](const GameFrame&, World& world) {
        Json::Value* c = own(world);
        if (!c) return reply("jm", 1);
        Wire body;
        body.list((*c)["events"], [](Wire& out, const Json::Value& e) {
            out.i32(0).str(e["text"].asString()).str(e["data"].asString());
        });
        return reply("jm", 0, body);
    });

    // ---- defence and coalition battles -----------------------------------------------------
    const auto defence = [](World& world) {
        Json::Value* c = own(world);
        Wire body;
        // The number of positions comes from the level rule, not from the stored array. A position
        // without a stored id reads as 0 and is shown as free.
        std::vector<int> places(static_cast<size_t>(std::max(levelRule(*c).defs, 0)));
        for (size_t i = 0; i < places.size(); ++i) places[i] = (*c)["defence"][static_cast<int>(i)].asInt();
        body.list(places, [c](Wire& e, int id) {
            // The id is looked up anew each time, so a member who has since been removed shows as
            // a free position.
            const Json::Value* m = memberOf(*c, id);
            e.i32(0);
            if (m) {
                e.i32((*m)["id"].asInt()).str((*m)["name"].asString()).i32((*m)["level"].asInt());
                ints(e, (*m)["heros"]);
            } else {
                // A free position has the same fields as a filled one, with zeros, an empty name
                // and no heroes, so the reader needs no special case.
                e.i32(0).str("").ints({0}).emptyList();  // a free position
            }
        });
        return body;
    };
    table.add("jd", [defence](const GameFrame&, World& world) {
        return own(world) ? reply("jd", 0, defence(world)) : reply("jd", 1);
    });
    table.add("lp", [defence](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t pos = in.i32();
        const int32_t id = in.i32();
        Json::Value* c = own(world);
        if (!in.ok() || !c || !isOfficer(world)) return reply("lp", 500);
        if (!memberOf(*c, id) || pos < 0 || pos >= levelRule(*c).defs) return reply("lp", 205);
        // A member defends one position at most, so their old place is freed first. Done after the
        // assignment, this loop would wipe the new place too.
        for (Json::Value& held : (*c)["defence"]) {
            if (held.asInt() == id) held = 0;
        }
        (*c)["defence"][pos] = id;
        return reply("lp", 0, defence(world));
    });
    table.add("lf", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const std::string name = in.str();
        if (!in.ok() || !own(world) || !isOfficer(world)) return reply("lf", 500);
        Wire body, scores;
        std::vector<const Json::Value*> targets;
        for (const Json::Value& c : state(world)["others"]) {
            // Targets are on other servers only, so coalitions on the player's server are left out
            // here.
            if (c["serverId"].asString() == kOwnServer) continue;
            if (!name.empty() && c["name"].asString().find(name) == std::string::npos) continue;
            targets.push_back(&c);
        }
        body.list(targets, [](Wire& e, const Json::Value* c) { coalitionEntry(e, *c); });
        // The scores go in a frame of their own, built from the same targets in the same order as
        // the list before it.
        scores.list(targets, [](Wire& e, const Json::Value* c) {
            e.i32(0).i32((*c)["id"].asInt()).str((*c)["serverId"].asString()).i32((*c)["score"].asInt());
        });
        return std::vector<Bytes>{frame("lf", 0, body), frame("l8", 0, scores)};
    });
    table.add("lk", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        const std::string server = in.str();
        Json::Value* c = own(world);
        if (!in.ok() || !c) return reply("lk", 500);
        if (!isOfficer(world)) return reply("lk", 200);
        // Each challenge costs one stamina, and with none left it is refused before any battle
        // state is touched.
        if ((*c)["stamina"].asInt() <= 0) return reply("lk", 500);
        (*c)["stamina"] = (*c)["stamina"].asInt() - 1;
        (*c)["recovered"] = now();
        // A new challenge overwrites the fields of the stored battle, including the positions
        // held, so nothing carries over from an earlier one.
        Json::Value& b = battle(world);
        b["target"] = id;
        b["server"] = server;
        // The battle lasts 600 seconds, and positionList sends what is left of them.
        b["ends"] = now() + 600;
        b["held"] = Json::Value(Json::arrayValue);
        b["lost"] = 0;
        b["defenders"] = Json::Value(Json::arrayValue);
        for (int i = 0; i < 4; ++i)
            b["defenders"].append(member(6100 + i, "Guard" + std::to_string(i + 1), 1, i, 20 + i));
        // An empty position, taken without a fight.
        b["defenders"][3]["id"] = 0;
        b["defenders"][3]["name"] = "";
        // The reply goes out first and the positions follow as a push, in the same layout "lj"
        // gives on request.
        return std::vector<Bytes>{frame("lk", 0, Wire().i32(now())), frame("lj", 0, positionList(b, world))};
    });
    table.add("lj", [](const GameFrame&, World& world) {
        Json::Value& b = battle(world);
        // There is no battle object before the first challenge or after a battle has been settled.
        if (!b.isObject()) return reply("lj", 200);
        return reply("lj", 0, positionList(b, world));
    });
    table.add("l#", [](const GameFrame&, World& world) {
        Json::Value* c = own(world);
        if (!c || world.player.gold < kStaminaCost) return reply("l#", 1);
        world.player.gold -= kStaminaCost;
        (*c)["stamina"] = kStaminaLimit;
        return reply("l#", 0, Wire().i32(kStaminaLimit));
    });
    table.add("lz", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t pos = in.i32();
        Json::Value& b = battle(world);
        if (!in.ok() || !b.isObject()) return reply("lz", 404);
        const Json::Value& defenders = b["defenders"];
        if (pos < 0 || pos >= static_cast<int>(defenders.size())) return reply("lz", 400);
        // A position is taken once. A repeat would otherwise add it to the held list again and
        // bring the win closer without a new position.
        for (const Json::Value& held : b["held"]) {
            if (held.asInt() == pos) return reply("lz", 401);
        }
        Json::Value& s = state(world);
        // Id 0 marks the empty position that "lk" sets up as the last of the four.
        const bool empty = defenders[pos]["id"].asInt() == 0;
        // Position 1 holds out the first time.
        const bool won = empty || pos != 1 || b["lost"].asInt() > 0;
        if (!won) b["lost"] = 1;
        if (won) b["held"].append(pos);
        // Personal resources are paid for a lost fight as well, at the lower rate's own constant.
        s["personalRes"] = s["personalRes"].asInt() + (won ? kWonReward : kLostReward);
        // An empty position answers 100 in the result's place.
        Wire body;
        if (empty) {
            body.ints({100});
        } else {
            body.flag(won);
        }
        body.ints({pos});
        // Only a real fight has a battle record; for an empty position the body ends with the
        // position number.
        if (!empty) {
            BattleRecordSpec r = quietBattle(1);
            r.attackName = world.player.name.empty() ? "Player" : world.player.name;
            r.defendName = defenders[pos]["name"].asString();
            body.ints({0, 0}).raw(commonWire(r, nullptr, 31, 32, won ? 1 : 0));
        }
        std::vector<Bytes> frames{frame("lz", 0, body)};
        // With four positions the limit is 4 / 2 + 1 = 3, so the third one held wins the battle.
        // This step has to come last, because battleEnded clears the battle that `defenders`
        // refers to.
        if (static_cast<int>(b["held"].size()) >= static_cast<int>(defenders.size()) / 2 + 1)
            frames.push_back(battleEnded(world, true));
        return frames;
    });
    table.add("lh", [](const GameFrame&, World& world) {
        // Whether a battle is running is checked before the rank, so without one even a plain
        // member gets 201.
        if (!battle(world).isObject()) return reply("lh", 201);
        if (!isOfficer(world)) return reply("lh", 200);
        // A retreat is settled as a defeat: the coalition loses 60 and the result follows the
        // reply.
        return std::vector<Bytes>{frame("lh", 0), battleEnded(world, false)};
    });
}

}  // namespace kt::services
