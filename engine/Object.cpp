#include "engine/Object.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {

namespace {
unsigned int gNextId = 1;
size_t gLive = 0;
std::vector<Object*>& pool() {
    static std::vector<Object*> p;
    return p;
}
}  // namespace

Object::Object() : id_(gNextId++) { ++gLive; }
Object::~Object() { --gLive; }

size_t Object::liveCount() { return gLive; }

void Object::retain() {
    assert(refCount_ > 0);
    ++refCount_;
}

void Object::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Object* obj) { pool().push_back(obj); }

void AutoreleasePool::drain() {
    // Releasing may free objects whose destructors autorelease more; loop until empty.
    while (!pool().empty()) {
        std::vector<Object*> batch;
        batch.swap(pool());
        for (Object* o : batch) o->release();
    }
}

size_t AutoreleasePool::pendingCount() { return pool().size(); }

// ---- String -----------------------------------------------------------------------------
String* String::create(const std::string& s) {
    auto* o = new String(s);
    o->autorelease();
    return o;
}

String* String::createWithFormatV(const char* fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string s;
    if (n > 0) {
        s.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(s.data(), s.size(), fmt, ap);
        s.resize(static_cast<size_t>(n));
    }
    return create(s);
}

String* String::createWithFormat(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    String* s = createWithFormatV(fmt, ap);
    va_end(ap);
    return s;
}

int String::intValue() const { return std::atoi(value_.c_str()); }
double String::doubleValue() const { return std::atof(value_.c_str()); }
bool String::boolValue() const { return !(value_.empty() || value_ == "0" || value_ == "false"); }
bool String::isEqual(const Object* other) const {
    auto* o = dynamic_cast<const String*>(other);
    return o && o->value_ == value_;
}

// ---- Array -------------------------------------------------------------------------------
Array::~Array() { removeAllObjects(); }

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Array* Array::createWithCapacity(size_t n) {
    Array* a = create();
    a->items_.reserve(n);
    return a;
}

void Array::addObject(Object* obj) {
    if (!obj) return;
    obj->retain();
    items_.push_back(obj);
}

void Array::insertObject(Object* obj, size_t index) {
    if (!obj) return;
    obj->retain();
    if (index > items_.size()) index = items_.size();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), obj);
}

void Array::removeObjectAtIndex(size_t index) {
    if (index >= items_.size()) return;
    Object* o = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    o->release();
}

void Array::removeObject(Object* obj) {
    size_t i = indexOfObject(obj);
    if (i != SIZE_MAX) removeObjectAtIndex(i);
}

void Array::removeLastObject() {
    if (!items_.empty()) removeObjectAtIndex(items_.size() - 1);
}

void Array::removeAllObjects() {
    std::vector<Object*> old;
    old.swap(items_);
    for (Object* o : old) o->release();
}

bool Array::containsObject(const Object* obj) const { return indexOfObject(obj) != SIZE_MAX; }

size_t Array::indexOfObject(const Object* obj) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == obj) return i;
    return SIZE_MAX;
}

void Array::exchangeObjectAtIndex(size_t a, size_t b) {
    if (a < items_.size() && b < items_.size()) std::swap(items_[a], items_[b]);
}

// ---- Dictionary ---------------------------------------------------------------------------
Dictionary::~Dictionary() { removeAllObjects(); }

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

void Dictionary::setObject(Object* obj, const std::string& key) {
    if (!obj) return;
    obj->retain();
    auto it = index_.find(key);
    if (it != index_.end()) {
        Object* old = entries_[it->second].second;
        entries_[it->second].second = obj;
        old->release();
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, obj);
}

Object* Dictionary::objectForKey(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].second;
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    const size_t pos = it->second;
    Object* o = entries_[pos].second;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    index_.erase(it);
    for (auto& [k, p] : index_)
        if (p > pos) --p;
    o->release();
}

void Dictionary::removeAllObjects() {
    auto old = std::move(entries_);
    entries_.clear();
    index_.clear();
    for (auto& e : old) e.second->release();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (auto& e : entries_) keys.push_back(e.first);
    return keys;
}

}  // namespace engine
