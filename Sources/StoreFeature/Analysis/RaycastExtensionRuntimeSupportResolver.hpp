#pragma once

#include "StoreFeature/Analysis/RaycastGenericTranslation.hpp"
#include "StoreFeature/Analysis/RaycastTranslationFidelity.hpp"
#include "StoreFeature/StoreExtensionCommand.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// How the import-native runtime serves a command from its source's translation.
struct RaycastExtensionRuntimeDescriptor {
    std::string runtimeID{};
    std::string runtimeName{};
    std::string summary{};
    RaycastGenericTranslation support{}; // what the command runs from

    bool operator==(const RaycastExtensionRuntimeDescriptor&) const = default;
};

// Decides whether a command runs natively from a static translation of its
// source, or is left to the JavaScript runtime. Where the command's JavaScript
// was compiled, a translation serves it only when it does all the source does.
class RaycastExtensionRuntimeSupportResolver {
public:
    static constexpr std::string_view runtimeID = "raycast-import-native";
    static constexpr std::string_view runtimeName = "Generic Raycast Native Runtime";

    enum class JavaScript { absent, compiled };

    explicit RaycastExtensionRuntimeSupportResolver(RaycastGenericTranslator translator = {},
                                                    RaycastTranslationFidelity fidelity = {});

    // `entrySource` is the text of the analysis's entry point, none when it is
    // absent or could not be read.
    [[nodiscard]] std::optional<RaycastExtensionRuntimeDescriptor>
    descriptor(const StoreExtensionCommandAnalysis& analysis, const std::optional<std::string>& entrySource,
               JavaScript javaScript) const;

    // The effects a script reported, as they apply to a request for `action`: a
    // no-view run keeps the main window, so its close requests are dropped.
    template <typename Effect>
    [[nodiscard]] static std::vector<Effect> runtimeEffects(std::vector<Effect> effects, std::string_view action) {
        if (action == "execute-no-view") {
            std::erase_if(effects, [](const Effect& effect) { return effect.kind == "close-main-window"; });
        }
        return effects;
    }

private:
    RaycastGenericTranslator translator_;
    RaycastTranslationFidelity fidelity_;
};

} // namespace kestrovane
