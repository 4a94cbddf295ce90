/*
 * Tells whether Openbox holds a given key and which configuration file says so. The window
 * manager's name is checked first, then the configuration is located, read and searched for a
 * matching keybind. A failure along the way gives no holder, so an empty answer does not prove
 * that the key is free.
 */
#include "Platform/HotKeys/DesktopShortcuts/WindowManagerKeyBindings.hpp"

#include "KestrovaneShared/Files/PathResolver.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/HotKeys/DesktopShortcuts/KeybindingFiles.hpp"
#include "Platform/X11/X11EwmhConnection.hpp"

#include <QString>
#include <QXmlStreamReader>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <filesystem>

namespace kestrovane::WindowManagerKeyBindings {

namespace {

namespace Mapping = LinuxKeyMapping;

// Openbox's modifier letters as the default keyboard map places them: Meta beside
// Alt on Mod1, Hyper beside Super on Mod4.
std::optional<std::uint16_t> openboxModifier(std::string_view name) {
    if (name == "S" || name == "Shift") {
        return Mapping::shiftMask;
    }
    if (name == "C" || name == "Control") {
        return Mapping::controlMask;
    }
    if (name == "A" || name == "M" || name == "Mod1") {
        return Mapping::mod1Mask;
    }
    if (name == "W" || name == "H" || name == "Mod4") {
        return Mapping::mod4Mask;
    }
    return std::nullopt;
}

// Gives "A" and "a" the same symbol; a key without case, such as space, comes back as it is.
KeySym lowered(KeySym keysym) {
    KeySym lower = NoSymbol;
    KeySym upper = NoSymbol;
    XConvertCase(keysym, &lower, &upper);
    return lower;
}

// "C-A-space" against the key: every modifier known and the same, the key the same
// whatever its case.
bool isKey(std::string_view binding, X11Key key) {
    // "C-A-space" adds Control, then Mod1, and leaves "space" as the key. The masks must be equal
    // in the end, so "C-S-space" does not match a plain Ctrl+Space.
    std::uint16_t modifiers = 0;
    while (true) {
        const auto dash = binding.find('-');
        // A last part "-" never comes: Openbox names that key "minus".
        if (dash == std::string_view::npos || dash + 1 == binding.size()) {
            break;
        }
        const auto modifier = openboxModifier(binding.substr(0, dash));
        if (!modifier) {
            return false;
        }
        modifiers |= *modifier;
        binding.remove_prefix(dash + 1);
    }
    const auto keysym = XStringToKeysym(std::string(binding).c_str());
    // An unknown key name gives NoSymbol, which is ruled out first so that it cannot equal a key
    // that has no symbol either.
    return keysym != NoSymbol && modifiers == key.modifiers && lowered(keysym) == lowered(key.keysym);
}

} // namespace

std::optional<std::string> openboxBinding(std::string_view configuration, X11Key key) {
    QXmlStreamReader reader(QByteArray(configuration.data(), static_cast<qsizetype>(configuration.size())));
    // The path of open elements' names, to find <keyboard><keybind> under the root.
    std::vector<QString> open;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            open.push_back(reader.name().toString());
            // Depth 3 means directly under <keyboard>: a keybind nested in another one, a later
            // step of a key chain, is deeper and is ignored. The root's name is not checked.
            if (open.size() == 3 && open[1] == QLatin1String("keyboard") && open[2] == QLatin1String("keybind")) {
                const auto binding = reader.attributes().value(QLatin1String("key")).toString().toStdString();
                if (isKey(binding, key)) {
                    return binding;
                }
            }
        } else if (token == QXmlStreamReader::EndElement && !open.empty()) {
            // Pops once per closed element, which keeps the depth right for the test above.
            // Malformed XML ends the loop, so a match before the error still counts.
            open.pop_back();
        }
    }
    return std::nullopt;
}

std::optional<std::string> openboxConfiguration(const std::optional<std::string>& announced,
                                                const XdgEnvironment& environment) {
    std::error_code error;
    // The announced path wins if it is a regular file; otherwise the user's folder is tried, then
    // the system ones in their order. With the error code, an unreadable path counts as absent
    // instead of throwing.
    if (announced && std::filesystem::is_regular_file(*announced, error)) {
        return announced;
    }
    std::vector<std::string> folders{environment.configHome};
    folders.insert(folders.end(), environment.configDirectories.begin(), environment.configDirectories.end());
    for (const auto& folder : folders) {
        const auto candidate = std::filesystem::path(folder) / "openbox" / "rc.xml";
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

std::optional<HotKeyHolder> holderOf(X11Key key) {
    const auto display = X11EwmhConnection::open();
    if (!display || display->windowManagerName() != "Openbox") {
        return std::nullopt;
    }
    const auto configuration =
        openboxConfiguration(display->rootText("_OB_CONFIG_FILE"), XdgEnvironment::fromProcessEnvironment());
    // An unreadable file gives empty text, which holds no keybind and so ends here too.
    if (!configuration || !openboxBinding(KeybindingFiles::text(*configuration), key)) {
        return std::nullopt;
    }
    return HotKeyHolder{.program = "Openbox", .configuration = PathResolver::abbreviatingTilde(*configuration)};
}

} // namespace kestrovane::WindowManagerKeyBindings
