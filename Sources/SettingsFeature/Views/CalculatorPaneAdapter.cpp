/*
 * Keeps no copy of the settings: a getter reads the model's preferences at the moment of the call,
 * and a setter hands its value to the model. QML rereads when the model's preference signal comes
 * back as `changed`. Typed pixel text is the one input that is checked before it is passed on.
 */
#include "SettingsFeature/Views/CalculatorPaneAdapter.hpp"

#include "SettingsFeature/CalculatorSettingsModel.hpp"
#include "SettingsFeature/Controls/SettingsControlRules.hpp"

namespace kestrovane {

CalculatorPaneAdapter::CalculatorPaneAdapter(CalculatorSettingsModel& model, QObject* parent)
    : QObject(parent), model_(model),
      preferenceChanges_(model_.preferencesChanged.connect([this] { Q_EMIT changed(); })) {}

bool CalculatorPaneAdapter::isSyntaxHighlightingEnabled() const {
    return model_.preferences().isSyntaxHighlightingEnabled;
}

bool CalculatorPaneAdapter::isColorDetectionEnabled() const {
    return model_.preferences().isColorDetectionEnabled;
}

QString CalculatorPaneAdapter::remBasePixels() const {
    return QString::number(model_.preferences().remBasePixels);
}

void CalculatorPaneAdapter::setSyntaxHighlightingEnabled(bool isEnabled) {
    model_.setSyntaxHighlightingEnabled(isEnabled);
}

void CalculatorPaneAdapter::setColorDetectionEnabled(bool isEnabled) {
    model_.setColorDetectionEnabled(isEnabled);
}

// Spaces around the number are dropped first, so " 16 " is judged as "16". Text the rules turn
// down leaves the stored value alone.
bool CalculatorPaneAdapter::setRemBasePixels(const QString& text) {
    const auto pixels = SettingsControlRules::remBasePixels(text.trimmed().toStdString());
    if (!pixels) {
        return false;
    }
    model_.setRemBasePixels(*pixels);
    return true;
}

} // namespace kestrovane
