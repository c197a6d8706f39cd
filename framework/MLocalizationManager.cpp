#include "framework/MLocalizationManager.h"

#include <json/json.h>

#include "engine/FileUtils.h"
#include "engine/JsonParse.h"

MLocalizationManager* MLocalizationManager::sharedInstance() {
    static MLocalizationManager instance;
    return &instance;
}

void MLocalizationManager::resetForTests() { *sharedInstance() = MLocalizationManager(); }

void MLocalizationManager::loadLanguage(const std::string& code) {
    language_ = code;
    loadFile("lang/" + code + "/lang.ccb.json");
    loadFile("lang/" + code + "/lang.json");
}

bool MLocalizationManager::loadFile(const std::string& name) {
    // Read through the engine's file utilities, so the cache directory and the
    // application's own files are searched the same way as for the static tables.
    auto bytes = engine::FileUtils::shared()->getFileData(name, "r");
    if (!bytes) return false;
    Json::Value root;  // default features: comments accepted
    if (!engine::parseJson(*bytes, root)) return false;
    if (!root.isObject()) return false;
    for (const auto& key : root.getMemberNames()) {
        const Json::Value& v = static_cast<const Json::Value&>(root)[key];
        // Texts as they are, booleans as words, anything else as the empty text.
        if (v.isString()) table_[key] = v.asString();
        else if (v.isBool()) table_[key] = v.asBool() ? "true" : "false";
        else table_[key] = "";
    }
    return true;
}

std::string MLocalizationManager::operator[](const std::string& key) const {
    if (language_ == "zh-cn") return key;
    auto it = table_.find(key);
    return it == table_.end() ? key : it->second;
}
