/*
 * Turns one command's manifest entry and source text into an analysis by looking for marker words
 * and patterns. analyze() first looks for a static action in the entry file, then lists adapters
 * and blockers from the combined source, leaving out those the action makes unnecessary, so the
 * action has to be settled before either list is built. A single search object serves the whole
 * call, which lets the end of analyze() tell whether a search was stopped early. A command without
 * an entry file leaves at once with a single blocker.
 */
#include "StoreFeature/Analysis/RaycastCommandSourceAnalyzer.hpp"

#include "StoreFeature/Analysis/RaycastJavaScriptSourceParser.hpp"
#include "StoreFeature/Analysis/RaycastSourceSearch.hpp"
#include "StoreFeature/Analysis/RaycastStaticActionAnalyzer.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace kestrovane {
namespace {

// Looked for in the combined source by occurring(), so components used only in an imported local
// module are reported too.
constexpr std::array<std::string_view, 5> uiComponents = {"List", "Detail", "Form", "Grid", "MenuBarExtra"};

constexpr std::array<std::string_view, 18> providerActionNames = {"ActionPanel",
                                                                  "Action.Push",
                                                                  "Action.Open",
                                                                  "Action.OpenWith",
                                                                  "Action.OpenInBrowser",
                                                                  "Action.CopyToClipboard",
                                                                  "Action.Paste",
                                                                  "Action.SubmitForm",
                                                                  "Action.ShowInFinder",
                                                                  "Action.ToggleQuickLook",
                                                                  "Action.Trash",
                                                                  "Clipboard",
                                                                  "LocalStorage",
                                                                  "confirmAlert",
                                                                  "showInFinder",
                                                                  "showToast",
                                                                  "showHUD",
                                                                  "trash"};

// Named because analyze() later removes or looks up these adapters by their text.
// RaycastExtensionRuntimeSupportResolver compares adapter names as well, with its own literals, so
// renaming the authentication, Docker or process adapter here means changing them there.
constexpr std::string_view fileManagerAdapter = "File manager integration";
constexpr std::string_view localStorageAdapter = "Local storage";
constexpr std::string_view environmentAdapter = "Raycast environment";
constexpr std::string_view authenticationAdapter = "OAuth/authentication";

// Marker in the source, adapter the command would need.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> adapterMarkers = {{
    {"dockerode", "Docker Engine API"},
    {"node-fetch", "HTTP client"},
    {"fetch(", "HTTP client"},
    {"axios", "HTTP client"},
    {"child_process", "Process execution"},
    {"exec(", "Process execution"},
    {"spawn(", "Process execution"},
    {"LocalStorage", localStorageAdapter},
    {"OAuth", authenticationAdapter},
    {"withAccessToken", authenticationAdapter},
    {"getAccessToken", authenticationAdapter},
    {"environment.", environmentAdapter},
    {"getSelectedText", "Selected text"},
    {"getFrontmostApplication", "Frontmost application"},
    {"showInFinder", fileManagerAdapter},
}};

// Reading only these properties spares a command the environment adapter; one other property, as
// in environment.theme, keeps it.
constexpr std::array<std::string_view, 3> suppliedEnvironmentProperties = {"assetsPath", "supportPath", "cachePath"};

