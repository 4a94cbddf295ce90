/*
 * Routes one clipboard capture to the handler for its contents. The monitor, built lazily by
 * captureMonitor, reports events to handleCapture, which passes files and text straight to their
 * handlers; an image goes through image processing first and reaches its handler from the
 * completion. Without a handler, a text or file capture is dropped.
 */
#include "ClipboardFeature/ClipboardHistoryCaptureCoordinator.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

namespace kestrovane {

// The processing is built from the dependencies_ member, not the parameter, which has been moved
// from by then. This relies on dependencies_ being declared before imageProcessing_.
ClipboardHistoryCaptureCoordinator::ClipboardHistoryCaptureCoordinator(Dependencies dependencies)
    : dependencies_(std::move(dependencies)),
      imageProcessing_(dependencies_.imageProcessor, dependencies_.pool, dependencies_.main) {}

ClipboardHistoryCaptureCoordinator::~ClipboardHistoryCaptureCoordinator() = default;

// The monitor is owned here and destroyed with the coordinator; its events
// never outlive it, so it may call back into `this`.
ClipboardCaptureMonitor& ClipboardHistoryCaptureCoordinator::captureMonitor() {
    assertMainThread();
    if (!captureMonitor_) {
        captureMonitor_ = std::make_unique<ClipboardCaptureMonitor>(ClipboardCaptureMonitor::Dependencies{
            .pasteboard = dependencies_.pasteboard,
            .sourceApplications = dependencies_.sourceApplications,
            .main = dependencies_.main,
            .clock = dependencies_.clock,
            .isIgnoredSourceApplication = dependencies_.isIgnoredSourceApplication,
            .onCapture = [this](ClipboardCaptureEvent event) { handleCapture(std::move(event)); },
        });
    }
    return *captureMonitor_;
}

void ClipboardHistoryCaptureCoordinator::handleCapture(ClipboardCaptureEvent event) {
    assertMainThread();
    if (auto* file = std::get_if<ClipboardCapturedContents::File>(&event.content)) {
        if (onFileCapture) {
            onFileCapture(file->url, event.sourceApplication, event.capturedAt);
        }
    } else if (auto* text = std::get_if<ClipboardCapturedContents::Text>(&event.content)) {
        if (onTextCapture) {
            onTextCapture(text->text, event.sourceApplication, event.capturedAt);
        }
    } else if (auto* image = std::get_if<ClipboardCapturedContents::Image>(&event.content)) {
        // The epoch is copied at capture time, so a clear made while the image is processed shows
        // as a difference from imageMutationEpoch.
        ClipboardImageCaptureContext context{event.sourceApplication, event.capturedAt, imageMutationEpoch};
        // The handler is copied into the completion, which does not use `this`; setting
        // onImageCapture later affects only later captures.
        imageProcessing_.process(std::move(image->data), clipboardSourceURL(image->sourceURLText), std::move(context),
                                 [handler = onImageCapture](ClipboardImagePayload payload,
                                                            ClipboardImageCaptureContext context,
                                                            OnceCallable<void()> done) {
                                     if (handler) {
                                         handler(std::move(payload), std::move(context), std::move(done));
                                     } else {
                                         // A handler takes over `done` along with the image; with
                                         // none set, it has to be called here or nobody would.
                                         done();
                                     }
                                 });
    }
}

// Parsing serves only as a check: a URL that passes is returned as it was written, not in a
// normalized form.
std::optional<std::string> clipboardSourceURL(const std::optional<std::string>& text) {
    if (!text || !WebURL::parsed(*text)) {
        return std::nullopt;
    }
    return text;
}

} // namespace kestrovane
