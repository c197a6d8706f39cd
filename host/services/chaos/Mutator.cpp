/*
 * Picks one field of one server answer and rewrites the encoded frame that holds it. takeRequest
 * counts the walk's requests; shapeAnswer then finds the reply frame, splits its payload with
 * fieldsOf, drops the fields that must stay, chooses one by plan or by seeded draw, and puts the
 * re-encoded result of changed back in the answer. The request number is right only if setFeature
 * has opened the walk and takeRequest has counted the request before its answer is shaped. The
 * walk, count, result and log lines are shared between threads, so the methods that use them after
 * construction hold mu_.
 */
#include "host/services/chaos/Mutator.h"

#include <algorithm>
#include <climits>

#include "host/services/chaos/Draw.h"

namespace kt::services {

namespace {

constexpr size_t kStatusBytes = 4;
// A list's count at most, and an entry's fields at most, for a count to be read as one. A
// count of one is read as an int: one entry shows no shape repeated.
constexpr int32_t kMostEntries = 500;
constexpr size_t kMostEntryFields = 16;

// Only control bytes rule a text out: bytes from 0x80 up pass, so UTF-8 text in other scripts
// still reads as text.
bool printable(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (p[i] < 0x20 && p[i] != '\n' && p[i] != '\r' && p[i] != '\t') return false;
    return true;
}

// False for an empty text, so changed() gives that an "x" and not a "1".
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Overwrites four bytes in place, high byte first to match readInt32BE: 258 becomes 00 00 01 02.
// The caller must make sure that at + 4 lies within the buffer.
void putInt(Bytes& b, size_t at, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(u >> (24 - 8 * i));
}

const char* kindName(Mutator::Kind kind) {
    switch (kind) {
    case Mutator::Kind::Int: return "int";
    case Mutator::Kind::Text: return "text";
    case Mutator::Kind::List: return "list";
    }
    return "?";
}

// Matches a mark only where it starts, not inside its span. The pointer goes into the caller's
// vector and lasts no longer than that does.
const Wire::Mark* markAt(const std::vector<Wire::Mark>* marks, size_t at, Wire::Mark::Kind kind) {
    if (marks == nullptr) return nullptr;
    for (const Wire::Mark& m : *marks)
        if (m.kind == kind && m.at == at) return &m;
    return nullptr;
}

// Where the writer's marks say what the bytes are: not in a run added raw.
bool known(const std::vector<Wire::Mark>* marks, size_t at) {
    // Without marks nothing is known, which lets flatFields guess at texts; with them, an unmarked
    // int outside an opaque run stays an int even if printable bytes follow it.
    if (marks == nullptr) return false;
    for (const Wire::Mark& m : *marks)
        if (m.kind == Wire::Mark::Opaque && at >= m.at && at < m.end) return false;
    return true;
}

// Written among plain ints: a count of no list.
bool plain(const std::vector<Wire::Mark>* marks, size_t at) {
    if (marks == nullptr) return false;
    for (const Wire::Mark& m : *marks)
        if (m.kind == Wire::Mark::Plain && at >= m.at && at < m.end) return true;
    return false;
}

// The flat fields, ints and texts, in order: as the marks say where they are known, else a
// length that fits and is followed by printable bytes is a text.
std::vector<Mutator::Field> flatFields(const Bytes& p, const std::vector<Wire::Mark>* marks) {
    std::vector<Mutator::Field> out;
    size_t at = kStatusBytes;
    // One to three bytes left at the end are too few for an int and become no field; a payload no
    // longer than the status gives none at all.
    while (at + 4 <= p.size()) {
        const int32_t v = readInt32BE(p.data() + at);
        Mutator::Field f;
        f.at = at;
        f.value = v;
        const Wire::Mark* text = markAt(marks, at, Wire::Mark::Text);
        if (text != nullptr && text->end <= p.size()) {
            f.kind = Mutator::Kind::Text;
            f.size = text->end - at;
        } else if (!known(marks, at) && v > 0 && static_cast<size_t>(v) <= p.size() - at - 4 &&
                   printable(p.data() + at + 4, static_cast<size_t>(v))) {
            // With v = 2 at offset 4 of a 10-byte payload, 10 - 4 - 4 = 2 bytes remain, so the
            // length just fits; if both are printable the field takes 6 bytes. The v > 0 test must
            // come before the cast, which would turn a negative into a huge size.
            f.kind = Mutator::Kind::Text;
            f.size = 4 + static_cast<size_t>(v);
        } else {
            f.kind = Mutator::Kind::Int;
            f.size = 4;
            const Wire::Mark* flag = markAt(marks, at, Wire::Mark::Flag);
            // The mark alone is not enough: 1 - value in changed() gives a 0 or 1 only when the
            // value is one of them.
            f.flag = flag != nullptr && (v == 0 || v == 1);
            f.fixed = markAt(marks, at, Wire::Mark::Group) != nullptr;
        }
        at += f.size;
        out.push_back(f);
    }
    return out;
}

}  // namespace

// Splits from the right, so a walk's name may itself hold colons: "a:b:3:2" is walk "a:b", request
// 3, field 2. On false, out may already be partly written.
bool Mutator::parsePlan(const std::string& text, Plan& out) {
    const size_t second = text.rfind(':');
    // A colon at position 0 must stop here, since second - 1 would wrap around and the next search
    // would cover the whole text again.
    if (second == std::string::npos || second == 0) return false;
    const size_t first = text.rfind(':', second - 1);
    if (first == std::string::npos || first == 0) return false;
    auto number = [](const std::string& s, int& n) {
        if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        // At most six digits get this far, so stoi can neither throw nor overflow.
        n = std::stoi(s);
        return n >= 1;
    };
    out.walk = text.substr(0, first);
    return number(text.substr(first + 1, second - first - 1), out.nth) && number(text.substr(second + 1), out.field);
}

// Turns flat fields into the numbered ones. A list is put in ahead of its entries' fields, which
// follow with numbers of their own, so its bytes overlap theirs.
std::vector<Mutator::Field> Mutator::fieldsOf(const Bytes& payload, const std::vector<Wire::Mark>* marks) {
    const std::vector<Field> flat = flatFields(payload, marks);
    std::vector<Field> out;
    out.reserve(flat.size());
    for (size_t i = 0; i < flat.size(); ++i) {
        const Field& f = flat[i];
        // A list as its writer marked it; one of no entries has none to remove or copy.
        if (const Wire::Mark* list = markAt(marks, f.at, Wire::Mark::List);
            f.kind == Kind::Int && list != nullptr && list->end <= payload.size() && f.value >= 0) {
            Field whole = f;
            whole.kind = Kind::List;
            whole.size = list->end - f.at;
            whole.entry = list->end - list->last;
            whole.keyed = list->keyed;
            out.push_back(whole);
            continue;
        }
        if (f.kind != Kind::Int || f.flag || f.fixed || f.value < 2 || f.value > kMostEntries || plain(marks, f.at)) {
            out.push_back(f);
            continue;
        }
        // The shortest entry shape, repeated `count` times, that holds a text.
        const auto count = static_cast<size_t>(f.value);
        // For a count of 2 followed by int, text, int, text, a period of 1 fails at the second
        // field and 2 fits. Zero means that no shape was found.
        size_t period = 0;
        for (size_t p = 1; p <= kMostEntryFields; ++p) {
            // i + count * p is the index of the last entry's last field; once that runs past the
            // end, longer periods would too.
            if (i + count * p >= flat.size()) break;
            bool text = false;
            bool same = true;
            for (size_t j = 0; j < count * p && same; ++j) {
                same = flat[i + 1 + j].kind == flat[i + 1 + j % p].kind;
                text = text || flat[i + 1 + j].kind == Kind::Text;
            }
            if (same && text) {
                period = p;
                break;
            }
        }
        // Entries of ints alone show their shape only where they end the payload: the fields
        // after the count, split evenly among the entries.
        const size_t after = flat.size() - i - 1;
        // Three entries followed by six ints give 6 / 3 = 2 fields each. A count that is the
        // payload's last field leaves after at 0, so the period stays 0 and it remains an int.
        if (period == 0 && count >= 2 && after % count == 0 && after / count <= kMostEntryFields &&
            std::all_of(flat.begin() + static_cast<long>(i) + 1, flat.end(),
                        [](const Field& g) { return g.kind == Kind::Int; }))
            period = after / count;
        if (period == 0) {
            out.push_back(f);
            continue;
        }
        Field list = f;
        list.kind = Kind::List;
        // With count 2 and period 2 the last entry spans flat[i + 3] to flat[i + 4]. Its bytes are
        // measured by themselves because texts make entries differ in length.
        const Field& last = flat[i + count * period];
        list.size = last.at + last.size - f.at;
        const Field& firstOfLast = flat[i + 1 + (count - 1) * period];
        list.entry = last.at + last.size - firstOfLast.at;
        out.push_back(list);
        // The entries' own fields stay fields of their own.
    }
    return out;
}

// The field must come from fieldsOf on this same payload, as its offsets are used unchecked. The
// payload itself is left alone; a changed copy is returned.
Bytes Mutator::changed(const Bytes& payload, const Field& field, bool addEntry, std::string& before,
                       std::string& after) {
    Bytes out = payload;
    switch (field.kind) {
    case Kind::Int: {
        // A flag stays 0 or 1: a reader taking any nonzero as true would not see 1 -> 2.
        const int32_t to = field.flag ? 1 - field.value : field.value == INT32_MAX ? INT32_MAX - 1 : field.value + 1;
        putInt(out, field.at, to);
        before = std::to_string(field.value);
        after = std::to_string(to);
        break;
    }
    case Kind::Text: {
        const std::string text(payload.begin() + static_cast<long>(field.at + 4),
                               payload.begin() + static_cast<long>(field.at + field.size));
        const char extra = allDigits(text) ? '1' : 'x';
        // The insertion falls behind the length prefix, so field.at still points at the prefix
        // when it is raised.
        out.insert(out.begin() + static_cast<long>(field.at + field.size), static_cast<uint8_t>(extra));
        putInt(out, field.at, field.value + 1);
        before = "\"" + text + "\"";
        after = "\"" + text + extra + "\"";
        break;
    }
    case Kind::List: {
        const size_t end = field.at + field.size;
        const size_t lastAt = end - field.entry;
        // A single unkeyed entry is doubled whatever addEntry says, so such a list is never
        // emptied; a keyed list of one does go down to zero.
        if (!field.keyed && (addEntry || field.value == 1)) {
            const Bytes entry(payload.begin() + static_cast<long>(lastAt), payload.begin() + static_cast<long>(end));
            out.insert(out.begin() + static_cast<long>(end), entry.begin(), entry.end());
            putInt(out, field.at, field.value + 1);
            after = std::to_string(field.value + 1) + " entries (the last one twice)";
        } else {
            out.erase(out.begin() + static_cast<long>(lastAt), out.begin() + static_cast<long>(end));
            putInt(out, field.at, field.value - 1);
            after = std::to_string(field.value - 1) + " entries (the last one removed)";
        }
        before = std::to_string(field.value) + " entries";
        break;
    }
    }
    return out;
}

// The same seed picks the same walk only if the list has the same names in the same order. The
// empty check also keeps the modulo from dividing by zero.
Mutator::Mutator(uint32_t seed, std::vector<std::string> walks) : seed_(mix(seed)) {
    if (!walks.empty()) from_ = walks[static_cast<size_t>(mix(seed_) % walks.size())];
}

Mutator::Mutator(Plan plan) : planned_(true), plan_(std::move(plan)) {}

Mutator::Mutator(Survey) : survey_(true) {}

void Mutator::setFeature(const std::string& walk) {
    std::lock_guard<std::mutex> lock(mu_);
    // The first walk is the login road.
    loginRoad_ = feature_.empty();
    feature_ = walk;
    requestsInFeature_ = 0;
    // Stays set for the walks that follow, so if no draw hits in the chosen walk, later ones can
    // still be changed.
    if (walk == from_) reached_ = true;
}

std::optional<Mutator::Change> Mutator::made() const {
    std::lock_guard<std::mutex> lock(mu_);
    return made_;
}

std::vector<std::string> Mutator::takeLines() {
    std::lock_guard<std::mutex> lock(mu_);
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
}

std::string Mutator::describe(const Change& c) {
    return "walk " + c.walk + ", request " + std::to_string(c.nth) + " \"" + c.code + "\", field " +
           std::to_string(c.field) + " (" + c.kind + "), " + c.before + " -> " + c.after;
}

// Field numbers count from 1 as in a plan; an entry without a walk applies in all of them.
bool Mutator::skipped(const std::string& code, int field, const std::string& walk) {
    for (const SkippedField& s : skippedFields())
        if (code == s.code && (s.field == 0 || s.field == field) && (!s.walk || walk == s.walk)) return true;
    return false;
}

uint64_t Mutator::mix(uint64_t x) { return kt::services::draw::mix(x); }

uint64_t Mutator::textHash(const std::string& text) { return kt::services::draw::textHash(text); }

bool Mutator::takeRequest(const GameFrame& request) {
    std::lock_guard<std::mutex> lock(mu_);
    // Heartbeats follow the reconnects' real time: not counted, never changed.
    if (request.code != "hb") ++requestsInFeature_;
    return true;
}

void Mutator::shapeAnswer(const GameFrame& request, std::vector<Bytes>& answer, bool&) {
    std::lock_guard<std::mutex> lock(mu_);
    if (made_ || planMissed_ || request.code == "hb") return;
    // A survey waits for the login road to end, a plan for its exact walk and request, a seeded
    // run for its chosen walk.
    if (survey_    ? loginRoad_
        : planned_ ? feature_ != plan_.walk || requestsInFeature_ != plan_.nth
                   : loginRoad_ || !reached_)
        return;
    // The reply to the request, else the answer's first frame (a segment of one frame).
    size_t which = answer.size();
    GameFrame frame;
    for (size_t i = 0; i < answer.size(); ++i) {
        GameStreamReader reader;
        reader.feed(answer[i].data(), answer[i].size());
        GameStreamReader::Item item;
        // Passes over an element that is not exactly one whole frame: the chosen element is later
        // replaced entirely, and any bytes beyond the frame would be lost.
        if (!reader.next(item) || item.kind != GameStreamReader::Kind::Frame || reader.buffered() != 0) continue;
        // The first whole frame is kept as a fallback until one with the request's code replaces
        // it.
        if (which == answer.size() || item.frame.code == request.code) {
            which = i;
            frame = std::move(item.frame);
        }
        if (frame.code == request.code) break;
    }
    if (which == answer.size()) return;
    // The marks of the reply as its writer made it, when it was written through a Wire.
    const std::vector<Wire::Mark>* marks = nullptr;
    // The size must match as well as the code, since marks from a payload of another length would
    // point at the wrong bytes. Without a match fieldsOf has to guess.
    for (const ReplyLayout& layout : replyLayouts())
        if (layout.code == frame.code && layout.payloadSize == frame.payload.size()) marks = &layout.marks;
    const std::vector<Field> fields = fieldsOf(frame.payload, marks);
    // Holds numbers into fields, from 1, so a field left out keeps its number: with the second of
    // four skipped, open is 1, 3, 4.
    std::vector<int> open;
    for (size_t i = 0; i < fields.size(); ++i)
        if (!skipped(frame.code, static_cast<int>(i) + 1, feature_) && !fields[i].fixed &&
            !(fields[i].kind == Kind::List && fields[i].entry == 0))
            open.push_back(static_cast<int>(i) + 1);
    if (survey_) {
        // "mutate: open WALK:N "CODE" K,K,...": the plans that change a field of this answer.
        std::string line =
            "mutate: open " + feature_ + ":" + std::to_string(requestsInFeature_) + " \"" + frame.code + "\" ";
        for (size_t i = 0; i < open.size(); ++i) line += (i ? "," : "") + std::to_string(open[i]);
        lines_.push_back(line);
        return;
    }
    int chosen = 0;
    uint64_t draw = 0;
    if (planned_) {
        if (std::find(open.begin(), open.end(), plan_.field) == open.end()) {
            lines_.push_back("mutate: \"" + frame.code + "\" in " + feature_ + ", request " +
                             std::to_string(requestsInFeature_) + " has no field " + std::to_string(plan_.field) +
                             " to change (" + std::to_string(fields.size()) + " field(s))");
            // Ends the run's attempts, so the miss is reported once.
            planMissed_ = true;
            return;
        }
        chosen = plan_.field;
    } else {
        if (open.empty()) return;
        draw = mix(seed_ ^ mix(textHash(feature_) + static_cast<uint64_t>(requestsInFeature_)));
        if (draw % kOneIn != 0) return;
        // Mixed again because draw is a multiple of kOneIn here: taken directly, with four open
        // fields it would always pick the first.
        chosen = open[static_cast<size_t>(mix(draw) % open.size())];
    }
    const Field& field = fields[static_cast<size_t>(chosen - 1)];
    Change change;
    change.walk = feature_;
    change.nth = requestsInFeature_;
    change.code = frame.code;
    change.field = chosen;
    change.kind = field.flag ? "flag" : kindName(field.kind);
    // Under a plan draw is still 0, so whether a list gains or loses an entry is the same in each
    // run.
    const Bytes payload = changed(frame.payload, field, (mix(draw + 1) & 1) != 0, change.before, change.after);
    // The frame's own code, version, token and reserved value are passed back in, so the payload
    // is what differs.
    answer[which] = encodeGameFrame(frame.code, payload, frame.version, frame.token, frame.reserved);
    lines_.push_back("mutate: changed " + describe(change));
    // From here on the check at the top of shapeAnswer turns every later answer away, which keeps
    // it to one change a run.
    made_ = change;
}

}  // namespace kt::services