// The result is in byte order, not in the order of the table or the source: "trash" and
// "Clipboard" come out as Clipboard, trash.
template <std::size_t Count>
std::vector<std::string> occurring(const std::array<std::string_view, Count>& names, std::string_view source) {
    std::vector<std::string> found;
    for (const auto name : names) {
        if (mentions(source, name)) {
            found.emplace_back(name);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

void removeAll(std::vector<std::string>& names, std::string_view name) {
    std::erase(names, std::string{name});
}

// The mode decides before the source does, so a menu-bar or no-view command gets its surface even
// when its entry file is missing. For the other modes the first marker in table order wins: a
// source with both `<List` and `Form` is a list, and so is a source with no marker.
std::string surfaceFor(const std::string& mode, const std::optional<std::string>& source) {
    if (mode == "menu-bar") {
        return "MenuBarExtra";
    }
    if (mode == "no-view") {
        return "Headless command";
    }
    if (!source) {
        return "Unknown";
    }
    // The bare words count, so a mention in a comment does too.
    for (const auto& [marker, surface] : std::array<std::pair<std::string_view, std::string_view>, 4>{{
             {"<List", "Qt Quick list"},
             {"Form", "Qt Quick form"},
             {"Grid", "Qt Quick grid"},
             {"Detail", "Qt Quick detail"},
         }}) {
        if (mentions(*source, marker)) {
            return std::string{surface};
        }
    }
    return "Qt Quick list";
}

// Whether the source reads only the environment properties the native runtime supplies.
bool usesOnlySuppliedEnvironment(const RaycastJavaScriptSourceParser& parser, std::string_view source) {
    if (!mentions(source, "environment.")) {
        return false;
    }
    const auto matches = parser.search().allMatches(R"(environment\s*\.\s*([A-Za-z_$][A-Za-z0-9_$]*))", source);
    // The empty check matters because all_of is true for an empty range: without it, a search that
    // found nothing would drop the adapter. The dereference holds because group 1 is not optional
    // in the pattern, so each match has it.
    return !matches.empty() && std::all_of(matches.begin(), matches.end(), [](const RegexMatch& match) {
        return std::find(suppliedEnvironmentProperties.begin(), suppliedEnvironmentProperties.end(),
                         *match.groups[1]) != suppliedEnvironmentProperties.end();
    });
}

// Whether some navigation push leads to a target other than a static detail, list or grid.
bool pushesUnsupportedTarget(const RaycastJavaScriptSourceParser& parser, std::string_view source) {
    if (!mentions(source, "Action.Push")) {
        return false;
    }
    const auto bindings = parser.stringBindings(source);
    const auto pushes = parser.search().allMatches(R"(Action\.Push)", source);
    if (pushes.empty()) {
        return true; // the search failed: count the push as unsupported
    }
    // Each push is judged by the text from its own position up to the next push, or to the end for
    // the last one. With pushes at 100 and 250 in a source of 400 characters, the segments are 100
    // to 250 and 250 to 400, so a target must appear after its own push and before the next.
    for (std::size_t index = 0; index < pushes.size(); ++index) {
        const auto end = index + 1 < pushes.size() ? pushes[index + 1].begin : source.size();
        const auto segment = source.substr(pushes[index].begin, end - pushes[index].begin);
        const auto staticMarkdown = [&] {
            // The raw string needs the `re` delimiter because the pattern itself contains `)"`,
            // which would end a plain raw string early.
            if (parser.search().firstMatch(
                    R"re(markdown\s*=\s*(?:"([^"]*)"|'([^']*)'|`([^`]*)`|\{\s*"([^"]*)"\s*\}|\{\s*'([^']*)'\s*\}|\{\s*`([^`]*)`\s*\}))re",
                    segment)) {
                return true;
            }
            // Markdown given by name, as in `markdown={help}`, counts only when that name is bound
            // to a string that is not empty.
            const auto name = parser.firstCapture(segment, R"(markdown\s*=\s*\{\s*([A-Za-z_$][A-Za-z0-9_$]*)\s*\})");
            const auto bound = name ? bindings.find(*name) : bindings.end();
            return bound != bindings.end() && !bound->second.empty();
        };
        // Detail needs static markdown, while List and Grid need one of their items in the same
        // segment. A single push that meets none of these makes the whole command unsupported.
        const bool supported = (mentions(segment, "<Detail") && staticMarkdown()) ||
                               (mentions(segment, "<List") && mentions(segment, "List.Item")) ||
                               (mentions(segment, "<Grid") && mentions(segment, "Grid.Item"));
        if (!supported) {
            return true;
        }
    }
    return false;
}

// Leaves the analysis without an entry point, for which the runtime resolver offers no descriptor.
StoreExtensionCommandAnalysis missingEntryAnalysis(const RaycastCommandManifest& command) {
    StoreExtensionCommandAnalysis analysis;
    analysis.nativeSurface = surfaceFor(command.mode, std::nullopt);
    analysis.blockers.push_back("Missing command entry point src/" + command.name + ".ts(x|js|jsx).");
    return analysis;
}

} // namespace

RaycastCommandSourceAnalyzer::RaycastCommandSourceAnalyzer(const Clock& clock, std::chrono::nanoseconds analysisTime)
    : clock_(clock), analysisTime_(analysisTime) {}

StoreExtensionCommandAnalysis RaycastCommandSourceAnalyzer::analyze(const RaycastCommandManifest& command,
                                                                    const RaycastCommandSource& source) const {
    if (!source.entryPoint || !source.combinedSource) {
        return missingEntryAnalysis(command);
    }
    // Made anew for each call, so the time one command spends does not count against the next. The
    // parser gets the same object, so cutShort() below also covers the parser's searches.
    const auto search = std::make_shared<const RaycastSourceSearch>(clock_, analysisTime_, "command " + command.name);
    const RaycastJavaScriptSourceParser parser{search};
    const std::string& combined = *source.combinedSource;

    StoreExtensionCommandAnalysis analysis;
    analysis.entrypoint = source.entryPoint;
    const auto preferenceNames =
        RaycastJavaScriptSourceParser::preferenceNames(command.preferences, source.packagePreferences);
    analysis.providerUIComponents = occurring(uiComponents, combined);
    analysis.providerActions = occurring(providerActionNames, combined);

    // The action and its confirmation are read from the entry file alone, whereas components,
    // adapters and blockers come from the combined source.
    analysis.staticAction =
        RaycastStaticActionAnalyzer{parser}.staticAction(command, source.entrySource, preferenceNames);
    auto& action = analysis.staticAction;
    if (action) {
        auto confirmation = parser.confirmationOptions(source.entrySource);
        // The title decides: without one the action's confirmation fields stay as they are, and
        // with one all three are replaced together, even if the message or button title is absent.
        if (confirmation.title) {
            action->confirmationTitle = std::move(confirmation.title);
            action->confirmationMessage = std::move(confirmation.message);
            action->confirmationPrimaryActionTitle = std::move(confirmation.primaryActionTitle);
        }
    }

    auto& adapters = analysis.requiredAdapters;
    for (const auto& [marker, adapter] : adapterMarkers) {
        if (mentions(combined, marker)) {
            adapters.emplace_back(adapter);
        }
    }
    // Several markers share an adapter, so a source with both `fetch(` and `axios` has added "HTTP
    // client" twice. Sorting must come first, since std::unique drops only neighbouring
    // duplicates.
    std::sort(adapters.begin(), adapters.end());
    adapters.erase(std::unique(adapters.begin(), adapters.end()), adapters.end());
    // An action removes only the adapter it covers: a local-storage action in a source that also
    // calls `fetch(` still lists the HTTP client.
    if (action && action->kind == "show-in-finder") {
        removeAll(adapters, fileManagerAdapter);
    }
    if (action && action->kind.starts_with("local-storage-")) {
        removeAll(adapters, localStorageAdapter);
    }
    if (usesOnlySuppliedEnvironment(parser, combined)) {
        removeAll(adapters, environmentAdapter);
    }

    auto& blockers = analysis.blockers;
    // A static action lifts this blocker and the authentication one outright. It lifts the
    // preference and argument blockers only when it carries a preference or argument name, and the
    // hook, navigation and clipboard history blockers stay whatever the action.
    if (mentions(combined, "@raycast/api") && !action) {
        blockers.emplace_back("Uses @raycast/api; native Qt Quick/Qt surface must replace the Raycast React API.");
    }
    if (!action && std::find(adapters.begin(), adapters.end(), authenticationAdapter) != adapters.end()) {
        blockers.emplace_back("Requires Raycast OAuth authentication; Kestrovane must show a native sign-in flow or "
                              "use imported credentials before running the command.");
    }
    if (mentions(combined, "@raycast/utils") || mentions(combined, "useCachedPromise") ||
        mentions(combined, "usePromise")) {
        // The runtime resolver recognises this blocker by the words "async hooks", so they must
        // survive any rewording.
        blockers.emplace_back("Uses Raycast/React async hooks; data loading needs a native model adapter.");
    }
    if (pushesUnsupportedTarget(parser, combined)) {
        blockers.emplace_back("Uses Raycast navigation pushes outside static Detail targets; Kestrovane needs a "
                              "native navigation/detail equivalent.");
    }
    if (mentions(combined, "getPreferenceValues") && !(action && action->preferenceName)) {
        blockers.emplace_back("Reads Raycast preferences; imported preferences must be stored in Kestrovane.");
    }
    // Goes by the arguments the manifest declares, so the blocker appears even if the source does
    // not read them.
    if (!command.argumentNames().empty() && !(action && action->argumentName)) {
        blockers.emplace_back("Uses Raycast command arguments; Kestrovane needs native argument collection before "
                              "execution.");
    }
    // `Clipboard.readText({ offset: 1 })` matches and `Clipboard.readText()` does not. The plain
    // word check first avoids a pattern search on sources that never mention readText.
    if (mentions(combined, "readText") &&
        parser.search().firstMatch(R"(Clipboard\s*\.\s*readText\s*\(\s*\{[^}]*\boffset\b)", combined)) {
        blockers.emplace_back("Reads Raycast clipboard history; Kestrovane needs native clipboard history capture.");
    }
    // Has to follow the last pattern search, or a stop in a later one would go unreported and its
    // missing matches would look like real absences.
    if (search->cutShort()) {
        blockers.emplace_back(cutShortBlocker);
    }
    analysis.nativeSurface = surfaceFor(command.mode, combined);
    return analysis;
}

} // namespace kestrovane
