/*
 * Presents the media and call mute settings to the audio pane's view. Getters read the settings
 * model on each call and convert to Qt types, so the adapter keeps no copy that could fall behind.
 * Changes go straight to the model, whose signals come back as one changed() signal.
 */
#include "SettingsFeature/Views/AudioPaneAdapter.hpp"

#include "SettingsFeature/Controls/SettingsControlRules.hpp"
#include "SettingsFeature/SettingsModel.hpp"
#include "SettingsFeature/Views/SettingsQmlValues.hpp"

#include <algorithm>

namespace kestrovane {

using SettingsQmlValues::text;

// `model` is held by reference and must outlive the adapter. The shortcut adapter is built from
// model_, so model_ has to be initialised first.
AudioPaneAdapter::AudioPaneAdapter(SettingsModel& model, std::function<void()> beep, QObject* parent)
    : QObject(parent), model_(model),
      callShortcut_(
          new SettingsShortcutAdapter(model_,
                                      SettingsShortcutAdapter::Setting::of(model_.calls(), GlobalHotKeyOwner::callMute,
                                                                           KeyboardShortcutDescriptor::callMuteShortcut,
                                                                           &SettingsSnapshot::callMuteHotKeyStatus),
                                      std::move(beep), this)) {
    const auto notify = [this] { Q_EMIT changed(); };
    // The signal doesn't say what moved, so a view has to read again whatever it shows. The
    // snapshot notifies on every replacement, so changed() can also arrive with no visible
    // difference.
    for (auto* signal : {&model_.media().preferencesChanged, &model_.calls().accessibilityStatusChanged,
                         &model_.calls().accessibilitySettingsFailureChanged, &model_.snapshotChanged}) {
        connections_.push_back(signal->connect(notify));
    }
}

bool AudioPaneAdapter::isMediaEnabled() const {
    return model_.media().preferences().isEnabled;
}

QList<SettingsDropdownOptionRow> AudioPaneAdapter::availableApplications() const {
    std::vector<SettingsControlRules::DropdownOption> options;
    for (const auto& application : model_.media().availableApplications()) {
        // The identifier is the value that selectApplication() expects back; the name is only for
        // display.
        options.push_back({.value = application.bundleIdentifier, .title = application.displayName});
    }
    return SettingsQmlValues::dropdownOptions(options);
}

QString AudioPaneAdapter::selectedApplication() const {
    // No selection becomes an empty text.
    return text(model_.media().preferences().selectedApplicationBundleIdentifier.value_or(""));
}

QList<SettingsMediaApplicationRow> AudioPaneAdapter::customApplications() const {
    QList<SettingsMediaApplicationRow> rows;
    for (const auto& application : model_.media().preferences().customApplications) {
        rows.append(
            {.bundleIdentifier = text(application.bundleIdentifier), .displayName = text(application.displayName)});
    }
    return rows;
}

bool AudioPaneAdapter::isAccessibilityGranted() const {
    // Any status other than available counts as not granted.
    return model_.calls().accessibilityStatus() == SettingsCallMuteAccessibilityStatus::available;
}

QString AudioPaneAdapter::accessibilitySettingsFailure() const {
    return text(model_.calls().accessibilitySettingsFailure().value_or(""));
}

void AudioPaneAdapter::setMediaEnabled(bool isEnabled) {
    model_.media().setEnabled(isEnabled);
}

void AudioPaneAdapter::selectApplication(const QString& bundleIdentifier) {
    model_.media().selectApplication(bundleIdentifier.toStdString());
}

void AudioPaneAdapter::addApplication() {
    model_.media().addApplication();
}

// The view knows only the identifier while the model wants the whole application, hence the
// lookup. An identifier no longer in the list, such as one from a second press on the same row, is
// ignored.
void AudioPaneAdapter::removeApplication(const QString& bundleIdentifier) {
    const auto& custom = model_.media().preferences().customApplications;
    const auto id = bundleIdentifier.toStdString();
    const auto found = std::find_if(custom.begin(), custom.end(),
                                    [&id](const auto& application) { return application.bundleIdentifier == id; });
    if (found != custom.end()) {
        // A copy, because `found` may point into the very list that the removal changes, and a
        // reference to the element could dangle during the call.
        const auto application = *found;
        model_.media().removeApplication(application);
    }
}

void AudioPaneAdapter::requestAccessibilityPermission() {
    model_.calls().requestAccessibilityPermission();
}

void AudioPaneAdapter::openAccessibilitySettings() {
    model_.calls().openAccessibilitySettings();
}

} // namespace kestrovane
