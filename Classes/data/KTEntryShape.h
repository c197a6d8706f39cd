// An entry of fixed keys made whole at once: a copy of a made-up entry with those keys, its
// values then written in the map's own order. Copying places the nodes without comparing a
// key, where writing the keys one by one looks up each; a login writes some thirty keys
// into each of thousands of entries. A shape may end in a list of ints of a set length (a
// card's magic, a piece's gem slots), made with the entry the same way.
//
// The keys are static strings that outlive the shape; they go into the entries uncopied.
#pragma once

#include <json/json.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KTEntryShape {
public:
    KTEntryShape(std::initializer_list<const char*> keys) : KTEntryShape(std::vector<const char*>(keys), 0) {}
    // With `listLength` above 0 the last key holds a list of that many ints.
    KTEntryShape(std::vector<const char*> keys, Json::ArrayIndex listLength)
        : keys_(std::move(keys)), prototype_(Json::objectValue) {
        for (const char* k : keys_) prototype_[Json::StaticString(k)] = 0;
        if (listLength > 0 && !keys_.empty()) {
            Json::Value& list = prototype_[Json::StaticString(keys_.back())];
            list = Json::Value(Json::arrayValue);
            for (Json::ArrayIndex i = 0; i < listLength; ++i) list.append(0);
        }
        // The key indices by name, so each member finds its own without a pass over them all.
        std::vector<std::pair<std::string_view, size_t>> byName;
        byName.reserve(keys_.size());
        for (size_t i = 0; i < keys_.size(); ++i) byName.emplace_back(keys_[i], i);
        std::stable_sort(byName.begin(), byName.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto it = prototype_.begin(); it != prototype_.end(); ++it) {
            const std::string name = it.name();
            auto at = std::lower_bound(byName.begin(), byName.end(), std::string_view(name),
                                       [](const auto& a, std::string_view n) { return a.first < n; });
            for (; at != byName.end() && at->first == name; ++at) order_.push_back(at->second);
        }
    }

    // entry = {keys[i]: put's value for i}: put(slot, i) writes the value of the key keys[i]
    // (a list slot comes made at its length, its elements to be written).
    template <class Put>
    void make(Json::Value& entry, Put&& put) const {
        // In place: the assignment's copy-and-swap would make the copy and then swap it in.
        entry.copy(prototype_);
        size_t at = 0;
        for (auto it = entry.begin(), end = entry.end(); it != end; ++it) put(*it, order_[at++]);
    }

    // Writes `v` into a slot as make() hands it over: an int 0 and nothing else, so a 0 is
    // there already and any other value only needs its payload in place.
    static void setInt(Json::Value& slot, int v) {
        if (v == 0) return;
        Json::Value value(v);
        slot.swapPayload(value);
    }

private:
    std::vector<const char*> keys_;
    Json::Value prototype_;
    std::vector<size_t> order_;  // the key index of each member in the map's order
};
