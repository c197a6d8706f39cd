// The mailbox reader and the read, delete and relation changes of its messages.
#include <initializer_list>

#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"
#include "framework/TMTextBound.h"
#include "framework/TMUtils.h"

namespace {

// The smallest record: nine ints, a name, the marker and the four closing ints.
constexpr unsigned kMessageBytes = 15 * 4;
// Must match what readAttachmentList takes per entry, the dropped int included, since readCount is
// given it as the entry size.
constexpr unsigned kAttachmentBytes = 3 * 4;

// Decides which of the two lists a message goes into. The "ms" reply tests the same three numbers
// to choose the box to mark, so the two must change together.
bool isFightType(int type) { return type == 0 || type == 100 || type == 102; }

// The order of the keys is the order on the stream. Swapping two of them stores each value under
// the other's name without any error.
void readInts(TMInputStream* s, Json::Value& m, std::initializer_list<const char*> keys) {
    for (const char* key : keys) m[key] = s->readInt();
}

// A count, then per entry an int dropped, "typeID" and "count".
Json::Value readAttachmentList(TMInputStream* s) {
    Json::Value list(Json::arrayValue);
    const unsigned n = s->readCount(kAttachmentBytes);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value entry(Json::objectValue);
        readInts(s, entry, {"typeID", "count"});
        list.append(entry);
    }
    return list;
}

// Reads the part that differs by type. Each branch must take exactly the fields its type carries,
// because the attachment marker follows directly and one int too many or too few shifts everything
// after it. An unknown type takes nothing.
void readTypeKeys(TMInputStream* s, int type, Json::Value& m) {
    // Many types begin with an int that isn't kept; it still has to be read to reach the named
    // ones.
    auto skipThen = [s, &m](std::initializer_list<const char*> keys) {
        s->readInt();
        readInts(s, m, keys);
    };
    if (type >= 40 && type <= 49) return skipThen({"credit"});
    switch (type) {
    case 0:
        // Only this type brings its fight_type from the server; types 100 and 102 have theirs set
        // here.
        return skipThen({"user_level", "fight_type", "is_win", "enemy_atk", "rank", "credit_change", "silver_change",
                         "is_monster_rob_success", "monster", "monster_split"});
    case 1:
    case 4:
    case 9: m["text"] = kt::text::bounded(s->readString()); return;
    case 2:
    // The string is read only to move past it, since the row's sentence needs just the sender's
    // name.
    case 3: s->readString(); return;
    case 5:
        s->readInt();
        m["gift_user_id"] = s->readInt();
        m["gift_user_name"] = kt::text::bounded(s->readString());
        m["gift_gold"] = s->readInt();
        return;
    case 6: return skipThen({"silverReward", "credit"});
    case 7: return skipThen({"silverReward"});
    case 8: return skipThen({"rank", "credit"});
    case 10: return skipThen({"credit"});
    case 13: return skipThen({"guseeWin"});
    case 14:
        s->readInt();
        s->readInt();
        return;
    case 15: return skipThen({"itemIndex", "itemCount"});
    case 16: return skipThen({"rank", "itemIndex", "itemCount"});
    case 17: return skipThen({"rank"});
    case 18: s->readInt(); return;
    case 19:
    case 20: m["factionName"] = kt::text::bounded(s->readString()); return;
    case 100:
        skipThen({"is_win"});
        m["zoneName"] = kt::text::bounded(s->readString());
        m["teamName"] = kt::text::bounded(s->readString());
        // This number isn't on the stream. It lets the row builder treat the report as one more
        // fight type; type 102 does the same with 500.
        m["fight_type"] = 105;
        return;
    case 101:
        skipThen({"teammsgtype"});
        m["teammsgname"] = kt::text::bounded(s->readString());
        return;
    case 102:
        skipThen({"is_win"});
        m["serverId"] = kt::text::bounded(s->readString());
        m["atkName"] = kt::text::bounded(s->readString());
        readInts(s, m, {"atkLevel", "atkCup", "defAddCup"});
        m["fight_type"] = 500;
        return;
    case 103: return skipThen({"add_score"});
    case 104: return skipThen({"isAgree", "countryId"});
    default: return;
    }
}

// Reads one record in stream order: common head, fields of the type, attachments, closing ints.
// The type has to be read before readTypeKeys, which depends on it.
Json::Value readMessage(TMInputStream* s) {
    s->readInt();
    Json::Value m(Json::objectValue);
    m["id"] = s->readInt();
    m["user_id"] = s->readInt();
    m["user_name"] = kt::text::bounded(s->readString());
    readInts(s, m, {"user_silver", "user_relation", "type"});
    readTypeKeys(s, kt::json::intAt(m, "type"), m);
    // Zero or less means no attachments. Above 0 come silver, gold, heroes and items, and above 4
    // the gems too: a marker of 3 ends after the items, while 5 reads one more list.
    const int marker = s->readInt();
    if (marker > 0) {
        readInts(s, m, {"silver_attachment", "gold_attachment"});
        m["hero_attachment"] = readAttachmentList(s);
        m["items_attachment"] = readAttachmentList(s);
        if (marker > 4) m["gem_attachment"] = readAttachmentList(s);
    }
    // These four follow with or without attachments. For fight type 8 with is_can_fight 1 and
    // is_split_revenge 0, the check below leaves is_can_fight at 0.
    readInts(s, m, {"is_read", "time", "is_can_fight", "is_split_revenge"});
    // A fragment revenge may only be fought again when the fragment allows it.
    if (kt::json::intAt(m, "is_can_fight") > 0 && kt::json::intAt(m, "fight_type") == 8)
        m["is_can_fight"] = m["is_split_revenge"];
    return m;
}

