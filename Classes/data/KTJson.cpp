/*
 * Looks up and converts JSON values by testing the stored type first, so a value of the wrong type
 * ends in a default rather than an exception. A failed lookup returns a reference to jsoncpp's
 * shared null, so lookups can be chained without checks between them, and the converters turn that
 * null into their zero or empty result. A successful lookup refers into the document passed in and
 * is valid only while that document keeps the value.
 */
#include "Classes/data/KTJson.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace kt::json {

const Json::Value& null() { return Json::Value::nullSingleton(); }

const Json::Value& member(const Json::Value& v, const char* key) {
    if (!key || !v.isObject()) return null();
    const Json::Value* found = v.find(key, key + std::strlen(key));
    return found ? *found : null();
}

const Json::Value& member(const Json::Value& v, const std::string& key) {
    if (!v.isObject()) return null();
    // The explicit end lets a key hold a zero byte, where the C string overload would stop.
    const Json::Value* found = v.find(key.data(), key.data() + key.size());
    return found ? *found : null();
}

const Json::Value& member(const Json::Value& v, int id) { return member(v, key(id)); }

const Json::Value& element(const Json::Value& v, int index) {
    if (!v.isArray() || index < 0 || static_cast<Json::ArrayIndex>(index) >= v.size()) return null();
    return v[static_cast<Json::ArrayIndex>(index)];
}

bool has(const Json::Value& v, const char* key) {
    // Also true for a member that is present with a null value, which member() cannot tell from an
    // absent one.
    return key && v.isObject() && v.find(key, key + std::strlen(key)) != nullptr;
}

int toInt(const Json::Value& v) {
    switch (v.type()) {
    case Json::intValue: {
        Json::Int64 x = v.asInt64();
        if (x > INT_MAX) return INT_MAX;
        if (x < INT_MIN) return INT_MIN;
        return static_cast<int>(x);
    }
    case Json::uintValue: {
        Json::UInt64 x = v.asUInt64();
        return x > static_cast<Json::UInt64>(INT_MAX) ? INT_MAX : static_cast<int>(x);
    }
    case Json::realValue: {
        double d = v.asDouble();
        if (std::isnan(d)) return 0;
        // The limits are tested before the cast because converting an out-of-range double to int
        // is undefined: 3e9 gives INT_MAX, while -2.7 is cut to -2.
        if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
        if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
        return static_cast<int>(d);
    }
    case Json::booleanValue: return v.asBool() ? 1 : 0;
    default: return 0;
    }
}

double toDouble(const Json::Value& v) {
    switch (v.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue: return v.asDouble();
    case Json::booleanValue: return v.asBool() ? 1.0 : 0.0;
    default: return 0.0;
    }
}

std::string toString(const Json::Value& v) {
    switch (v.type()) {
    case Json::stringValue:
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
    case Json::booleanValue: return v.asString();
    default: return std::string();
    }
}

int textToInt(const Json::Value& v) {
    if (!v.isString()) return toInt(v);
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!v.getString(&begin, &end)) return 0;
    const char* p = begin;
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    long long value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // One past INT_MAX is let through so that "-2147483648" keeps its exact value. Stopping
        // beyond that keeps a long run of digits from overflowing the sum, and the clamps below
        // settle the result.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int size(const Json::Value& v) { return (v.isArray() || v.isObject()) ? static_cast<int>(v.size()) : 0; }

std::string key(int id) { return std::to_string(id); }

}  // namespace kt::json
