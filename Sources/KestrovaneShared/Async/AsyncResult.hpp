#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrovane {

// Why an asynchronous operation failed, in words for the user.
class AsyncFailure {
public:
    // `summary` is the reason on one line where there is room for no more; left
    // empty, it is the message's first line.
    explicit AsyncFailure(std::string message, std::string summary = {});

    // The failure an error describes: a standard exception's what(), and for a
    // program that failed, what it said or how it ended as the summary.
    [[nodiscard]] static AsyncFailure describing(const std::exception_ptr& error);

    [[nodiscard]] const std::string& message() const { return message_; }
    [[nodiscard]] const std::string& summary() const { return summary_; }
    // The error the failure was described from, for callers that tell failures
    // apart by their type; null when it was built from words.
    [[nodiscard]] const std::exception_ptr& error() const { return error_; }

    bool operator==(const AsyncFailure&) const = default;

private:
    std::string message_;
    std::string summary_;
    std::exception_ptr error_;
};

// What an asynchronous operation that may fail hands its completion: its value,
// or why it failed.
template <typename T> class AsyncResult {
public:
    template <typename Value = T>
    requires(std::is_constructible_v<T, Value&&> && !std::is_same_v<std::remove_cvref_t<Value>, AsyncResult> &&
             !std::is_same_v<std::remove_cvref_t<Value>, AsyncFailure>) AsyncResult(Value&& value)
        : outcome_(std::in_place_index<0>, std::forward<Value>(value)) {}
    AsyncResult(AsyncFailure failure) : outcome_(std::in_place_index<1>, std::move(failure)) {}

    [[nodiscard]] bool failed() const { return outcome_.index() == 1; }
    [[nodiscard]] const T& value() const { return std::get<0>(outcome_); }
    [[nodiscard]] T& value() { return std::get<0>(outcome_); }
    [[nodiscard]] const AsyncFailure& failure() const { return std::get<1>(outcome_); }

private:
    std::variant<T, AsyncFailure> outcome_;
};

} // namespace kestrovane
