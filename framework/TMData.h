// The framework's own JSON value tree (reference-counted engine objects), its cJSON
// conversion and text form, and the plain file and path functions beside it.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"

struct cJSON;

enum TMDataType {
    TM_DATA_BOOL = 0,
    TM_DATA_NUMBER = 1,
    TM_DATA_STRING = 2,
    TM_DATA_ARRAY = 3,
    TM_DATA_OBJECT = 4,
    TM_DATA_NULL = 5,
};

class TMData : public engine::Object {
public:
    // A null node with every field zero.
    TMData();
    explicit TMData(bool value);
    ~TMData() override;

    // Copies the type, both numbers and the text; containers become new containers that
    // hold the same children.
    TMData& operator=(const TMData& other);

    // Autoreleased builders.
    static TMData* createBool(bool v);
    static TMData* createNumber(double v);
    static TMData* createString(const std::string& v);

    // A new tree owned by the caller (one reference, not autoreleased).
    static TMData* fromJSON(const cJSON* item);
    // A new cJSON item owned by the caller; null for a node of no known type.
    cJSON* toJSON() const;

    int type() const { return type_; }
    bool isNull() const { return type_ == TM_DATA_NULL; }
    bool isBool() const { return type_ == TM_DATA_BOOL; }
    bool isNumber() const { return type_ == TM_DATA_NUMBER; }
    bool isString() const { return type_ == TM_DATA_STRING; }
    bool isArray() const { return type_ == TM_DATA_ARRAY; }
    bool isObject() const { return type_ == TM_DATA_OBJECT; }

    // Element count of an array, member count of an object, byte length of a text, else 0.
    size_t size() const;
    int intValue() const { return intValue_; }
    double numberValue() const { return numberValue_; }
    // The text of a string node; the empty text for any other node.
    const char* stringValue() const { return type_ == TM_DATA_STRING ? string_.c_str() : ""; }
    const std::string& string() const { return string_; }

    // Arrays: the child at the index, or null.
    TMData* at(size_t index) const;
    // Objects: the member, or null when absent (nothing is inserted).
    TMData* get(const std::string& key) const;
    // Objects: the member; an absent one is inserted as a new null node. On a node that
    // is not an object this gives a shared null node that must not be changed.
    TMData* member(const std::string& key);
    TMData* operator[](const std::string& key) { return member(key); }
    // Objects: member names in the dictionary's order.
    std::vector<std::string> keys() const;

    // Editing (main thread). Children are retained by their container.
    void setBool(bool v);
    void setNumber(double v);
    void setString(const std::string& v);
    bool append(TMData* child);                       // arrays
    bool set(const std::string& key, TMData* child);  // objects
    bool remove(const std::string& key);              // objects

    engine::Array* array() const { return array_; }
    engine::Dictionary* dictionary() const { return dictionary_; }

protected:
    explicit TMData(int type);
    void clearValue();

    engine::RefPtr<engine::Array> array_;
    engine::RefPtr<engine::Dictionary> dictionary_;
    int intValue_ = 0;
    double numberValue_ = 0;
    std::string string_;
    int type_ = TM_DATA_NULL;
};

class TMArray : public TMData {
public:
    TMArray();
    using TMData::operator=;
    static TMArray* create();
};

class TMDict : public TMData {
public:
    TMDict();
    using TMData::operator=;
    static TMDict* create();
};

class TMNull : public TMData {
public:
    TMNull() = default;
    using TMData::operator=;
    static TMNull* create();
};

// Parses JSON text; a new tree owned by the caller, or null when it does not parse.
TMData* tm_json_load(const char* text);
TMData* tm_json_load(const char* text, size_t length);
// Reads the whole file through the engine's search paths and parses exactly those bytes.
TMData* tm_json_load_from_file(const std::string& path);
// Formatted JSON text, valid until the end of the frame; "" for a null tree.
const char* tm_json_dump(const TMData* tree);

// The whole file in a new buffer (free it with delete[]) and its length; null and 0 when
// the file cannot be opened.
unsigned char* TMFileRead(const std::string& path, unsigned long* length);
// Writes through a temporary file and a rename, so a crash never leaves half a file.
bool TMFileWrite(const std::string& path, const unsigned char* bytes, unsigned long length);
std::string TMPathJoin(const std::string& directory, const std::string& name);
// The text before the last "/"; the whole path when it holds none.
std::string TMGetDirectoryFromPath(const std::string& path);
// True when the path opens for reading (files and directories).
bool TMPathExists(const std::string& path);
// Asks the Android side to make the directory; true when it answers "true".
bool TMPathCreate(const std::string& directory);
