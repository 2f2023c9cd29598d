#pragma once
// A property every input must keep: a fuzzer stops on the first input that breaks one.
#include <cstdlib>

inline void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}
