// The server's nested-array serialisation, written from a JSON value: an int is its four
// bytes, a string its byte length and bytes, an array its element count followed by its
// elements. Battle records are written this way, so a fixture is a readable nested array.
#pragma once

#include <json/json.h>

#include "host/services/Wire.h"

namespace kt::services {

inline Wire& writeNested(Wire& w, const Json::Value& v) {
    if (v.isArray()) {
        w.i32(static_cast<int32_t>(v.size()));
        for (const Json::Value& e : v) writeNested(w, e);
    } else if (v.isString()) {
        w.str(v.asString());
    } else if (v.isBool()) {
        w.i32(v.asBool() ? 1 : 0);
    } else if (v.isInt()) {
        w.i32(v.asInt());
    } else if (v.isUInt()) {
        // Raw 32-bit patterns (a count of 0x7FFFFFFF and up) pass unchanged.
        w.i32(static_cast<int32_t>(v.asUInt()));
    } else {
        w.i32(0);
    }
    return w;
}

inline Bytes nestedBytes(const Json::Value& v) {
    Wire w;
    writeNested(w, v);
    return w.bytes;
}

}  // namespace kt::services
