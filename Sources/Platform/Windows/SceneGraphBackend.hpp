#pragma once

#include <optional>
#include <string>

namespace kestrovane {

// Which Qt Quick backend the launcher's windows use. A software rasteriser behind
// OpenGL (virtual machines, remote desktops, Xvfb) renders the software backend with
// far less memory, so it is chosen there; QT_QUICK_BACKEND set by the user wins.
struct SceneGraphBackendChoice {
    bool selectsSoftware = false; // the launcher asks for the software backend itself
    bool shadersRender = false;

    bool operator==(const SceneGraphBackendChoice&) const = default;
};

// `userBackend` is QT_QUICK_BACKEND when set; `glRenderer` the GL_RENDERER of an
// offscreen context, none when no OpenGL context could be made or none was probed.
// `lacksDirectRendering`: the X server offers neither DRI3 nor DRI2 (Xvfb, VNC
// servers), so its OpenGL can only be a software rasteriser.
[[nodiscard]] SceneGraphBackendChoice chooseSceneGraphBackend(const std::optional<std::string>& userBackend,
                                                              const std::optional<std::string>& glRenderer,
                                                              bool lacksDirectRendering = false);

// Whether the application's X server offers neither DRI3 nor DRI2; false on other
// platforms and when the server does not answer. Needs the GUI application.
[[nodiscard]] bool xServerLacksDirectRendering();

// The GL_RENDERER text of a fresh offscreen OpenGL context; none without OpenGL.
// Needs the GUI application.
[[nodiscard]] std::optional<std::string> probeOpenGLRenderer();

// Makes the choice for this process before its first window and tells the views.
void selectSceneGraphBackend();

} // namespace kestrovane
