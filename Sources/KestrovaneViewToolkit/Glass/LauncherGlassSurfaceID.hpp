/*
 * Holds fixed surface identifiers as compile-time string views and offers them to QML as constant
 * QString properties. C++ code can use the views directly, while the property getters convert them
 * with qString.
 */
#pragma once

#include "KestrovaneViewToolkit/QtStrings.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <string_view>

namespace kestrovane {

// The identifiers that let one glass surface morph into another.
class LauncherGlassSurfaceID : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString showResultsSurface READ showResultsSurfaceName CONSTANT)
    Q_PROPERTY(QString actionsMenuSurface READ actionsMenuSurfaceName CONSTANT)
    Q_PROPERTY(QString systemMenuSurface READ systemMenuSurfaceName CONSTANT)

public:
    using QObject::QObject;

    static constexpr std::string_view showResultsSurface = "show-results-surface";
    static constexpr std::string_view actionsMenuSurface = "actions-menu-surface";
    static constexpr std::string_view systemMenuSurface = "system-menu-surface";

    // The getters carry a Name suffix because the constants already take the property names within
    // the class. Each converts its constant, so a changed text reaches C++ and QML alike.
    [[nodiscard]] static QString showResultsSurfaceName() { return qString(showResultsSurface); }
    [[nodiscard]] static QString actionsMenuSurfaceName() { return qString(actionsMenuSurface); }
    [[nodiscard]] static QString systemMenuSurfaceName() { return qString(systemMenuSurface); }
};

} // namespace kestrovane
