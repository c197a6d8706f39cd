// Records of calls that the headless build keeps instead of doing them (audio, bridge,
// shaders, effects). They live for the whole run, so they keep only the newest entries.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

constexpr size_t kCallRecordLimit = 4096;

// Appends, dropping the older half once the record is full.
template <class T>
void appendBounded(std::vector<T>& record, T item, size_t limit = kCallRecordLimit) {
    if (record.size() >= limit) record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(limit / 2));
    record.push_back(std::move(item));
}

// For the records that live for the run: the whole room is taken with the first entry, so
// the heap a record holds is there before anyone reads a baseline and never grows after.
template <class T>
void appendBoundedReserved(std::vector<T>& record, T item, size_t limit = kCallRecordLimit) {
    if (record.capacity() < limit) record.reserve(limit);
    appendBounded(record, std::move(item), limit);
}

}  // namespace engine
