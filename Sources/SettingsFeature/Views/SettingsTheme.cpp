/*
 * Gives QML the settings window's colours and fonts, from two fixed palettes and the application's
 * font. The colour getters that depend on the scheme work from `isDark_` at each call and cache
 * nothing, so setDark only has to flip the flag and emit schemeChanged for bindings to read them
 * again. Each engine has one theme, found by its object name among the engine's children, so C++
 * callers of of() and QML through create() share the same object.
 */
#include "SettingsFeature/Views/SettingsTheme.hpp"

#include "SettingsFeature/Views/SettingsColorAlpha.hpp"

#include <QGuiApplication>
#include <QQmlEngine>

namespace kestrovane {
namespace {

// The constructor sets this object name and of() searches for it; if the two differed, each call
// of of() would make another theme.
const char* const themeName = "SettingsTheme";

// Fusion's palettes, light and dark.
struct SchemeColors {
    // scheme() fills these fields by position. They all have the same type, so a field moved or
    // inserted here without the same change in both palettes shifts the colours with no error from
    // the compiler.
    QColor window;
    QColor windowText;
    QColor base;
    QColor alternateBase;
    QColor button;
    QColor mid;
    QColor light;
    QColor dark;
    QColor highlight;
    QColor highlightedText;
    QColor secondaryText;
};

// Both palettes are built at the first call and live until the program ends, so the returned
// reference stays valid.
const SchemeColors& scheme(bool isDark) {
    static const SchemeColors lightScheme{
        QColor(0xef, 0xef, 0xef), QColor(0x00, 0x00, 0x00), QColor(0xff, 0xff, 0xff), QColor(0xf7, 0xf7, 0xf7),
        QColor(0xef, 0xef, 0xef), QColor(0xb8, 0xb8, 0xb8), QColor(0xff, 0xff, 0xff), QColor(0x9f, 0x9f, 0x9f),
        QColor(0x30, 0x8c, 0xc6), QColor(0xff, 0xff, 0xff), QColor(0x5e, 0x5e, 0x5e),
    };
    static const SchemeColors darkScheme{
        QColor(0x35, 0x35, 0x35), QColor(0xf0, 0xf0, 0xf0), QColor(0x2a, 0x2a, 0x2a), QColor(0x42, 0x42, 0x42),
        QColor(0x3c, 0x3c, 0x3c), QColor(0x5a, 0x5a, 0x5a), QColor(0x6a, 0x6a, 0x6a), QColor(0x23, 0x23, 0x23),
        QColor(0x2a, 0x82, 0xda), QColor(0xff, 0xff, 0xff), QColor(0xa8, 0xa8, 0xa8),
    };
    return isDark ? darkScheme : lightScheme;
}

// A point of the views is a logical pixel; Qt's points are 1/72 inch at 96 pixels an inch.
QFont font(double points, QFont::Weight weight = QFont::Normal) {
    // Starts from a copy of the application's font, so the family follows it while size and weight
    // are replaced. The theme's font properties are CONSTANT, so bindings do not read them again
    // if the application's font changes later.
    QFont result = QGuiApplication::font();
    // A title of 24 view points becomes 24 * 72 / 96 = 18 Qt points, and a row of 13 becomes 9.75,
    // which is why the fractional setter is used.
    result.setPointSizeF(points * 72.0 / 96.0);
    result.setWeight(weight);
    return result;
}

} // namespace

SettingsTheme::SettingsTheme(QObject* parent) : QObject(parent) {
    setObjectName(QLatin1String(themeName));
}

SettingsTheme& SettingsTheme::of(QQmlEngine& engine) {
    // Direct children are enough, because a new theme is parented to the engine itself.
    if (auto* made = engine.findChild<SettingsTheme*>(QLatin1String(themeName), Qt::FindDirectChildrenOnly)) {
        return *made;
    }
    // As the engine's child the theme is deleted with it, so the returned reference must not
    // outlive the engine.
    auto* theme = new SettingsTheme(&engine);
    // The engine's child, not the QML singleton's to delete.
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return *theme;
}

// QML calls this factory to get its singleton, since the constructor is private. If C++ has
// already called of(), QML receives that theme with the scheme it was given.
SettingsTheme* SettingsTheme::create(QQmlEngine* engine, QJSEngine*) {
    return &of(*engine);
}

void SettingsTheme::setDark(bool isDark) {
    if (isDark_ != isDark) {
        // The flag changes before the signal, because bindings call the getters while it is being
        // emitted. An unchanged value emits nothing.
        isDark_ = isDark;
        Q_EMIT schemeChanged();
    }
}

QColor SettingsTheme::window() const {
    return scheme(isDark_).window;
}
QColor SettingsTheme::windowText() const {
    return scheme(isDark_).windowText;
}
QColor SettingsTheme::base() const {
    return scheme(isDark_).base;
}
QColor SettingsTheme::alternateBase() const {
    return scheme(isDark_).alternateBase;
}
QColor SettingsTheme::button() const {
    return scheme(isDark_).button;
}
QColor SettingsTheme::mid() const {
    return scheme(isDark_).mid;
}
QColor SettingsTheme::light() const {
    return scheme(isDark_).light;
}
QColor SettingsTheme::dark() const {
    return scheme(isDark_).dark;
}
QColor SettingsTheme::highlight() const {
    return scheme(isDark_).highlight;
}
QColor SettingsTheme::highlightedText() const {
    return scheme(isDark_).highlightedText;
}
QColor SettingsTheme::secondaryText() const {
    return scheme(isDark_).secondaryText;
}
QColor SettingsTheme::errorText() const {
    // Error and warning colours are not part of SchemeColors, so a change to the palettes leaves
    // them as they are.
    return isDark_ ? QColor(0xff, 0x6b, 0x6b) : QColor(0xd7, 0x2c, 0x2c);
}
QColor SettingsTheme::warningText() const {
    return isDark_ ? QColor(0xf2, 0xb1, 0x4c) : QColor(0xa8, 0x5d, 0x00);
}
QColor SettingsTheme::cardFill() const {
    // The card lets some of what lies beneath show through. Over the dark window colour each
    // channel comes to 0.72 * 0x2a + 0.28 * 0x35, about 0x2d.
    return withAlpha(base(), isDark_ ? 0.72 : 0.88);
}
QColor SettingsTheme::cardBorder() const {
    return withAlpha(mid(), 0.42);
}
// A light field is white like the card's controls, so it never reads as disabled.
QColor SettingsTheme::fieldFill() const {
    // The dark fill is a colour of its own, about 45, 43, 47 of 255 at 86 % opacity, and does not
    // follow the palette; the light one is the opaque base.
    return isDark_ ? QColor::fromRgbF(0.176F, 0.168F, 0.184F, 0.86F) : base();
}
// The same in both schemes, so its property is CONSTANT and needs no schemeChanged.
QColor SettingsTheme::sliderTint() {
    return QColor::fromRgbF(0.33F, 0.62F, 1.0F);
}
QColor SettingsTheme::selectionFill() const {
    // Tinting with the text colour darkens a selected row in the light scheme and lightens it in
    // the dark one.
    return withAlpha(windowText(), 0.105);
}
QColor SettingsTheme::controlFill() const {
    return isDark_ ? QColor(0x4a, 0x4a, 0x4d) : QColor(0xff, 0xff, 0xff);
}
QColor SettingsTheme::controlHoverFill() const {
    // Hovering and pressing move away from the resting fill in steps: lighter in dark (0x4a, 0x55,
    // 0x61 in red), darker in light (0xff, 0xf3, 0xe2).
    return isDark_ ? QColor(0x55, 0x55, 0x59) : QColor(0xf3, 0xf3, 0xf3);
}
QColor SettingsTheme::controlPressedFill() const {
    return isDark_ ? QColor(0x61, 0x61, 0x66) : QColor(0xe2, 0xe2, 0xe2);
}
QColor SettingsTheme::controlBorder() const {
    // White over dark and black over light, so the edge stands out from the fill in either scheme.
    return isDark_ ? withAlpha(Qt::white, 0.14) : withAlpha(Qt::black, 0.2);
}
QColor SettingsTheme::switchTrackOff() const {
    return isDark_ ? withAlpha(Qt::white, 0.24) : withAlpha(Qt::black, 0.2);
}
QColor SettingsTheme::focusRing() const {
    return withAlpha(highlight(), 0.85);
}

QFont SettingsTheme::pageTitleFont() {
    return font(24, QFont::Medium);
}
QFont SettingsTheme::pageSubtitleFont() {
    return font(13);
}
QFont SettingsTheme::rowTitleFont() {
    return font(13.2);
}
QFont SettingsTheme::rowSubtitleFont() {
    return font(12.4);
}
QFont SettingsTheme::dropdownFont() {
    return font(12.5);
}
QFont SettingsTheme::controlFont() {
    return font(12.5);
}
QFont SettingsTheme::sidebarRowFont() {
    return font(13);
}
QFont SettingsTheme::sidebarSectionFont() {
    return font(12);
}
QFont SettingsTheme::commandsHeadingFont() {
    return font(13.2);
}
QFont SettingsTheme::commandRowFont() {
    return font(13);
}
QFont SettingsTheme::preferenceRowFont() {
    return font(12.5);
}

// One green serves both schemes, so this can be static like the fonts.
QColor SettingsTheme::successText() {
    return QColor(0x2e, 0x9d, 0x4f);
}
QFont SettingsTheme::commandPageTitleFont() {
    return font(22.5, QFont::Medium);
}
QFont SettingsTheme::fieldFont() {
    return font(13);
}
QFont SettingsTheme::dialogTitleFont() {
    return font(13.2, QFont::DemiBold);
}

} // namespace kestrovane
