// Bytes in the protocol's wire form, written field by field: big-endian ints,
// length-prefixed strings, raw runs. Header-only, no game classes, so the data, net and
// framework tests, the login payloads and the embedded server's answers share one writer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace kt::services {

using Bytes = std::vector<uint8_t>;

struct Wire {
    Bytes bytes;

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
        for (int32_t v : vs) i32(v);
        return *this;
    }
    Wire& str(const std::string& s) {
        i32(static_cast<int32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    Wire& raw(const Bytes& b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
    Wire& raw(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    size_t size() const { return bytes.size(); }
    // The first n bytes only: a payload cut short.
    Wire cut(size_t n) const {
        Wire w;
        w.bytes.assign(bytes.begin(), bytes.begin() + static_cast<long>(std::min(n, bytes.size())));
        return w;
    }
};

}  // namespace kt::services
