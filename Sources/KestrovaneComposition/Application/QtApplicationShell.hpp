#pragma once

#include <memory>

class QObject;

namespace kestrovane {

class ApplicationDelegate;
class TerminationSignalNotifier;

// The delegate's hold on the Qt application. Closing the last window never quits;
// every request to quit (QCoreApplication::quit, requestTermination, SIGTERM,
// SIGINT) goes to the delegate's one termination path instead of ending the main
// loop at once. The application ignores SIGPIPE. Create it after the QApplication
// and keep it until the main loop returns.
class QtApplicationShell {
public:
    explicit QtApplicationShell(std::shared_ptr<ApplicationDelegate> delegate);
    ~QtApplicationShell();
    QtApplicationShell(const QtApplicationShell&) = delete;
    QtApplicationShell& operator=(const QtApplicationShell&) = delete;

    // Asks the running application to quit; the request reaches the delegate on a
    // later turn of the main loop. Safe before the loop runs.
    static void requestTermination();
    // Ends the main loop with `status`; the delegate's last step.
    static void exitApplication(int status);

private:
    std::unique_ptr<QObject> quitRequestFilter_;
    std::unique_ptr<TerminationSignalNotifier> terminationSignals_;
};

} // namespace kestrovane
