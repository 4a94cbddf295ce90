#pragma once

#include "ClipboardFeature/ClipboardCapture.hpp"
#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"

#include <memory>

class QObject;

namespace kestrovane {

class ClipboardHistoryGraph;
class ClipboardHistoryService;
class Clock;
class MainExecutor;
struct ClipboardHistorySaving;
class WorkerPool;
struct HTTPDataClient;

// The clipboard history of this desktop, built once: Qt's clipboard, the image
// codecs on the worker pool, the session's desktop entries, and the files in the
// application's data folder. Needs a QApplication; main thread only.
class LiveClipboardHistory {
public:
    // `saving` hears why the history could not be saved ("the disk is full") and where
    // a history file that could not be read was kept.
    LiveClipboardHistory(ClipboardHistoryPreferencesClient preferences, const HTTPDataClient& http,
                         ClipboardSourceApplicationClient sourceApplications, MainExecutor& main, const Clock& clock,
                         WorkerPool& pool, ClipboardHistorySaving saving);
    ~LiveClipboardHistory();
    LiveClipboardHistory(const LiveClipboardHistory&) = delete;
    LiveClipboardHistory& operator=(const LiveClipboardHistory&) = delete;

    // The application of the active window, matched against the session's
    // desktop entries as they are when this is called.
    [[nodiscard]] static ClipboardSourceApplicationClient sourceApplications();

    [[nodiscard]] ClipboardHistoryService& service();

private:
    // Clipboard changes are counted while it lives; it outlives the graph.
    std::unique_ptr<QObject> clipboardContext_;
    std::unique_ptr<ClipboardHistoryGraph> graph_;
};

} // namespace kestrovane
