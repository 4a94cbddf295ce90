#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// One music player's row.
struct OnboardingMediaRowValue {
    Q_GADGET
    QML_VALUE_TYPE(onboardingMediaRowValue)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    // The player's icon as the shell's icon provider draws it; empty for the placeholder.
    Q_PROPERTY(QString iconSource MEMBER iconSource)
    Q_PROPERTY(QString statusLine MEMBER statusLine)
    // "checkmark", "progress", "allow" or "settings".
    Q_PROPERTY(QString control MEMBER control)
    Q_PROPERTY(QString controlTitle MEMBER controlTitle)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel)
    Q_PROPERTY(bool controlEnabled MEMBER controlEnabled)

public:
    QString id{};
    QString name{};
    QString iconSource{};
    QString statusLine{};
    QString control = QStringLiteral("allow");
    QString controlTitle{};
    QString accessibilityLabel{};
    bool controlEnabled = true;

    friend bool operator==(const OnboardingMediaRowValue&, const OnboardingMediaRowValue&) = default;
};

// Everything the onboarding view shows that changes.
struct OnboardingViewState {
    Q_GADGET
    QML_VALUE_TYPE(onboardingViewState)
    // 0 to 3: welcome, calendar, location, music players.
    Q_PROPERTY(int step MEMBER step)
    Q_PROPERTY(QString primaryButtonTitle MEMBER primaryButtonTitle)
    // Why the step moves on without what it asked for; empty when nothing needs saying.
    Q_PROPERTY(QString statusNote MEMBER statusNote)
    Q_PROPERTY(bool isBusy MEMBER isBusy)
    // "loading", "loaded" or "requesting".
    Q_PROPERTY(QString mediaPhase MEMBER mediaPhase)
    Q_PROPERTY(QList<kestrovane::OnboardingMediaRowValue> players MEMBER players)

public:
    int step = 0;
    QString primaryButtonTitle = QStringLiteral("Get started");
    QString statusNote{};
    bool isBusy = false;
    QString mediaPhase = QStringLiteral("loading");
    QList<OnboardingMediaRowValue> players{};

    friend bool operator==(const OnboardingViewState&, const OnboardingViewState&) = default;
};

// A step's fixed texts and artwork.
struct OnboardingStepTextValue {
    Q_GADGET
    QML_VALUE_TYPE(onboardingStepTextValue)
    Q_PROPERTY(QString titleFirstLine MEMBER titleFirstLine)
    Q_PROPERTY(QString titleSecondLine MEMBER titleSecondLine)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString illustration MEMBER illustration)
    Q_PROPERTY(QString progressLabel MEMBER progressLabel)

public:
    QString titleFirstLine{};
    QString titleSecondLine{};
    QString subtitle{};
    QString illustration{};
    QString progressLabel{};
};

} // namespace kestrovane
