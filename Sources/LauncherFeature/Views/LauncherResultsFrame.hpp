#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <cstddef>
#include <cstdint>
#include <functional>

class QQuickItem;

namespace kestrovane {

// The frame that shows each refreshed result list. It is asked for as the list
// arrives. The scene rebuilds the list in a task it posts as the list arrives, before
// this frame's own; a frame drawn before that task ran, asked for earlier, still shows
// the old list and is passed over. The time from the arrival to the first frame after
// the rebuild is logged as "launcher.results.drawn" (a debug line, read by the
// desktop session check). A refresh while the panel is hidden asks for nothing and is
// not timed: no frame follows it. Made for the view and given to it. Main thread only.
class LauncherResultsFrame final : public QObject {
public:
    // `arrivals` tells of each refreshed list, `rowCount` how many rows it has; the
    // scene's rebuild must follow `arrivals` before this frame does.
    LauncherResultsFrame(Signal<>& arrivals, std::function<std::size_t()> rowCount, QQuickItem& view);

private:
    void listArrived();
    void frameShown();

    QPointer<QQuickItem> view_;
    std::function<std::size_t()> rowCount_;
    QElapsedTimer sinceArrival_;
    // The lists that arrived, and the last one whose rebuild has run.
    std::uint64_t arrivals_ = 0;
    std::uint64_t rebuiltArrival_ = 0;
    SignalConnection arrivalConnection_;
};

} // namespace kestrovane
