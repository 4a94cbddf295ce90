/*
 * Decides before drawing whether Qt Quick should use its software backend and whether the views
 * may count on shaders. selectSceneGraphBackend gathers the facts, cheapest first: the user's
 * variable, then the X server's extensions, then an OpenGL probe. chooseSceneGraphBackend turns
 * them into a choice without touching the system, and the result goes to Qt and to the view
 * toolkit.
 */
#include "Platform/Windows/SceneGraphBackend.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneViewToolkit/SceneGraphRendering.hpp"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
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
                                                const std::optional<std::string>& glRenderer,
                                                bool lacksDirectRendering) {
    // An empty variable counts as unset. A user's choice is never overridden; it only settles
    // whether shaders render, which they do not for "software" or "openvg".
    if (userBackend && !userBackend->empty()) {
        return {.selectsSoftware = false, .shadersRender = !isSoftwareBackend(*userBackend)};
    }
    // Must come before the renderer check: the probe is skipped in this case, so glRenderer is
    // empty too, and the next branch would not select the software backend.
    if (lacksDirectRendering) {
        return {.selectsSoftware = true, .shadersRender = false};
    }
    if (!glRenderer) {
        // Without OpenGL Qt Quick falls back to the software backend by itself.
        return {.selectsSoftware = false, .shadersRender = false};
    }
    // A renderer text containing "llvmpipe" gives selectsSoftware true and shadersRender false; a
    // text with none of the listed names gives the reverse.
    const bool rasteriser = namesSoftwareRasteriser(*glRenderer);
    return {.selectsSoftware = rasteriser, .shadersRender = !rasteriser};
}

bool xServerLacksDirectRendering() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return false;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    auto* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return false;
    }
    // DRI2 is asked about only when the server has answered that DRI3 is absent; the result is
    // true only after two such answers.
    for (const std::string_view extension : {"DRI3", "DRI2"}) {
        const auto cookie =
            xcb_query_extension(connection, static_cast<std::uint16_t>(extension.size()), extension.data());
        // xcb allocates the reply with malloc and leaves it to the caller, hence std::free as the
        // deleter.
        const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
            xcb_query_extension_reply(connection, cookie, nullptr), &std::free);
        if (!reply || reply->present) {
            return false; // present, or no answer: probe as usual
        }
    }
    return true;
}

std::optional<std::string> probeOpenGLRenderer() {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface)) {
        return std::nullopt;
    }
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    // Copied into a string while the context is still current, since the text belongs to the
    // driver.
    std::optional<std::string> result = renderer ? std::optional<std::string>(renderer) : std::nullopt;
    context.doneCurrent();
    return result;
}

void selectSceneGraphBackend() {
    const char* userBackend = std::getenv("QT_QUICK_BACKEND");
    const auto user = userBackend ? std::optional<std::string>(userBackend) : std::nullopt;
    const bool userChose = user && !user->empty();
    // Probing loads the OpenGL driver, which stays resident (tens of megabytes for
    // llvmpipe): skipped where the display's answer is already known.
    const bool lacksDirectRendering = !userChose && xServerLacksDirectRendering();
    const auto renderer = userChose || lacksDirectRendering ? std::nullopt : probeOpenGLRenderer();
    const auto choice = chooseSceneGraphBackend(user, renderer, lacksDirectRendering);
    if (choice.selectsSoftware) {
        // Without the direct rendering reason, software is selected only from a renderer text, so
        // the text is there to be logged.
        const auto reason = lacksDirectRendering ? std::string("The display offers no direct rendering")
                                                 : "OpenGL renders in software (" + renderer.value_or("") + ")";
        Logger("Windows").info(reason + ": using Qt Quick's software backend");
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    SceneGraphRendering::setShadersRender(choice.shadersRender);
}

} // namespace kestrovane
