/*
 * Turns chat pushes into per-channel arrays of JSON lines and feeds two side lists from the same
 * records, one for the banner and one for bullet comments. A push is read whole into local records
 * first; lines are filed only once the stream proves long enough. The channels are then trimmed to
 * talkNumbers and messages are posted so that screens can read the model again. A shown entry is
 * dropped from the front of its list by the matching "Top" method, so the front entry stands for
 * the one on display.
 */
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "engine/Random.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMTextBound.h"
#include "framework/TMUtils.h"

namespace {
// getChannel returns a reference, so a channel outside the range needs an object that outlives the
// call; this null value serves as that.
const Json::Value kNoChannel;

void post(int id) { TMMessageManager::shared()->postMessage(id); }

// The newest `keep` lines of the array, in their order.
void keepNewest(Json::Value& lines, int keep) {
    // Anything that is not an array is replaced by an empty one, so a later append always has an
    // array to work on.
    if (!lines.isArray()) {
        lines = Json::Value(Json::arrayValue);
        return;
    }
    const int n = static_cast<int>(lines.size());
    if (n <= keep) return;
    if (keep <= 0) {
        lines.clear();
        return;
    }
    Json::Value kept(Json::arrayValue);
    // With n = 7 and keep = 5 the loop runs from 2 to 6, so the two oldest lines go. The entries
    // are moved out, which leaves the old array hollow until the next line replaces it.
    for (int i = n - keep; i < n; ++i) kept.append(std::move(lines[i]));
    lines = std::move(kept);
}

}  // namespace

bool ReturnChatData::init() {
    for (auto& c : channels_) c = Json::Value(Json::arrayValue);
    bannerOn = true;
    barrageOn = false;
    bannerQueue = Json::Value(Json::arrayValue);
    blockList = Json::Value(Json::arrayValue);
    barrageList = Json::Value(Json::arrayValue);
    // Zero also means "not read yet": the next push takes the limit from the configuration again.
    talkNumbers = 0;
    unionUnreadCount = 0;
    inUnionChat = false;
    return true;
}

void ReturnChatData::clearChatData() {
    for (auto& c : channels_) c = Json::Value(Json::arrayValue);
}

const Json::Value& ReturnChatData::getChannel(int c) const {
    return c >= 0 && c < kChannelCount ? channels_[c] : kNoChannel;
}

Json::Value& ReturnChatData::channel(int c) {
    // A caller with a bad index gets this shared value to write into. It is reset to null on every
    // such call, so nothing written earlier shows up, but a reference kept from an earlier call
    // points at the same object.
    static Json::Value scratch;
    if (c >= 0 && c < kChannelCount) return channels_[c];
    scratch = Json::Value();
    return scratch;
}

bool ReturnChatData::isSystemLine(const Json::Value& line) {
    // Element 1 alone decides. A player line has its server name there wrapped in 【】, so it cannot
    // equal the marker.
    const Json::Value& mark = kt::json::element(line, 1);
    return mark.isString() && mark.asString() == kSystemMarker;
}

bool ReturnChatData::checkMsgInForbidden(int senderId, const char* originKey) const {
    const std::string key = originKey ? originKey : "";
    for (const Json::Value& pair : blockList) {
        // Both halves of the pair must match: the same sender id under another origin key is not
        // blocked. A null key is compared as an empty string.
        if (kt::json::toInt(kt::json::element(pair, 0)) != senderId) continue;
        const Json::Value& origin = kt::json::element(pair, 1);
        if (origin.isString() && origin.asString() == key) return true;
    }
    return false;
}

void ReturnChatData::cleanMessageIfTooLong() {
    for (auto& c : channels_) keepNewest(c, talkNumbers);
}

void ReturnChatData::clearShowMessageDataTop() {
    if (!bannerQueue.isArray() || bannerQueue.empty()) return;
    Json::Value removed;
    bannerQueue.removeIndex(0, &removed);
}

void ReturnChatData::clearShowMessageData() { bannerQueue = Json::Value(Json::arrayValue); }

void ReturnChatData::queueForBanner(const Json::Value& line) {
    if (!bannerQueue.isArray()) bannerQueue = Json::Value(Json::arrayValue);
    bannerQueue.append(line);
    // Bounded: past the limit the oldest waiting lines go, but never the first one, which
    // the banner may be showing (it drops it itself when its cycle ends).
    const int limit = std::max(2, talkNumbers > 0 ? talkNumbers : kDefaultBannerLimit);
    // With talkNumbers at 50, a 51st line makes the loop remove index 1 once. The floor of 2 means
    // the loop runs only with three or more entries, so index 1 exists.
    Json::Value removed;
    while (static_cast<int>(bannerQueue.size()) > limit) bannerQueue.removeIndex(1, &removed);
}

