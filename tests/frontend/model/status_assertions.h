#pragma once
// Lets a test state that an operation succeeded and, when it did not, shows
// the failure's message:
//
//   ASSERT_TRUE(succeeded(saveProject(s, path)));

#include <gtest/gtest.h>

#include "frontend/model/result.h"

namespace wysk {

inline ::testing::AssertionResult succeeded(const Status& status) {
    if (status) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "failed: " << status.message();
}

template <typename T>::testing::AssertionResult succeeded(const Result<T>& result) {
    return succeeded(result.status());
}

} // namespace wysk
