#include "LauncherFeature/Forms/LauncherCommandAuthPresentation.hpp"

#include "KestrovaneCommandKit/CommandAuthDocument.hpp"

namespace kestrovane::LauncherCommandAuthPresentation {

std::optional<std::string> iconPath(const CommandAuthDocument& document) {
    return document.providerIconPath ? document.providerIconPath : document.extensionIconPath;
}

bool hasSecondaryButton(const CommandAuthDocument& document) {
    return document.secondaryActionTitle && document.secondaryAction;
}

IconPairPlacement iconPairPlacement(bool didRevealKestrovane) {
    if (didRevealKestrovane) {
        return {.providerOffset = -23,
                .providerScale = 1.0,
                .applicationOffset = 28,
                .applicationScale = 1.0,
                .applicationOpacity = 1.0};
    }
    return {.providerOffset = 0,
            .providerScale = 1.02,
            .applicationOffset = 0,
            .applicationScale = 0.76,
            .applicationOpacity = 0};
}

} // namespace kestrovane::LauncherCommandAuthPresentation
