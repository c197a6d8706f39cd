// A JSON document that knows when it was last written: every way of getting a writable value
// stamps it with a new generation, so what is derived from the document (the squad indexes
// of the power rule) can tell it is out of date without every writer having to say so.
//
// Reads never stamp: read(), the const operator[] and the conversion to const Json::Value&.
// Writes always do: edit(), the non-const operator[], assignment and removeMember. There is
// no conversion to a writable Json::Value&, so code that passes the document on to be
// changed has to ask for edit().
//
// A writable reference is for the write at hand. One kept across something that reads the
// derived data (a power calculation) and written through afterwards must call touch(), or
// take the reference anew with edit(), so the next reader sees the change.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <utility>

class KTRecordDocument {
public:
    KTRecordDocument() : generation_(next()) {}
    KTRecordDocument(const Json::Value& value) : value_(value), generation_(next()) {}  // NOLINT: a document
    KTRecordDocument(const KTRecordDocument& o) : value_(o.value_), generation_(next()) {}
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

    // ---- writing ---------------------------------------------------------------------
    Json::Value& edit() {
        touch();
        return value_;
    }
    template <class Key>
    Json::Value& operator[](const Key& key) {
        return edit()[key];
    }
    // Moves the value out, leaving null behind.
    Json::Value take() { return std::move(edit()); }
    void removeMember(const char* key) { edit().removeMember(key); }
    void removeMember(const std::string& key) { edit().removeMember(key); }
    // A write made through a reference taken earlier.
    void touch() { generation_ = next(); }

private:
    static uint64_t next() {
        static uint64_t last = 0;
        return ++last;
    }

    Json::Value value_;
    uint64_t generation_;
};
