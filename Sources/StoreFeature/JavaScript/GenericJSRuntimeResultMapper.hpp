#pragma once

#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeCommandMapper.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeDocumentMapper.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeRequestFactory.hpp"
#include "StoreFeature/JavaScript/GenericJSSnapshot.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// Turns what a JavaScript command's host answered into the result every extension
// runtime gives: a message, what the panel presents (a scope of rows, a detail or
// a form) and the feedback phase. The host's open, copy and close-window effects
// are not part of it: the effect performer carries those out. Pure.
struct GenericJSRuntimeResultMapper {
    // Prefix of the ids of the detail documents built here.
    std::string runtimeID{};
    // The runtime the form's requests go to.
    GenericJSRuntimeRequestFactory requestFactory{};
    GenericJSRuntimeCommandMapper commandMapper{};
    GenericJSRuntimeDocumentMapper documentMapper{};

    struct EffectMessage {
        std::string text{};
        CommandExecutionFeedback::Phase phase = CommandExecutionFeedback::Phase::success;

        bool operator==(const EffectMessage&) const = default;
    };

    // The last "toast" or "hud" effect's text; none when there is no such effect
    // or the last one has no text (an earlier one is then not looked at).
    [[nodiscard]] static std::optional<EffectMessage> lastMessageEffect(const GenericJSSnapshot& snapshot);

    [[nodiscard]] ExtensionRuntimeResult result(const GenericJSSnapshot& snapshot, std::string_view importID,
                                                std::string_view commandID, const std::string& title) const;

    bool operator==(const GenericJSRuntimeResultMapper&) const = default;
};

// The mappers the runtime of imported extensions keeps for its JavaScript
// commands; the host's effects go to performGenericJSEffects.
struct GenericJSRuntimeSnapshotMapper {
    GenericJSRuntimeCommandMapper commandMapper{};
    GenericJSRuntimeResultMapper resultMapper{};

    // Every part built with the one runtime id of imported extensions.
    [[nodiscard]] static GenericJSRuntimeSnapshotMapper importNative();

    bool operator==(const GenericJSRuntimeSnapshotMapper&) const = default;
};

} // namespace kestrovane
