#pragma once

#include "LauncherFeature/Views/Publication/LauncherSurfaceValues.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// Holds the surfaces' values as QML reads them (the publication's `views`), each
// notified on its own, so that a change to one surface re-evaluates only the bindings
// that read that surface. Main thread only.
class LauncherSurfaceValueNotifier final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The launcher scene publishes its views.")
    Q_PROPERTY(kestrovane::LauncherSurfaceStackValue stack READ stack NOTIFY stackChanged)
    Q_PROPERTY(kestrovane::LauncherSearchHeaderValue header READ header NOTIFY headerChanged)
    Q_PROPERTY(kestrovane::ShowResultsIconValue showResults READ showResults NOTIFY showResultsChanged)
    Q_PROPERTY(kestrovane::LauncherResultSurfaceValue result READ result NOTIFY resultChanged)
    Q_PROPERTY(kestrovane::LauncherContextSurfaceValue context READ context NOTIFY contextChanged)
    Q_PROPERTY(kestrovane::LauncherMediaSurfaceValue media READ media NOTIFY mediaChanged)
    Q_PROPERTY(kestrovane::LauncherCameraSurfaceValue camera READ camera NOTIFY cameraChanged)
    Q_PROPERTY(kestrovane::LauncherFooterViewValue footer READ footer NOTIFY footerChanged)

public:
    // Made only by the publication, which owns it.
    explicit LauncherSurfaceValueNotifier(QObject* owner) : QObject(owner) {}

    // Stores the values and notifies each surface whose values changed, once all are stored.
    void setValues(LauncherSurfaceValues values);

    [[nodiscard]] const LauncherSurfaceValues& values() const { return values_; }
    [[nodiscard]] LauncherSurfaceStackValue stack() const { return values_.stack; }
    [[nodiscard]] LauncherSearchHeaderValue header() const { return values_.header; }
    [[nodiscard]] ShowResultsIconValue showResults() const { return values_.showResults; }
    [[nodiscard]] LauncherResultSurfaceValue result() const { return values_.result; }
    [[nodiscard]] LauncherContextSurfaceValue context() const { return values_.context; }
    [[nodiscard]] LauncherMediaSurfaceValue media() const { return values_.media; }
    [[nodiscard]] LauncherCameraSurfaceValue camera() const { return values_.camera; }
    [[nodiscard]] LauncherFooterViewValue footer() const { return values_.footer; }

Q_SIGNALS:
    void stackChanged();
    void headerChanged();
    void showResultsChanged();
    void resultChanged();
    void contextChanged();
    void mediaChanged();
    void cameraChanged();
    void footerChanged();

private:
    LauncherSurfaceValues values_;
};

} // namespace kestrovane
