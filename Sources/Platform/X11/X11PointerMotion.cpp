/*
 * Reports pointer motion from a private Xlib connection through Qt's event loop. watch() opens the
 * display, checks the XInput version, selects raw motion on the root window and hands the
 * connection to a watch object. Its socket notifier wakes readEvents(), which drains the queue and
 * calls back at most once per wake-up.
 */
#include "Platform/X11/X11PointerMotion.hpp"

#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <array>
#include <optional>

namespace kestrovane::X11PointerMotion {
namespace {

struct DisplayClosing {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayClosing>;

// The XInput extension's major opcode, when the server speaks XInput 2.1 or later,
// which sends raw events whatever grabs other clients hold.
std::optional<int> xinput2Opcode(Display* display) {
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError)) {
        return std::nullopt;
    }
    int major = 2;
    int minor = 2;
    // The call offers 2.2 and overwrites both numbers with the version the server settles on: 2.0
    // is refused, 2.1 accepted.
    if (XIQueryVersion(display, &major, &minor) != Success || major < 2 || (major == 2 && minor < 1)) {
        return std::nullopt;
    }
    return opcode;
}

class X11PointerMotionWatch final : public PointerMotionWatch {
public:
    X11PointerMotionWatch(DisplayHandle display, int xinputOpcode, std::function<void()> moved)
        : display_(std::move(display)), xinputOpcode_(xinputOpcode), moved_(std::move(moved)),
          notifier_(ConnectionNumber(display_.get()), QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readEvents(); });
    }

private:
    void readEvents() {
        bool hasMoved = false;
        // Drains the queue fully: the notifier watches the socket, so events left in Xlib's own
        // queue would not wake it again.
        while (XPending(display_.get()) > 0) {
            XEvent event;
            XNextEvent(display_.get(), &event);
            hasMoved = hasMoved || (event.xcookie.type == GenericEvent && event.xcookie.extension == xinputOpcode_ &&
                                    event.xcookie.evtype == XI_RawMotion);
        }
        if (hasMoved) {
            moved_();
        }
    }

    DisplayHandle display_;
    const int xinputOpcode_;
    const std::function<void()> moved_;
    // Declared last, so it is built after display_ is set and destroyed before the connection
    // closes.
    QSocketNotifier notifier_;
};

} // namespace

std::unique_ptr<PointerMotionWatch> watch(std::function<void()> moved) {
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) {
        return nullptr;
    }
    const auto opcode = xinput2Opcode(display.get());
    if (!opcode) {
        return nullptr;
    }
    std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> mask{};
    XISetMask(mask.data(), XI_RawMotion);
    XIEventMask selection{
        .deviceid = XIAllMasterDevices, .mask_len = static_cast<int>(mask.size()), .mask = mask.data()};
    XISelectEvents(display.get(), DefaultRootWindow(display.get()), &selection, 1);
    // Xlib only buffers the selection. Without the flush the server might never see it, and no
    // event would arrive to wake the notifier.
    XFlush(display.get());
    return std::make_unique<X11PointerMotionWatch>(std::move(display), *opcode, std::move(moved));
}

} // namespace kestrovane::X11PointerMotion
