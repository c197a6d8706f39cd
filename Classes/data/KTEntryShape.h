// An entry of fixed keys made whole at once: a copy of a made-up entry with those keys, its
// values then written in the map's own order. Copying places the nodes without comparing a
// key, where writing the keys one by one looks up each; a login writes some thirty keys
// into each of thousands of entries.
//
// The keys are static strings that outlive the shape; they go into the entries uncopied.
#pragma once

#include <json/json.h>

#include <initializer_list>
#include <string>
#include <vector>

class KTEntryShape {
public:
    KTEntryShape(std::initializer_list<const char*> keys) : keys_(keys), prototype_(Json::objectValue) {
        for (const char* k : keys_) prototype_[Json::StaticString(k)] = 0;
        for (auto it = prototype_.begin(); it != prototype_.end(); ++it) {
            const std::string name = it.name();
            for (size_t i = 0; i < keys_.size(); ++i) {
                if (name == keys_[i]) order_.push_back(i);
            }
        }
    }

    // entry = {keys[i]: put's value for i}: put(slot, i) writes the value of the key keys[i].
    template <class Put>
    void make(Json::Value& entry, Put&& put) const {
        entry = prototype_;
        size_t at = 0;
        for (auto it = entry.begin(); it != entry.end(); ++it) put(*it, order_[at++]);
    }

private:
    std::vector<const char*> keys_;
    Json::Value prototype_;
    std::vector<size_t> order_;  // the key index of each member in the map's order
};
