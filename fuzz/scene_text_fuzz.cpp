// The scene files' own parse. Where the general JSON parse takes the same text, both must
// read the same values: a screen's nodes come out as they did when scenes were read that way.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/JsonParse.h"
#include "engine/SceneDocument.h"
#include "fuzz/FuzzKit.h"

namespace {

bool same(const engine::SceneValue& ours, const Json::Value& theirs) {
    using Kind = engine::SceneValue::Kind;
    switch (theirs.type()) {
    case Json::nullValue: return ours.kind() == Kind::Null;
    case Json::booleanValue: return ours.isBool() && ours.asBool() == theirs.asBool();
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
        // Past 2^63 the general parse's own integer-to-double step is a little off; no scene
        // value is read that large (the reader caps numbers at 1e7).
        return ours.isNumber() && ours.isInt() == theirs.isInt() && (!ours.isInt() || ours.asInt() == theirs.asInt()) &&
               (ours.asNumber() == theirs.asDouble() ||
                (std::fabs(ours.asNumber()) > 9e18 && std::fabs(theirs.asDouble()) > 9e18));
    case Json::stringValue: return ours.isString() && ours.asString() == theirs.asString();
    case Json::arrayValue:
        if (!ours.isArray() || ours.size() != theirs.size()) return false;
        for (Json::ArrayIndex i = 0; i < theirs.size(); ++i) {
            if (!same(ours.items()[i], theirs[i])) return false;
        }
        return true;
    case Json::objectValue:
        if (!ours.isObject()) return false;
        for (auto it = theirs.begin(); it != theirs.end(); ++it) {
            const engine::SceneValue* m = ours.find(it.name());
            if (!m || !same(*m, *it)) return false;
        }
        return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = kt::fuzz::text(data, size);
    const auto ours = engine::parseSceneText(text, nullptr, 256);
    engine::JsonParseOptions options;
    options.stackLimit = 256;
    Json::Value theirs;
    if (ours && engine::parseJson(text, theirs, nullptr, options) && !same(*ours, theirs)) {
        std::fprintf(stderr, "the scene parse read other values than the JSON parse\n");
        std::abort();
    }
    return 0;
}
