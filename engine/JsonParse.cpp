#include "engine/JsonParse.h"

#include <exception>
#include <memory>

namespace engine {

bool parseJson(std::string_view text, Json::Value& out, std::string* errors, const JsonParseOptions& options) noexcept {
    std::string message;
    bool ok = false;
    try {
        out = Json::Value();
        Json::CharReaderBuilder builder;
        builder["allowComments"] = options.allowComments;
        builder["collectComments"] = options.collectComments;
        builder["stackLimit"] = options.stackLimit;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        const char* begin = text.empty() ? "" : text.data();
        Json::Value parsed;
        ok = reader->parse(begin, begin + text.size(), &parsed, &message);
        if (ok) out.swap(parsed);
    } catch (const std::exception& e) {
        message = e.what();
        ok = false;
    } catch (...) {
        message = "unreadable JSON";
        ok = false;
    }
    if (errors) *errors = std::move(message);
    return ok;
}

}  // namespace engine
