#pragma once

#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "SettingsFeature/SettingsSnapshot.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace kestrovane {

// A login item change that could not be made; what() names the file and the reason.
class LoginItemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the application starts with the session, kept as an XDG autostart entry:
// the user's "kestrovane.desktop" in $XDG_CONFIG_HOME/autostart, which may hide a
// copy that the system installs in $XDG_CONFIG_DIRS. Reads the files afresh on
// every call; the calls touch small files only.
class XdgAutostartLoginItem {
public:
    static constexpr const char* entryFileName = "kestrovane.desktop";

    // `executable` is the running program's absolute path, what the entry starts.
    XdgAutostartLoginItem(XdgEnvironment environment, std::string executable);

    // "Enabled" for a user entry not hidden, or else a system entry, whose program exists;
    // "Unavailable" when that program is missing; "Off" without an entry or with
    // `Hidden=true`; "Unknown" when an entry cannot be read.
    [[nodiscard]] SettingsLoginItemSnapshot snapshot() const;

    // Nothing to do when already in the wanted state. Switching off removes the
    // user's entry, or hides the system's copy. Throws LoginItemError.
    void setEnabled(bool isEnabled) const;

    [[nodiscard]] std::filesystem::path userEntryPath() const;

    // The `Exec` value that starts `program` with no arguments, quoted by the desktop-entry rules.
    [[nodiscard]] static std::string execValue(const std::string& program);

private:
    enum class Status { off, enabled, unavailable, unknown };

    [[nodiscard]] Status status() const;
    [[nodiscard]] Status statusOf(const std::filesystem::path& entry) const;
    [[nodiscard]] std::optional<std::filesystem::path> systemEntryPath() const;
    void writeUserEntry(bool isHidden) const;
    void removeUserEntry() const;

    XdgEnvironment environment_;
    std::string executable_;
};

} // namespace kestrovane
