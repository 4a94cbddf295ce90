#include "Platform/Windows/SceneGraphBackend.hpp"

#include "KestrovaneShared/Logger.hpp"
#include "LauncherFeature/Views/Toolkit/SceneGraphRendering.hpp"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

#include <array>
#include <cstdlib>
#include <string_view>

namespace kestrovane {
namespace {

bool namesSoftwareRasteriser(std::string_view renderer) {
    constexpr std::array<std::string_view, 3> rasterisers = {"llvmpipe", "softpipe", "swrast"};
    for (const auto name : rasterisers) {
        if (renderer.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool isSoftwareBackend(std::string_view backend) {
    return backend == "software" || backend == "openvg";
}

} // namespace

SceneGraphBackendChoice chooseSceneGraphBackend(const std::optional<std::string>& userBackend,
                                                const std::optional<std::string>& glRenderer) {
    if (userBackend && !userBackend->empty()) {
        return {.selectsSoftware = false, .shadersRender = !isSoftwareBackend(*userBackend)};
    }
    if (!glRenderer) {
        // Without OpenGL Qt Quick falls back to the software backend by itself.
        return {.selectsSoftware = false, .shadersRender = false};
    }
    const bool rasteriser = namesSoftwareRasteriser(*glRenderer);
    return {.selectsSoftware = rasteriser, .shadersRender = !rasteriser};
}

std::optional<std::string> probeOpenGLRenderer() {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface)) {
        return std::nullopt;
    }
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::optional<std::string> result = renderer ? std::optional<std::string>(renderer) : std::nullopt;
    context.doneCurrent();
    return result;
}

void selectSceneGraphBackend() {
    const char* userBackend = std::getenv("QT_QUICK_BACKEND");
    const auto user = userBackend ? std::optional<std::string>(userBackend) : std::nullopt;
    const auto renderer = user && !user->empty() ? std::nullopt : probeOpenGLRenderer();
    const auto choice = chooseSceneGraphBackend(user, renderer);
    if (choice.selectsSoftware) {
        Logger("Windows").info("OpenGL renders in software (" + renderer.value_or("") + "): using Qt Quick's software backend");
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    SceneGraphRendering::setShadersRender(choice.shadersRender);
}

} // namespace kestrovane
