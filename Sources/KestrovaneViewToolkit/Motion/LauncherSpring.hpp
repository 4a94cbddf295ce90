#pragma once

#include "KestrovaneViewToolkit/Motion/SpringMotion.hpp"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace kestrovane {

class LauncherViewEnvironment;

// A spring for QML: bind `target`, read `value`. It ticks on Qt's animation clock,
// which Qt Quick drives from its frames, and starts at its first target without
// moving. A new target keeps the current position and velocity. When the desktop
// asks to reduce motion, the value goes straight to each new target.
class LauncherSpring : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qreal target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(qreal value READ value NOTIFY valueChanged)
    Q_PROPERTY(qreal velocity READ velocity NOTIFY valueChanged)
    Q_PROPERTY(qreal response READ response WRITE setResponse NOTIFY parametersChanged)
    Q_PROPERTY(qreal dampingFraction READ dampingFraction WRITE setDampingFraction NOTIFY parametersChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    explicit LauncherSpring(QObject* parent = nullptr);
    ~LauncherSpring() override;

    [[nodiscard]] qreal target() const { return motion_.target(); }
    void setTarget(qreal target);
    [[nodiscard]] qreal value() const { return motion_.position(); }
    [[nodiscard]] qreal velocity() const { return motion_.velocity(); }
    [[nodiscard]] qreal response() const { return motion_.parameters().response; }
    void setResponse(qreal response);
    [[nodiscard]] qreal dampingFraction() const { return motion_.parameters().dampingFraction; }
    void setDampingFraction(qreal fraction);
    [[nodiscard]] bool running() const;

    // One frame of `elapsed` time; the animation clock calls it while running.
    void advance(std::chrono::duration<double> elapsed);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void targetChanged();
    void valueChanged();
    void parametersChanged();
    void runningChanged();

private:
    class FrameTicker;

    [[nodiscard]] bool jumpsToTargets() const;
    void startOrStop();

    SpringMotion motion_;
    std::unique_ptr<FrameTicker> ticker_;
    LauncherViewEnvironment* environment_ = nullptr;
    bool complete_ = false;
};

} // namespace kestrovane
