#pragma once

#include "KestrovaneCommandKit/CommandAuthDocument.hpp"
#include "LauncherFeature/Forms/LauncherCommandAuthPresentation.hpp"
#include "LauncherFeature/Forms/LauncherCommandAuthReveal.hpp"

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// LauncherCommandAuthView's `panel`: "id", "providerName", "description", "iconSource"
// (the provider's icon file, else the extension's, through the icon client; empty for
// none), "primaryActionTitle", "hasSecondaryButton", "secondaryActionTitle" and
// "footerText".
[[nodiscard]] QVariantMap commandAuthPanelProperties(const CommandAuthDocument& document);

// What the account panel's icon pair draws: the application icon's accent and brand
// mark, and the pair's placement for each reveal state.
class LauncherCommandAuthStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accentColor READ accentColor CONSTANT)
    Q_PROPERTY(QUrl brandMarkSource READ brandMarkSource CONSTANT)
    // The panel's spacing between its parts, the buttons' included.
    Q_PROPERTY(qreal buttonGap READ buttonGap CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QColor accentColor() { return QColor::fromRgbF(1.0F, 0.33F, 0.42F); }
    // The brand mark filled with the accent.
    [[nodiscard]] static QUrl brandMarkSource();
    [[nodiscard]] static qreal buttonGap() { return LauncherCommandAuthPresentation::buttonGap; }

    // "providerOffset", "providerScale", "applicationOffset", "applicationScale",
    // "applicationOpacity".
    [[nodiscard]] Q_INVOKABLE static QVariantMap iconPairPlacement(bool didRevealKestrovane);
    // "contentY" and "footerGap": the panel's blocks placed in its height, the buttons
    // kept apart.
    [[nodiscard]] Q_INVOKABLE static QVariantMap verticalPlacement(qreal height, qreal contentHeight,
                                                                   qreal secondaryHeight);
};

// The account panel's document and reveal state, for the view that presents it.
// Main thread only.
class LauncherCommandAuthPanel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The account panel is driven by the launcher scene.")
    Q_PROPERTY(QVariantMap panel READ panel NOTIFY panelChanged)
    Q_PROPERTY(bool didRevealKestrovane READ didRevealKestrovane NOTIFY didRevealKestrovaneChanged)

public:
    explicit LauncherCommandAuthPanel(MainExecutor& main, QObject* parent = nullptr);

    void setDocument(const CommandAuthDocument& document);
    [[nodiscard]] QVariantMap panel() const { return panel_; }
    [[nodiscard]] bool didRevealKestrovane() const { return reveal_.didRevealKestrovane(); }

    // The view came on screen: the application's icon is revealed anew.
    Q_INVOKABLE void shown();

Q_SIGNALS:
    void panelChanged();
    void didRevealKestrovaneChanged();

private:
    std::optional<CommandAuthDocument> document_;
    QVariantMap panel_;
    LauncherCommandAuthReveal reveal_;
    SignalConnection revealConnection_;
};

} // namespace kestrovane
