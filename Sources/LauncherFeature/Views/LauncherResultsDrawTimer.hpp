#pragma once

#include "KestrovaneShared/Signal.hpp"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QQuickItem;

namespace kestrovane {

class LauncherSearchSession;

// Times each refreshed result list from its arrival to the first frame the panel
// shows after it, and logs the duration as "launcher.results.drawn" (a debug line,
// read by the desktop session check). A refresh while the panel is hidden is not
// timed: no frame follows it. Made for the view and given to it. Main thread only.
class LauncherResultsDrawTimer final : public QObject {
public:
    LauncherResultsDrawTimer(LauncherSearchSession& results, QQuickItem& view);

private:
    void listArrived();
    void frameShown();

    QPointer<QQuickItem> view_;
    const LauncherSearchSession& results_;
    QElapsedTimer sinceArrival_;
    SignalConnection arrivals_;
};

} // namespace kestrovane
