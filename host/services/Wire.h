// Bytes in the protocol's wire form, written field by field: big-endian ints,
// length-prefixed strings, raw runs. Header-only, no game classes, so the data, net and
// framework tests, the login payloads and the embedded server's answers share one writer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace kt::services {

using Bytes = std::vector<uint8_t>;

struct Wire {
    // Where the writer put its texts and lists, so a reader of the bytes alone (the mutator)
    // takes a text of no bytes for a text and changes a list's count only with its entries.
    // Bytes added raw are opaque: their layout is not known. Ints written together are plain:
    // none of them counts a list. A flag is an int of 0 or 1, read by many as zero or not. A
    // group's count is fixed by its shape: its readers step over it, so it is no value.
    struct Mark {
        enum Kind : uint8_t { Text, List, Opaque, Plain, Flag, Group };
        Kind kind = Text;
        size_t at = 0;    // a text's length, a list's count or a group's, an opaque run's first byte
        size_t last = 0;  // a list: where its last entry starts (its end when it has none)
        size_t end = 0;   // just after it
        // A list whose entries its reader files by a key: a copy of the last one sets the same
        // entry again, so only an entry removed changes what it holds.
        bool keyed = false;
    };
    Bytes bytes;
    std::vector<Mark> marks;

    Wire& i32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(u >> shift));
        return *this;
    }
    Wire& i16(int16_t v) {
        const auto u = static_cast<uint16_t>(v);
        bytes.push_back(static_cast<uint8_t>(u >> 8));
        bytes.push_back(static_cast<uint8_t>(u));
        return *this;
    }
    Wire& u8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    Wire& ints(std::initializer_list<int32_t> vs) {
        const size_t at = bytes.size();
        for (int32_t v : vs) i32(v);
        if (vs.size() > 0) marks.push_back({Mark::Plain, at, at, bytes.size()});
        return *this;
    }
    // 1 or 0, marked so a change keeps it one of the two.
    Wire& flag(bool v) {
        marks.push_back({Mark::Flag, bytes.size(), bytes.size(), bytes.size() + 4});
        return i32(v ? 1 : 0);
    }
    Wire& str(const std::string& s) {
        const size_t at = bytes.size();
        i32(static_cast<int32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        marks.push_back({Mark::Text, at, at, bytes.size()});
        return *this;
    }
    // The count, then each entry as `write(wire, entry)` puts it.
    template <class Entries, class Write>
    Wire& list(const Entries& entries, Write write) {
        const size_t at = bytes.size();
        i32(static_cast<int32_t>(std::size(entries)));
        size_t last = bytes.size();
        for (const auto& entry : entries) {
            last = bytes.size();
            write(*this, entry);
        }
        marks.push_back({Mark::List, at, last, bytes.size()});
        return *this;
    }
    // A list whose reader files each entry by a key the entry holds (an owned id).
    template <class Entries, class Write>
    Wire& keyedList(const Entries& entries, Write write) {
        list(entries, write);
        marks.back().keyed = true;
        return *this;
    }
    // Ints, each an entry of a list.
    template <class Ints>
    Wire& intList(const Ints& vs) {
        return list(vs, [](Wire& w, int32_t v) { w.i32(v); });
    }
    // A group of a fixed shape: the count of its parts, then the parts as `write` puts them.
    template <class Write>
    Wire& group(int32_t parts, Write write) {
        marks.push_back({Mark::Group, bytes.size(), bytes.size(), bytes.size() + 4});
        i32(parts);
        write(*this);
        return *this;
    }
    // An int every reader passes over: like a group's count, it is no value.
    Wire& passedOver(int32_t v) {
        marks.push_back({Mark::Group, bytes.size(), bytes.size(), bytes.size() + 4});
        return i32(v);
    }
    // A list with no entry: its count alone.
    Wire& emptyList() {
        marks.push_back({Mark::List, bytes.size(), bytes.size() + 4, bytes.size() + 4});
        return i32(0);
    }
    // Another writer's bytes, its marks with them.
    Wire& raw(const Wire& w) {
        const size_t base = bytes.size();
        bytes.insert(bytes.end(), w.bytes.begin(), w.bytes.end());
        for (Mark m : w.marks) {
            m.at += base;
            m.last += base;
            m.end += base;
            marks.push_back(m);
        }
        return *this;
    }
    Wire& raw(const Bytes& b) {
        if (!b.empty()) marks.push_back({Mark::Opaque, bytes.size(), bytes.size(), bytes.size() + b.size()});
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
    Wire& raw(const std::string& s) {
        if (!s.empty()) marks.push_back({Mark::Opaque, bytes.size(), bytes.size(), bytes.size() + s.size()});
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    size_t size() const { return bytes.size(); }
    // The first n bytes only: a payload cut short.
    Wire cut(size_t n) const {
        Wire w;
        w.bytes.assign(bytes.begin(), bytes.begin() + static_cast<long>(std::min(n, bytes.size())));
        for (const Mark& m : marks)
            if (m.end <= n) w.marks.push_back(m);
        return w;
    }
};

}  // namespace kt::services
