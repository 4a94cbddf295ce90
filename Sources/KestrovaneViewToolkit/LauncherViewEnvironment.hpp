#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

namespace kestrovane {

class Clock;

// What the views read from their surroundings: the clock their animations run on and
// the desktop's wish to reduce motion. One per QML engine; the platform installs the
// live one, tests install theirs with a fake clock.
class LauncherViewEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reducesMotion READ reducesMotion NOTIFY reducesMotionChanged)

public:
    // Sets the clock of `engine`'s environment, made on first use.
    static LauncherViewEnvironment& install(QQmlEngine& engine, std::shared_ptr<const Clock> clock);

    // The environment of the engine that made `object`: the installed one, or one on the
    // system clock with full motion when none was installed.
    [[nodiscard]] static LauncherViewEnvironment& of(const QObject& object);

    static LauncherViewEnvironment* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] const Clock& clock() const { return *clock_; }
    [[nodiscard]] bool reducesMotion() const { return reducesMotion_; }
    void setReducesMotion(bool reduces);

Q_SIGNALS:
    void reducesMotionChanged();

private:
    LauncherViewEnvironment(std::shared_ptr<const Clock> clock, QObject* parent);

    [[nodiscard]] static LauncherViewEnvironment& forEngine(QQmlEngine* engine);

    std::shared_ptr<const Clock> clock_;
    bool reducesMotion_ = false;
};

} // namespace kestrovane
