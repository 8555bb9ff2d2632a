// The folder the archive benchmarks make their files in, shared by the
// benchmarks of one program.
#pragma once

#include <cstdlib>

#include "tests/archive/archive_test_support.h"

namespace xiaoxi {

// Removed with everything in it when the benchmark ends.
inline testing_support::TemporaryFolder& benchmarkFolder() {
    static testing_support::TemporaryFolder made;
    if (!made.made()) {
        std::abort();
    }
    return made;
}

}  // namespace xiaoxi
