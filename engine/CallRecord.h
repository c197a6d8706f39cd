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

// A record that lives for the run. Its whole room is taken with the first entry, and the
// entries it drops are kept to be written over, so the strings in them keep their buffers:
// once the record has been full its heap stays where it is instead of falling by half and
// filling again.
template <class T>
class CallRecord {
public:
    explicit CallRecord(size_t limit = kCallRecordLimit) : limit_(limit < 2 ? 2 : limit) {}

    void append(const T& item) {
        if (entries_.capacity() < limit_) {
            entries_.reserve(limit_);
            spare_.reserve(limit_);
        }
        if (entries_.size() >= limit_) drop(limit_ / 2);
        if (spare_.empty()) {
            entries_.push_back(item);
            return;
        }
        entries_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        entries_.back() = item;
    }

    void clear() { drop(entries_.size()); }

    // Oldest first; entries may be changed in place, not added or removed.
    const std::vector<T>& entries() const { return entries_; }
    std::vector<T>& entries() { return entries_; }

private:
    void drop(size_t n) {
        for (size_t i = 0; i < n; ++i) spare_.push_back(std::move(entries_[i]));
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(n));
    }

    size_t limit_;
    std::vector<T> entries_;
    std::vector<T> spare_;
};

}  // namespace engine
