/*
 * Reads the server's "ml" answer field by field into records under the client's key names, then
 * compares them with the two message lists held by ReturnMessageData. The answer is read by
 * position, so the order of reads is the format itself. Each check decodes the answer afresh
 * through builtMailbox, and the client's lists are only read.
 */
#include "host/services/walks/MailSteps.h"

#include "Classes/UI/ScreenUI/Mail/KTMessageLayer.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/data/KTJson.h"
#include "host/services/walks/ScreenSteps.h"

namespace kt::walks {

std::vector<BuiltMessage> builtMailbox(Walker& w) {
    Built b = w.built("ml");
    std::vector<BuiltMessage> out;
    const int n = b.i32();
    // A failed read ends the loop early; the half-filled message is still pushed, and the check
    // after the loop reports it.
    for (int i = 0; i < n && b.ok(); ++i) {
        BuiltMessage m;
        Json::Value& r = m.record;
        // Each key consumes the next int, so the order of the names in a call is the order of the
        // fields in the answer.
        auto ints = [&](std::initializer_list<const char*> keys) {
            for (const char* key : keys) r[key] = b.i32();
        };
        // Passed over without entering the record, so it is never compared with the client's copy.
        b.skip(1);
        ints({"id", "user_id"});
        r["user_name"] = b.str();
        ints({"user_silver", "user_relation", "type"});
        const int type = kt::json::intAt(r, "type");
        // The type picks the layout of the fields that follow; a wrong branch would shift every
        // later read.
        if (type == 0) {
            b.skip(1);
            ints({"user_level", "fight_type", "is_win", "enemy_atk", "rank", "credit_change", "silver_change",
                  "is_monster_rob_success", "monster", "monster_split"});
        } else if (type == 1 || type == 4 || type == 9) {
            r["text"] = b.str();
        } else if (type == 5) {
            b.skip(1);
            r["gift_user_id"] = b.i32();
            r["gift_user_name"] = b.str();
            r["gift_gold"] = b.i32();
        } else {
            w.fail(kExitStepMissed, "a message of type " + std::to_string(type) + " the walk does not read");
        }
        const int marker = b.i32();
        // Zero or less means no attachment fields follow. From 1 to 4 come silver, gold, heroes
        // and items; from 5 on, gems too. With 4, "gem_attachment" never enters the record and so
        // is not compared.
        if (marker > 0) {
            ints({"silver_attachment", "gold_attachment"});
            for (const char* list : {"hero_attachment", "items_attachment", "gem_attachment"}) {
                if (std::string(list) == "gem_attachment" && marker <= 4) break;
                // The array is stored before its entries are read, so a count of 0 still leaves an
                // empty list to compare.
                Json::Value& entries = r[list] = Json::Value(Json::arrayValue);
                const int count = b.i32();
                for (int e = 0; e < count && b.ok(); ++e) {
                    b.skip(1);
                    Json::Value entry(Json::objectValue);
                    entry["typeID"] = b.i32();
                    entry["count"] = b.i32();
                    entries.append(entry);
                }
            }
        }
        ints({"is_read", "time", "is_can_fight", "is_split_revenge"});
        // A fragment revenge fights back only when its fragment allows.
        if (kt::json::intAt(r, "is_can_fight") > 0 && kt::json::intAt(r, "fight_type") == 8)
            r["is_can_fight"] = r["is_split_revenge"];
        m.id = kt::json::intAt(r, "id");
        m.type = type;
        m.userId = kt::json::intAt(r, "user_id");
        m.name = kt::json::stringAt(r, "user_name");
        m.userSilver = kt::json::intAt(r, "user_silver");
        m.relation = kt::json::intAt(r, "user_relation");
        m.level = kt::json::intAt(r, "user_level");
        m.fightType = kt::json::intAt(r, "fight_type");
        m.won = kt::json::intAt(r, "is_win");
        m.attack = kt::json::intAt(r, "enemy_atk");
        m.rank = kt::json::intAt(r, "rank");
        m.credit = kt::json::intAt(r, "credit_change");
        m.silver = kt::json::intAt(r, "silver_change");
        m.text = kt::json::stringAt(r, "text");
        m.giverId = kt::json::intAt(r, "gift_user_id");
        m.giverName = kt::json::stringAt(r, "gift_user_name");
        m.giverGold = kt::json::intAt(r, "gift_gold");
        m.silverAttached = kt::json::intAt(r, "silver_attachment");
        m.goldAttached = kt::json::intAt(r, "gold_attachment");
        m.time = kt::json::intAt(r, "time");
        // Taken after the fragment rule above: fight type 8 with is_can_fight 1 and
        // is_split_revenge 0 gives 0 here.
        m.canFight = kt::json::intAt(r, "is_can_fight");
        m.splitRevenge = kt::json::intAt(r, "is_split_revenge");
        out.push_back(m);
    }
    if (!b.ok()) w.fail(kExitStepMissed, "the embedded answers built no whole mailbox");
    return out;
}

// A value of a message's record as text; an attachment list as its entries.
namespace {

// Entries of type 3 count 2 and type 7 count 1 give "[ 3 x2 7 x1 ]", so their order counts too; an
// empty list gives "[ ]".
std::string flat(const Json::Value& v) {
    if (!v.isArray()) return kt::json::toString(v);
    std::string out = "[";
    for (const Json::Value& e : v)
        out += " " + std::to_string(kt::json::intAt(e, "typeID")) + " x" + std::to_string(kt::json::intAt(e, "count"));
    return out + " ]";
}

}  // namespace

void expectMailboxKept(Walker& w) {
    for (const BuiltMessage& m : builtMailbox(w)) {
        // Only the list matching the type is searched, so a record kept in the other one counts as
        // missing.
        const Json::Value& list =
            m.type == 0 ? ReturnMessageData::shared()->fightMessages : ReturnMessageData::shared()->normalMessages;
        // Stays null when no record has the id, which the isObject check reports; among duplicates
        // the last one wins.
        Json::Value kept;
        for (const Json::Value& k : list)
            if (kt::json::intAt(k, "id") == m.id) kept = k;
        const std::string which = "message " + std::to_string(m.id) + "'s ";
        w.expect(which + "record kept", kept.isObject(), true);
        for (const std::string& key : m.record.getMemberNames())
            w.expect(which + key, flat(kt::json::member(kept, key.c_str())), flat(m.record[key]));
    }
}

void expectMailboxTaken(Walker& w, const std::string& when) {
    // A mailbox the server sent opens the box at once.
    w.expect("the message box open after its answer " + when, onTop<KTMessageLayer>() != nullptr, true);
    expectMailboxKept(w);
    int built = 0;
    // Messages with id 0 are left out of the expected total.
    for (const BuiltMessage& m : builtMailbox(w)) built += m.id != 0 ? 1 : 0;
    const ReturnMessageData* mail = ReturnMessageData::shared();
    // The total catches surplus records, which the lookup by id cannot see: 3 built and 4 kept
    // differ here.
    w.expect("the messages kept " + when, kt::json::size(mail->fightMessages) + kt::json::size(mail->normalMessages),
             built);
}

}  // namespace kt::walks
