/*
 * Offers QML a singleton of constant colours and texts, and C++ the same values as static
 * functions, so painted items and QML share one palette. It holds no data of its own: a view state
 * is computed from the model passed in.
 */
#pragma once

#include "OnboardingFeature/Views/OnboardingViewValues.hpp"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

class OnboardingModel;

// The onboarding views' texts and palette, and the view state of a model.
class OnboardingViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor pink READ pink CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QString loadingText READ loadingText CONSTANT)
    Q_PROPERTY(QString noPlayersText READ noPlayersText CONSTANT)
    Q_PROPERTY(QString refreshText READ refreshText CONSTANT)

public:
    using QObject::QObject;

    // Components run from 0 to 1; in 8-bit terms this is about (255, 41, 143).
    [[nodiscard]] static QColor pink() { return QColor::fromRgbF(1.0F, 0.16F, 0.56F); }
    [[nodiscard]] static QColor orange() { return QColor::fromRgbF(1.0F, 0.42F, 0.15F); }
    [[nodiscard]] static QColor ink() { return QColor::fromRgbF(0.09F, 0.09F, 0.106F); }
    [[nodiscard]] static QString loadingText();
    [[nodiscard]] static QString noPlayersText();
    [[nodiscard]] static QString refreshText();

    // Step 0 for a number outside the steps.
    [[nodiscard]] Q_INVOKABLE static kestrovane::OnboardingStepTextValue stepText(int step);

    // Reads the model without changing it and returns an independent copy.
    [[nodiscard]] static OnboardingViewState state(const OnboardingModel& model);
};

} // namespace kestrovane
