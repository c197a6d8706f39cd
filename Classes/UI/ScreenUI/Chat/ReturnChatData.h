// The chat model: the messages of each chat channel and the switch that decides whether
// chat messages are shown. Made on first use, kept for the run; the channels are emptied
// when the game returns to the login screen.
#pragma once

#include <json/json.h>

#include <string>

#include "framework/KTShared.h"

class ReturnChatData : public KTShared<ReturnChatData> {
public:
    static constexpr int kChannelCount = 3;

    virtual ~ReturnChatData() = default;
    virtual bool init();

    // Empties every channel.
    void clearChatData();
    // The messages of a channel (an array; null for a channel outside 0-2).
    const Json::Value& getChannel(int channel) const;
    Json::Value& channel(int channel);

    void set_isMessageOn(bool on) { isMessageOn_ = on; }
    bool get_isMessageOn() const { return isMessageOn_; }

    // Unread messages of the coalition channel (the hub's chat dot).
    int unionUnreadCount = 0;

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
    Json::Value channels_[kChannelCount];
    bool isMessageOn_ = true;
};
