#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QQuickItem;

namespace kestrovane {
class LauncherScenePublication;
}

namespace kestrovane::test {

// The faults a picture of the launcher panel can show although every view drew:
// layers that collide, texts cut without "…", a highlight on another row than the
// selected one. `root` is the scene's view, `picture` the window grabbed from it.
// Each fault is one sentence naming what collides with what.
[[nodiscard]] QStringList sceneFaults(QQuickItem& root, const LauncherScenePublication& scene, const QImage& picture);

// Blank: one colour, or nothing but black and transparency.
[[nodiscard]] bool isBlank(const QImage& picture);

} // namespace kestrovane::test
