/*
 * Turns a hot key that could not be taken, or that was taken later after all, into a log line and
 * a message to the user. Both reports start on the main thread, where told_ decides whether the
 * user hears of it, and then leave the calls that may block to the worker pool. If no notification
 * was shown, the message is posted back to the main thread for the heads-up, through a weakly
 * bound callable. A report adds the purpose to told_, and taking the key removes it again.
 */
#include "KestrovaneComposition/Shortcuts/UnavailableHotKeyNotice.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"

#include <fmt/format.h>

#include <memory>

namespace kestrovane {

namespace {

using Purpose = UnavailableHotKey::Purpose;

// Used from the main thread and from workers; the language guarantees that a function-local static
// is initialised only once even then.
const Logger& shortcutsLogger() {
    static const Logger instance("shortcuts");
    return instance;
}

std::string purposeName(Purpose purpose) {
    switch (purpose) {
    case Purpose::launcher:
        return "the launcher";
    case Purpose::clipboardHistory:
        return "the clipboard history";
    case Purpose::confetti:
        return "the confetti";
    case Purpose::callMute:
        return "call mute";
    }
    // Reached only by a purpose without a case above. The switch has no default, so a compiler can
    // warn when a new purpose is not handled.
    return "the launcher";
}

// Where in Kestrovane's Settings the key can be set up again or changed.
std::string settingsWay(Purpose purpose) {
    switch (purpose) {
    case Purpose::launcher:
        return "run Shortcut setup in Kestrovane’s Settings → General";
    case Purpose::clipboardHistory:
        return "choose another shortcut in Kestrovane’s Settings → Clipboard";
    case Purpose::confetti:
        return "choose another shortcut in Kestrovane’s Settings → Confetti";
    case Purpose::callMute:
        return "choose another shortcut in Kestrovane’s Settings → Audio";
    }
    return {};
}

// What the key does now that it is ours.
std::string purposeAction(Purpose purpose) {
    switch (purpose) {
    case Purpose::launcher:
        return "opens the launcher";
    case Purpose::clipboardHistory:
        return "opens the clipboard history";
    case Purpose::confetti:
        return "fires confetti";
    case Purpose::callMute:
        return "mutes or unmutes calls";
    }
    return "opens the launcher";
}

// The end of the log line: a holder with a configuration gives "program holds it (configuration)",
// and one without it leaves the brackets out.
std::string holderClause(const std::optional<HotKeyHolder>& holder) {
    if (!holder) {
        return "another program holds it";
    }
    return holder->configuration.empty() ? holder->program + " holds it"
                                         : fmt::format("{} holds it ({})", holder->program, holder->configuration);
}

} // namespace

// The heads-up is built from environment_, because the parameter has been moved from by then. This
// relies on environment_ being declared before headsUp_, as members are initialised in the order
// of their declaration.
UnavailableHotKeyNotice::UnavailableHotKeyNotice(MainExecutor& main, WorkerPool& pool, Environment environment)
    : main_(main), pool_(pool), environment_(std::move(environment)), headsUp_(main, environment_.headsUp) {}

UnavailableHotKeyNotice::Message UnavailableHotKeyNotice::message(const UnavailableHotKey& hotKey,
                                                                  const std::optional<HotKeyHolder>& holder) {
    const auto key = hotKey.shortcut.displayText();
    // The advice grows with what is known: no holder, a holder alone, or a holder with the
    // configuration to edit. Each phrase opens the sentence that settingsWay completes after ", or
    // ", so neither part carries a full stop.
    const auto freeIt = !holder                         ? std::string("Quit the program that holds it")
                        : holder->configuration.empty() ? std::string("Turn that shortcut off")
                                                        : "Remove its key binding from " + holder->configuration;
    return {.summary = fmt::format("{} is taken by {}", key, holder ? holder->program : "another program"),
            .body = fmt::format("{}, or {}.", freeIt, settingsWay(hotKey.purpose))};
}

UnavailableHotKeyNotice::Message UnavailableHotKeyNotice::takenMessage(const UnavailableHotKey& hotKey) {
    return {.summary = fmt::format("{} now {}", hotKey.shortcut.displayText(), purposeAction(hotKey.purpose)),
            .body = "The program that held it let it go."};
}

KestrovaneHUDPresentation UnavailableHotKeyNotice::takenHeadsUp(const Message& message) {
    // Starts from the warning and replaces only its icon, kind and duration, 4.0 in place of 8.0;
    // the texts stay as headsUp set them.
    auto shown = headsUp(message);
    shown.systemImage = "checkmark.circle.fill";
    shown.kind = KestrovaneHUDPresentation::Kind::neutral;
    shown.duration = 4.0;
    return shown;
}

KestrovaneHUDPresentation UnavailableHotKeyNotice::headsUp(const Message& message) {
    return {.title = message.summary,
            .subtitle = message.body,
            .detail = message.summary + ". " + message.body,
            .previewCommand = std::nullopt,
            .systemImage = "exclamationmark.triangle.fill",
            .kind = KestrovaneHUDPresentation::Kind::warning,
            .duration = 8.0,
            .feedbackSoundName = std::nullopt};
}

bool UnavailableHotKeyNotice::isToldElsewhere(Purpose purpose) const {
    // The setup is asked about only for the launcher's key; every other purpose is false without
    // the call.
    return purpose == Purpose::launcher && environment_.isSettingUpLauncherKey();
}

void UnavailableHotKeyNotice::report(const UnavailableHotKey& hotKey) {
    assertMainThread();
    // The order matters: while the setup is open, insert is not reached, so the purpose stays
    // unmarked and a later report can still tell the user. For a purpose already in the set,
    // insert yields false and the report is only logged.
    const bool tells = !isToldElsewhere(hotKey.purpose) && told_.insert(hotKey.purpose).second;
    // The job runs on a worker, so it takes copies of the hot key and the callables and does not
    // capture this or touch told_. The executor is captured by reference and must outlive the job.
    pool_.submit([hotKey, tells, lookUp = environment_.holder, notify = environment_.notify, &main = main_,
                  showHeadsUp = weakFactory_.bind(&UnavailableHotKeyNotice::showHeadsUp)] {
        const auto holder = lookUp(hotKey);
        shortcutsLogger().warning(fmt::format("{} could not be taken for {}: {}", hotKey.shortcut.displayText(),
                                              purposeName(hotKey.purpose), holderClause(holder)));
        if (!tells) {
            return;
        }
        const auto told = message(hotKey, holder);
        if (notify(told.summary, told.body)) {
            shortcutsLogger().info("Told the user in a desktop notification: " + told.summary + ". " + told.body);
        } else {
            // The heads-up belongs to the main thread. The purpose travels along so that
            // showHeadsUp can ask once more whether the setup is open.
            main.post([showHeadsUp, purpose = hotKey.purpose, told] { showHeadsUp(purpose, told); });
        }
    });
}

void UnavailableHotKeyNotice::reportTaken(const UnavailableHotKey& hotKey) {
    assertMainThread();
    const auto told = takenMessage(hotKey);
    shortcutsLogger().info(fmt::format("{} was let go by its holder and taken for {}", hotKey.shortcut.displayText(),
                                       purposeName(hotKey.purpose)));
    // Nothing erased means the user was not told of the loss, so news of its end would make no
    // sense. Erasing also lets a later loss of the same key be told again.
    if (told_.erase(hotKey.purpose) == 0) {
        return;
    }
    pool_.submit([told, notify = environment_.notify, &main = main_,
                  showHeadsUp = weakFactory_.bind(
                      [](auto& self, const Message& message) { self.headsUp_.show(takenHeadsUp(message)); })] {
        if (!notify(told.summary, told.body)) {
            main.post([showHeadsUp, told] { showHeadsUp(told); });
        }
    });
}

void UnavailableHotKeyNotice::showHeadsUp(Purpose purpose, const Message& message) {
    // The setup may have opened while the holder was looked up.
    if (isToldElsewhere(purpose)) {
        // report marked the purpose before the lookup began, but nothing was shown; without taking
        // the mark back, later reports would stay silent.
        told_.erase(purpose);
        return;
    }
    const auto shown = headsUp(message);
    shortcutsLogger().info("Told the user: " + shown.detail);
    headsUp_.show(shown);
}

} // namespace kestrovane
