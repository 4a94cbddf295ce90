/*
 * Translates the onboarding model and its step content into the plain strings, numbers and lists
 * that QML reads. state() takes a snapshot of the model, and the small helpers name enum values
 * with the words the view compares against. stepText() needs just a step number, so it works
 * without a model.
 */
#include "OnboardingFeature/Views/OnboardingViewRules.hpp"

#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/QtStrings.hpp"
#include "OnboardingFeature/OnboardingMediaRowContent.hpp"
#include "OnboardingFeature/OnboardingModel.hpp"
#include "OnboardingFeature/OnboardingStepContent.hpp"

namespace kestrovane {
namespace {

// The returned words are a contract with the view. allowButton leaves the switch and shares the
// final return, which also covers a value outside the enum.
QString controlName(OnboardingMediaRowContent::Control control) {
    using Control = OnboardingMediaRowContent::Control;
    switch (control) {
    case Control::checkmark:
        return QStringLiteral("checkmark");
    case Control::progress:
        return QStringLiteral("progress");
    case Control::settingsButton:
        return QStringLiteral("settings");
    case Control::allowButton:
        break;
    }
    return QStringLiteral("allow");
}

// Loading is tested first, so a state that is both loading and requesting reads as "loading".
QString mediaPhase(const OnboardingMediaAccessState& state) {
    if (state.isLoading()) {
        return QStringLiteral("loading");
    }
    return state.isRequesting() ? QStringLiteral("requesting") : QStringLiteral("loaded");
}

} // namespace

QString OnboardingViewRules::loadingText() {
    return QString::fromUtf8(OnboardingMediaTexts::loading);
}

QString OnboardingViewRules::noPlayersText() {
    return QString::fromUtf8(OnboardingMediaTexts::noPlayers);
}

QString OnboardingViewRules::refreshText() {
    return QString::fromUtf8(OnboardingMediaTexts::refresh);
}

OnboardingStepTextValue OnboardingViewRules::stepText(int step) {
    // onboardingStep() yields nothing for an unknown number, and value_or() then picks the welcome
    // step.
    const auto content = OnboardingStepContent::of(onboardingStep(step).value_or(OnboardingStep::welcome));
    return {qString(content.titleFirstLine), qString(content.titleSecondLine), qString(content.subtitle),
            qString(content.illustration), qString(content.progressLabel)};
}

// Starts from a fresh value on each call and keeps no link to the model, so the caller can compare
// two snapshots.
OnboardingViewState OnboardingViewRules::state(const OnboardingModel& model) {
    OnboardingViewState state;
    state.step = static_cast<int>(model.step());
    state.primaryButtonTitle = qString(OnboardingStepContent::primaryButtonTitle(model));
    state.statusNote = qString(OnboardingStepContent::statusNote(model));
    state.isBusy = model.isBusy();
    const auto& media = model.media().state();
    state.mediaPhase = mediaPhase(media);
    for (const auto& application : media.applications()) {
        const auto row = OnboardingMediaRowContent::of(application, media);
        // Designated initialisers must follow the member order of OnboardingMediaRowValue;
        // reordering either side alone does not compile.
        state.players.append({
            .id = qString(application.id),
            .name = qString(application.name),
            .iconSource = IconImageProvider::workspaceIconSource(application.iconPath, QSize(44, 44), false).toString(),
            .statusLine = qString(row.statusLine),
            .control = controlName(row.control),
            .controlTitle = qString(row.controlTitle),
            .accessibilityLabel = qString(row.accessibilityLabel),
            .controlEnabled = row.isControlEnabled,
        });
    }
    return state;
}

} // namespace kestrovane
