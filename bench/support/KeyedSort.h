// The plain form of a display sort, the baseline of the benches of screens that list owned
// things: each entry's keys read once into a list, then that list sorted.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace kt::bench {

// (keys, position) of entries 0..n-1, sorted on the keys; keyOf(i) is called once an entry.
template <class KeyOf>
auto sortedOnKeys(size_t n, KeyOf&& keyOf) {
    using Key = decltype(keyOf(size_t{0}));
    std::vector<std::pair<Key, size_t>> keyed;
    keyed.reserve(n);
    for (size_t i = 0; i < n; ++i) keyed.emplace_back(keyOf(i), i);
    std::sort(keyed.begin(), keyed.end());
    return keyed;
}

}  // namespace kt::bench
