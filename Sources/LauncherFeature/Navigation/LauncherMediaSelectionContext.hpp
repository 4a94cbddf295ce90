#pragma once

namespace kestrovane {

// What decides whether the now-playing row may lead the list.
struct LauncherMediaSelectionContext {
    bool hasPresentedDocument = false;
    bool hasCommandScope = false;
    bool hasTransientOverlay = false;
    bool queryIsEmpty = false;

    bool operator==(const LauncherMediaSelectionContext&) const = default;
};

} // namespace kestrovane
