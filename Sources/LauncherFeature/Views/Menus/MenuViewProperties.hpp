#pragma once

#include "KestrovaneViewToolkit/CommandIcon/IconStyleValues.hpp"
#include "KestrovaneViewToolkit/Painting/SoftShadow.hpp"
#include "LauncherFeature/ContextSuggestion/ContextSuggestionCard.hpp"
#include "LauncherFeature/Scene/LauncherTextMeasurer.hpp"
#include "LauncherFeature/SystemMenu/MorphingSystemMenu.hpp"

#include <QColor>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

class IconImageProvider;
class LauncherCommand;
struct LauncherActionPaletteSnapshot;

// What the menu views draw.

// One action of the palette.
struct ActionPaletteRowValue {
    Q_GADGET
    QML_VALUE_TYPE(actionPaletteRowValue)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString systemImage MEMBER systemImage)
    // The action's own image; empty leaves the symbol.
    Q_PROPERTY(QUrl image MEMBER image)
    // The colour filling a templated image; transparent for an image in its own colours.
    Q_PROPERTY(QColor imageTint MEMBER imageTint)
    Q_PROPERTY(QStringList shortcutCaps MEMBER shortcutCaps)
    Q_PROPERTY(bool isActive MEMBER isActive)
    Q_PROPERTY(bool showsDivider MEMBER showsDivider)

public:
    QString id{};
    QString title{};
    QString systemImage{};
    QUrl image{};
    QColor imageTint = Qt::transparent;
    QStringList shortcutCaps{};
    bool isActive = false;
    bool showsDivider = false;

    friend bool operator==(const ActionPaletteRowValue&, const ActionPaletteRowValue&) = default;
};

// ActionPaletteView's `palette`: its title, query, size and rows.
struct ActionPaletteValue {
    Q_GADGET
    QML_VALUE_TYPE(actionPaletteValue)
    Q_PROPERTY(QString contextTitle MEMBER contextTitle)
    Q_PROPERTY(QString query MEMBER query)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double listHeight MEMBER listHeight)
    Q_PROPERTY(QString selectedActionID MEMBER selectedActionID)
    Q_PROPERTY(QList<kestrovane::ActionPaletteRowValue> rows MEMBER rows)

public:
    QString contextTitle{};
    QString query{};
    double width = 292;
    double listHeight = 45;
    QString selectedActionID{};
    QList<ActionPaletteRowValue> rows{};

    friend bool operator==(const ActionPaletteValue&, const ActionPaletteValue&) = default;
};

// The palette for a card fitting in `maxAvailableSize`.
[[nodiscard]] ActionPaletteValue actionPaletteProperties(const LauncherActionPaletteSnapshot& snapshot,
                                                         const QSizeF& maxAvailableSize,
                                                         const LauncherTextMeasurer& measurer);

// FooterContextIcon's `icon`: the command's symbol on its tile, or its image (a white
// template on the tile when the icon is tinted).
struct FooterContextIconValue {
    Q_GADGET
    QML_VALUE_TYPE(footerContextIconValue)
    Q_PROPERTY(QString systemImage MEMBER systemImage)
    Q_PROPERTY(QColor symbolColor MEMBER symbolColor)
    Q_PROPERTY(kestrovane::SoftShadow symbolShadow MEMBER symbolShadow)
    Q_PROPERTY(kestrovane::IconTileStyleValue tile MEMBER tile)
    Q_PROPERTY(bool isTinted MEMBER isTinted)
    Q_PROPERTY(kestrovane::IconImageStyleValue imageStyle MEMBER imageStyle)
    // The command's icon; empty without icon images.
    Q_PROPERTY(QUrl image MEMBER image)

public:
    QString systemImage{};
    QColor symbolColor{};
    SoftShadow symbolShadow{};
    IconTileStyleValue tile{};
    bool isTinted = false;
    IconImageStyleValue imageStyle{};
    QUrl image{};

    friend bool operator==(const FooterContextIconValue&, const FooterContextIconValue&) = default;
};

// Without `icons` the context icon draws its symbol.
[[nodiscard]] FooterContextIconValue footerContextIconProperties(const LauncherCommand& command,
                                                                 IconImageProvider* icons);

// One system action of the open menu.
struct SystemMenuRowValue {
    Q_GADGET
    QML_VALUE_TYPE(systemMenuRowValue)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString systemImage MEMBER systemImage)
    Q_PROPERTY(QStringList shortcutCaps MEMBER shortcutCaps)

public:
    QString id{};
    QString title{};
    QString systemImage{};
    QStringList shortcutCaps{};

    friend bool operator==(const SystemMenuRowValue&, const SystemMenuRowValue&) = default;
};

// MorphingSystemMenu's `menu`: the closed capsule's label and the open panel's rows.
struct SystemMenuValue {
    Q_GADGET
    QML_VALUE_TYPE(systemMenuValue)
    Q_PROPERTY(bool isVisible MEMBER isVisible)
    // "feedback", "context" or "button".
    Q_PROPERTY(QString label MEMBER label)
    // "running", "success" or "failure".
    Q_PROPERTY(QString feedbackPhase MEMBER feedbackPhase)
    Q_PROPERTY(QString feedbackTitle MEMBER feedbackTitle)
    Q_PROPERTY(QString contextTitle MEMBER contextTitle)
    Q_PROPERTY(kestrovane::FooterContextIconValue contextIcon MEMBER contextIcon)
    Q_PROPERTY(QStringList contextDetails MEMBER contextDetails)
    // Invalid: the capsule's glass takes no tint.
    Q_PROPERTY(QColor glassTint MEMBER glassTint)
    Q_PROPERTY(QString statusMessage MEMBER statusMessage)
    Q_PROPERTY(QList<kestrovane::SystemMenuRowValue> rows MEMBER rows)
    Q_PROPERTY(QString selectedActionID MEMBER selectedActionID)

public:
    bool isVisible = false;
    QString label = QStringLiteral("button");
    QString feedbackPhase{};
    QString feedbackTitle{};
    QString contextTitle{};
    FooterContextIconValue contextIcon{};
    QStringList contextDetails{};
    QColor glassTint{};
    QString statusMessage{};
    QList<SystemMenuRowValue> rows{};
    QString selectedActionID{};

    friend bool operator==(const SystemMenuValue&, const SystemMenuValue&) = default;
};

// Without `icons` the context icon draws its symbol.
[[nodiscard]] SystemMenuValue systemMenuProperties(const MorphingSystemMenu::Snapshot& snapshot,
                                                   IconImageProvider* icons = nullptr);

// ContextSuggestionCard's `card`.
struct ContextSuggestionCardValue {
    Q_GADGET
    QML_VALUE_TYPE(contextSuggestionCardValue)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString headlineDetail MEMBER headlineDetail)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QColor accent MEMBER accent)

public:
    QString symbol{};
    QString title{};
    QString headlineDetail{};
    QString subtitle{};
    QColor accent = QColor(0x6e, 0x5c, 0xf5);

    friend bool operator==(const ContextSuggestionCardValue&, const ContextSuggestionCardValue&) = default;
};

[[nodiscard]] ContextSuggestionCardValue contextSuggestionCardProperties(const ContextSuggestionCard::Face& face);

} // namespace kestrovane
