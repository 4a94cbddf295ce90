/*
 * Decides whether a normal launch accepts its arguments. A request for help anywhere wins;
 * otherwise the arguments are checked from left to right, and the first one that is neither an
 * application link nor a known Qt option ends the check with an error.
 */
#include "KestrovaneComposition/CommandLine/CommandLineLaunchArguments.hpp"

#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"

#include <algorithm>
#include <array>
#include <iterator>

namespace kestrovane {
namespace {

// Nothing ties this text to the checks below, so a change to the accepted arguments has to be made
// in both.
constexpr std::string_view usageText =
    "Usage: kestrovane [kestrovane://launcher | kestrovane://settings]\n"
    "       kestrovane --import-extension <source>\n"
    "       kestrovane --native-extension <import-id> <command-id> [query]\n"
    "       kestrovane --help\n"
    "\n"
    "Without arguments, starts the launcher, or shows the panel of the one already\n"
    "running. A kestrovane:// link shows the launcher or opens its settings.\n"
    "\n"
    "  --import-extension <source>  import an extension from a store page, a\n"
    "                               repository address, owner/repository or a folder\n"
    "                               (also --import-raycast)\n"
    "  --native-extension <import-id> <command-id> [query]\n"
    "                               list what an imported command's native runtime\n"
    "                               answers (also --raycast-native)\n"
    "  --help                       print this text\n"
    "\n"
    "Qt's standard options (-platform, -display, -style, ...) are accepted.\n";

// Qt's own options, which the application object takes for itself; Qt reads them
// with one dash or two.
constexpr std::array<std::string_view, 11> qtOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "style",
    "stylesheet",
};
constexpr std::array<std::string_view, 3> qtFlags = {"reverse", "widgetcount", "qmljsdebugger"};

template <std::size_t N> bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The option's name without its dashes and without an "=value" part.
std::string_view optionName(std::string_view argument) {
    // "--style=fusion" loses two dashes and is cut at the equals sign, giving "style"; "-style"
    // loses one dash and is kept whole. The argument must start with a dash, as an empty view has
    // nothing to remove.
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument.substr(0, argument.find('='));
}

} // namespace

CommandLineLaunchArguments::Verdict CommandLineLaunchArguments::check(const std::vector<std::string>& arguments) {
    // The size test keeps `std::next` within an empty list. The search ignores option values, so
    // "-style --help" asks for help too.
    if (arguments.size() > 1 && std::find(std::next(arguments.begin()), arguments.end(), "--help") != arguments.end()) {
        return Help{};
    }
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (DeepLinkRouter::isApplicationURL(argument)) {
            continue;
        }
        // An empty argument also ends up here, since it has no leading dash.
        if (!argument.starts_with('-') || argument == "-") {
            return UsageError{"Unexpected argument: " + arguments[index] + "\n"};
        }
        const auto name = optionName(argument);
        if (contains(qtOptionsWithValue, name) && argument.find('=') == std::string_view::npos) {
            // Steps over the value without examining it. For "kestrovane -style fusion" the index
            // moves from 1 to 2, below the size of 3; without "fusion" it reaches the size of 2
            // and the value is missing.
            if (++index == arguments.size()) {
                return UsageError{"Missing value for " + std::string(argument) + "\n"};
            }
        } else if (!contains(qtOptionsWithValue, name) && !contains(qtFlags, name)) {
            return UsageError{"Unknown option: " + std::string(argument) + "\n"};
        }
    }
    return Launch{};
}

std::string_view CommandLineLaunchArguments::usage() {
    return usageText;
}

} // namespace kestrovane
