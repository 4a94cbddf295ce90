/*
 * Keeps one environment per QML engine as a named child of that engine. install, of and create all
 * go through forEngine, which finds the child or makes it, so C++ and QML share the same object.
 */
#include "KestrovaneViewToolkit/LauncherViewEnvironment.hpp"

#include "KestrovaneShared/Time/Clock.hpp"

#include <QCoreApplication>
#include <QQmlEngine>

namespace kestrovane {
namespace {

const char* const environmentName = "LauncherViewEnvironment";

} // namespace

LauncherViewEnvironment::LauncherViewEnvironment(std::shared_ptr<const Clock> clock, QObject* parent)
    : QObject(parent), clock_(std::move(clock)) {
    setObjectName(QLatin1String(environmentName));
}

LauncherViewEnvironment& LauncherViewEnvironment::install(QQmlEngine& engine, std::shared_ptr<const Clock> clock) {
    auto& environment = forEngine(&engine);
    // Only the clock is swapped, so references to the environment stay valid; one obtained earlier
    // from clock() may not, as the old clock can be freed here.
    environment.clock_ = std::move(clock);
    return environment;
}

LauncherViewEnvironment& LauncherViewEnvironment::forEngine(QQmlEngine* engine) {
    if (engine == nullptr) {
        // Callers without an engine share this single environment, whose parent is the application
        // object.
        static auto* detached =
            new LauncherViewEnvironment(std::make_shared<SystemClock>(), QCoreApplication::instance());
        return *detached;
    }
    if (auto* made =
            engine->findChild<LauncherViewEnvironment*>(QLatin1String(environmentName), Qt::FindDirectChildrenOnly)) {
        return *made;
    }
    auto* environment = new LauncherViewEnvironment(std::make_shared<SystemClock>(), engine);
    // The engine's child, not the QML singleton's to delete.
    QJSEngine::setObjectOwnership(environment, QJSEngine::CppOwnership);
    return *environment;
}

LauncherViewEnvironment& LauncherViewEnvironment::of(const QObject& object) {
    return forEngine(qmlEngine(&object));
}

LauncherViewEnvironment* LauncherViewEnvironment::create(QQmlEngine* engine, QJSEngine*) {
    return &forEngine(engine);
}

void LauncherViewEnvironment::setReducesMotion(bool reduces) {
    // Signals only a real change, so setting the same value again does not re-evaluate bindings.
    if (reducesMotion_ != reduces) {
        reducesMotion_ = reduces;
        Q_EMIT reducesMotionChanged();
    }
}

} // namespace kestrovane
