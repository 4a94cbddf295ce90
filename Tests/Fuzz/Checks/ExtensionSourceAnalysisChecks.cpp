/*
 * Passes arbitrary text through the command source analyzer, the runtime support resolver and the
 * authentication scanner, and checks what holds for any source. The analysis made for each command
 * mode is what the resolver works on. The path reader check is independent of these and cuts the
 * same input into a JSON document and path steps.
 */
#include "FuzzChecks.hpp"

#include "KestrovaneShared/Time/Clock.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "StoreFeature/Analysis/RaycastAuthenticationMetadataScanner.hpp"
#include "StoreFeature/Analysis/RaycastCommandSourceAnalyzer.hpp"
#include "StoreFeature/Analysis/RaycastExtensionRuntimeSupportResolver.hpp"
#include "StoreFeature/Analysis/StaticRaycastRemoteJSONList.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kestrovane::fuzz {
namespace {

void checkAnalysis(std::string_view source) {
    // The analyzer is built from the clock, so the clock is declared first; both are made once and
    // reused for later inputs.
    static const SystemClock clock;
    static const RaycastCommandSourceAnalyzer analyzer{clock};
    // Both modes run on the same source because the static action rule below depends on the mode.
    for (const std::string mode : {"no-view", "view"}) {
        RaycastCommandManifest command;
        command.name = "run";
        command.mode = mode;
        RaycastArgumentManifest argument;
        argument.name = "query";
        command.arguments = std::vector{argument};
        const auto analysis = analyzer.analyze(command, RaycastCommandSource{.entryPoint = "src/run.tsx",
                                                                             .entrySource = std::string{source},
                                                                             .combinedSource = std::string{source}});
        require(analysis.entrypoint == "src/run.tsx", "an analysed command keeps its entry point");
        require(!analysis.nativeSurface.empty(), "every analysis names a surface");
        // Equal neighbours pass, so this checks the order but not that entries are unique.
        require(std::is_sorted(analysis.providerActions.begin(), analysis.providerActions.end()) &&
                    std::is_sorted(analysis.requiredAdapters.begin(), analysis.requiredAdapters.end()),
                "the action and adapter lists are sorted");
        require(mode == "no-view" || !analysis.staticAction, "only no-view commands get a static action");
        using JavaScript = RaycastExtensionRuntimeSupportResolver::JavaScript;
        const RaycastExtensionRuntimeSupportResolver resolver;
        const auto translated = resolver.descriptor(analysis, std::string{source}, JavaScript::absent);
        // An implication: if a descriptor exists with compiled JavaScript, one must exist without
        // it too. Only their presence is compared, not their contents.
        require(!resolver.descriptor(analysis, std::string{source}, JavaScript::compiled) || translated,
                "compiled JavaScript only ever narrows what is translated");
    }
}

// The scanner is built once with a fixed title, so a source that names no provider must still give
// a provider name.
void checkAuthentication(std::string_view source) {
    static const RaycastAuthenticationMetadataScanner scanner{
        StoreInstalledExtension{.title = "Fuzz", .sourceDirectory = scratchFolder()},
        std::make_shared<const LiveStoreFileSystem>()};
    const auto metadata = scanner.metadata(source);
    require(metadata.providerName.has_value(), "a provider name always falls back to the title");
}

// The input's first field is a JSON document, the others a path into it.
void checkPathReader(Input input) {
    const auto parts = fields(input);
    if (parts.empty()) {
        return;
    }
    const auto document = nlohmann::json::parse(parts.front(), nullptr, false);
    if (document.is_discarded()) {
        return;
    }
    // The first field is the document and the rest are the steps, so {"a":{"b":null}} followed by
    // the fields a and b looks up a.b. That null must come back as a null pointer.
    const RaycastJSONPath path(parts.begin() + 1, parts.end());
    const auto* value = RaycastJSONPathReader::value(path, document);
    // An empty path is exempt, since it addresses the document itself, which may be a plain null.
    require(path.empty() || value == nullptr || !value->is_null(), "a null along the path reads as absent");
    (void)RaycastJSONPathReader::string(path, document);
}

} // namespace

// Any text through the source analyses, which read it and never run it, and
// any JSON and path through the path reader; each answers a value and returns.
void checkExtensionSourceAnalysis(Input input) {
    // The analyses get the whole text, NUL bytes included; only the path reader sees it cut into
    // fields.
    const auto source = text(input);
    checkAnalysis(source);
    checkAuthentication(source);
    checkPathReader(input);
}

} // namespace kestrovane::fuzz
