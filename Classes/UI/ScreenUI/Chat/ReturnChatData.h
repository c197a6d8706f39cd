// The chat model: the lines of each chat channel as the "qr" pushes brought them, the
// world lines waiting for the banner, the senders the player blocked, the bullet comments
// over a campaign screen and the unread count of the coalition channel. Made on first
// use, kept for the run; the channels are emptied when the game returns to the login
// screen, the rest is kept.
//
// A line is an array of six: origin key, "【server】", sender id, sender name, text, server
// name. A system line has the marker token in element 1, the id -10101 and the sender
// "〖GM〗".
#pragma once

#include <json/json.h>

#include <string>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnChatData : public KTShared<ReturnChatData> {
public:
    // Server, world and coalition (player lines of types 1-3; system lines of types 4 and
    // 5 join the first two); 5 takes the bullet comments (type 6); 3 and 4 stay empty.
    static constexpr int kChannelCount = 6;
    static constexpr int kServer = 0, kWorld = 1, kUnion = 2, kBarrageChannel = 5;
    static constexpr const char* kSystemMarker = "ΦQAMI_NICE_BOYΦ";
    static constexpr int kSystemSender = -10101;
    static constexpr const char* kSystemName = "〖GM〗";
    // The banner queue keeps at most this many lines when the configuration gives no
    // channel size: a busy world channel must not grow it without end.
    static constexpr int kDefaultBannerLimit = 60;

    virtual ~ReturnChatData() = default;
    virtual bool init();
    virtual int get_unionMsgUnreadCnt() const { return unionUnreadCount; }
    virtual bool get_inUnionChat() const { return inUnionChat; }
    virtual void set_inUnionChat(bool on) { inUnionChat = on; }

    void updateUnionUnreadMsg() { unionUnreadCount = 0; }
    // True when the pair (sender id, origin key) is on the block list.
    bool checkMsgInForbidden(int senderId, const char* originKey) const;
    // The "qr" push after its status. False, with nothing changed, when it is cut short.
    bool returnServersPushSuccess(TMInputStream* stream);
    // Every channel keeps its newest talkNumbers lines.
    void cleanMessageIfTooLong();
    // Empties every channel.
    void clearChatData();
    void clearShowMessageDataTop();
    void clearShowMessageData();

    // The lines of a channel (an array; null for a channel outside the six).
    const Json::Value& getChannel(int channel) const;
    Json::Value& channel(int channel);

    void set_isMessageOn(bool on) { bannerOn = on; }
    bool get_isMessageOn() const { return bannerOn; }
    static bool isSystemLine(const Json::Value& line);

    // World lines reach the banner queue only while this is on ("is_message_on").
    bool bannerOn = true;
    Json::Value bannerQueue = Json::Value(Json::arrayValue);
    // Pairs [sender id, origin key]; in memory only, for the run.
    Json::Value blockList = Json::Value(Json::arrayValue);
    // "talk"."talknumbers", read at the first push; 0 until then.
    int talkNumbers = 0;
    // Unread messages of the coalition channel (the hub's chat dot).
    int unionUnreadCount = 0;
    // The chat window shows the coalition tab.
    bool inUnionChat = false;

    // Bullet comments over the campaign screen. Lines are queued only while the switch is
    // on (off for the whole run until the comment bar opens it); every addition empties
    // the list first and posts 272, so the screen flies it (and drops it) at once.
    bool barrageOn = false;
    Json::Value barrageList = Json::Value(Json::arrayValue);
    void clearBarrageDataTop();
    void clearBarrageAllData();
    // 1 to "worldwar"."random" filler lines from the static comment table, one 272 each.
    void addMsgForBarrageData();
    void addMsgForBarrageDataWitnStr(const char* text);
    // Element 4 of the first line; "" on an empty list.
    std::string firstBarrageText() const;

private:
    friend class KTShared<ReturnChatData>;
    ReturnChatData() = default;
    void queueForBanner(const Json::Value& line);
    Json::Value channels_[kChannelCount];
};
