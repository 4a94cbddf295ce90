#pragma once

#include "KestrovaneComposition/DeepLinks/LaunchActivation.hpp"
#include "Platform/Shell/StatusItem/KestrovaneStatusItem.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class ApplicationCoordinator;
class KestrovaneStatusItemController;

struct ApplicationDelegateEnvironment {
    // Builds the application's object graph; called once, on first need.
    std::function<std::shared_ptr<ApplicationCoordinator>()> makeCoordinator;
    KestrovaneStatusBarClient statusBar;
    std::function<bool()> canCreateStatusItem;
    // Ends the main loop with this status.
    std::function<void(int status)> exitApplication;
};

// Receives what happens to the application as a whole (launch, URLs to open,
// requests to quit) and hands each to the application coordinator, which it
// creates lazily. After a normal launch it owns the tray entry. Quitting has one
// path: handleTerminationRequest asks the services, and once they confirm, the
// tray entry goes, the services stop and the main loop ends. Main thread only;
// create it with std::make_shared, as its closures hold it weakly.
class ApplicationDelegate : public std::enable_shared_from_this<ApplicationDelegate> {
public:
    explicit ApplicationDelegate(ApplicationDelegateEnvironment environment);
    ~ApplicationDelegate();
    ApplicationDelegate(const ApplicationDelegate&) = delete;
    ApplicationDelegate& operator=(const ApplicationDelegate&) = delete;

    ApplicationCoordinator& coordinator();

    // Launch handling with the process's arguments; the tray entry appears unless a
    // command-line mode took over.
    void didFinishLaunching(const std::vector<std::string>& arguments);
    void openURLs(const std::vector<std::string>& urls);
    // A URL a later start handed over, with how that start was launched.
    void openHandedOver(const std::string& url, const std::optional<LaunchActivation>& activation);

    // The Settings and Quit commands.
    void showSettings();
    void requestTermination();

    // A request to quit has reached the application (the Quit command, a signal).
    void handleTerminationRequest();

    [[nodiscard]] bool hasStatusItem() const { return statusItemController_ != nullptr; }

    // How often a launch without a tray looks for one again.
    static constexpr double trayRetryIntervalSeconds = 2;

private:
    void installStatusItem();
    void terminate();
    void willTerminate();

    ApplicationDelegateEnvironment environment_;
    std::shared_ptr<ApplicationCoordinator> coordinator_;
    std::unique_ptr<KestrovaneStatusItemController> statusItemController_;
    bool hasTerminated_ = false;
};

} // namespace kestrovane
