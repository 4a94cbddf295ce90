#pragma once

#include "ClipboardFeature/ClipboardCapture.hpp"
#include "ClipboardFeature/ClipboardCaptureMonitor.hpp"
#include "ClipboardFeature/ClipboardImageProcessing.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

// Owns the clipboard monitor and the image processing, and routes each capture
// to the history's handlers. Main thread only.
class ClipboardHistoryCaptureCoordinator {
public:
    using CaptureHandler =
        std::function<void(const std::string&, const std::optional<ClipboardSourceApplication>&, WallTime)>;

    struct Dependencies {
        ClipboardPasteboardClient pasteboard;
        ClipboardSourceApplicationClient sourceApplications;
        MainExecutor& main;
        const Clock& clock;
        std::function<bool(const ClipboardSourceApplication&)> isIgnoredSourceApplication;
        ClipboardImageProcessor imageProcessor;
        WorkerPool& pool;
    };

    explicit ClipboardHistoryCaptureCoordinator(Dependencies dependencies);
    ~ClipboardHistoryCaptureCoordinator();
    ClipboardHistoryCaptureCoordinator(const ClipboardHistoryCaptureCoordinator&) = delete;
    ClipboardHistoryCaptureCoordinator& operator=(const ClipboardHistoryCaptureCoordinator&) = delete;

    // Text and file handlers get the text or the "file:" URL.
    CaptureHandler onTextCapture;
    CaptureHandler onFileCapture;
    ClipboardImageProcessingCoordinator::Completion onImageCapture;

    // Bumped by every clear of the history.
    std::uint64_t imageMutationEpoch = 0;

    // Built on first use, with the clipboard's change count at that moment.
    [[nodiscard]] ClipboardCaptureMonitor& captureMonitor();
    [[nodiscard]] ClipboardImageProcessingCoordinator& imageProcessing() { return imageProcessing_; }

    void handleCapture(ClipboardCaptureEvent event);

private:
    Dependencies dependencies_;
    ClipboardImageProcessingCoordinator imageProcessing_;
    std::unique_ptr<ClipboardCaptureMonitor> captureMonitor_;
};

// The URL text that came with a copied image, when it is a well-formed URL
// reference: no white space, controls or characters URLs never hold.
[[nodiscard]] std::optional<std::string> clipboardSourceURL(const std::optional<std::string>& text);

} // namespace kestrovane
