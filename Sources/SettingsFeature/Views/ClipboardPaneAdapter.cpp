/*
 * Converts the clipboard part of the settings model into rows and titles for QML, and sends edits
 * straight back to it; the model's preference signal then returns as `changed`. The hot key is
 * left to a child adapter tied to the clipboard's own setting and status. Retention arrives as a
 * slider position that the rules map to a period, and the press state decides whether saving it
 * also prunes the history.
 */
#include "SettingsFeature/Views/ClipboardPaneAdapter.hpp"

#include "SettingsFeature/Controls/ClipboardPaneRules.hpp"
#include "SettingsFeature/Controls/SettingsControlRules.hpp"
#include "SettingsFeature/SettingsModel.hpp"
#include "SettingsFeature/Views/SettingsQmlValues.hpp"

namespace kestrovane {

using SettingsQmlValues::text;

// The child adapter is built from `model_`, so `model_` must stay declared before `shortcut_`.
// Passing `this` as parent makes Qt delete the child with this object.
ClipboardPaneAdapter::ClipboardPaneAdapter(SettingsModel& model, std::function<void()> beep, QObject* parent)
    : QObject(parent), model_(model),
      shortcut_(new SettingsShortcutAdapter(
          model_,
          SettingsShortcutAdapter::Setting::of(model_.clipboard(), GlobalHotKeyOwner::clipboardHistory,
                                               KeyboardShortcutDescriptor::clipboardHistoryShortcut,
                                               &SettingsSnapshot::clipboardHotKeyStatus),
          std::move(beep), this)),
      preferenceChanges_(model_.clipboard().preferencesChanged.connect([this] { Q_EMIT changed(); })) {}

bool ClipboardPaneAdapter::captureSourceApplicationIcons() const {
    return model_.clipboard().preferences().captureSourceApplicationIcons;
}

int ClipboardPaneAdapter::retentionIndex() const {
    return ClipboardPaneRules::retentionIndex(model_.clipboard().preferences().retention);
}

// Titles keep the order of `allCases`, so reordering that list changes which title stands at a
// given index.
QStringList ClipboardPaneAdapter::retentionTitles() {
    QStringList titles;
    for (const auto retention : ClipboardHistoryRetentions::allCases) {
        titles.append(text(ClipboardHistoryRetentions::title(retention)));
    }
    return titles;
}

// The id in each row is what `removeIgnoredApplication` expects back. An application without a
// path gets empty text there.
QList<SettingsIgnoredApplicationRow> ClipboardPaneAdapter::ignoredApplications() const {
    QList<SettingsIgnoredApplicationRow> rows;
    for (const auto& application : model_.clipboard().preferences().ignoredApplications) {
        rows.append({.id = text(application.id()),
                     .name = text(application.name),
                     .subtitle = text(ClipboardPaneRules::ignoredApplicationSubtitle(application)),
                     .path = text(application.path.value_or(""))});
    }
    return rows;
}

void ClipboardPaneAdapter::setCaptureSourceApplicationIcons(bool isEnabled) {
    model_.clipboard().setCaptureSourceApplicationIcons(isEnabled);
}

// The period is saved on every move, so `retentionIndex` keeps up with the handle during a drag.
void ClipboardPaneAdapter::moveRetentionSlider(double value, bool isPressed) {
    const auto retention = ClipboardPaneRules::retentionAtSliderValue(value);
    if (isPressed) {
        model_.clipboard().setRetentionWithoutPruning(retention);
    } else {
        model_.clipboard().setRetention(retention);
    }
}

// Needed after a drag even when the value has not moved since: the moves made while pressed saved
// the period without pruning, so older history would otherwise remain.
void ClipboardPaneAdapter::releaseRetentionSlider(double value) {
    model_.clipboard().setRetention(ClipboardPaneRules::retentionAtSliderValue(value));
}

void ClipboardPaneAdapter::addIgnoredApplications() {
    model_.clipboard().addIgnoredApplications();
}

void ClipboardPaneAdapter::removeIgnoredApplication(const QString& id) {
    model_.clipboard().removeIgnoredApplication(id.toStdString());
}

void ClipboardPaneAdapter::eraseHistory() {
    model_.clipboard().clearHistory();
}

} // namespace kestrovane
