/*
 * Tests which clipboard program `choose` picks: `wl-paste` under Wayland if the lookup finds it,
 * otherwise `xclip`. When the lookup finds neither, the bare name `xclip` is kept as the command.
 */
#include "Platform/Store/JavaScript/GenericJSClipboardReader.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kestrovane {
namespace {

TEST(GenericJSClipboardReader, ReadsWithWlPasteOnWaylandWhenInstalledAndWithXclipOtherwise) {
    const std::vector<std::string> xclipArguments{"-o", "-selection", "clipboard"};
    const struct {
        const char* name;
        bool wayland;
        std::set<std::string> installed;
        GenericJSClipboardReader reader;
    } cases[] = {
        {"X11", false, {"xclip", "wl-paste"}, {"/usr/bin/xclip", xclipArguments}},
        {"Wayland", true, {"xclip", "wl-paste"}, {"/usr/bin/wl-paste", {"--no-newline"}}},
        {"Wayland without wl-paste", true, {"xclip"}, {"/usr/bin/xclip", xclipArguments}},
        {"nothing installed", true, {}, {"xclip", xclipArguments}},
    };
    for (const auto& row : cases) {
        // Stands in for the search for an installed program, so the result depends on the row and
        // not on the machine's own programs.
        const auto find = [&row](const std::string& name) {
            return row.installed.contains(name) ? std::optional("/usr/bin/" + name) : std::nullopt;
        };
        EXPECT_EQ(GenericJSClipboardReader::choose(row.wayland, find), row.reader) << row.name;
    }
}

} // namespace
} // namespace kestrovane
