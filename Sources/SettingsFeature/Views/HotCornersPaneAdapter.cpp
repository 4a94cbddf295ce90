/*
 * Carries hot corner settings between the model and QML, turning enum values into stored names on
 * the way out and back into enum values on the way in. Getters read the model at each call and
 * keep no copy. Setters only write to the model; the page refreshes when the model's own signals
 * reach the adapter and it emits `changed`.
 */
#include "SettingsFeature/Views/HotCornersPaneAdapter.hpp"

#include "SettingsFeature/HotCornerSettingsModel.hpp"
#include "SettingsFeature/Views/SettingsQmlValues.hpp"

#include <array>

namespace kestrovane {
namespace {

using SettingsQmlValues::text;
using Kind = HotCornerActivationTarget::Kind;

// The menu lists the corners in this order. A position missing here is not offered, even if the
// model can hold it.
constexpr std::array corners{HotCornerPosition::none, HotCornerPosition::topLeft, HotCornerPosition::topRight,
                             HotCornerPosition::bottomLeft, HotCornerPosition::bottomRight};
constexpr std::array kinds{Kind::lastScreen, Kind::home, Kind::command};

} // namespace

// Either model signal refreshes every notifying property, the command list included. The lambdas
// capture `this`, so neither connection may stay active after the adapter is gone.
HotCornersPaneAdapter::HotCornersPaneAdapter(HotCornerSettingsModel& model, QObject* parent)
    : QObject(parent), model_(model),
      preferenceChanges_(model_.preferencesChanged.connect([this] { Q_EMIT changed(); })),
      optionChanges_(model_.commandOptionsChanged.connect([this] { Q_EMIT changed(); })) {}

bool HotCornersPaneAdapter::isHelperEnabled() const {
    return model_.preferences().isHelperEnabled;
}

QString HotCornersPaneAdapter::selectedCorner() const {
    return text(name(model_.preferences().selectedCorner));
}

// The value is the stored name that `setSelectedCorner` accepts back; the title is only for
// display.
QList<SettingsDropdownOptionRow> HotCornersPaneAdapter::cornerOptions() {
    std::vector<SettingsControlRules::DropdownOption> options;
    for (const auto corner : corners) {
        options.push_back({.value = std::string(name(corner)), .title = std::string(title(corner))});
    }
    return SettingsQmlValues::dropdownOptions(options);
}

QString HotCornersPaneAdapter::activationKind() const {
    return text(name(model_.preferences().activationTarget.kind));
}

QList<SettingsDropdownOptionRow> HotCornersPaneAdapter::kindOptions() {
    std::vector<SettingsControlRules::DropdownOption> options;
    for (const auto kind : kinds) {
        options.push_back({.value = std::string(name(kind)), .title = std::string(title(kind))});
    }
    return SettingsQmlValues::dropdownOptions(options);
}

QString HotCornersPaneAdapter::targetDescription() const {
    return text(model_.targetDescription());
}

QList<SettingsDropdownOptionRow> HotCornersPaneAdapter::commandOptions() const {
    std::vector<SettingsControlRules::DropdownOption> options;
    for (const auto& option : model_.commandOptions()) {
        options.push_back({.value = option.id, .title = option.title});
    }
    return SettingsQmlValues::dropdownOptions(options);
}

QString HotCornersPaneAdapter::statusText() const {
    return text(model_.statusText());
}

void HotCornersPaneAdapter::setHelperEnabled(bool isEnabled) {
    model_.setHelperEnabled(isEnabled);
}

void HotCornersPaneAdapter::setSelectedCorner(const QString& corner) {
    const auto raw = corner.toStdString();
    const auto position = hotCornerPosition(raw);
    // The parse gives a position for any text, so the name is compared with the input: "topLeft"
    // passes only if the parsed position is named "topLeft" too. Text that does not survive the
    // round trip leaves the setting alone.
    if (name(position) == raw) {
        model_.setSelectedCorner(position);
    }
}

void HotCornersPaneAdapter::setActivationKind(const QString& kind) {
    // Here the parse itself reports failure, so an unknown kind is dropped without a round trip.
    if (const auto value = hotCornerActivationKind(kind.toStdString())) {
        model_.setActivationKind(*value);
    }
}

void HotCornersPaneAdapter::selectCommand(const QString& id) {
    model_.selectCommand(id.toStdString());
}

} // namespace kestrovane
