// Read-only access to JSON documents that never inserts and never throws.
//
// jsoncpp's non-const operator[] adds members, and its const operator[], asInt() and
// asString() throw on a value of the wrong type. Static tables and server data may have
// any shape, so every read goes through these helpers: an absent member, an index out
// of range or a value of another type reads as null, 0, 0.0, false or the empty text.
#pragma once

#include <json/json.h>

#include <string>

namespace kt::json {

const Json::Value& null();

// The member of an object; null for anything else.
const Json::Value& member(const Json::Value& v, const char* key);
const Json::Value& member(const Json::Value& v, const std::string& key);
// The member whose key is the decimal text of id.
const Json::Value& member(const Json::Value& v, int id);
// The element of an array; null for anything else or out of range.
const Json::Value& element(const Json::Value& v, int index);

bool has(const Json::Value& v, const char* key);

// Numbers, booleans and null convert as jsoncpp converts them (reals truncate, values
// beyond the int range clamp); texts, arrays and objects read as 0.
int toInt(const Json::Value& v);
double toDouble(const Json::Value& v);
// Texts as they are, numbers and booleans as jsoncpp writes them; others empty.
std::string toString(const Json::Value& v);
// The leading decimal digits of a text (with an optional sign), as atoi reads them;
// numbers as toInt. Used for the decimal-text ids ("pid") of the static tables.
int textToInt(const Json::Value& v);

// Shorthands for the common two-step reads.
inline int intAt(const Json::Value& v, const char* key) { return toInt(member(v, key)); }
inline double doubleAt(const Json::Value& v, const char* key) { return toDouble(member(v, key)); }
inline std::string stringAt(const Json::Value& v, const char* key) { return toString(member(v, key)); }

// Number of members or elements; 0 for scalars and null.
int size(const Json::Value& v);

// The decimal text of an id, as the tables and the record key their entries.
std::string key(int id);

}  // namespace kt::json
