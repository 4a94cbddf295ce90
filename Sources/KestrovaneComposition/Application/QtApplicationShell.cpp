/*
 * Leads Qt quit events and termination signals to the same delegate method, so that the delegate
 * decides when the main loop ends. Both routes hold the delegate weakly and do nothing once it is
 * gone. `exitApplication` ends the loop directly, without a quit event that the filter would
 * swallow.
 */
#include "KestrovaneComposition/Application/QtApplicationShell.hpp"

#include "KestrovaneComposition/Application/ApplicationDelegate.hpp"
#include "KestrovaneComposition/Application/TerminationSignalNotifier.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <csignal>

namespace kestrovane {
namespace {

// Qt would end the loop as soon as a quit event arrives; the delegate decides instead.
class QuitRequestFilter final : public QObject {
public:
    explicit QuitRequestFilter(std::weak_ptr<ApplicationDelegate> delegate) : delegate_(std::move(delegate)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application object sees the events of other objects too, so those must
        // pass through untouched.
        if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) {
            return false;
        }
        if (const auto delegate = delegate_.lock()) {
            delegate->handleTerminationRequest();
        }
        // Swallowed even when the delegate is gone.
        return true;
    }

private:
    std::weak_ptr<ApplicationDelegate> delegate_;
};

} // namespace

QtApplicationShell::QtApplicationShell(std::shared_ptr<ApplicationDelegate> delegate)
    : quitRequestFilter_(std::make_unique<QuitRequestFilter>(delegate)),
      terminationSignals_(std::make_unique<TerminationSignalNotifier>([weak = std::weak_ptr(delegate)] {
          if (const auto delegate = weak.lock()) {
              delegate->handleTerminationRequest();
          }
      })) {
    // Writing to a closed pipe or socket now fails with `EPIPE` instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::instance()->installEventFilter(quitRequestFilter_.get());
}

QtApplicationShell::~QtApplicationShell() {
    // The instance is null if the application object was destroyed first.
    if (auto* application = QCoreApplication::instance()) {
        application->removeEventFilter(quitRequestFilter_.get());
    }
}

void QtApplicationShell::requestTermination() {
    // Qt deletes a posted event after delivery, so it has to come from the heap.
    QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
}

void QtApplicationShell::exitApplication(int status) {
    QCoreApplication::exit(status);
}

} // namespace kestrovane
