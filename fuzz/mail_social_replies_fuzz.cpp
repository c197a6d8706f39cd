// Arbitrary bytes as a reply of the mailbox ("ml", "m0", "ms", "md", "mi") or the friends
// ("fl", "fc", "fs", "ff", the pushes "f0" to "f2", "rk", "rl", "rp", "rq", "fm"). The
// first byte picks the code; an even second byte gives the rest to the code's reader,
// which must change nothing when it refuses the bytes; an odd one gives it to the
// dispatcher, status first. The message box's row texts are then composed from the
// mailbox the bytes left.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/ScreenUI/Mail/KTMessageLayer.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzKit.h"
#include "fuzz/FuzzReplies.h"

namespace {

struct Snapshot {
    Json::Value mail, social, record;
    bool operator==(const Snapshot&) const = default;
};

Snapshot take() {
    Snapshot out;
    ReturnMessageData* m = ReturnMessageData::shared();
    out.mail.append(m->normalMessages);
    out.mail.append(m->fightMessages);
    ReturnSocialData* s = ReturnSocialData::shared();
    out.social.append(s->socialData);
    out.social.append(s->searchData);
    out.record = ReturnBaseData::instance()->getBaseDataJson();
    return out;
}

void reset() {
    ReturnBaseData::resetForTests();
    ReturnMessageData* m = ReturnMessageData::shared();
    Json::Value note(Json::objectValue);
    note["id"] = 3;
    note["type"] = 1;
    note["is_read"] = 0;
    m->normalMessages = Json::Value(Json::arrayValue);
    m->normalMessages.append(note);
    m->fightMessages = Json::Value(Json::arrayValue);
    m->selectedIndex = 0;
    ReturnSocialData* s = ReturnSocialData::shared();
    s->socialData = Json::Value(Json::objectValue);
    Json::Value friendEntry(Json::objectValue);
    friendEntry["id"] = 5;
    friendEntry["name"] = "Kept";
    s->socialData["friends"].append(friendEntry);
    s->searchData = Json::Value();
}

const kt::fuzz::ReaderCode kCodes[] = {
    {"ml", [](TMInputStream* s) { return ReturnMessageData::shared()->returnMessageData(s); }},
    {"m0", nullptr},
    {"ms", nullptr},
    {"md", nullptr},
    {"mi", [](TMInputStream* s) { return ReturnMessageData::readRewardBundle(s, true); }},
    {"fl", [](TMInputStream* s) { return ReturnSocialData::shared()->returnSocialData(s); }},
    {"fc", [](TMInputStream* s) { return ReturnSocialData::shared()->returnSocialAction(s); }},
    {"fs", nullptr},
    {"ff", [](TMInputStream* s) { return ReturnSocialData::shared()->returnSearchUserData(s); }},
    {"f0", [](TMInputStream* s) { return ReturnSocialData::shared()->receiveFriendRequest(s); }},
    {"f1", nullptr},
    {"f2", [](TMInputStream* s) { return ReturnSocialData::shared()->deleteFriend(s); }},
    {"rk", nullptr},
    {"rl", nullptr},
    {"rp", nullptr},
    {"rq", nullptr},
    {"fm", nullptr},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (kt::fuzz::setUpEngine("mail"), ReturnCommandData::installRoutes(), true);
    (void)ready;
    if (!kt::fuzz::readOrDispatch(kCodes, data, size, reset, take)) return 0;
    (void)ReturnMessageData::shared()->getNormalMessageUnreadCnt();
    // The message box's texts from whatever the mailbox now holds.
    for (const Json::Value& m : ReturnMessageData::shared()->fightMessages) (void)KTMessageLayer::fightMessageText(m);
    for (const Json::Value& m : ReturnMessageData::shared()->normalMessages) {
        (void)KTMessageLayer::normalMessageText(m);
        (void)KTMessageLayer::normalMessageIcon(kt::json::intAt(m, "type"));
    }
    (void)ReturnSocialData::shared()->getFriendNameByFriendID(5);
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    engine::AutoreleasePool::drain();
    return 0;
}
