// Readers of the login services' replies: the channel token checks' JSON replies and the
// account service's plain numbers. Bounded, and never a success by default: a reply
// without its error member, or a body without digits, is a failure.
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
// false when it is neither.
bool intMember(const Json::Value& object, const char* name, int64_t& out);
// The reply of a token check: a JSON object whose error member is present and 0.
bool verificationAccepted(const char* body, size_t length, const char* errorMember, Json::Value& reply);
// The account service's answer: the number its body starts with (at most nine digits),
// -1 when it starts with none.
int accountAnswer(const char* body, size_t length);

}  // namespace kt::login
