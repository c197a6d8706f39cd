// The social tests' static tables: the hub's fixture tables with the keys of a fixture set
// of their own (tests/fixtures/<set>/<name>.json) merged over them.
#pragma once

#include <json/json.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

namespace kt::test {

inline std::string readFixtureText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline Json::Value readFixtureJson(const std::string& path) {
    Json::Value v;
    Json::Reader().parse(readFixtureText(path), v);
    return v;
}

inline std::map<std::string, Json::Value> hubTablesWith(const std::string& set, const std::vector<std::string>& names) {
    std::map<std::string, Json::Value> tables;
    for (const std::string& name : names) {
        Json::Value merged = readFixtureJson(fixturePath("hub") + "/localization_EN/static/" + name + ".json");
        const Json::Value ours = readFixtureJson(fixturePath(set) + "/" + name + ".json");
        for (const std::string& key : ours.getMemberNames()) merged[key] = ours[key];
        tables[name] = merged;
    }
    return tables;
}

}  // namespace kt::test
