/*
 * Holds a JSON value as a tree of reference-counted nodes, where a type tag decides which fields
 * count. Text is parsed by cJSON into a temporary document, from which a recursive walk builds the
 * nodes; the reverse walk builds a cJSON document for printing. The setters clear a node before
 * they store, so it can change its type without leftovers. Ownership depends on the entry: the
 * create functions autorelease, while fromJSON and the loaders hand over one reference. The file
 * and path helpers at the end share no state with the tree.
 */
#include "framework/TMData.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/FileUtils.h"
#include "framework/platform/TMJavaBridge.h"

namespace {

// Truncation toward zero, saturated so that out-of-range numbers stay defined.
int truncateToInt(double v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    // Both limits are exact in a double: 3e9 gives 2147483647, and -2.7 passes both tests and
    // gives -2.
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

// ---- nodes ---------------------------------------------------------------------------------

TMData::TMData() = default;

// The flag is kept in intValue_ alone; numberValue_ stays 0 even for true.
TMData::TMData(bool value) : intValue_(value ? 1 : 0), type_(TM_DATA_BOOL) {}

// An unscoped enum value picks this overload and not the bool one, since promotion to int beats
// conversion to bool.
TMData::TMData(int type) : type_(type) {
    if (type == TM_DATA_ARRAY) array_ = engine::adopt(new engine::Array());
    if (type == TM_DATA_OBJECT) dictionary_ = engine::adopt(new engine::Dictionary());
}

TMData::~TMData() { clearValue(); }

// Leaves type_ alone, so a caller that goes on using the node sets the type itself. Dropping a
// container can free its children.
void TMData::clearValue() {
    array_.reset();
    dictionary_.reset();
    string_.clear();
    intValue_ = 0;
    numberValue_ = 0;
}

TMData& TMData::operator=(const TMData& other) {
    if (this == &other) return *this;
    // Build the new containers before letting go of ours: other may be one of our children.
    engine::RefPtr<engine::Array> arr;
    engine::RefPtr<engine::Dictionary> dict;
    if (other.array_) {
        arr = engine::adopt(new engine::Array());
        for (engine::Object* child : *other.array_) arr->addObject(child);
    }
    if (other.dictionary_) {
        dict = engine::adopt(new engine::Dictionary());
        for (const auto& key : other.dictionary_->allKeys()) dict->setObject(other.dictionary_->objectForKey(key), key);
    }
    // The plain fields are copied out as well, because clearValue may free other together with our
    // container.
    std::string text = other.string_;
    int type = other.type_, iv = other.intValue_;
    double nv = other.numberValue_;
    clearValue();
    array_ = std::move(arr);
    dictionary_ = std::move(dict);
    string_ = std::move(text);
    type_ = type;
    intValue_ = iv;
    numberValue_ = nv;
    return *this;
}

TMData* TMData::createBool(bool v) {
    auto* d = new TMData(v);
    d->autorelease();
    return d;
}

TMData* TMData::createNumber(double v) {
    auto* d = new TMData();
    // Goes through setNumber so that intValue_ is filled too.
    d->setNumber(v);
    d->autorelease();
    return d;
}

TMData* TMData::createString(const std::string& v) {
    auto* d = new TMData();
    d->setString(v);
    d->autorelease();
    return d;
}

TMArray::TMArray() : TMData(TM_DATA_ARRAY) {}
TMArray* TMArray::create() {
    auto* a = new TMArray();
    a->autorelease();
    return a;
}

TMDict::TMDict() : TMData(TM_DATA_OBJECT) {}
TMDict* TMDict::create() {
    auto* d = new TMDict();
    d->autorelease();
    return d;
}

TMNull* TMNull::create() {
    auto* n = new TMNull();
    n->autorelease();
    return n;
}

size_t TMData::size() const {
    switch (type_) {
    case TM_DATA_ARRAY: return array_ ? array_->count() : 0;
    case TM_DATA_OBJECT: return dictionary_ ? dictionary_->count() : 0;
    case TM_DATA_STRING: return string_.size();
    default: return 0;
    }
}

TMData* TMData::at(size_t index) const {
    if (type_ != TM_DATA_ARRAY || !array_) return nullptr;
    // The cast is unchecked. append takes only TMData, and whatever is added through array()
    // directly must be one as well.
    return static_cast<TMData*>(array_->objectAtIndex(index));
}

TMData* TMData::get(const std::string& key) const {
    if (type_ != TM_DATA_OBJECT || !dictionary_) return nullptr;
    return static_cast<TMData*>(dictionary_->objectForKey(key));
}

TMData* TMData::member(const std::string& key) {
    if (type_ != TM_DATA_OBJECT || !dictionary_) {
        // One node answers every such lookup for the rest of the run, so a value stored in it
        // would show up in all of them.
        static TMNull* sharedNull = new TMNull();
        return sharedNull;
    }
    if (TMData* found = get(key)) return found;
    // The dictionary's reference keeps the node once this one goes out of scope; the caller gets a
    // borrowed pointer.
    auto fresh = engine::adopt(new TMNull());
    dictionary_->setObject(fresh, key);
    return fresh;
}

std::vector<std::string> TMData::keys() const {
    if (type_ != TM_DATA_OBJECT || !dictionary_) return {};
    return dictionary_->allKeys();
}

void TMData::setBool(bool v) {
    clearValue();
    type_ = TM_DATA_BOOL;
    intValue_ = v ? 1 : 0;
}

// Keeps both views of the number: 2.9 is stored with intValue_ 2, and 1e12 with intValue_
// 2147483647.
void TMData::setNumber(double v) {
    clearValue();
    type_ = TM_DATA_NUMBER;
    numberValue_ = v;
    intValue_ = truncateToInt(v);
}

void TMData::setString(const std::string& v) {
    // v may be this node's own string_, reached through string(), which clearValue would empty.
    std::string copy = v;
    clearValue();
    type_ = TM_DATA_STRING;
    string_ = std::move(copy);
}

bool TMData::append(TMData* child) {
    if (type_ != TM_DATA_ARRAY || !array_ || !child) return false;
    array_->addObject(child);
    return true;
}

bool TMData::set(const std::string& key, TMData* child) {
    if (type_ != TM_DATA_OBJECT || !dictionary_ || !child) return false;
    dictionary_->setObject(child, key);
    return true;
}

bool TMData::remove(const std::string& key) {
    // Looking first lets the result tell a removed member from one that was not there.
    if (type_ != TM_DATA_OBJECT || !dictionary_ || !dictionary_->objectForKey(key)) return false;
    dictionary_->removeObjectForKey(key);
    return true;
}

// ---- cJSON conversion ------------------------------------------------------------------------

TMData* TMData::fromJSON(const cJSON* item) {
    // Each path gives a node, a null one at worst, so the loops below can add every child without
    // a check.
    if (!item) return new TMNull();
    if (cJSON_IsFalse(item) || cJSON_IsTrue(item)) return new TMData(cJSON_IsTrue(item) != 0);
    if (cJSON_IsNumber(item)) {
        auto* d = new TMData();
        d->setNumber(item->valuedouble);
        return d;
    }
    if (cJSON_IsString(item)) {
        auto* d = new TMData();
        d->setString(item->valuestring ? item->valuestring : "");
        return d;
    }
    if (cJSON_IsArray(item)) {
        auto* a = new TMArray();
        // fromJSON returns one reference, which adopt takes over and drops after the append; the
        // container's own reference remains.
        for (const cJSON* c = item->child; c; c = c->next) {
            a->append(engine::adopt(fromJSON(c)));
        }
        return a;
    }
    if (cJSON_IsObject(item)) {
        auto* o = new TMDict();
        for (const cJSON* c = item->child; c; c = c->next) {
            // A later duplicate replaces the earlier.
            o->set(c->string ? c->string : "", engine::adopt(fromJSON(c)));
        }
        return o;
    }
    // JSON null ends here, as do cJSON's raw and invalid items.
    return new TMNull();
}

cJSON* TMData::toJSON() const {
    switch (type_) {
    case TM_DATA_BOOL: return cJSON_CreateBool(intValue_ != 0);
    // Written from the double, so fractions and numbers beyond the int range are not cut.
    case TM_DATA_NUMBER: return cJSON_CreateNumber(numberValue_);
    case TM_DATA_STRING: return cJSON_CreateString(string_.c_str());
    case TM_DATA_ARRAY: {
        cJSON* a = cJSON_CreateArray();
        // A child of no known type converts to null and is left out; the rest of the array is
        // still written.
        for (size_t i = 0; i < size(); ++i)
            if (cJSON* c = at(i)->toJSON()) cJSON_AddItemToArray(a, c);
        return a;
    }
    case TM_DATA_OBJECT: {
        cJSON* o = cJSON_CreateObject();
        for (const auto& key : keys())
            if (cJSON* c = get(key)->toJSON()) cJSON_AddItemToObject(o, key.c_str(), c);
        return o;
    }
    case TM_DATA_NULL: return cJSON_CreateNull();
    default: return nullptr;
    }
}

// ---- text form -------------------------------------------------------------------------------

TMData* tm_json_load(const char* text) {
    if (!text) return nullptr;
    cJSON* doc = cJSON_Parse(text);
    if (!doc) return nullptr;
    TMData* tree = TMData::fromJSON(doc);
    // The nodes hold copies of the texts and numbers, so the document can go at once.
    cJSON_Delete(doc);
    return tree;
}

TMData* tm_json_load(const char* text, size_t length) {
    if (!text || length == 0) return nullptr;
    // The length bounds the parse, so the bytes of a file need no closing zero.
    cJSON* doc = cJSON_ParseWithLength(text, length);
    if (!doc) return nullptr;
    TMData* tree = TMData::fromJSON(doc);
    cJSON_Delete(doc);
    return tree;
}

TMData* tm_json_load_from_file(const std::string& path) {
    auto bytes = engine::FileUtils::shared()->getFileData(path, "r");
    if (!bytes) return nullptr;
    return tm_json_load(bytes->data(), bytes->size());
}

const char* tm_json_dump(const TMData* tree) {
    if (!tree) return engine::String::create("")->getCString();
    cJSON* doc = tree->toJSON();
    char* printed = doc ? cJSON_Print(doc) : nullptr;
    // cJSON_Delete accepts null, which is what a node of no known type leaves here.
    cJSON_Delete(doc);
    // The text moves into an engine string, as cJSON's buffer is freed before the return.
    engine::String* s = engine::String::create(printed ? printed : "");
    if (printed) cJSON_free(printed);
    return s->getCString();
}

// ---- files and paths -------------------------------------------------------------------------

unsigned char* TMFileRead(const std::string& path, unsigned long* length) {
    if (length) *length = 0;
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return nullptr;
    std::string bytes;
    char buf[8192];
    size_t n;
    // Read to the end rather than trusting a seek: the size may change under us.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    // An empty file still gives a buffer to delete[], with length 0, which sets it apart from the
    // null of a failed open.
    auto* out = new unsigned char[bytes.size() ? bytes.size() : 1];
    if (!bytes.empty()) std::copy(bytes.begin(), bytes.end(), out);
    if (length) *length = static_cast<unsigned long>(bytes.size());
    return out;
}

bool TMFileWrite(const std::string& path, const unsigned char* bytes, unsigned long length) {
    // A null pointer is accepted only with length 0, which writes an empty file.
    if (!bytes && length > 0) return false;
    std::string data = length ? std::string(reinterpret_cast<const char*>(bytes), length) : std::string();
    return engine::FileUtils::writeFileAtomic(path, data);
}

// Only the directory's end is looked at: "a" and "a/" with "b" both give "a/b", and an empty
// directory gives "/b".
std::string TMPathJoin(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// "/a/b.txt" gives "/a", while "/b.txt" gives the empty text.
std::string TMGetDirectoryFromPath(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    return path.substr(0, slash);
}

bool TMPathExists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool TMPathCreate(const std::string& directory) { return cpCallJavaSimple("MKDir", directory) == "true"; }
