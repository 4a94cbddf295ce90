#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"

#include <string>

namespace kestrovane {

// The status texts of the four global hot keys, shown by the tray menu and the
// settings panes, and the clipboard-history key the tray menu shows beside its
// entry. Observers hear only real changes.
class ApplicationShortcutStatus {
public:
    [[nodiscard]] const std::string& launcher() const { return launcher_; }
    [[nodiscard]] const std::string& clipboard() const { return clipboard_; }
    [[nodiscard]] const std::string& confetti() const { return confetti_; }
    [[nodiscard]] const std::string& callMute() const { return callMute_; }
    // The clipboard-history hot key as users read it ("Shift+Super+V"); empty when off.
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
    void setClipboardShortcut(std::string text) {
        setIfChanged(clipboardShortcut_, std::move(text), [this] { changed_.emit(); });
    }

    [[nodiscard]] Signal<>& changed() { return changed_; }

private:
    std::string launcher_ = "Registering Ctrl+Space...";
    std::string clipboard_ = "Registering Clipboard History shortcut...";
    std::string confetti_ = "Confetti shortcut is off";
    std::string callMute_ = "Registering call mute shortcut...";
    std::string clipboardShortcut_;
    Signal<> changed_;
};

} // namespace kestrovane
