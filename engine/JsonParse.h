// The one parse of JSON text that comes from outside (settings, static tables, language and
// scene files, picture sizes, bridge settings, downloaded configuration).
//
// jsoncpp throws when nesting passes its stack limit, and nothing above a file reader can
// catch that usefully: an uncaught throw aborts the run on every start until the file goes.
// This parse never throws; a text it cannot take is a failure like any other bad text.
#pragma once

#include <json/json.h>

#include <string>
#include <string_view>

namespace engine {

// jsoncpp's own defaults unless a reader asks otherwise.
struct JsonParseOptions {
    bool allowComments = true;
    bool collectComments = true;
    // Deepest nesting taken; deeper text is a failure.
    unsigned int stackLimit = 1000;
};

// Parses the whole text into `out`. On failure `out` is null, `errors` (when given) says
// why, and the result is false.
bool parseJson(std::string_view text, Json::Value& out, std::string* errors = nullptr,
               const JsonParseOptions& options = {}) noexcept;

}  // namespace engine
