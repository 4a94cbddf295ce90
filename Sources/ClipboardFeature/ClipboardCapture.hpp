#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The values and clients of clipboard capture: what one poll of the clipboard
// reads and what a capture hands on.
namespace kestrovane {

// The application a copy came from: its desktop-file id, name and entry path.
struct ClipboardSourceApplication {
    std::optional<std::string> bundleIdentifier{};
    std::optional<std::string> localizedName{};
    std::optional<std::string> bundlePath{};
    // The other desktop entries of the window's program (Mousepad's settings entry
    // beside Mousepad's own): an ignore rule naming any of them keeps the copy out
    // too. Never stored with an entry.
    std::vector<ClipboardSourceApplication> otherEntriesOfProgram{};

    bool operator==(const ClipboardSourceApplication&) const = default;
};

// One reading of the clipboard. `fileURL` is a "file:" URL.
struct ClipboardPasteboardSnapshot {
    std::optional<std::string> fileURL{};
    std::optional<std::vector<std::uint8_t>> imageData{};
    std::optional<std::string> sourceURLText{};
    std::optional<std::string> text{};

    bool operator==(const ClipboardPasteboardSnapshot&) const = default;
};

namespace ClipboardCapturedContents {
struct File {
    std::string url;
    bool operator==(const File&) const = default;
};
struct Image {
    std::vector<std::uint8_t> data;
    std::optional<std::string> sourceURLText;
    bool operator==(const Image&) const = default;
};
struct Text {
    std::string text;
    bool operator==(const Text&) const = default;
};
} // namespace ClipboardCapturedContents

using ClipboardCapturedContent =
    std::variant<ClipboardCapturedContents::File, ClipboardCapturedContents::Image, ClipboardCapturedContents::Text>;

struct ClipboardCaptureEvent {
    ClipboardCapturedContent content;
    std::optional<ClipboardSourceApplication> sourceApplication;
    WallTime capturedAt;

    bool operator==(const ClipboardCaptureEvent&) const = default;
};

// The clipboard as the monitor reads it; the change count moves with every copy.
struct ClipboardPasteboardClient {
    std::function<std::int64_t()> changeCount;
    std::function<ClipboardPasteboardSnapshot()> snapshot;
    // Calls its argument after each move of the change count until the returned token
    // is cancelled; empty where the clipboard cannot tell, and the monitor polls.
    std::function<CancellationToken(std::function<void()>)> observeChanges{};
};

struct ClipboardSourceApplicationClient {
    // The application in front, none for this application itself.
    std::function<std::optional<ClipboardSourceApplication>()> frontmostExcludingCurrentApplication;
};

// Keys "bundleIdentifier", "localizedName", "bundlePath", each only when present.
void to_json(nlohmann::json& json, const ClipboardSourceApplication& application);
void from_json(const nlohmann::json& json, ClipboardSourceApplication& application);

} // namespace kestrovane
