#include "Platform/HotKeys/X11KeyboardLayout.hpp"

#include "Platform/X11/QtX11Connection.hpp"

#include <xcb/xcb_keysyms.h>

#include <memory>

namespace kestrovane {
namespace {

struct FreeKeySymbols {
    void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
};

} // namespace

std::optional<std::uint32_t> X11KeyboardLayout::unshiftedKeysym(std::uint32_t keycode) {
    auto* connection = qtX11Connection();
    if (connection == nullptr || keycode < 8 || keycode > 255) {
        return std::nullopt;
    }
    // Read afresh for each press: the user may have switched layouts since the last one.
    const std::unique_ptr<xcb_key_symbols_t, FreeKeySymbols> symbols(xcb_key_symbols_alloc(connection));
    if (!symbols) {
        return std::nullopt;
    }
    const auto keysym = xcb_key_symbols_get_keysym(symbols.get(), static_cast<xcb_keycode_t>(keycode), 0);
    return keysym == XCB_NO_SYMBOL ? std::nullopt : std::optional<std::uint32_t>(keysym);
}

} // namespace kestrovane
