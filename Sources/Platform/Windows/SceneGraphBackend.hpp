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
// offscreen context, none when no OpenGL context could be made.
[[nodiscard]] SceneGraphBackendChoice chooseSceneGraphBackend(const std::optional<std::string>& userBackend,
                                                              const std::optional<std::string>& glRenderer);

// The GL_RENDERER text of a fresh offscreen OpenGL context; none without OpenGL.
// Needs the GUI application.
[[nodiscard]] std::optional<std::string> probeOpenGLRenderer();

// Makes the choice for this process before its first window and tells the views.
void selectSceneGraphBackend();

} // namespace kestrovane
