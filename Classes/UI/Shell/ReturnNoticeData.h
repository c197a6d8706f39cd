// The game server's current announcements, as the notice reply "ma" lists them: one JSON
// element per notice with "id" (its position), "start", "end", "title", "content" (the
// body's rich-text markup) and "links" ("name", "type": 0 a web address, else a game
// keyword, "addr"). The board reads it; each reply replaces the whole list.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnNoticeData : public KTShared<ReturnNoticeData> {
public:
    bool init() { return true; }

    // Reads the reply after its status. A list cut short keeps the previous one; false then.
    bool returnNoitceData(TMInputStream* stream);

    const Json::Value& getNotices() const { return notices_; }
    // Tests only.
    void setNotices(const Json::Value& notices) { notices_ = notices; }

private:
    Json::Value notices_{Json::arrayValue};
};
