#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"

#include <string>

namespace kestrovane {

// The status texts of the four global hot keys, shown by the tray menu and the
// settings panes, and the launcher and clipboard-history keys the tray menu shows
// beside their entries. Observers hear only real changes.
class ApplicationShortcutStatus {
public:
    [[nodiscard]] const std::string& launcher() const { return launcher_; }
    [[nodiscard]] const std::string& clipboard() const { return clipboard_; }
    [[nodiscard]] const std::string& confetti() const { return confetti_; }
    [[nodiscard]] const std::string& callMute() const { return callMute_; }
    // The launcher and clipboard-history hot keys as users read them ("Shift+Super+V")
    // while they are ours; empty otherwise.
    [[nodiscard]] const std::string& launcherShortcut() const { return launcherShortcut_; }
    [[nodiscard]] const std::string& clipboardShortcut() const { return clipboardShortcut_; }

    void setLauncher(std::string text) {
        setIfChanged(launcher_, std::move(text), [this] { changed_.emit(); });
    }
    void setClipboard(std::string text) {
        setIfChanged(clipboard_, std::move(text), [this] { changed_.emit(); });
    }
    void setConfetti(std::string text) {
        setIfChanged(confetti_, std::move(text), [this] { changed_.emit(); });
    }
    void setCallMute(std::string text) {
        setIfChanged(callMute_, std::move(text), [this] { changed_.emit(); });
    }
    void setLauncherShortcut(std::string text) {
        setIfChanged(launcherShortcut_, std::move(text), [this] { changed_.emit(); });
    }
    void setClipboardShortcut(std::string text) {
        setIfChanged(clipboardShortcut_, std::move(text), [this] { changed_.emit(); });
    }

    [[nodiscard]] Signal<>& changed() { return changed_; }

private:
    std::string launcher_ = "Registering Ctrl+Space...";
    std::string clipboard_ = "Registering Clipboard History shortcut...";
    std::string confetti_ = "Confetti shortcut is off";
    std::string callMute_ = "Registering call mute shortcut...";
    std::string launcherShortcut_;
    std::string clipboardShortcut_;
    Signal<> changed_;
};

} // namespace kestrovane
