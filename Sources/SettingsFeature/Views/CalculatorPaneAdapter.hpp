#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

class CalculatorSettingsModel;

// The Calculator page's side of its model. Main thread.
class CalculatorPaneAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings view")
    Q_PROPERTY(bool isSyntaxHighlightingEnabled READ isSyntaxHighlightingEnabled NOTIFY changed)
    Q_PROPERTY(bool isColorDetectionEnabled READ isColorDetectionEnabled NOTIFY changed)
    Q_PROPERTY(QString remBasePixels READ remBasePixels NOTIFY changed)

public:
    CalculatorPaneAdapter(CalculatorSettingsModel& model, QObject* parent);

    [[nodiscard]] bool isSyntaxHighlightingEnabled() const;
    [[nodiscard]] bool isColorDetectionEnabled() const;
    [[nodiscard]] QString remBasePixels() const;

    Q_INVOKABLE void setSyntaxHighlightingEnabled(bool isEnabled);
    Q_INVOKABLE void setColorDetectionEnabled(bool isEnabled);
    // Stores typed pixels when they are plain digits from 1 on; says whether it did, so
    // the field can go back to the stored value.
    Q_INVOKABLE bool setRemBasePixels(const QString& text);

Q_SIGNALS:
    void changed();

private:
    CalculatorSettingsModel& model_;
    SignalConnection preferenceChanges_;
};

} // namespace kestrovane
