// One wrong value on the wire: the embedded game server builds each answer as it is (its
// world and the answer as built stay true), and the mutator changes one field of one answer
// in the bytes written after that, so the client holds a value the server does not. A walk
// that checks what it shows against the server then fails with the value named.
//
// An answer's payload is read as the answers write it: after the status, big-endian ints and
// length-prefixed texts. Where the answer's writer marked its texts and lists (Wire::Mark)
// they are read as marked, a text of no bytes too, and ints written together count no list;
// in bytes added raw a length that fits and
// is followed by printable bytes is a text. A count of two or more followed by entries of one
// shape holding a text is a list, and so is one followed by ints alone to the payload's end,
// as many as a whole number of entries. A field changes this way:
//
//   int    +1 (the largest int -1)
//   flag   (an int its writer marked 0/1) 1 -> 0, 0 -> 1
//   text   gains a character ("1" after digits, "x" else)
//   list   its last entry removed, or a copy of it added, with the count (a count never
//          changes alone: a marked list of no entries is not changed); a list its writer
//          marked keyed (Wire::keyedList) loses its last entry, as a copy would set the
//          same entry again
//
// Fields are numbered from 1 in the payload's order, the status not counted; the skip table
// (skippedFields) names the ones no screen shows and no later request uses. A group's count
// (Wire::group) is never changed: every reader steps over it.
//
// The choice comes from the seed and the request's place in the walk alone: the seed picks
// a walk after the login road, and from its requests on each answer with a field to change is
// the one with a chance of one in kOneIn, drawn from the seed, the walk and the request's
// number there; its field likewise. A plan instead names the walk, the request's number
// (heartbeats not counted) and the field. One change a run at most. A survey changes
// nothing and lists, for every answer after the login road, the fields a plan can name.
//
// The hooks run on the server thread; setFeature, made and takeLines on the walker's.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/services/GameServer.h"

namespace kt::services {

// A field the mutator leaves alone, for the reason given. field 0: every field of the code;
// a walk named: only in that walk's answers, where the same code carries another list.
struct SkippedField {
    const char* code;
    int field;
    const char* reason;
    const char* walk = nullptr;
};
// answers/SkippedFields.cpp.
const std::vector<SkippedField>& skippedFields();

class Mutator : public GameServer::Tamper {
public:
    static constexpr int kOneIn = 4;

    struct Plan {
        std::string walk;
        int nth = 1;    // the request's number in the walk, from 1
        int field = 1;  // from 1
    };
    // "WALK:N:K"; false when it is not one.
    static bool parsePlan(const std::string& text, Plan& out);

    enum class Kind { Int, Text, List };
    struct Field {
        Kind kind = Kind::Int;
        size_t at = 0;       // where it starts in the payload
        size_t size = 0;     // its bytes (a list: the count and its entries)
        int32_t value = 0;   // an int's value, a list's count
        size_t entry = 0;    // a list: one entry's bytes
        bool flag = false;   // an int its writer marked as a flag (0/1)
        bool fixed = false;  // a group's count: its shape fixes it, no reader takes it
        bool keyed = false;  // a list whose entries are filed by a key: changed by a removal
    };
    // The fields of a reply's payload (status first, not among them); `marks`, from the
    // payload's first byte, say where its writer put texts and lists (null: not known).
    static std::vector<Field> fieldsOf(const Bytes& payload, const std::vector<Wire::Mark>* marks = nullptr);
    // The payload with the field changed; `before` and `after` say how, as printed.
    static Bytes changed(const Bytes& payload, const Field& field, bool addEntry, std::string& before,
                         std::string& after);

    struct Change {
        std::string walk;
        int nth = 0;
        std::string code;
        int field = 0;
        std::string kind;  // "int", "flag", "text", "list"
        std::string before, after;
    };

    // `walks`: the walks after the login road that will run, in order; the seed picks one.
    Mutator(uint32_t seed, std::vector<std::string> walks);
    explicit Mutator(Plan plan);
    struct Survey {};
    explicit Mutator(Survey);

    // The walk now running; the first is the login road, whose answers are never changed.
    void setFeature(const std::string& walk);
    std::optional<Change> made() const;
    std::vector<std::string> takeLines();
    // "walk W, request N "C", field K (int), 5 -> 6".
    static std::string describe(const Change& change);

    bool takeRequest(const GameFrame& request) override;
    void shapeAnswer(const GameFrame& request, std::vector<Bytes>& answer, bool& cut) override;
    bool admit(int) override { return true; }

private:
    static bool skipped(const std::string& code, int field, const std::string& walk);
    static uint64_t mix(uint64_t x);
    static uint64_t textHash(const std::string& text);

    mutable std::mutex mu_;
    bool planned_ = false;
    bool survey_ = false;
    Plan plan_;
    uint64_t seed_ = 0;
    std::string from_;  // the seed's walk
    bool reached_ = false;
    bool loginRoad_ = true;
    std::string feature_;
    int requestsInFeature_ = 0;
    std::optional<Change> made_;
    bool planMissed_ = false;
    std::vector<std::string> lines_;
};

}  // namespace kt::services
