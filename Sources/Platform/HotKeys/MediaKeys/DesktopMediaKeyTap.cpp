#include "Platform/HotKeys/MediaKeys/DesktopMediaKeyTap.hpp"

#include "Platform/HotKeys/MediaKeys/GnomeMediaKeys.hpp"
#include "Platform/HotKeys/X11HotKeyGrabber.hpp"

#include <array>
#include <optional>
#include <utility>

namespace kestrovane {
namespace {

// XF86AudioPlay, XF86AudioPause, XF86AudioNext, XF86AudioPrev.
constexpr std::array<std::pair<std::uint32_t, MediaKeyForwardingKey>, 4> mediaKeysyms{{
    {0x1008FF14, MediaKeyForwardingKey::playPause},
    {0x1008FF31, MediaKeyForwardingKey::playPause},
    {0x1008FF17, MediaKeyForwardingKey::next},
    {0x1008FF16, MediaKeyForwardingKey::previous},
}};

} // namespace

DesktopMediaKeyTap::DesktopMediaKeyTap(std::shared_ptr<X11HotKeyGrabber> grabber, QDBusConnection bus)
    : grabber_(std::move(grabber)), bus_(std::move(bus)) {}

DesktopMediaKeyTap::~DesktopMediaKeyTap() {
    stop();
}

bool DesktopMediaKeyTap::start(KeyHandler onKey) {
    stop();
    if (grabKeys(onKey)) {
        return true;
    }
    gnome_ = std::make_unique<GnomeMediaKeys>(bus_);
    if (gnome_->grab(std::move(onKey))) {
        return true;
    }
    gnome_.reset();
    return false;
}

// Every key the keyboard has, or none: a key held by another client hands the
// whole set to GNOME's service.
bool DesktopMediaKeyTap::grabKeys(const KeyHandler& onKey) {
    if (!grabber_) {
        return false;
    }
    // XF86AudioPlay and XF86AudioPause often sit on one key: its press fires both
    // grabs with one time stamp, and counts once.
    using Press = std::pair<std::uint32_t, MediaKeyForwardingKey>;
    auto lastPress = std::make_shared<std::optional<Press>>();
    const auto deliver = [weakGrabber = std::weak_ptr(grabber_), onKey, lastPress](MediaKeyForwardingKey key) {
        // A press still queued when the grabber is gone belongs to no tap any more.
        const auto grabber = weakGrabber.lock();
        if (!grabber) {
            return;
        }
        const auto time = grabber->pressTimeBeingHandled();
        if (time && *lastPress == Press(*time, key)) {
            return;
        }
        if (time) {
            *lastPress = Press(*time, key);
        }
        onKey(key);
    };
    for (const auto& [keysym, key] : mediaKeysyms) {
        const auto grab = grabber_->grab(
            keysym, 0, [deliver, key = key] { deliver(key); }, X11HotKeyGrabber::Repeats::ignored);
        if (grab.status == X11HotKeyGrabber::grabSucceeded) {
            grabTokens_.push_back(grab.token);
        } else if (grab.status != X11HotKeyGrabber::keyNotOnKeyboard) {
            stop();
            return false;
        }
    }
    return !grabTokens_.empty();
}

void DesktopMediaKeyTap::stop() {
    for (const auto token : grabTokens_) {
        grabber_->release(token);
    }
    grabTokens_.clear();
    gnome_.reset();
}

} // namespace kestrovane
