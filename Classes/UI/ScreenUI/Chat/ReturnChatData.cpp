#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "engine/Random.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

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
    line[4] = text;
    return line;
}

}  // namespace

void ReturnChatData::addMsgForBarrageData() {
    clearBarrageAllData();
    const int most = kt::json::intAt(KTStatic::shared()->getConfigJson("worldwar"), "random");
    if (most < 1) return;
    int n = static_cast<int>(engine::Random::next32() % static_cast<uint32_t>(most));
    if (n == 0) n = most;
    const Json::Value& table = KTStatic::shared()->table(KTTable::BulletScreen);
    const int size = kt::json::size(table);
    if (size <= 0) return;
    for (int i = 0; i < n; ++i) {
        const Json::Value& text = table[static_cast<Json::ArrayIndex>(engine::Random::next32() % size)];
        clearBarrageAllData();
        barrageList.append(lineOf(text.isString() ? text.asString() : std::string()));
        TMMessageManager::shared()->postMessage(kt::msg::kBarrage);
    }
}

void ReturnChatData::addMsgForBarrageDataWitnStr(const char* text) {
    clearBarrageAllData();
    barrageList.append(lineOf(text ? text : ""));
    TMMessageManager::shared()->postMessage(kt::msg::kBarrage);
}

std::string ReturnChatData::firstBarrageText() const {
    if (!barrageList.isArray() || barrageList.empty()) return std::string();
    const Json::Value& text = kt::json::element(barrageList[0], 4);
    return text.isString() ? text.asString() : std::string();
}
