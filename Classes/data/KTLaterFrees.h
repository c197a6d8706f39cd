// What a busy frame lets go of, kept and freed over the frames that follow. The logout clears
// every model an account filled: freeing their documents costs that frame most of a
// millisecond, while moving them out costs almost nothing. The owner reads empty at once; the
// pieces are freed one a frame from the next frame on, in the order they were handed (a
// longer queue frees more a frame, so a run of logouts never piles up). Pieces hold plain data:
// what is still held when the run ends goes with the program's statics. Main thread only.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>

namespace kt::frees {

// Keeps the piece and frees it in a later frame, after every piece handed before it.
void later(std::shared_ptr<void> piece);

namespace detail {
// Whether freeing the value costs enough to be worth a later frame.
inline bool holdsMuch(const Json::Value& v) { return (v.isArray() || v.isObject()) && !v.empty(); }
template <class T>
bool holdsMuch(const std::shared_ptr<T>& p) {
    return p && p.use_count() == 1;
}
template <class C>
auto holdsMuch(const C& c) -> decltype(c.empty(), bool()) {
    return !c.empty();
}
}  // namespace detail

// Moves each value into one piece freed later and leaves each as its type's default makes it;
// values that hold next to nothing are reset here and make no piece.
template <class... T>
void moveOut(T&... values) {
    if ((detail::holdsMuch(values) || ...)) {
        later(std::make_shared<std::tuple<T...>>(std::exchange(values, T{})...));
    } else {
        ((values = T{}), ...);
    }
}

// The same for documents reached through pointers; each is left null.
void moveOut(std::initializer_list<Json::Value*> documents);

// The pieces handed and not freed yet.
size_t held();

}  // namespace kt::frees
