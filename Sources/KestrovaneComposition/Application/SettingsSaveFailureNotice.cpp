/*
 * Posts each settings save failure to the main executor, where it is worded, logged and handed to
 * the deferred heads-up. No state is kept between reports, so nothing is merged here: two reports
 * make two calls to the heads-up.
 */
#include "KestrovaneComposition/Application/SettingsSaveFailureNotice.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"

namespace kestrovane {
namespace {

const Logger& defaultsLogger() {
    static const Logger instance("defaults");
    return instance;
}

} // namespace

SettingsSaveFailureNotice::SettingsSaveFailureNotice(MainExecutor& main, Display display)
    : main_(main), headsUp_(main, std::move(display)) {}

std::function<void(const std::string& reason)> SettingsSaveFailureNotice::reporter() const {
    // `main` is held by reference and must outlive the reporter, while the reason is copied for
    // the later turn.
    return [&main = main_, present = weakFactory_.bind(&SettingsSaveFailureNotice::present)](
               const std::string& reason) { main.post([present, reason] { present(reason); }); };
}

KestrovaneHUDPresentation SettingsSaveFailureNotice::presentation(const std::string& reason) {
    // The capsule is too narrow for the sentence on one line: the reason goes below it.
    constexpr std::string_view sentence = "Kestrovane could not save its settings";
    // The reason is used as given: "No space left on device" becomes the subtitle unchanged and
    // ends the detail after a colon.
    return {.title = std::string(sentence),
            .subtitle = reason,
            .detail = std::string(sentence) + ": " + reason,
            .previewCommand = std::nullopt,
            .systemImage = "exclamationmark.triangle.fill",
            .kind = KestrovaneHUDPresentation::Kind::warning,
            .duration = 4.0,
            .feedbackSoundName = std::nullopt};
}

void SettingsSaveFailureNotice::present(const std::string& reason) {
    auto shown = presentation(reason);
    // The log line needs `detail`, so it comes before the presentation is moved away.
    defaultsLogger().info("Told the user: " + shown.detail);
    headsUp_.show(std::move(shown));
}

} // namespace kestrovane
