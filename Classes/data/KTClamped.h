// Arithmetic on levels, counts and values that come from the server or the static tables,
// which may stand at the int limits: a level's row and steps never overflow, and sums and
// products are worked out wide and saturate at the int range.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kt::clamped {

// The row of a 1-based level or number (level - 1); -1, a row no table has, for INT_MIN.
inline int row(int level) { return level > INT_MIN ? level - 1 : -1; }

// The levels past the first, for growth formulas: level - 1 as a double.
inline double steps(int level) { return static_cast<double>(level) - 1.0; }

// The value within the int range, truncated as a cast truncates; 0 for NaN.
inline int toInt(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
inline int toInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// The value within the float range (a double beyond it has no float).
inline float toFloat(double v) {
    if (std::isnan(v)) return 0.f;
    const double most = static_cast<double>(std::numeric_limits<float>::max());
    return static_cast<float>(std::clamp(v, -most, most));
}

inline int add(int a, int b) { return toInt(static_cast<int64_t>(a) + b); }
inline int sub(int a, int b) { return toInt(static_cast<int64_t>(a) - b); }
inline int mul(int a, int b) { return toInt(static_cast<int64_t>(a) * b); }

}  // namespace kt::clamped
