#include "KestrovaneComposition/Application/SettingsSaveFailureNotice.hpp"

#include "KestrovaneShared/Logger.hpp"
#include "KestrovaneShared/MainExecutor.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDService.hpp"

namespace kestrovane {
namespace {

const Logger& defaultsLogger() {
    static const Logger instance("defaults");
    return instance;
}

} // namespace

SettingsSaveFailureNotice::Display SettingsSaveFailureNotice::Display::live(KestrovaneHUDService& hud) {
    return {
        .show = [&hud](const KestrovaneHUDPresentation& presentation) { hud.show(presentation); },
        .launcherIsVisible =
            [&hud] {
                return hud.presentationGate().launcherPhase() == KestrovaneHUDPresentationGate::LauncherPhase::visible;
            },
    };
}

SettingsSaveFailureNotice::SettingsSaveFailureNotice(MainExecutor& main, Display display)
    : main_(main), display_(std::move(display)) {}

SettingsSaveFailureNotice::~SettingsSaveFailureNotice() {
    recheck_.cancel();
}

std::function<void(const std::string& reason)> SettingsSaveFailureNotice::reporter() const {
    return [&main = main_, present = weakFactory_.bind(&SettingsSaveFailureNotice::present)](
               const std::string& reason) { main.post([present, reason] { present(reason); }); };
}

KestrovaneHUDPresentation SettingsSaveFailureNotice::presentation(const std::string& reason) {
    // The capsule is too narrow for the sentence on one line: the reason goes below it.
    constexpr std::string_view sentence = "Kestrovane could not save its settings";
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
    if (display_.launcherIsVisible()) {
        recheck_.cancel();
        recheck_ =
            main_.postAfter(launcherRecheckInterval, weakFactory_.bind(&SettingsSaveFailureNotice::present, reason));
        return;
    }
    const auto shown = presentation(reason);
    defaultsLogger().info("Told the user: " + shown.detail);
    display_.show(shown);
}

} // namespace kestrovane