// Both 1 (read) and 2 (attachment taken) count as read. A list that isn't an array, as before the
// first mailbox reply, counts 0.
int unreadIn(const Json::Value& list) {
    int n = 0;
    if (!list.isArray()) return 0;
    for (const Json::Value& m : list) n += kt::json::intAt(m, "is_read") == 0 ? 1 : 0;
    return n;
}

// Applies the change in place to every message from this user, as one player may have sent
// several.
template <class F>
void forUser(Json::Value& list, int userId, F change) {
    if (!list.isArray()) return;
    for (Json::Value& m : list) {
        if (m.isObject() && kt::json::intAt(m, "user_id") == userId) change(m);
    }
}

}  // namespace

bool ReturnMessageData::returnMessageData(TMInputStream* s) {
    if (!s) return false;
    // Both lists are built aside and moved in only after the whole reply was read, so a cut reply
    // can't leave one list new and the other old.
    Json::Value normal(Json::arrayValue);
    Json::Value fight(Json::arrayValue);
    const unsigned n = s->readCount(kMessageBytes);
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        Json::Value m = readMessage(s);
        // Checked before the append, so a half-read message isn't added.
        if (s->isOverrun()) break;
        (isFightType(kt::json::intAt(m, "type")) ? fight : normal).append(std::move(m));
    }
    if (s->isOverrun()) return false;
    normalMessages = std::move(normal);
    fightMessages = std::move(fight);
    // Other players' notes: only the debug dump, which release builds leave out.
    TMPrintJson("normal message", normalMessages);
    TMPrintJson("fight message", fightMessages);
    return true;
}

// The stream isn't read and the lists stay as they are; the message itself arrives with the next
// mailbox reply.
void ReturnMessageData::receiveNewMessage(TMInputStream*) {
    ReturnBaseData* base = ReturnBaseData::instance();
    base->setMessageUnreadCount(kt::clamped::add(base->getMessageUnreadCount(), 1));
}

int ReturnMessageData::getFightMessageUnreadCnt() const { return unreadIn(fightMessages); }
int ReturnMessageData::getNormalMessageUnreadCnt() const { return unreadIn(normalMessages); }

void ReturnMessageData::readAllFightMessage() {
    if (fightMessages.isArray()) {
        for (Json::Value& m : fightMessages) {
            if (m.isObject()) m["is_read"] = 1;
        }
    }
    // The badge is set from a fresh count rather than lowered: with 3 unread fight and 2 unread
    // normal messages it becomes 2.
    ReturnBaseData::instance()->setMessageUnreadCount(getNormalMessageUnreadCnt());
}

void ReturnMessageData::readAllNormalMessage() {
    if (normalMessages.isArray()) {
        for (Json::Value& m : normalMessages) {
            // Only 0 is raised to 1, so a 2 left by markAttachmentTaken survives.
            if (m.isObject() && kt::json::intAt(m, "is_read") == 0) m["is_read"] = 1;
        }
    }
    ReturnBaseData::instance()->setMessageUnreadCount(getFightMessageUnreadCnt());
}

void ReturnMessageData::removeMessage() {
    // The index was stored when the request went out and the list may have been refilled since, so
    // the range is checked again before use.
    if (!normalMessages.isArray() || selectedIndex < 0 || selectedIndex >= kt::json::size(normalMessages)) return;
    Json::Value removed;
    // Later messages move down by one, so indexes above the removed one no longer fit. The badge
    // is left alone.
    normalMessages.removeIndex(static_cast<Json::ArrayIndex>(selectedIndex), &removed);
}

void ReturnMessageData::markAttachmentTaken() {
    if (!normalMessages.isArray() || selectedIndex < 0 || selectedIndex >= kt::json::size(normalMessages)) return;
    Json::Value& m = normalMessages[static_cast<Json::ArrayIndex>(selectedIndex)];
    // 2 means the attachment was taken, and it also counts as read.
    if (m.isObject()) m["is_read"] = 2;
}

void ReturnMessageData::addEnemyFromMessage() {
    // The selected index is taken here as a place in the fight list. The relation is then changed
    // on all fight messages from that sender, not just the selected one.
    const Json::Value& selected = kt::json::element(fightMessages, selectedIndex);
    if (!selected.isObject()) return;
    forUser(fightMessages, kt::json::intAt(selected, "user_id"), [](Json::Value& m) { m["user_relation"] = 2; });
}

void ReturnMessageData::onSendRequest(int userId) {
    forUser(fightMessages, userId, [](Json::Value& m) {
        // Only the enemy relation, 2, is reset to 0; other relations stay as they are.
        if (kt::json::intAt(m, "user_relation") == 2) m["user_relation"] = 0;
    });
}
