/*
 * Implements reference counting, the autorelease pool, and the string, array and dictionary
 * objects. An object starts with one reference; autorelease hands it to the pool, and a later
 * drain releases it, so whoever keeps the object longer must retain it first. The containers
 * retain what they take in and release what they drop. Counters and pool buffers are process-wide
 * and unlocked.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"

namespace engine {

namespace {
unsigned int gNextId = 1;
size_t gLive = 0;
std::vector<Object*>& pool() {
    // Built on first use, so objects autoreleased during static initialisation already find a
    // pool.
    static std::vector<Object*> p;
    return p;
}
// The other buffer a drain works through, kept between drains with its room.
std::vector<Object*>& spare() {
    static std::vector<Object*> s;
    return s;
}

// Both buffers keep their room from frame to frame, so a frame's objects do not grow the
// pool again from nothing. Every kTrimWindow drains a buffer holding far more than the
// busiest of them needed is cut back: one burst is not held for the rest of the run.
constexpr size_t kTrimWindow = 256;
constexpr size_t kAlwaysKept = 1024;
size_t gRecentNeed = 0;
size_t gDrainsInWindow = 0;

// Works once per window, from its largest batch. A peak of 3000 gives keep = 6000, and only a
// buffer with room for more than 12000 is cut to 6000. A peak of 100 falls back to 1024, so
// nothing up to 2048 is touched.
void trimAfterDrain(size_t need) {
    gRecentNeed = std::max(gRecentNeed, need);
    if (++gDrainsInWindow < kTrimWindow) return;
    const size_t keep = std::max(kAlwaysKept, 2 * gRecentNeed);
    for (std::vector<Object*>* v : {&pool(), &spare()}) {
        if (v->capacity() <= 2 * keep || !v->empty()) continue;
        std::vector<Object*> smaller;
        smaller.reserve(keep);
        v->swap(smaller);
    }
    gRecentNeed = 0;
    gDrainsInWindow = 0;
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
    // The object may be gone after this line, so nothing here may touch a member afterwards.
    if (--refCount_ == 0) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

// Takes no reference of its own: each entry costs the object one release at the drain, so adding
// an object twice needs two references to give up.
void AutoreleasePool::add(Object* obj) { pool().push_back(obj); }

void AutoreleasePool::drain() {
    // Taken out, so a drain started by a destructor below works on buffers of its own.
    std::vector<Object*> batch = std::move(spare());
    batch.clear();
    size_t need = 0;
    // Releasing may free objects whose destructors autorelease more; loop until empty.
    while (!pool().empty()) {
        // The swap leaves the pool with an empty buffer, so objects autoreleased by a destructor
        // go there and cannot reallocate the batch being walked.
        batch.swap(pool());
        // The largest single round counts, not the sum, because each round reuses the buffers.
        need = std::max(need, batch.size());
        for (Object* o : batch) o->release();
        batch.clear();
    }
    // Both are empty now: the next frame fills the roomier one.
    if (batch.capacity() > pool().capacity()) batch.swap(pool());
    spare() = std::move(batch);
    trimAfterDrain(need);
}

size_t AutoreleasePool::pendingCount() { return pool().size(); }

size_t autoreleaseRoomKept() { return pool().capacity(); }

// ---- String -----------------------------------------------------------------------------
String* String::create(const std::string& s) {
    auto* o = new String(s);
    o->autorelease();
    return o;
}

String* String::createWithFormatV(const char* fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    // The first pass only measures. It uses up its argument list, hence the copy, which keeps ap
    // fresh for the second pass. An error or an empty result skips that pass and yields an empty
    // string.
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string s;
    if (n > 0) {
        // One extra place holds the terminator, then is cut off: for "ab7", n is 3, the buffer 4
        // and the final size 3.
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
// The match is exact, so "00" and "False" count as true.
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
    // An index past the end appends instead of failing.
    if (index > items_.size()) index = items_.size();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), obj);
}

void Array::removeObjectAtIndex(size_t index) {
    if (index >= items_.size()) return;
    Object* o = items_[index];
    // The slot goes before the release, since a destructor run by the release may reach this array
    // again.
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
    // Emptied before any release, so code run by a destructor sees an empty array rather than
    // freed elements.
    old.swap(items_);
    for (Object* o : old) o->release();
}

bool Array::containsObject(const Object* obj) const { return indexOfObject(obj) != SIZE_MAX; }

size_t Array::indexOfObject(const Object* obj) const {
    // Compares identity, not isEqual: another String with the same text is not found.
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
    // Retaining before the old value is released keeps an object alive when it is set again under
    // its own key.
    obj->retain();
    auto it = index_.find(key);
    if (it != index_.end()) {
        Object* old = entries_[it->second].second;
        // A replaced value keeps its key's place in the order.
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
    // Positions behind the gap move down by one: with a, b, c at 0, 1, 2, removing b leaves c at
    // 1. Each removal therefore walks the whole index.
    for (auto& [k, p] : index_)
        if (p > pos) --p;
    o->release();
}

void Dictionary::removeAllObjects() {
    // Entries and index are both emptied before the releases, so a destructor that looks up a key
    // finds nothing.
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
