/*
 * Flattens a shortcut setup page of standard C++ types into the Qt value that QML reads. from()
 * copies the texts, names the button styles and rebuilds both lists in their original order.
 */
#include "OnboardingFeature/Views/ShortcutSetupViewValues.hpp"

#include "OnboardingFeature/ShortcutSetupPage.hpp"

namespace kestrovane {
namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Listing each style without a default lets the compiler warn about a new one; the last return
// covers values outside the enum.
QString styleName(ShortcutSetupButtonStyle style) {
    switch (style) {
    case ShortcutSetupButtonStyle::primary:
        return QStringLiteral("primary");
    case ShortcutSetupButtonStyle::bordered:
        return QStringLiteral("bordered");
    case ShortcutSetupButtonStyle::plain:
        return QStringLiteral("plain");
    case ShortcutSetupButtonStyle::later:
        return QStringLiteral("later");
    }
    return QStringLiteral("primary");
}

} // namespace

ShortcutSetupPageValue ShortcutSetupPageValue::from(const ShortcutSetupPage& page) {
    ShortcutSetupPageValue value;
    value.kind = text(page.kind);
    value.titleFirstLine = text(page.titleFirstLine);
    value.titleSecondLine = text(page.titleSecondLine);
    value.lead = text(page.lead);
    value.body = text(page.body);
    value.note = text(page.note);
    value.cardCaption = text(page.cardCaption);
    value.cardTitle = text(page.cardTitle);
    value.cardBody = text(page.cardBody);
    value.cardHint = text(page.cardHint);
    // An absent error and an empty one look the same to the view.
    value.error = text(page.error.value_or(""));
    for (const auto& button : page.buttons) {
        // Order must be kept: the view sends back a button's position, which the adapter looks up
        // in the page's own list.
        value.buttons.append({text(button.title), styleName(button.style)});
    }
    for (const auto& step : page.steps) {
        value.steps.append({text(step.title), text(step.badge), step.isUpcoming});
    }
    value.stepLabel = text(page.stepAccessibilityLabel);
    value.width = page.size.width;
    value.height = page.size.height;
    return value;
}

} // namespace kestrovane
