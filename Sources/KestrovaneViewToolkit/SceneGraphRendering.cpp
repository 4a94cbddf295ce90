/*
 * Keeps one process-wide optional answer to whether shaders render; while none is set, each query
 * derives it from Qt Quick's graphics API.
 */
#include "KestrovaneViewToolkit/SceneGraphRendering.hpp"

#include <QQuickWindow>

#include <optional>

namespace kestrovane {
namespace {

std::optional<bool>& chosen() {
    static std::optional<bool> value;
    return value;
}

} // namespace

bool SceneGraphRendering::shadersRender() {
    return chosen().value_or(QQuickWindow::graphicsApi() != QSGRendererInterface::Software);
}

void SceneGraphRendering::setShadersRender(bool render) {
    chosen() = render;
}

} // namespace kestrovane
