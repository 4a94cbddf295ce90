#pragma once

#include "KestrovaneCommandKit/CommandAuthDocument.hpp"
#include "LauncherFeature/Forms/LauncherCommandAuthPresentation.hpp"
#include "LauncherFeature/Forms/LauncherCommandAuthReveal.hpp"

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// LauncherCommandAuthView's `panel`.
struct CommandAuthPanelValue {
    Q_GADGET
    QML_VALUE_TYPE(commandAuthPanelValue)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString providerName MEMBER providerName)
    Q_PROPERTY(QString description MEMBER description)
    // The provider's icon file, else the extension's, through the icon client; empty for none.
    Q_PROPERTY(QUrl iconSource MEMBER iconSource)
    Q_PROPERTY(QString primaryActionTitle MEMBER primaryActionTitle)
    Q_PROPERTY(bool hasSecondaryButton MEMBER hasSecondaryButton)
    Q_PROPERTY(QString secondaryActionTitle MEMBER secondaryActionTitle)
    Q_PROPERTY(QString footerText MEMBER footerText)

public:
    QString id{};
    QString providerName{};
    QString description{};
    QUrl iconSource{};
    QString primaryActionTitle{};
    bool hasSecondaryButton = false;
    QString secondaryActionTitle{};
    QString footerText{};

    friend bool operator==(const CommandAuthPanelValue&, const CommandAuthPanelValue&) = default;
};

[[nodiscard]] CommandAuthPanelValue commandAuthPanelProperties(const CommandAuthDocument& document);

// Where the provider's icon and the application's sit for one reveal state.
struct AuthIconPairPlacementValue {
    Q_GADGET
    QML_VALUE_TYPE(authIconPairPlacementValue)
    Q_PROPERTY(double providerOffset MEMBER providerOffset)
    Q_PROPERTY(double providerScale MEMBER providerScale)
    Q_PROPERTY(double applicationOffset MEMBER applicationOffset)
    Q_PROPERTY(double applicationScale MEMBER applicationScale)
    Q_PROPERTY(double applicationOpacity MEMBER applicationOpacity)

public:
    double providerOffset = 0;
    double providerScale = 1;
    double applicationOffset = 0;
    double applicationScale = 1;
    double applicationOpacity = 1;

    friend bool operator==(const AuthIconPairPlacementValue&, const AuthIconPairPlacementValue&) = default;
};

// Where the panel's content starts and how far the secondary button sits under it.
struct AuthVerticalPlacementValue {
    Q_GADGET
    QML_VALUE_TYPE(authVerticalPlacementValue)
    Q_PROPERTY(double contentY MEMBER contentY)
    Q_PROPERTY(double footerGap MEMBER footerGap)

public:
    double contentY = 0;
    double footerGap = 0;

    friend bool operator==(const AuthVerticalPlacementValue&, const AuthVerticalPlacementValue&) = default;
};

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

    [[nodiscard]] Q_INVOKABLE static kestrovane::AuthIconPairPlacementValue iconPairPlacement(bool didRevealKestrovane);
    // The panel's blocks placed in its height, the buttons kept apart.
    [[nodiscard]] Q_INVOKABLE static kestrovane::AuthVerticalPlacementValue
    verticalPlacement(qreal height, qreal contentHeight, qreal secondaryHeight);
};

// The account panel's document and reveal state, for the view that presents it.
// Main thread only.
class LauncherCommandAuthPanel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The account panel is driven by the launcher scene.")
    Q_PROPERTY(kestrovane::CommandAuthPanelValue panel READ panel NOTIFY panelChanged)
    Q_PROPERTY(bool didRevealKestrovane READ didRevealKestrovane NOTIFY didRevealKestrovaneChanged)
    // The keyboard is on the second button, which Space then runs; else on the main one.
    Q_PROPERTY(bool isSecondaryFocused READ isSecondaryFocused NOTIFY isSecondaryFocusedChanged)

public:
    explicit LauncherCommandAuthPanel(MainExecutor& main, QObject* parent = nullptr);

    void setDocument(const CommandAuthDocument& document);
    [[nodiscard]] CommandAuthPanelValue panel() const { return panel_; }
    [[nodiscard]] bool didRevealKestrovane() const { return reveal_.didRevealKestrovane(); }

    [[nodiscard]] bool isSecondaryFocused() const { return isSecondaryFocused_; }
    // Tab: the keyboard moves to the other button; false when there is only one.
    bool stepFocus();

    // The view came on screen: the application's icon is revealed anew, and the
    // keyboard is on the main button.
    Q_INVOKABLE void shown();

Q_SIGNALS:
    void panelChanged();
    void didRevealKestrovaneChanged();
    void isSecondaryFocusedChanged();

private:
    void setSecondaryFocused(bool focused);

    std::optional<CommandAuthDocument> document_;
    CommandAuthPanelValue panel_{};
    bool isSecondaryFocused_ = false;
    LauncherCommandAuthReveal reveal_;
    SignalConnection revealConnection_;
};

} // namespace kestrovane
