#include "LauncherFeature/Views/LauncherResultsFrame.hpp"

#include "KestrovaneShared/Diagnostics/KestrovaneTelemetry.hpp"
#include "LauncherFeature/Search/LauncherSearchSession.hpp"

#include <QQuickItem>
#include <QQuickWindow>

#include <fmt/format.h>

namespace kestrovane {

LauncherResultsFrame::LauncherResultsFrame(Signal<>& arrivals, std::function<std::size_t()> rowCount, QQuickItem& view)
    : view_(&view), rowCount_(std::move(rowCount)), arrivalConnection_(arrivals.connect([this] { listArrived(); })) {
    // Follows the window the view is in, once it is placed in one.
    const auto followWindow = [this](QQuickWindow* window) {
        if (window != nullptr) {
            // Queued where the window draws on its own thread: the time is taken back here.
            connect(window, &QQuickWindow::frameSwapped, this, &LauncherResultsFrame::frameShown);
        }
    };
    connect(&view, &QQuickItem::windowChanged, this, followWindow);
    followWindow(view.window());
}

void LauncherResultsFrame::listArrived() {
    auto* window = view_ ? view_->window() : nullptr;
    if (window == nullptr || !window->isVisible()) {
        sinceArrival_.invalidate();
        return;
    }
    window->update();
    sinceArrival_.start();
    // Posted tasks run in order: this one runs once the scene's rebuild has.
    QMetaObject::invokeMethod(
        this, [this, arrival = ++arrivals_] { rebuiltArrival_ = arrival; }, Qt::QueuedConnection);
}

void LauncherResultsFrame::frameShown() {
    if (!sinceArrival_.isValid() || rebuiltArrival_ != arrivals_) {
        return;
    }
    const auto milliseconds = static_cast<double>(sinceArrival_.nsecsElapsed()) / 1e6;
    sinceArrival_.invalidate();
    KestrovaneTelemetry::logDuration("launcher.results.drawn", fmt::format("rows={}", rowCount_()), std::nullopt,
                                     milliseconds, false);
}

} // namespace kestrovane
