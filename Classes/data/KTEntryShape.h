// An entry of fixed keys made whole at once: a copy of a made-up entry with those keys that
// holds the new entry's values already. Copying places the nodes without comparing a key,
// where writing the keys one by one looks up each; a login writes some thirty keys into each
// of thousands of entries. The made-up entry's values are written in place before the copy,
// only those that differ from the entry made before, so nothing walks the new entry. A shape
// may end in a list of ints of a set length (a card's magic, a piece's gem slots), made with
// the entry the same way.
//
// The keys are static strings that outlive the shape; they go into the entries uncopied.
// A shape holds pointers into its own made-up entry, so it is neither copied nor moved; it
// is used from one thread.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

class KTEntryShape {
public:
    KTEntryShape(std::initializer_list<const char*> keys) : KTEntryShape(std::vector<const char*>(keys), 0) {}
    // With `listLength` above 0 the last key holds a list of that many ints.
    KTEntryShape(std::vector<const char*> keys, Json::ArrayIndex listLength) : prototype_(Json::objectValue) {
        const size_t scalars = listLength > 0 && !keys.empty() ? keys.size() - 1 : keys.size();
        for (const char* k : keys) prototype_[Json::StaticString(k)] = 0;
        // Found once the map is whole: its nodes do not move after.
        for (size_t i = 0; i < scalars; ++i) slots_.push_back(&prototype_[Json::StaticString(keys[i])]);
        if (scalars < keys.size()) {
            Json::Value& list = prototype_[Json::StaticString(keys.back())];
            list = Json::Value(Json::arrayValue);
            for (Json::ArrayIndex i = 0; i < listLength; ++i) list.append(0);
            for (Json::ArrayIndex i = 0; i < listLength; ++i) listSlots_.push_back(&list[i]);
        }
        values_.assign(slots_.size(), 0);
        listValues_.assign(listSlots_.size(), 0);
    }
    KTEntryShape(const KTEntryShape&) = delete;
    KTEntryShape& operator=(const KTEntryShape&) = delete;

    size_t listLength() const { return listSlots_.size(); }

    // entry = {keys[i]: valueOf(i)} for the keys before the list, and the list's ints from
    // `list` (listLength() of them; none when the shape has no list).
    template <class ValueOf>
    void make(Json::Value& entry, ValueOf&& valueOf, const int* list = nullptr) const {
        for (size_t i = 0; i < slots_.size(); ++i) put(*slots_[i], values_[i], valueOf(i));
        for (size_t i = 0; i < listSlots_.size(); ++i) put(*listSlots_[i], listValues_[i], list[i]);
        // In place: the assignment's copy-and-swap would make the copy and then swap it in.
        entry.copy(prototype_);
    }

private:
    // The made-up entry's int, written only when it changes.
    static void put(Json::Value& slot, int& held, int v) {
        if (v == held) return;
        Json::Value value(v);
        slot.swapPayload(value);
        held = v;
    }

    // The made-up entry and its values as they are now, changed by each make().
    mutable Json::Value prototype_;
    std::vector<Json::Value*> slots_;      // the scalar keys' values, by key index
    std::vector<Json::Value*> listSlots_;  // the list's ints
    mutable std::vector<int> values_;
    mutable std::vector<int> listValues_;
};
