/*
 * Turns reply bodies and JSON members into plain values without trusting their type or length. The
 * member readers report a wrong type through their result, and verificationAccepted builds on
 * intMember to judge a whole reply. Nothing is kept between calls.
 */
#include "Classes/UI/Login/LoginReplies.h"

#include <cctype>
#include <string_view>

#include "engine/JsonParse.h"

namespace kt::login {

bool textMember(const Json::Value& object, const char* name, std::string& out) {
    if (!object.isObject() || !object.isMember(name)) return false;
    const Json::Value& v = object[name];
    if (v.isString()) out = v.asString();
    else if (v.isInt64()) out = std::to_string(v.asInt64());
    else if (v.isUInt64()) out = std::to_string(v.asUInt64());
    else return false;
    return true;
}

bool intMember(const Json::Value& object, const char* name, int64_t& out) {
    out = 0;
    if (!object.isObject() || !object.isMember(name)) return true;
    const Json::Value& v = object[name];
    if (v.isInt64()) {
        out = v.asInt64();
        return true;
    }
    if (!v.isString()) return false;
    // A decimal text (the services give some numbers as texts).
    const std::string& s = v.asString();
    const size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
    // At most 18 characters pass, so the largest value, 999999999999999999, fits an int64 and
    // std::stoll can't go out of range.
    if (s.size() == start || s.size() > 18) return false;
    for (size_t i = start; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    out = std::stoll(s);
    return true;
}

const Json::Value& objectMember(const Json::Value& object, const char* name) {
    static const Json::Value kNull;
    if (!object.isObject()) return kNull;
    const Json::Value* v = object.find(name, name + std::char_traits<char>::length(name));
    return v && v->isObject() ? *v : kNull;
}

bool verificationAccepted(const char* body, size_t length, const char* errorMember, Json::Value& reply) {
    reply = Json::Value();
    if (!body || length == 0) return false;
    if (!engine::parseJson(std::string_view(body, length), reply) || !reply.isObject()) return false;
    int64_t error = 0;
    // Presence is tested separately because intMember reads a missing member as 0, which would
    // count as success here.
    return reply.isMember(errorMember) && intMember(reply, errorMember, error) && error == 0;
}

int accountAnswer(const char* body, size_t length) {
    size_t n = 0;
    int value = 0;
    // Nine digits give at most 999999999, which fits an int; "12ab" gives 12.
    while (body && n < length && n < 9 && std::isdigit(static_cast<unsigned char>(body[n]))) {
        value = value * 10 + (body[n] - '0');
        ++n;
    }
    return n == 0 ? -1 : value;
}

}  // namespace kt::login
