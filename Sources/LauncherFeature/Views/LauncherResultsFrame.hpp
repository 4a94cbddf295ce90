#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QQuickItem;

namespace kestrovane {

class LauncherSearchSession;

// The frame that shows each refreshed result list. It is asked for as the list
// arrives; the list's rebuild, a posted task, runs first, and the frame follows on the
// same pass of the event loop. Its time from the arrival is logged as
// "launcher.results.drawn" (a debug line, read by the desktop session check). A
// refresh while the panel is hidden asks for nothing and is not timed: no frame
// follows it. Made for the view and given to it. Main thread only.
class LauncherResultsFrame final : public QObject {
public:
    LauncherResultsFrame(LauncherSearchSession& results, QQuickItem& view);

private:
    void listArrived();
    void frameShown();

    QPointer<QQuickItem> view_;
    const LauncherSearchSession& results_;
    QElapsedTimer sinceArrival_;
    SignalConnection arrivals_;
};

} // namespace kestrovane
