// What the benchmarks share in their reports: the median of a run of
// measurements and the word for a target met or missed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The middle value, or the mean of the two middle ones; 0 for none.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The value below which the given share of the values lies, between the
// two nearest by linear interpolation; 0 for none.
inline double Quantile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    double position = share * static_cast<double>(values.size() - 1);
    std::size_t below = static_cast<std::size_t>(position);
    if (below + 1 >= values.size()) return values.back();
    double fraction = position - static_cast<double>(below);
    return values[below] + fraction * (values[below + 1] - values[below]);
}

inline const char* Verdict(bool met) { return met ? "met" : "NOT met"; }
