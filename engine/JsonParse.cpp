#include "engine/JsonParse.h"

#include <array>
#include <exception>
#include <memory>

namespace engine {

namespace {

bool sameOptions(const JsonParseOptions& a, const JsonParseOptions& b) {
    return a.allowComments == b.allowComments && a.collectComments == b.collectComments && a.stackLimit == b.stackLimit;
}

// Making a reader costs about as much as a small parse, and a reader starts each parse
// afresh. One set per thread: the settings writer and the transfer threads parse too.
struct HeldReaders {
    struct Slot {
        JsonParseOptions options;
        std::unique_ptr<Json::CharReader> reader;
    };
    // The callers use a handful of option sets.
    std::array<Slot, 4> slots;
    size_t next = 0;

    Slot& slotFor(const JsonParseOptions& options) {
        for (Slot& s : slots)
            if (s.reader && sameOptions(s.options, options)) return s;
        Slot& s = slots[next];
        next = (next + 1) % slots.size();
        Json::CharReaderBuilder builder;
        builder["allowComments"] = options.allowComments;
        builder["collectComments"] = options.collectComments;
        builder["stackLimit"] = options.stackLimit;
        s.reader.reset(builder.newCharReader());
        s.options = options;
        return s;
    }
};

}  // namespace

bool parseJson(std::string_view text, Json::Value& out, std::string* errors, const JsonParseOptions& options) noexcept {
    std::string message;
    bool ok = false;
    HeldReaders::Slot* slot = nullptr;
    bool threw = false;
    try {
        out = Json::Value();
        thread_local HeldReaders held;
        slot = &held.slotFor(options);
        const char* begin = text.empty() ? "" : text.data();
        Json::Value parsed;
        ok = slot->reader->parse(begin, begin + text.size(), &parsed, &message);
        if (ok) out.swap(parsed);
    } catch (const std::exception& e) {
        message = e.what();
        ok = false;
        threw = true;
    } catch (...) {
        message = "unreadable JSON";
        ok = false;
        threw = true;
    }
    // A reader that threw part-way is not trusted with the next text.
    if (threw && slot) slot->reader.reset();
    if (errors) *errors = std::move(message);
    return ok;
}

}  // namespace engine
