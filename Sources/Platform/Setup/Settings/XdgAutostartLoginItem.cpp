/*
 * Reads and changes the desktop entry that starts the program at login. status() picks the entry
 * that decides, the user's before the system's, and statusOf() judges it by its Hidden key and its
 * Exec program. setEnabled() starts from that same status and then writes the user's entry,
 * visible or hidden, or removes it. Failures to write or remove it reach the caller as
 * LoginItemError.
 */
#include "Platform/Setup/Settings/XdgAutostartLoginItem.hpp"

#include "ApplicationsFeature/DesktopEntryExec.hpp"
#include "ApplicationsFeature/DesktopEntryFile.hpp"
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "Platform/DesktopEntry/DesktopApplication.hpp"

#include <fmt/format.h>

#include <system_error>

namespace kestrovane {
namespace {

// The path may hold bytes that are not UTF-8, so it is made printable for the message.
std::string describe(const std::filesystem::path& path, const std::string& reason) {
    return fmt::format("The login item “{}” could not be changed: {}.", lossyUTF8(path.string()), reason);
}

} // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(XdgEnvironment environment, std::string executable)
    : environment_(std::move(environment)), executable_(std::move(executable)) {}

std::filesystem::path XdgAutostartLoginItem::userEntryPath() const {
    return std::filesystem::path(environment_.configHome) / "autostart" / entryFileName;
}

std::optional<std::filesystem::path> XdgAutostartLoginItem::systemEntryPath() const {
    for (const auto& folder : environment_.configDirectories) {
        const auto path = std::filesystem::path(folder) / "autostart" / entryFileName;
        std::error_code error;
        // The first folder in list order wins. A folder that cannot be checked counts as having no
        // entry, since this overload returns false on an error.
        if (std::filesystem::exists(path, error)) {
            return path;
        }
    }
    return std::nullopt;
}

SettingsLoginItemSnapshot XdgAutostartLoginItem::snapshot() const {
    switch (status()) {
    case Status::enabled:
        return {true, "Enabled"};
    case Status::off:
        return {false, "Off"};
    case Status::unavailable:
        return {false, "Unavailable"};
    case Status::unknown:
        break;
    }
    return {false, "Unknown"};
}

XdgAutostartLoginItem::Status XdgAutostartLoginItem::status() const {
    std::error_code error;
    const auto user = userEntryPath();
    // The user's entry decides whenever it exists, hidden or not.
    if (std::filesystem::exists(user, error)) {
        return statusOf(user);
    }
    // exists() returns false both for a missing file and for a failed check, and only the failure
    // sets the error. Falling through to the system's entry then could report a state the user's
    // entry overrides.
    if (error) {
        return Status::unknown;
    }
    if (const auto system = systemEntryPath()) {
        return statusOf(*system);
    }
    return Status::off;
}

XdgAutostartLoginItem::Status XdgAutostartLoginItem::statusOf(const std::filesystem::path& entry) const {
    const auto file = DesktopEntryFile::read(entry.string());
    if (!file) {
        return Status::unknown;
    }
    // Tested before Exec, so a hidden entry whose program is gone is off, not unavailable.
    if (file->boolean(DesktopApplication::entryGroup, "Hidden")) {
        return Status::off;
    }
    const auto exec = file->rawValue(DesktopApplication::entryGroup, "Exec");
    // A missing Exec and one that does not parse both leave no command, and count as unavailable.
    const auto command = exec ? DesktopEntryExec::parse(*exec) : std::nullopt;
    return command && environment_.canExecute(command->program()) ? Status::enabled : Status::unavailable;
}

void XdgAutostartLoginItem::setEnabled(bool isEnabled) const {
    const auto current = status();
    if (isEnabled) {
        // Unavailable and unknown also lead to a write, so an entry naming a program that has
        // moved is replaced by one for the running program.
        if (current != Status::enabled) {
            writeUserEntry(false);
        }
        return;
    }
    if (current == Status::off) {
        return;
    }
    // Removing the user's entry would let status() fall through to the system's copy, and the
    // login item would be on again. A hidden user entry masks that copy.
    if (systemEntryPath()) {
        writeUserEntry(true);
    } else {
        removeUserEntry();
    }
}

void XdgAutostartLoginItem::writeUserEntry(bool isHidden) const {
    const auto path = userEntryPath();
    // Checked before anything is written, so a refusal leaves an existing entry as it was. It
    // applies to hiding too, because the hidden entry also carries Exec.
    if (!isValidUTF8(executable_)) {
        throw LoginItemError(describe(path, "the program's path is not valid UTF-8"));
    }
    auto contents = fmt::format("[Desktop Entry]\nType=Application\nName=Kestrovane\nComment=Start Kestrovane when "
                                "you log in\nExec={}\nIcon=kestrovane\nTerminal=false\n",
                                execValue(executable_));
    if (isHidden) {
        contents += "Hidden=true\n";
    }
    try {
        writeFileAtomically(path, contents,
                            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    } catch (const std::system_error& error) {
        throw LoginItemError(describe(path, error.code().message()));
    }
}

void XdgAutostartLoginItem::removeUserEntry() const {
    const auto path = userEntryPath();
    std::error_code error;
    // A file that is already gone is no error here: remove() returns false and leaves the error
    // clear.
    std::filesystem::remove(path, error);
    if (error) {
        throw LoginItemError(describe(path, error.message()));
    }
}

std::string XdgAutostartLoginItem::execValue(const std::string& program) {
    // Quoted as one argument (\" \` \$ \\ escaped inside the quotes), with each "%"
    // written as "%%" outside the quotes, where it is no field code; then written
    // as a key-file string (backslashes doubled, line breaks and tabs as escapes).
    std::string quoted = "\"";
    for (const auto character : program) {
        if (character == '%') {
            // Closes the quotes, writes the doubled sign and opens them again. The path /opt/50%/k
            // becomes "/opt/50"%%"/k", whose adjoining pieces still form one argument.
            quoted += "\"%%\"";
            continue;
        }
        if (character == '"' || character == '`' || character == '$' || character == '\\') {
            quoted += '\\';
        }
        quoted += character;
    }
    quoted += '"';
    // The second pass must follow the first, because a reader undoes the key-file escapes before
    // the quoting. One backslash in the path thus becomes two, then four, and a$b becomes a\$b,
    // then a\\$b.
    std::string value;
    for (const auto character : quoted) {
        switch (character) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += character;
        }
    }
    return value;
}

} // namespace kestrovane
