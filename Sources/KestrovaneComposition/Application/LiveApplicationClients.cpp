/*
 * Packs the closures the application is assembled from into the client records its coordinator
 * calls. The closures of the services record share one constant set of parts and one termination
 * coordinator, so starting, stopping and the termination question see the same clipboard
 * monitoring state. The system record moves its closures over and wraps those that may be empty.
 * The command-line record asks the parser alone and keeps no state.
 */
#include "KestrovaneComposition/Application/LiveApplicationClients.hpp"

#include "KestrovaneComposition/CommandLine/CommandLineMode.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinksLogger.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <variant>

namespace kestrovane::LiveApplicationClients {
namespace {

// Calling an empty `std::function` throws `std::bad_function_call`; the test turns an absent
// service into a skipped step.
void runIfPresent(const std::function<void()>& step) {
    if (step) {
        step();
    }
}

} // namespace

ApplicationServicesClient services(ApplicationServicesParts parts) {
    // The clipboard closures must leave `parts` before the rest is moved on the next line.
    // Afterwards `shared->clipboardHistory` is moved from, so go through `termination` for
    // anything about the clipboard.
    auto termination = std::make_shared<TerminationCoordinator>(std::move(parts.clipboardHistory));
    auto shared = std::make_shared<const ApplicationServicesParts>(std::move(parts));
    return {
        .start =
            [shared, termination] {
                runIfPresent(shared->softwareUpdates.start);
                runIfPresent(shared->startStoreCoordinator);
                runIfPresent(shared->launcherModel.start);
                runIfPresent(shared->mediaKeyForwarding.start);
                // The coordinator remembers that monitoring began, so a repeated start skips this
                // step while the other steps run again.
                termination->startClipboardMonitoringIfNeeded();
                runIfPresent(shared->globalShortcuts.start);
            },
        .stop =
            [shared, termination] {
                runIfPresent(shared->closeShortcutSetup);
                runIfPresent(shared->softwareUpdates.stop);
                runIfPresent(shared->cancelExtensionImport);
                // Does nothing when a termination request has already stopped monitoring.
                termination->stopClipboardMonitoringIfStarted();
                runIfPresent(shared->mediaKeyForwarding.stop);
                runIfPresent(shared->globalShortcuts.stop);
                runIfPresent(shared->stopConfetti);
                runIfPresent(shared->cancelCallMute);
                runIfPresent(shared->hideHUD);
                runIfPresent(shared->launcherModel.stop);
            },
        .toggleCallMute = [shared] { runIfPresent(shared->toggleCallMute); },
        .activateLauncherFromStart = [shared] { runIfPresent(shared->activateLauncherFromStart); },
        .shouldTerminate =
            [termination](OnceCallable<void(bool)> reply) { return termination->shouldTerminate(std::move(reply)); },
    };
}

ApplicationSystemClient system(ApplicationSystemParts parts, MainExecutor& main) {
    // The closures moved over unwrapped get no check for emptiness here, so the caller has to
    // supply them.
    return {
        .isOnboardingComplete = std::move(parts.isOnboardingComplete),
        .setAccessoryActivationPolicy = std::move(parts.setAccessoryActivationPolicy),
        .captureClipboardSource = [capture = std::move(parts.captureClipboardSource)] { runIfPresent(capture); },
        .requestTermination = std::move(parts.requestTermination),
        .adoptActivationToken =
            [adopt = std::move(parts.adoptActivationToken)](const std::string& token) {
                if (adopt) {
                    adopt(token);
                }
            },
        .tellLinkNotFound =
            [tell = std::move(parts.tellLinkNotFound)](const DeepLinkNotFound& missing) {
                // Logged before the test, so the log has the missing link even when nothing can
                // show it.
                deepLinksLogger().warning(missing.sentence());
                if (tell) {
                    tell(missing);
                }
            },
        .schedule =
            [&main](double delaySeconds, std::function<void()> action) {
                // A negative delay counts as zero, and a fraction survives the conversion: 0.25
                // seconds becomes 250,000,000 nanoseconds.
                const auto delay = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::duration<double>(std::max(delaySeconds, 0.0)));
                // The token is dropped: scheduled work is never withdrawn.
                (void)main.postAfter(delay, std::move(action));
            },
    };
}

ApplicationCommandLineClient commandLine() {
    return {.runIfNeeded = [](const std::vector<std::string>& arguments) {
        // An invalid invocation also yields true, because only the "not requested" alternative
        // yields false.
        return !std::holds_alternative<CommandLineModeNotRequested>(CommandLineModeParser::parse(arguments));
    }};
}

} // namespace kestrovane::LiveApplicationClients
