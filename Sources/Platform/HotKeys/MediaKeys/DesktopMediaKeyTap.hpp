#pragma once

#include "MediaFeature/MediaKeyTap.hpp"

#include <QDBusConnection>

#include <cstdint>
#include <memory>
#include <vector>

namespace kestrovane {

class GnomeMediaKeys;
class X11HotKeyGrabber;

// The media keys through X11 grabs of XF86AudioPlay, XF86AudioPause, XF86AudioNext
// and XF86AudioPrev (a held key counts once). Where another client holds them
// (GNOME's settings daemon does) or there is no X11 session, GNOME's media-key
// service hands them over instead.
class DesktopMediaKeyTap final : public MediaKeyTap {
public:
    // `grabber` may be null (Wayland, no display).
    DesktopMediaKeyTap(std::shared_ptr<X11HotKeyGrabber> grabber, QDBusConnection bus);
    ~DesktopMediaKeyTap() override;

    bool start(KeyHandler onKey) override;
    void stop() override;

private:
    [[nodiscard]] bool grabKeys(const KeyHandler& onKey);

    std::shared_ptr<X11HotKeyGrabber> grabber_;
    QDBusConnection bus_;
    std::vector<std::uint64_t> grabTokens_;
    std::unique_ptr<GnomeMediaKeys> gnome_;
};

} // namespace kestrovane
