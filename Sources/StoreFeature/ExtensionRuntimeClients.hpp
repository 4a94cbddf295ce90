#pragma once

#include "StoreFeature/StoreCompletion.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The small services extension runtimes reach the desktop through. Operations
// may be called from any thread unless one is named; completions may run on
// any thread. Each record's inert value reads nothing and writes nothing.
namespace kestrovane {

struct ExtensionRuntimePasteboardClient {
    std::function<void(OnceCallable<void(std::optional<std::string>)> completion)> readText;
    std::function<void(std::string text, OnceCallable<void()> completion)> copyText;
    // Copies the text and presses the paste keys into the application that was
    // frontmost; the flag tells whether it was pasted or, with no window to take
    // it, only copied.
    std::function<void(std::string text, OnceCallable<void(bool pasted)> completion)> pasteText;

    [[nodiscard]] static ExtensionRuntimePasteboardClient inert();
};

struct ExtensionRuntimeURLOpenClient {
    // Why the address did not open; nothing when it did.
    using Answer = OnceCallable<void(std::optional<std::string> failure)>;

    // Hands the address to the desktop (or to the named application) and answers
    // once the desktop has opened it or said why not.
    std::function<void(const std::string& url, const std::optional<std::string>& application, Answer answer)> open;

    [[nodiscard]] static ExtensionRuntimeURLOpenClient inert();
};

struct ExtensionRuntimeSelectedTextClient {
    std::function<void(OnceCallable<void(std::optional<std::string>)> completion)> readText;

    [[nodiscard]] static ExtensionRuntimeSelectedTextClient inert();
};

struct ExtensionRuntimeClipboardHistoryClient {
    std::function<void(std::string text, OnceCallable<void()> completion)> record;
    std::function<void(int count, OnceCallable<void(std::vector<std::string>)> completion)> recentTextEntries;

    [[nodiscard]] static ExtensionRuntimeClipboardHistoryClient inert();
};

struct ExtensionRuntimeLocalJSONFileClient {
    using Bytes = std::vector<std::uint8_t>;
    std::function<void(const std::string& fileURL, StoreCompletion<Bytes> completion)> loadData;

    [[nodiscard]] static ExtensionRuntimeLocalJSONFileClient inert();
};

} // namespace kestrovane
