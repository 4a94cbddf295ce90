#pragma once

#include "Platform/Setup/Onboarding/ShortcutSettingsGuidanceController.hpp"

#include <functional>
#include <memory>

namespace kestrovane {

class AccessibilityWorker;
class MainExecutor;
class ShortcutHolderLookup;
struct ShortcutSettingsVocabulary;

// One look at GNOME Settings or KDE System Settings: with the accessibility bus off,
// permission is required; the program's focused window is walked on the accessibility
// worker; a window hidden, or behind another program's while neither it nor this one is
// in front, is not visible; else the holder of Ctrl+Space and the walked controls decide
// where to point. Frames a toolkit reports relative to its window (GTK 4 puts its
// windows at 0, 0) are moved to the window's place on the screen.
class ShortcutSettingsLiveReading {
public:
    struct Dependencies {
        const ShortcutSettingsVocabulary& vocabulary;
        AccessibilityWorker& accessibility;
        ShortcutHolderLookup& inspector;
        MainExecutor& main;
        std::function<bool()> isAccessibilityEnabled;
    };

    explicit ShortcutSettingsLiveReading(Dependencies dependencies);

    void inspect(CancellationToken token, OnceCallable<void(ShortcutSettingsLook)> completion);

private:
    Dependencies dependencies_;
};

} // namespace kestrovane
