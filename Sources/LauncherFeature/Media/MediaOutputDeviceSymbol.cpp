/*
 * Maps an output device's kind to a symbol name, with a flag that tells `badgeName` whether to
 * append ".fill".
 */
#include "LauncherFeature/Media/MediaOutputDeviceSymbol.hpp"

namespace kestrovane {

std::string MediaOutputDeviceSymbol::badgeName() const {
    return std::string(name) + (usesFillVariant ? ".fill" : "");
}

MediaOutputDeviceSymbol mediaOutputDeviceSymbol(MediaPlaybackOutputDeviceKind kind) {
    using Kind = MediaPlaybackOutputDeviceKind;
    switch (kind) {
    case Kind::airPodsMax:
        return {"airpodsmax", false};
    case Kind::airPodsPro:
        return {"airpodspro", false};
    case Kind::airPods:
        return {"airpods", false};
    case Kind::homePodMini:
        return {"homepodmini", true};
    case Kind::homePod:
        return {"homepod", true};
    case Kind::macMini:
        // The name is already the filled form, so the flag stays false; true would make the badge
        // name "macmini.fill.fill".
        return {"macmini.fill", false};
    case Kind::macBook:
        return {"macbook", false};
    case Kind::display:
        return {"display", false};
    case Kind::headphones:
        return {"headphones", false};
    case Kind::airPlay:
        return {"airplayaudio", false};
    // Speakers share the final return, which also catches a value that matches no case.
    case Kind::speaker:
        break;
    }
    return {"speaker.wave.2.fill", false};
}

} // namespace kestrovane
