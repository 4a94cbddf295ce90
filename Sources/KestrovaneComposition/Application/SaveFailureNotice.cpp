/*
 * Carries save failures from any thread to the main executor, where they are merged by reason and
 * handed to the deferred heads-up. `telling_` holds the current message from its first report
 * until `messageDuration` after it was last shown. A report with another reason replaces it at
 * once.
 */
#include "KestrovaneComposition/Application/SaveFailureNotice.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Files/SaveFailure.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

const Logger& saveFailureLogger() {
    static const Logger instance("Application");
    return instance;
}

// "Settings", "Settings and clipboard history", "Settings, clipboard history and …".
std::string joined(const std::vector<std::string>& subjects) {
    std::vector<std::string> words;
    words.reserve(subjects.size());
    for (const auto& subject : subjects) {
        // `words` is empty only for the first subject, so that one alone is asked to begin with a
        // capital.
        words.push_back(withFirstLetter(subject, words.empty()));
    }
    return text::listedWithAnd(words);
}

} // namespace

SaveFailureNotice::SaveFailureNotice(MainExecutor& main, Display display)
    : main_(main),
      // The heads-up is a member: it shows only while this notice lives.
      headsUp_(main, {.show =
                          [this, show = std::move(display.show)](const KestrovaneHUDPresentation& presentation) {
                              // The countdown starts when the message is really displayed, not
                              // when it is reported, so one that waits behind the launcher goes on
                              // collecting subjects.
                              show(presentation);
                              shown();
                          },
                      .launcherIsVisible = std::move(display.launcherIsVisible)}) {}

std::function<void(const std::string& reason)> SaveFailureNotice::reporter(std::string subject) const {
    // The executor is captured by reference and must outlive the reporter. Subject and reason are
    // copied because the posted task may run after the caller's strings are gone.
    return [&main = main_, present = weakFactory_.bind(&SaveFailureNotice::present), subject = std::move(subject)](
               const std::string& reason) { main.post([present, subject, reason] { present(subject, reason); }); };
}

KestrovaneHUDPresentation SaveFailureNotice::presentation(const std::vector<std::string>& subjects,
                                                          const std::string& reason) {
    // The capsule is too narrow for the sentence on one line: the reason goes below it.
    const auto title = joined(subjects) + " could not be saved";
    // Subjects "Settings" and "Clipboard history" with the reason "the disk is full" give the
    // title "Settings and clipboard history could not be saved" and the subtitle "The disk is
    // full." The reason must come without a full stop, since one is added.
    return {.title = title,
            .subtitle = withFirstLetter(reason, true) + ".",
            .detail = title + ": " + reason + ".",
            .previewCommand = std::nullopt,
            .systemImage = "exclamationmark.triangle.fill",
            .kind = KestrovaneHUDPresentation::Kind::warning,
            .duration = std::chrono::duration<double>(messageDuration).count(),
            .feedbackSoundName = std::nullopt};
}

void SaveFailureNotice::present(const std::string& subject, const std::string& reason) {
    if (!telling_ || telling_->reason != reason) {
        telling_ = Telling{{}, reason};
    } else if (std::ranges::find(telling_->subjects, subject) != telling_->subjects.end()) {
        return; // the message being told already says it
    }
    telling_->subjects.push_back(subject);
    // Stops the countdown of an earlier showing, which could otherwise clear `telling_` while the
    // extended message still waits. `shown` starts a new one.
    tellingEnds_.cancel();
    auto shown = presentation(telling_->subjects, reason);
    saveFailureLogger().info("Told the user: " + shown.detail);
    headsUp_.show(std::move(shown));
}

// A message on screen takes others of its reason until it is gone.
void SaveFailureNotice::shown() {
    tellingEnds_.cancel();
    // The weak reference lets the task run harmlessly after the notice is destroyed.
    tellingEnds_ = main_.postAfter(messageDuration, [weak = weakFactory_.reference()] {
        if (auto* self = weak.get()) {
            self->telling_.reset();
        }
    });
}

} // namespace kestrovane
