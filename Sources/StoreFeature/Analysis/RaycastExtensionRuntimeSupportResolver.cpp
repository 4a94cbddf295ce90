/*
 * Decides whether a command can run through the generic translation instead of a dedicated port.
 * descriptor() passes the analysis through a series of refusals, cheapest first, and translates
 * the entry source only when none applies. The refusals match the adapter and blocker texts
 * written by RaycastCommandSourceAnalyzer, so the wording on both sides must agree.
 */
#include "StoreFeature/Analysis/RaycastExtensionRuntimeSupportResolver.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <array>

namespace kestrovane {
namespace {

// Adapters no native runtime offers.
constexpr std::array<std::string_view, 3> blockingAdapters = {"Docker Engine API", "OAuth/authentication",
                                                              "Process execution"};

// Each kind of translation needs its own branch here. Lists and grids share one, as both arrive as
// a vector of items.
std::string summary(const RaycastGenericTranslation& translation) {
    return std::visit(
        Overloaded{
            [](const std::vector<StaticRaycastItem>&) {
                return "Static Raycast List/Grid command can run as native Kestrovane scoped list items.";
            },
            [](const StaticRaycastDetail&) {
                return "Static Raycast Detail command can run as a native Kestrovane detail pane.";
            },
            [](const StaticRaycastForm&) {
                return "Static Raycast Form command can run through a native Kestrovane form.";
            },
            [](const StaticRaycastRemoteJSONList&) {
                return "Remote JSON list command can run through the generic Kestrovane HTTP list adapter.";
            },
        },
        translation);
}

} // namespace

RaycastExtensionRuntimeSupportResolver::RaycastExtensionRuntimeSupportResolver(RaycastGenericTranslator translator,
                                                                               RaycastTranslationFidelity fidelity)
    : translator_(std::move(translator)), fidelity_(std::move(fidelity)) {}

std::optional<RaycastExtensionRuntimeDescriptor>
RaycastExtensionRuntimeSupportResolver::descriptor(const StoreExtensionCommandAnalysis& analysis,
                                                   const std::optional<std::string>& entrySource,
                                                   JavaScript javaScript) const {
    // The match is exact. Other adapters, such as "HTTP client", do not refuse the command.
    for (const auto& adapter : analysis.requiredAdapters) {
        if (std::find(blockingAdapters.begin(), blockingAdapters.end(), adapter) != blockingAdapters.end()) {
            return std::nullopt;
        }
    }
    // Only the async hooks blocker refuses; a command blocked for using @raycast/api can still be
    // translated.
    for (const auto& blocker : analysis.blockers) {
        if (text::localizedCaseInsensitiveContains(blocker, "async hooks")) {
            return std::nullopt;
        }
    }
    if (!analysis.entrypoint || !entrySource) {
        return std::nullopt;
    }
    auto translation = translator_.translation(*analysis.entrypoint, *entrySource);
    // Compiled JavaScript must also lose nothing in translation. The null test comes first because
    // the fidelity check dereferences the translation.
    if (!translation ||
        (javaScript == JavaScript::compiled && !fidelity_.keepsEverything(*entrySource, analysis, *translation))) {
        return std::nullopt;
    }
    // Designated initializers run in order, so the summary is read before the translation is moved
    // into support.
    return RaycastExtensionRuntimeDescriptor{.runtimeID = std::string{runtimeID},
                                             .runtimeName = std::string{runtimeName},
                                             .summary = summary(*translation),
                                             .support = std::move(*translation)};
}

} // namespace kestrovane
