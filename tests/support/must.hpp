#pragma once
// The object behind a pointer that a test needs to exist: a null fails the test (with an
// exception that GoogleTest reports) instead of crashing it, and the compiler then knows
// the pointer isn't null.
#include <stdexcept>

namespace testing_support {

template <class T>
T& Must(T* pointer) {
    if (!pointer) throw std::logic_error("a pointer the test needs is null");
    return *pointer;
}

}  // namespace testing_support
