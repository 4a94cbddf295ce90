#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The colours and fonts the launcher's glass surfaces and menus share. C++ (the text
// measurer among it) reads the static functions; QML reads the same values through the
// singleton's properties.
class LauncherVisualTokens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor glassFill READ glassFill CONSTANT)
    Q_PROPERTY(QColor glassRimTop READ glassRimTop CONSTANT)
    Q_PROPERTY(QColor glassRimBottom READ glassRimBottom CONSTANT)
    Q_PROPERTY(QColor glassBorder READ glassBorder CONSTANT)
    Q_PROPERTY(QColor glassContactShadow READ glassContactShadow CONSTANT)
    Q_PROPERTY(QColor surfaceShadow READ surfaceShadow CONSTANT)
    Q_PROPERTY(QColor surfaceDeepShadow READ surfaceDeepShadow CONSTANT)
    Q_PROPERTY(QColor menuFill READ menuFill CONSTANT)
    Q_PROPERTY(QColor menuHairlineTop READ menuHairlineTop CONSTANT)
    Q_PROPERTY(QColor menuHairlineBottom READ menuHairlineBottom CONSTANT)
    Q_PROPERTY(QColor menuInnerBorder READ menuInnerBorder CONSTANT)
    Q_PROPERTY(QColor menuButtonShadow READ menuButtonShadow CONSTANT)
    Q_PROPERTY(QColor menuShadow READ menuShadow CONSTANT)
    Q_PROPERTY(QColor windowBackground READ windowBackground CONSTANT)
    Q_PROPERTY(QColor footerMaterial READ footerMaterial CONSTANT)
    Q_PROPERTY(QColor menuBacking READ menuBacking CONSTANT)
    Q_PROPERTY(QFont sectionHeaderFont READ sectionHeaderFont CONSTANT)
    Q_PROPERTY(QFont footerStatusFont READ footerStatusFont CONSTANT)
    Q_PROPERTY(QFont footerKeyFont READ footerKeyFont CONSTANT)
    Q_PROPERTY(QFont footerActionsFont READ footerActionsFont CONSTANT)
    Q_PROPERTY(QFont actionPaletteFont READ actionPaletteFont CONSTANT)
    Q_PROPERTY(QFont systemMenuPrimaryFont READ systemMenuPrimaryFont CONSTANT)
    Q_PROPERTY(QFont systemMenuSecondaryFont READ systemMenuSecondaryFont CONSTANT)
    Q_PROPERTY(QFont systemMenuRowFont READ systemMenuRowFont CONSTANT)
    Q_PROPERTY(QFont actionRowFont READ actionRowFont CONSTANT)
    Q_PROPERTY(QFont shortcutCapFont READ shortcutCapFont CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QColor glassFill();
    [[nodiscard]] static QColor glassRimTop();
    [[nodiscard]] static QColor glassRimBottom();
    [[nodiscard]] static QColor glassBorder();
    [[nodiscard]] static QColor glassContactShadow();
    [[nodiscard]] static QColor surfaceShadow();
    [[nodiscard]] static QColor surfaceDeepShadow();
    [[nodiscard]] static QColor menuFill();
    [[nodiscard]] static QColor menuHairlineTop();
    [[nodiscard]] static QColor menuHairlineBottom();
    [[nodiscard]] static QColor menuInnerBorder();
    [[nodiscard]] static QColor menuButtonShadow();
    [[nodiscard]] static QColor menuShadow();
    // The launcher window's own dark ground: the window's colour where no compositor
    // blends it with the desktop, and the veil over the footer's material.
    [[nodiscard]] static QColor windowBackground();
    // The frosted material behind the footer where no blur is drawn: opaque, so
    // nothing under it shows through where it is whole.
    [[nodiscard]] static QColor footerMaterial();
    // The opaque ground under an open menu's glass where no blur is drawn, so the
    // list under the menu does not show through it.
    [[nodiscard]] static QColor menuBacking();

    [[nodiscard]] static QFont sectionHeaderFont();
    [[nodiscard]] static QFont footerStatusFont();
    [[nodiscard]] static QFont footerKeyFont();
    [[nodiscard]] static QFont footerActionsFont();
    [[nodiscard]] static QFont actionPaletteFont();
    [[nodiscard]] static QFont systemMenuPrimaryFont();
    [[nodiscard]] static QFont systemMenuSecondaryFont();
    [[nodiscard]] static QFont systemMenuRowFont();
    [[nodiscard]] static QFont actionRowFont();
    // The desktop has no rounded design of its UI font: the caps use the plain one.
    [[nodiscard]] static QFont shortcutCapFont();
};

} // namespace kestrovane
