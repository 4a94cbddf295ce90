/*
 * Turns reports of failed saves and damaged files into heads-up messages told one at a time.
 * Reporter closures post each report to the main thread, where a save failure may join a message
 * with the same reason and anything else queues in waiting_. From there tellNext moves the front
 * message into telling_, and tell hands it to the deferred heads-up, which calls shown once the
 * message is displayed. Only then does a timer run for the message's duration, after which
 * telling_ is cleared and the next one follows.
 */
#include "KestrovaneComposition/Application/KeptFileNotice.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Files/PathResolver.hpp"
#include "KestrovaneShared/Files/SaveFailure.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"

#include <algorithm>
#include <type_traits>

namespace kestrovane {
namespace {

const Logger& keptFileLogger() {
    static const Logger instance("Application");
    return instance;
}

// "Settings", "Settings and clipboard history", "Settings, clipboard history and …".
std::string joined(const std::vector<std::string>& subjects) {
    // The list is empty only at the first subject, so that one alone gets a capital.
    std::vector<std::string> words;
    words.reserve(subjects.size());
    for (const auto& subject : subjects) {
        words.push_back(withFirstLetter(subject, words.empty()));
    }
    return text::listedWithAnd(words);
}

// The path as the user finds it in the file manager: home as "~".
std::string shownPath(const std::filesystem::path& path) {
    return PathResolver::abbreviatingTilde(lossyUTF8(path.native()));
}

// The presentation carries its duration in seconds, so 4000 ms becomes 4.0; shown reads the same
// field to time the next message.
KestrovaneHUDPresentation warning(std::string title, std::string subtitle, std::string detail,
                                  std::chrono::milliseconds duration) {
    return {.title = std::move(title),
            .subtitle = std::move(subtitle),
            .detail = std::move(detail),
            .previewCommand = std::nullopt,
            .systemImage = "exclamationmark.triangle.fill",
            .kind = KestrovaneHUDPresentation::Kind::warning,
            .duration = std::chrono::duration<double>(duration).count(),
            .feedbackSoundName = std::nullopt};
}

} // namespace

KeptFileNotice::KeptFileNotice(MainExecutor& main, Display display)
    : main_(main),
      // The heads-up is a member: it shows only while this notice lives.
      headsUp_(main, {.show =
                          [this, show = std::move(display.show)](const KestrovaneHUDPresentation& presentation) {
                              // Displayed first, then timed: the time spent waiting behind the
                              // launcher panel does not count towards the message's duration.
                              show(presentation);
                              shown(presentation);
                          },
                      .launcherIsVisible = std::move(display.launcherIsVisible)}) {}

// The closure binds the notice weakly but holds the executor by reference, so the executor must
// outlive it. The reason is copied into the posted task, which may run after the caller's string
// is gone.
std::function<void(const std::string& reason)> KeptFileNotice::reporter(std::string subject) const {
    return [&main = main_, present = weakFactory_.bind(&KeptFileNotice::presentSaveFailure),
            subject = std::move(subject)](const std::string& reason) {
        main.post([present, subject, reason] { present(subject, reason); });
    };
}

SetAsideFileHandler KeptFileNotice::setAsideReporter(std::string subject) const {
    return [&main = main_, present = weakFactory_.bind(&KeptFileNotice::presentSetAside), subject = std::move(subject)](
               const SetAsideFile& file) { main.post([present, subject, file] { present(subject, file); }); };
}

// For "Settings" and "Clipboard history" with "the disk is full", the title is "Settings and
// clipboard history could not be saved", the subtitle "The disk is full." and the detail both in
// one sentence, joined by a colon.
KestrovaneHUDPresentation KeptFileNotice::presentation(const std::vector<std::string>& subjects,
                                                       const std::string& reason) {
    // The capsule is too narrow for the sentence on one line: the reason goes below it.
    const auto title = joined(subjects) + " could not be saved";
    return warning(title, withFirstLetter(reason, true) + ".", title + ": " + reason + ".", messageDuration);
}

KestrovaneHUDPresentation KeptFileNotice::presentation(const std::string& subject, const SetAsideFile& file) {
    const auto title = withFirstLetter(subject, true) + " could not be read";
    const auto kept = "the damaged file was kept as " + shownPath(file.keptAs) + ".";
    return warning(title, withFirstLetter(kept, true), title + "; " + kept, setAsideMessageDuration);
}

void KeptFileNotice::presentSaveFailure(const std::string& subject, const std::string& reason) {
    const auto sameReason = [&reason](const Message& message) {
        const auto* failed = std::get_if<SaveFailed>(&message);
        return failed != nullptr && failed->reason == reason;
    };
    const auto join = [&subject](Message& message) {
        // Call this only on a message that passed sameReason: std::get throws when the variant
        // holds a SetAside.
        auto& subjects = std::get<SaveFailed>(message).subjects;
        if (std::ranges::find(subjects, subject) != subjects.end()) {
            return false; // the message already says it
        }
        subjects.push_back(subject);
        return true;
    };
    if (telling_ && sameReason(*telling_)) {
        // A new subject changes the text, so the message is told again and gets its full duration
        // afresh. A repeated subject changes nothing and does not prolong it.
        if (join(*telling_)) {
            tell(*telling_);
        }
        return;
    }
    // A waiting message needs no retelling, as its text is built only when its turn comes.
    if (const auto waiting = std::ranges::find_if(waiting_, sameReason); waiting != waiting_.end()) {
        (void)join(*waiting);
        return;
    }
    waiting_.push_back(SaveFailed{{subject}, reason});
    tellNext();
}

void KeptFileNotice::presentSetAside(const std::string& subject, const SetAsideFile& file) {
    waiting_.push_back(SetAside{subject, file});
    tellNext();
}

void KeptFileNotice::tellNext() {
    if (telling_ || waiting_.empty()) {
        return;
    }
    telling_ = std::move(waiting_.front());
    waiting_.pop_front();
    tell(*telling_);
}

void KeptFileNotice::tell(const Message& message) {
    auto shown = std::visit(
        [](const auto& told) {
            if constexpr (std::is_same_v<std::decay_t<decltype(told)>, SaveFailed>) {
                return presentation(told.subjects, told.reason);
            } else {
                return presentation(told.subject, told.file);
            }
        },
        message);
    // Cancelled before the heads-up is called, for two reasons. When a message is told again, its
    // old timer could otherwise clear telling_ while the longer text still waits behind the panel.
    // And with the panel hidden, show reaches shown at once, which sets a new timer that a later
    // cancel would stop.
    tellingEnds_.cancel();
    // Logged before the move below empties the presentation.
    keptFileLogger().info("Told the user: " + shown.detail);
    headsUp_.show(std::move(shown));
}

// A message on screen takes others of its reason until it is gone; then the next is told.
void KeptFileNotice::shown(const KestrovaneHUDPresentation& presentation) {
    tellingEnds_.cancel();
    // A presentation without a duration counts as zero, so the next message follows as soon as the
    // executor runs the task.
    const std::chrono::duration<double> duration(presentation.duration.value_or(0));
    tellingEnds_ = main_.postAfter(std::chrono::duration_cast<std::chrono::nanoseconds>(duration),
                                   [weak = weakFactory_.reference()] {
                                       if (auto* self = weak.get()) {
                                           // Cleared first, because tellNext does nothing while
                                           // telling_ holds a message.
                                           self->telling_.reset();
                                           self->tellNext();
                                       }
                                   });
}

} // namespace kestrovane
