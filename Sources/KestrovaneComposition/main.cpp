#include "KestrovaneComposition/Application/ApplicationCoordinator.hpp"
#include "KestrovaneComposition/Application/ApplicationDelegate.hpp"
#include "KestrovaneComposition/Application/DisplayAvailability.hpp"
#include "KestrovaneComposition/Application/QtApplicationShell.hpp"
#include "KestrovaneComposition/CommandLine/CommandLineEntry.hpp"
#include "KestrovaneComposition/CommandLine/CommandLineStoreBridges.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinkHandOff.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinkServer.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinkSocketLocation.hpp"
#include "Platform/Memory/FreedHeapRelease.hpp"
#include "Platform/Memory/PaintThreadExpiry.hpp"
#include "Platform/QtMessageLog.hpp"
#include "Platform/Shell/StatusItem/KestrovaneStatusItem.hpp"
#include "Platform/Windows/FrameScheduling.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"
#include "Platform/Windows/SceneGraphBackend.hpp"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

using namespace kestrovane;

namespace {

// The shell's objects live only while the event loop runs, so the shared QML engine
// can be released after them and before the application object.
int runShell(const std::vector<std::string>& arguments, const std::vector<std::string>& urls,
             const std::optional<std::string>& socketPath) {
    const auto delegate = std::make_shared<ApplicationDelegate>(ApplicationDelegateEnvironment{
        .makeCoordinator = &ApplicationCoordinator::live,
        .statusBar = KestrovaneStatusBarClient::live(),
        .canCreateStatusItem = &KestrovaneStatusItemSafetyPolicy::canCreateStatusItem,
        .exitApplication = &QtApplicationShell::exitApplication,
    });
    QtApplicationShell shell(delegate);
    std::optional<DeepLinkServer> deepLinks;
    if (socketPath) {
        deepLinks.emplace(*socketPath, [weak = std::weak_ptr(delegate)](
                                           const std::string& url, const std::optional<LaunchActivation>& activation) {
            if (const auto target = weak.lock()) {
                target->openHandedOver(url, activation);
            }
        });
    }
    delegate->didFinishLaunching(arguments);
    if (!urls.empty()) {
        delegate->openURLs(urls);
    }
    return QApplication::exec();
}

// Tells on standard error each of the start's links that names nothing; the status
// the start ends with when it hands its links over: 1 when one of them named nothing.
int reportLinksNotFound(const std::vector<std::string>& urls) {
    int status = 0;
    for (const auto& url : urls) {
        if (const auto missing = DeepLinkRouter::notFound(url)) {
            const auto line = missing->sentence() + "\n";
            std::fwrite(line.data(), 1, line.size(), stderr);
            status = 1;
        }
    }
    return status;
}

} // namespace

// The order matters: a command-line mode or a usage error ends before anything
// touches a display; a launch that finds Kestrovane already running hands over its
// URLs (a plain one asks for the launcher) and ends, with status 1 when a link named
// nothing (the running instance tells that too); one without a display says so
// and ends; only then does the application with its windows and tray entry start.
int main(int argc, char** argv) {
    if (const auto status = CommandLineEntry::runIfRequested(argc, argv, &commandLineStoreBridges)) {
        return *status;
    }
    const std::vector<std::string> arguments(argv, argv + argc);
    const auto urls = DeepLinkHandOff::launchURLs(arguments);
    const int linksStatus = reportLinksNotFound(urls);
    const auto socketPath = DeepLinkSocketLocation::prepare(DeepLinkSocketEnvironment::live());
    if (socketPath &&
        DeepLinkHandOff::handOver(*socketPath, DeepLinkHandOff::secondLaunchURLs(arguments),
                                  LaunchActivation::ofThisStart(arguments)) == DeepLinkHandOff::Result::handedOver) {
        return linksStatus;
    }
    if (!DisplayAvailability::isReachable(arguments, DisplayAvailability::Environment::live())) {
        std::fwrite(DisplayAvailability::missingMessage.data(), 1, DisplayAvailability::missingMessage.size(), stderr);
        return 1;
    }

    if (const auto platform =
            DisplayAvailability::sessionPlatform(arguments, DisplayAvailability::Environment::live())) {
        ::setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    }
    shareHeapArenasAmongThreads();
    drawAskedFramesWithoutWaiting();
    QtMessageLog::install();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrovane"));
    QApplication::setDesktopFileName(QStringLiteral("kestrovane"));
    selectSceneGraphBackend();
    endIdlePaintThreadsSoon();
    const int status = runShell(arguments, urls, socketPath);
    releasePlatformQmlEngine();
    return status;
}
