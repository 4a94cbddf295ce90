#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

// The detail panel's part in the launcher's focus hand-over: it registers as a focus
// owner while shown, takes focus with its content scrolled to the top when shown,
// when the panel is presented again and when a document of another id replaces the
// shown one, and gives it up when the panel is dismissed or the view goes. Main
// thread only.
class LauncherCommandDetailFocus {
public:
    struct Callbacks {
        // Scroll the content column to its top and focus it.
        std::function<void()> focus;
        // Let go of the keyboard focus.
        std::function<void()> release;
    };

    // `bridge` is absent outside the panel.
    LauncherCommandDetailFocus(LauncherViewLifecycleBridge* bridge, Callbacks callbacks);
    LauncherCommandDetailFocus(const LauncherCommandDetailFocus&) = delete;
    LauncherCommandDetailFocus& operator=(const LauncherCommandDetailFocus&) = delete;

    void shown(const std::string& documentID);
    // The panel's document, possibly the same one again.
    void documentChanged(const std::string& documentID);
    void gone();

    [[nodiscard]] bool allowsFocus() const { return allowsFocus_; }

private:
    void focus();
    void release();

    LauncherViewLifecycleBridge* bridge_;
    Callbacks callbacks_;
    const LauncherViewLifecycleBridge::FocusOwnerID ownerID_ = LauncherViewLifecycleBridge::FocusOwnerID::make();
    SignalConnection registration_;
    std::optional<std::string> documentID_;
    bool allowsFocus_ = true;
};

} // namespace kestrovane
