// JSON text of the static tables read straight into Json::Value, a part at a time if asked.
//
// The tables are plain JSON, and jsoncpp's reader builds each value twice (a token, a string,
// then the value copied into its place). This reader builds it once, in place. It takes only
// plain JSON (no comments, no trailing commas, no surrogate escapes, no numbers out of the
// double range); any other text goes to engine::parseJson whole, so every text reads as
// jsoncpp reads it, accepted or refused alike.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace kt::json {

// The plain-JSON reader alone: true when the whole text was plain JSON and is in `out`;
// false when it left the text to jsoncpp (`out` is then unspecified).
bool readPlainJson(std::string_view text, Json::Value& out);

// The whole text: the plain reader, else jsoncpp (comments allowed, none kept). False when
// the text does not parse; `out` is then null.
bool parseJsonText(std::string_view text, Json::Value& out);

// One text read over several calls: the members of a top-level object (or the elements of a
// top-level array) are read whole, as many as fill the bytes asked for. The value is what
// parseJsonText gives, whatever the slices.
class JsonTextReader {
public:
    explicit JsonTextReader(std::string text);

    // Reads on until at least `bytes` more of the text were read (one member at least) or
    // the text is read. False once the value is whole (or the text failed).
    bool readOn(size_t bytes);
    bool done() const { return state_ == State::Done; }
    // Whether the whole text parsed; meaningful once done.
    bool ok() const { return ok_; }
    // The share of the text read, 0 to 1; it grows with every readOn that had work.
    double share() const;
    // Bytes of the text read, all of them once done.
    size_t readSoFar() const { return done() ? size_ : pos_; }
    // The value read so far; whole once done (null when the text failed).
    Json::Value& value() { return value_; }

private:
    enum class State { Start, Members, Done };
    void finish(bool ok);
    // The plain reader gave up: jsoncpp reads the whole text.
    void readAllByJsoncpp();

    std::string text_;
    size_t size_ = 0;
    size_t pos_ = 0;
    State state_ = State::Start;
    bool object_ = false;
    bool first_ = true;
    bool ok_ = false;
    Json::Value value_;
};

}  // namespace kt::json
