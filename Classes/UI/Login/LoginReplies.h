// Readers of the login services' replies: the channel token checks' JSON replies and the
// account service's plain numbers. Bounded, and never a success by default: a reply
// without its error member, or a body without digits, is a failure. Every member of an
// answer is read through these (never jsoncpp's as*(), which throws on a value of another
// type or range): ids as text, numbers only when they fit.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace kt::login {

// A member read as a text: texts as they are, integers in decimal; false when it is
// missing or anything else.
bool textMember(const Json::Value& object, const char* name, std::string& out);
// A member read as an integer, from a number or a decimal text (a missing one reads 0);
// false when it is neither, or does not fit an int64.
bool intMember(const Json::Value& object, const char* name, int64_t& out);
// A member that is an object; the null value for anything else.
const Json::Value& objectMember(const Json::Value& object, const char* name);
// The reply of a token check: a JSON object whose error member is present and 0.
bool verificationAccepted(const char* body, size_t length, const char* errorMember, Json::Value& reply);
// The account service's answer: the number its body starts with (at most nine digits),
// -1 when it starts with none.
int accountAnswer(const char* body, size_t length);

// The auth service's token checks (one row per check, in LoadScreenChannel.cpp): how many
// there are, and whether the check's answer body was accepted; an accepted one has its
// values stored (the channel's user id and login state).
int verificationCount();
bool acceptVerification(int row, const char* body, size_t length);

}  // namespace kt::login
