// Arbitrary bytes as the chat push "qr" or the broadcast "bc". The first byte picks the
// code; an even second byte gives the rest to the code's reader, which must change nothing
// when it refuses the bytes; an odd one gives it to the dispatcher, status first.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/ScreenUI/Chat/ReturnPushMessage.h"
#include "Classes/data/KTJson.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzKit.h"
#include "fuzz/FuzzReplies.h"

namespace {

struct Snapshot {
    Json::Value chat, broadcast;
    int unread = 0;
    bool operator==(const Snapshot&) const = default;
};

Snapshot take() {
    Snapshot out;
    ReturnChatData* c = ReturnChatData::shared();
    for (int i = 0; i < ReturnChatData::kChannelCount; ++i) out.chat.append(c->getChannel(i));
    out.chat.append(c->bannerQueue);
    out.chat.append(c->barrageList);
    out.unread = c->unionUnreadCount;
    out.broadcast = ReturnPushMessage::shared()->message;
    return out;
}

void reset() {
    ReturnChatData* c = ReturnChatData::shared();
    c->init();
    c->talkNumbers = 5;
    c->barrageOn = true;
    Json::Value line(Json::arrayValue);
    for (const char* v : {"s1", "【S1】"}) line.append(v);
    line.append(7);
    for (const char* v : {"Kept", "kept line", "S1"}) line.append(v);
    c->channel(ReturnChatData::kWorld).append(line);
    Json::Value pair(Json::arrayValue);
    pair.append(7);
    pair.append("s1");
    c->blockList.append(pair);
    ReturnPushMessage::shared()->message = Json::Value(Json::objectValue);
}

const kt::fuzz::ReaderCode kCodes[] = {
    {"qr", [](TMInputStream* s) { return ReturnChatData::shared()->returnServersPushSuccess(s); }},
    {"bc", [](TMInputStream* s) { return ReturnPushMessage::shared()->returnPushMessageData(s); }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (kt::fuzz::setUpEngine("chat"), ReturnCommandData::installRoutes(), true);
    (void)ready;
    if (!kt::fuzz::readOrDispatch(kCodes, data, size, reset, take)) return 0;
    // The channels keep their bound whatever the push held.
    for (int i = 0; i < ReturnChatData::kChannelCount; ++i)
        if (ReturnChatData::shared()->getChannel(i).size() > 5) std::abort();
    (void)ReturnPushMessage::shared()->mixPushMessage(kt::json::intAt(ReturnPushMessage::shared()->message, "type"));
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    engine::AutoreleasePool::drain();
    return 0;
}
