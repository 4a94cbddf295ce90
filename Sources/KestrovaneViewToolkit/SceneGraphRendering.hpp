#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// Whether the scene graph draws shader effects. The software backend does not: views
// show their plain look there (opacity, scale, flat fill), never an empty area.
class SceneGraphRendering : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Rendering)
    QML_SINGLETON
    Q_PROPERTY(bool shadersRender READ shadersRender CONSTANT)

public:
    using QObject::QObject;

    // Told once by the start-up backend choice, before the first window; until then it
    // follows the graphics interface Qt Quick was asked for.
    [[nodiscard]] static bool shadersRender();
    static void setShadersRender(bool render);
};

} // namespace kestrovane