bool ReturnChatData::returnServersPushSuccess(TMInputStream* s) {
    if (!s) return false;
    if (talkNumbers == 0) talkNumbers = kt::json::intAt(KTStatic::shared()->getConfigJson("talk"), "talknumbers");
    // Each record takes at least seven 4-byte fields.
    const unsigned n = s->readCount(28);
    struct Record {
        int type;
        std::string a, b;
        int c;
        std::string d, e;
    };
    std::vector<Record> records;
    records.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        Record r;
        // The first int of each record is read and dropped; skipping the read would shift every
        // field after it.
        s->readInt();
        r.type = s->readInt();
        // Kept bounded: a line is laid out every time the window or the banner shows it.
        r.a = kt::text::bounded(s->readString());
        r.b = kt::text::bounded(s->readString());
        r.c = s->readInt();
        r.d = kt::text::bounded(s->readString());
        r.e = kt::text::bounded(s->readString());
        records.push_back(std::move(r));
    }
    // One check covers all the reads above. It stands before the filing loop, so a push that was
    // cut short adds no line to any list.
    if (s->isOverrun()) return false;

    int newUnion = 0;
    int lastType = 0;
    for (const Record& r : records) {
        lastType = r.type;
        Json::Value line(Json::arrayValue);
        int target = -1;
        // Player types map straight to type - 1: type 2 goes to channel 1, kWorld. The bare server
        // name is kept as the last element because element 1 holds the decorated form.
        if (r.type >= 1 && r.type <= 3) {
            line.append(r.a);
            line.append(TMFormat("【%s】", r.b.c_str()));
            line.append(r.c);
            line.append(r.d);
            line.append(r.e);
            line.append(r.b);
            target = r.type - 1;
        } else if (r.type >= 4 && r.type <= kChannelCount) {
            line.append(r.a);
            line.append(kSystemMarker);
            line.append(kSystemSender);
            line.append(kSystemName);
            line.append(r.e);
            line.append("");
            // Type 4 joins the server channel and type 5 the world channel; type 6 gives 6 - 1 =
            // 5, kBarrageChannel.
            target = r.type == 4 ? kServer : r.type == 5 ? kWorld : r.type - 1;
        }
        // Types below 1 and above the last channel have nowhere to go: a server-given
        // index must not size an array.
        if (target < 0) continue;
        channels_[target].append(line);
        // Only world lines, from players or the system, reach the banner. For a system line
        // element 2 is kSystemSender, so the block list is asked about that id.
        if ((r.type == 2 || r.type == 5) && bannerOn && !checkMsgInForbidden(kt::json::toInt(line[2]), r.a.c_str()))
            queueForBanner(line);
        if (r.type == 6 && barrageOn) {
            // The list is emptied for each comment, so several in one push leave just the last one
            // waiting.
            clearBarrageAllData();
            barrageList.append(line);
        }
        if (r.type == 3) ++newUnion;
    }
    cleanMessageIfTooLong();

    unionUnreadCount += newUnion;
    if (unionUnreadCount > 0) {
        // The unread count cannot exceed the lines a channel keeps: with talkNumbers at 50, 48
        // unread plus 5 new gives 53, cut to 50.
        unionUnreadCount = std::min(unionUnreadCount, std::max(talkNumbers, 0));
        // While the coalition tab is open the lines count as read at once, and no unread message
        // is posted.
        if (inUnionChat) unionUnreadCount = 0;
        else post(kt::msg::kUnionChatUnreadChanged);
    }
    // The type of the last record alone picks the messages. A push without records leaves lastType
    // at 0 and so posts the three chat messages.
    if (lastType != 6) {
        post(kt::msg::kChatPushed);
        post(kt::msg::kChatChannelsChanged);
        post(kt::msg::kChatBannerQueued);
    } else if (barrageOn && !barrageList.empty()) {
        post(kt::msg::kBarrage);
    }
    return true;
}

void ReturnChatData::clearBarrageDataTop() {
    if (!barrageList.isArray() || barrageList.empty()) return;
    // The list mostly holds the one comment being shown: dropping it empties the list
    // without copying the entry out first.
    if (barrageList.size() == 1) {
        barrageList.clear();
        return;
    }
    Json::Value removed;
    barrageList.removeIndex(0, &removed);
}

void ReturnChatData::clearBarrageAllData() {
    // Emptied in place: every comment clears the list first.
    if (barrageList.isArray()) barrageList.clear();
    else barrageList = Json::Value(Json::arrayValue);
}

namespace {

// An entry of five whose element 4 is the text; the elements before it read as null.
Json::Value lineOf(const std::string& text) {
    Json::Value line(Json::arrayValue);
    // Writing index 4 of an empty array stretches it to five entries. The text then sits where a
    // chat line has it, so firstBarrageText can read both kinds.
    line[4] = text;
    return line;
}

}  // namespace

void ReturnChatData::addMsgForBarrageData() {
    clearBarrageAllData();
    const int most = kt::json::intAt(KTStatic::shared()->getConfigJson("worldwar"), "random");
    if (most < 1) return;
    // The remainder runs from 0 to most - 1, and 0 is turned into most, giving 1 to most. With
    // most = 3 the remainders 0, 1 and 2 give 3, 1 and 2 lines.
    int n = static_cast<int>(engine::Random::next32() % static_cast<uint32_t>(most));
    if (n == 0) n = most;
    const Json::Value& table = KTStatic::shared()->table(KTTable::BulletScreen);
    const int size = kt::json::size(table);
    if (size <= 0) return;
    // Each pass replaces the single entry before it posts, so an observer that reads the list
    // later than its own message finds a newer line. After the loop only the last one is left.
    for (int i = 0; i < n; ++i) {
        const Json::Value& text = table[static_cast<Json::ArrayIndex>(engine::Random::next32() % size)];
        clearBarrageAllData();
        barrageList.append(lineOf(text.isString() ? text.asString() : std::string()));
        post(kt::msg::kBarrage);
    }
}

void ReturnChatData::addMsgForBarrageDataWitnStr(const char* text) {
    clearBarrageAllData();
    barrageList.append(lineOf(text ? text : ""));
    post(kt::msg::kBarrage);
}

std::string ReturnChatData::firstBarrageText() const {
    // Reading does not remove the entry; clearBarrageDataTop does that as a separate step.
    if (!barrageList.isArray() || barrageList.empty()) return std::string();
    const Json::Value& text = kt::json::element(barrageList[0], 4);
    return text.isString() ? text.asString() : std::string();
}
