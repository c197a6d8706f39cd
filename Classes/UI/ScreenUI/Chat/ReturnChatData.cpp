#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"

namespace {
const Json::Value kNoChannel;
}  // namespace

bool ReturnChatData::init() {
    for (auto& c : channels_) c = Json::Value(Json::arrayValue);
    return true;
}

void ReturnChatData::clearChatData() {
    for (auto& c : channels_) c = Json::Value(Json::arrayValue);
}

const Json::Value& ReturnChatData::getChannel(int c) const {
    return c >= 0 && c < kChannelCount ? channels_[c] : kNoChannel;
}

Json::Value& ReturnChatData::channel(int c) {
    static Json::Value scratch;
    if (c >= 0 && c < kChannelCount) return channels_[c];
    scratch = Json::Value();
    return scratch;
}
