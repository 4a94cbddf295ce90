#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace kestrovane {

// The settings window's fonts and colours, light or dark as the desktop asks. The
// system colours are those of the Fusion palette of that scheme; the cards, fields
// and selected rows derive theirs from them. One per QML engine; the platform keeps
// `isDark` in step with the desktop.
class SettingsTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDark READ isDark NOTIFY schemeChanged)
    Q_PROPERTY(QColor window READ window NOTIFY schemeChanged)
    Q_PROPERTY(QColor windowText READ windowText NOTIFY schemeChanged)
    Q_PROPERTY(QColor base READ base NOTIFY schemeChanged)
    Q_PROPERTY(QColor alternateBase READ alternateBase NOTIFY schemeChanged)
    Q_PROPERTY(QColor button READ button NOTIFY schemeChanged)
    Q_PROPERTY(QColor mid READ mid NOTIFY schemeChanged)
    Q_PROPERTY(QColor light READ light NOTIFY schemeChanged)
    Q_PROPERTY(QColor dark READ dark NOTIFY schemeChanged)
    Q_PROPERTY(QColor highlight READ highlight NOTIFY schemeChanged)
    Q_PROPERTY(QColor highlightedText READ highlightedText NOTIFY schemeChanged)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY schemeChanged)
    Q_PROPERTY(QColor errorText READ errorText NOTIFY schemeChanged)
    Q_PROPERTY(QColor warningText READ warningText NOTIFY schemeChanged)
    Q_PROPERTY(QColor cardFill READ cardFill NOTIFY schemeChanged)
    Q_PROPERTY(QColor cardBorder READ cardBorder NOTIFY schemeChanged)
    Q_PROPERTY(QColor fieldFill READ fieldFill NOTIFY schemeChanged)
    Q_PROPERTY(QColor sliderTint READ sliderTint CONSTANT)
    Q_PROPERTY(QColor selectionFill READ selectionFill NOTIFY schemeChanged)
    // The shared controls: buttons, dropdowns, switches and their focus ring.
    Q_PROPERTY(QColor controlFill READ controlFill NOTIFY schemeChanged)
    Q_PROPERTY(QColor controlHoverFill READ controlHoverFill NOTIFY schemeChanged)
    Q_PROPERTY(QColor controlPressedFill READ controlPressedFill NOTIFY schemeChanged)
    Q_PROPERTY(QColor controlBorder READ controlBorder NOTIFY schemeChanged)
    Q_PROPERTY(QColor switchTrackOff READ switchTrackOff NOTIFY schemeChanged)
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY schemeChanged)
    Q_PROPERTY(QFont pageTitleFont READ pageTitleFont CONSTANT)
    Q_PROPERTY(QFont pageSubtitleFont READ pageSubtitleFont CONSTANT)
    Q_PROPERTY(QFont rowTitleFont READ rowTitleFont CONSTANT)
    Q_PROPERTY(QFont rowSubtitleFont READ rowSubtitleFont CONSTANT)
    Q_PROPERTY(QFont dropdownFont READ dropdownFont CONSTANT)
    Q_PROPERTY(QFont controlFont READ controlFont CONSTANT)
    Q_PROPERTY(QFont sidebarRowFont READ sidebarRowFont CONSTANT)
    Q_PROPERTY(QFont sidebarSectionFont READ sidebarSectionFont CONSTANT)
    Q_PROPERTY(QFont commandsHeadingFont READ commandsHeadingFont CONSTANT)
    Q_PROPERTY(QFont commandRowFont READ commandRowFont CONSTANT)
    Q_PROPERTY(QFont preferenceRowFont READ preferenceRowFont CONSTANT)
    // The imported extensions' pages and import section.
    Q_PROPERTY(QColor successText READ successText CONSTANT)
    Q_PROPERTY(QFont commandPageTitleFont READ commandPageTitleFont CONSTANT)
    Q_PROPERTY(QFont fieldFont READ fieldFont CONSTANT)
    Q_PROPERTY(QFont dialogTitleFont READ dialogTitleFont CONSTANT)

public:
    // The theme of `engine`, made light on first use.
    static SettingsTheme& of(QQmlEngine& engine);
    static SettingsTheme* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] bool isDark() const { return isDark_; }
    void setDark(bool isDark);

    [[nodiscard]] QColor window() const;
    [[nodiscard]] QColor windowText() const;
    [[nodiscard]] QColor base() const;
    [[nodiscard]] QColor alternateBase() const;
    [[nodiscard]] QColor button() const;
    [[nodiscard]] QColor mid() const;
    [[nodiscard]] QColor light() const;
    [[nodiscard]] QColor dark() const;
    [[nodiscard]] QColor highlight() const;
    [[nodiscard]] QColor highlightedText() const;
    [[nodiscard]] QColor secondaryText() const;
    // Brighter in the dark scheme, where the light scheme's red would sink into the controls.
    [[nodiscard]] QColor errorText() const;
    // Amber, for what went through but not in full; brighter in the dark scheme too.
    [[nodiscard]] QColor warningText() const;
    // The control background at 88 % opacity in light, 72 % in dark.
    [[nodiscard]] QColor cardFill() const;
    // The separator at 42 %.
    [[nodiscard]] QColor cardBorder() const;
    [[nodiscard]] QColor fieldFill() const;
    [[nodiscard]] static QColor sliderTint();
    // The primary label colour at 10.5 %.
    [[nodiscard]] QColor selectionFill() const;
    [[nodiscard]] QColor controlFill() const;
    [[nodiscard]] QColor controlHoverFill() const;
    [[nodiscard]] QColor controlPressedFill() const;
    [[nodiscard]] QColor controlBorder() const;
    [[nodiscard]] QColor switchTrackOff() const;
    [[nodiscard]] QColor focusRing() const;

    [[nodiscard]] static QFont pageTitleFont();
    [[nodiscard]] static QFont pageSubtitleFont();
    [[nodiscard]] static QFont rowTitleFont();
    [[nodiscard]] static QFont rowSubtitleFont();
    [[nodiscard]] static QFont dropdownFont();
    [[nodiscard]] static QFont controlFont();
    [[nodiscard]] static QFont sidebarRowFont();
    [[nodiscard]] static QFont sidebarSectionFont();
    [[nodiscard]] static QFont commandsHeadingFont();
    [[nodiscard]] static QFont commandRowFont();
    [[nodiscard]] static QFont preferenceRowFont();
    [[nodiscard]] static QColor successText();
    [[nodiscard]] static QFont commandPageTitleFont();
    [[nodiscard]] static QFont fieldFont();
    [[nodiscard]] static QFont dialogTitleFont();

Q_SIGNALS:
    void schemeChanged();

private:
    explicit SettingsTheme(QObject* parent);

    bool isDark_ = false;
};

} // namespace kestrovane
