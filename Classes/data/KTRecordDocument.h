// A JSON document that knows when it was last written: every way of getting a writable value
// stamps it with a new generation, so what is derived from the document (the squad indexes
// of the power rule) can tell it is out of date without every writer having to say so.
//
// Reads never stamp: read(), the const operator[] and the conversion to const Json::Value&.
// Writes always do: edit(), the non-const operator[], assignment and removeMember. There is
// no conversion to a writable Json::Value&, so code that passes the document on to be
// changed has to ask for edit().
//
// Writes are also told apart by where they land, so what is derived from one part of the
// record survives writes to the others: a top-level member written through operator[] or
// removeMember stamps that member; one entry of a list written through editEntry or
// removeEntry is noted in a short journal. edit(), assignment and touch() stamp it all.
//
// A writable reference is for the write at hand. One kept across something that reads the
// derived data (a power calculation) and written through afterwards must call touch(), or
// take the reference anew with edit(), so the next reader sees the change.
#pragma once

#include <json/json.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KTRecordDocument {
public:
    KTRecordDocument() : generation_(next()), whole_(generation_) {}
    KTRecordDocument(const Json::Value& value)  // NOLINT: a document
        : value_(value), generation_(next()), whole_(generation_) {}
    KTRecordDocument(const KTRecordDocument& o) : value_(o.value_), generation_(next()), whole_(generation_) {}
    KTRecordDocument& operator=(const KTRecordDocument& o) {
        edit() = o.value_;
        return *this;
    }
    KTRecordDocument& operator=(const Json::Value& value) {
        edit() = value;
        return *this;
    }
    KTRecordDocument& operator=(Json::Value&& value) {
        edit() = std::move(value);
        return *this;
    }

    // ---- reading ---------------------------------------------------------------------
    const Json::Value& read() const { return value_; }
    operator const Json::Value&() const { return value_; }  // NOLINT: reads as the document
    template <class Key>
    const Json::Value& operator[](const Key& key) const {
        return value_[key];
    }
    bool isMember(const char* key) const { return value_.isMember(key); }
    bool isMember(const std::string& key) const { return value_.isMember(key); }
    bool isObject() const { return value_.isObject(); }
    bool isNull() const { return value_.isNull(); }
    Json::Value::Members getMemberNames() const { return value_.getMemberNames(); }
    Json::ArrayIndex size() const { return value_.size(); }
    // Changes with every write; never the same for two documents.
    uint64_t generation() const { return generation_; }

    // One entry of a list written since a generation.
    struct Touch {
        std::string list;
        std::string key;
        uint64_t generation;
    };
    // The last write of the whole document.
    uint64_t wholeGeneration() const { return whole_; }
    // The last write of the top-level member as a whole (or of the whole document).
    uint64_t memberGeneration(std::string_view key) const {
        auto it = members_.find(key);
        return it == members_.end() ? whole_ : std::max(whole_, it->second.whole);
    }
    // The last write of anything in the member, one of its entries included.
    uint64_t changeGeneration(std::string_view key) const {
        auto it = members_.find(key);
        return it == members_.end() ? whole_ : std::max(whole_, it->second.any);
    }
    // The entries written after `since`, oldest first; false when the journal no longer
    // reaches back that far (then everything derived has to be found again).
    template <class F>
    bool touchesSince(uint64_t since, F&& f) const {
        if (since < journalFloor_) return false;
        for (const Touch& t : journal_) {
            if (t.generation > since) f(t);
        }
        return true;
    }

    // ---- writing ---------------------------------------------------------------------
    Json::Value& edit() {
        touch();
        return value_;
    }
    template <class Key>
    Json::Value& operator[](const Key& key) {
        stampMember(key);
        return value_[key];
    }
    // The top-level member `key` for writing (that member stamped, nothing else); the
    // document is made an object first when it is not one (a write of the whole).
    Json::Value& editMember(const char* key) {
        if (!value_.isObject()) {
            touch();
            value_ = Json::Value(Json::objectValue);
        }
        stampMember(key);
        return value_[key];
    }
    // Moves the value out, leaving null behind.
    Json::Value take() { return std::move(edit()); }
    void removeMember(const char* key) {
        stampMember(key);
        value_.removeMember(key);
    }
    void removeMember(const std::string& key) { removeMember(key.c_str()); }
    // The entry `key` of the list `list` for writing, made an object when it is anything
    // else; the list is made an object first when it is not one (a write of the list).
    Json::Value& editEntry(const char* list, const std::string& key) {
        Json::Value& l = listForEntries(list);
        noteEntry(list, key);
        Json::Value& e = l[key];
        if (!e.isObject()) e = Json::Value(Json::objectValue);
        return e;
    }
    void removeEntry(const char* list, const std::string& key) {
        if (!value_.isObject() || !value_.isMember(list)) return;
        Json::Value& l = value_[list];
        if (!l.isObject() || !l.isMember(key)) return;
        noteEntry(list, key);
        l.removeMember(key);
    }
    // A write made through a reference taken earlier.
    void touch() { generation_ = whole_ = next(); }

private:
    struct MemberStamps {
        uint64_t whole = 0;
        uint64_t any = 0;
    };
    static constexpr size_t kJournalSize = 256;

    void stampMember(std::string_view key) {
        generation_ = next();
        auto it = members_.find(key);
        if (it == members_.end()) it = members_.emplace(std::string(key), MemberStamps{}).first;
        it->second.whole = it->second.any = generation_;
    }
    void stampMember(const std::string& key) { stampMember(std::string_view(key)); }
    void stampMember(const char* key) { stampMember(std::string_view(key)); }
    Json::Value& listForEntries(const char* list) {
        if (!value_.isObject()) {
            touch();
            value_ = Json::Value(Json::objectValue);
        }
        if (!value_[list].isObject()) {
            stampMember(list);
            value_[list] = Json::Value(Json::objectValue);
        }
        return value_[list];
    }
    void noteEntry(const char* list, const std::string& key) {
        generation_ = next();
        auto it = members_.find(std::string_view(list));
        if (it == members_.end()) it = members_.emplace(list, MemberStamps{}).first;
        it->second.any = generation_;
        if (journal_.size() == kJournalSize) {
            // Dropping the older half: followers older than it find everything again.
            journalFloor_ = journal_[kJournalSize / 2 - 1].generation;
            journal_.erase(journal_.begin(), journal_.begin() + kJournalSize / 2);
        }
        journal_.push_back({list, key, generation_});
    }

    static uint64_t next() {
        static uint64_t last = 0;
        return ++last;
    }

    Json::Value value_;
    uint64_t generation_;
    uint64_t whole_;
    std::map<std::string, MemberStamps, std::less<>> members_;
    std::vector<Touch> journal_;
    uint64_t journalFloor_ = 0;
};
