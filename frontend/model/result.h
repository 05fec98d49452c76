#pragma once
// The one shape of a failure in the front end: an operation either succeeds
// (with a value, for Result<T>) or fails with a message that names the file,
// line or field and what was wrong, in words the user reads in a message box
// or on standard error. Both types are [[nodiscard]], so no failure is
// dropped without a decision.

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace wysk {

class [[nodiscard]] Status {
public:
    Status() = default; // success
    static Status failure(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Why the operation failed; empty on success.
    const std::string& message() const { return message_; }

private:
    explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}
    bool failed_ = false;
    std::string message_;
};

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}            // NOLINT: a value converts to success
    Result(Status failure) : failure_(std::move(failure)) {} // NOLINT: a failure converts
    static Result failure(std::string message) {
        return Result(Status::failure(std::move(message)));
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value; only a successful result has one.
    const T& value() const& { return (assert(ok()), *value_); }
    T& value() & { return (assert(ok()), *value_); }
    T&& value() && { return (assert(ok()), std::move(*value_)); }
    const T* operator->() const { return &value(); }
    const T& operator*() const& { return value(); }
    // Why the operation failed; empty on success.
    const std::string& message() const { return failure_.message(); }
    // The failure alone, to pass on.
    Status status() const { return ok() ? Status() : failure_; }

private:
    std::optional<T> value_;
    Status failure_;
};

} // namespace wysk
