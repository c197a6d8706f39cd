// The tables' own JSON reader against jsoncpp on any text: the plain reader, the whole read
// and a read in slices must give jsoncpp's document (values and types) and its verdict, and
// never read outside the text.
//
// Input: the first byte chooses the slice length; the rest is the text.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/data/KTJsonText.h"
#include "engine/JsonParse.h"
#include "fuzz/FuzzKit.h"

namespace {

void same(const Json::Value& a, const Json::Value& b) {
    if (!(a == b)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t slice = kt::fuzz::takeByte(data, size);
    const std::string text = kt::fuzz::text(data, size);

    engine::JsonParseOptions options;
    options.collectComments = false;
    Json::Value expected;
    const bool ok = engine::parseJson(text, expected, nullptr, options);

    // Copies of the text, so that a read past its end is a read outside the buffer.
    Json::Value plain;
    if (kt::json::readPlainJson(std::string(text), plain)) {
        if (!ok) std::abort();
        same(plain, expected);
    }
    Json::Value whole;
    if (kt::json::parseJsonText(std::string(text), whole) != ok) std::abort();
    same(whole, expected);

    kt::json::JsonTextReader reader{std::string(text)};
    while (reader.readOn(slice)) {
    }
    if (reader.ok() != ok) std::abort();
    same(reader.value(), expected);
    return 0;
}
