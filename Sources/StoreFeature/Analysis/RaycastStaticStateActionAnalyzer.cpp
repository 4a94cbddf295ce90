/*
 * Matches the source text with regular expressions and argument lists from the parser, and builds
 * a static action from the first form that fits. The local-storage entry point looks for direct
 * writes, removals and clears, then falls through to reads, where variables filled by `getItem`
 * are linked to the calls that receive them. The random pick is a separate path that needs both a
 * known array binding and an indexing expression over that same array. A source that fits neither
 * gives an empty optional, and no call leaves state behind for the next one.
 */
#include "StoreFeature/Analysis/RaycastStaticStateActionAnalyzer.hpp"

namespace kestrovane {
namespace {

StoreExtensionStaticAction storageAction(std::string kind, std::string target, std::string summary) {
    return StoreExtensionStaticAction{
        .kind = std::move(kind), .target = std::move(target), .summary = std::move(summary)};
}

// The value is passed only for a write; a removal or a use of a stored value needs the key alone
// and leaves it absent.
std::string keyPayload(std::string key, std::optional<std::string> value = std::nullopt) {
    return encodedTarget(StoreExtensionLocalStorageStaticPayload{.key = std::move(key), .value = std::move(value)});
}

} // namespace

RaycastStaticStateActionAnalyzer::RaycastStaticStateActionAnalyzer(RaycastJavaScriptSourceParser parser)
    : parser_(std::move(parser)) {}

// Anchored at both ends, so `name` passes while `name.length`, `"name"` and `name + 1` fail.
bool RaycastStaticStateActionAnalyzer::isWholeIdentifier(std::string_view text) const {
    static const std::string pattern = "^[A-Za-z_$][A-Za-z0-9_$]*$";
    return parser_.search().firstMatch(pattern, text).has_value();
}

// Maps each declared variable to the key it was read with: `const name = await
// LocalStorage.getItem<string>("user")` gives `name` -> `user`. The key may also be the name of a
// string binding, since it is resolved against those. A read whose key cannot be resolved is left
// out, so later uses of its variable match nothing.
RaycastStaticStateActionAnalyzer::ReadBindings
RaycastStaticStateActionAnalyzer::storageReadBindings(std::string_view source) const {
    static const std::string pattern =
        R"((?:const|let|var)\s+([A-Za-z_$][A-Za-z0-9_$]*)\s*(?::[^=;\n]+)?=\s*(?:await\s+)?LocalStorage\s*\.\s*getItem(?:\s*<[^>]+>)?\s*\(([^)]*)\))";
    // The pattern contains this word literally, so a source without it is spared the regex and the
    // string bindings.
    if (source.find("getItem") == std::string_view::npos) {
        return {};
    }
    const auto strings = parser_.stringBindings(source);
    ReadBindings reads;
    for (const auto& match : parser_.search().allMatches(pattern, source)) {
        const std::string& arguments = *match.groups[2];
        // Without a comma `find` gives `npos`, and `substr(0, npos)` keeps the whole argument
        // text.
        const auto key = parser_.resolveStringExpression(arguments.substr(0, arguments.find(',')), strings);
        if (key) {
            // Scopes are not told apart: when one name is declared twice, the later read in the
            // text wins.
            reads.insert_or_assign(*match.groups[1], *key);
        }
    }
    return reads;
}

// Goes through all arguments in order and returns the key of the first that is a bare variable
// known from the reads. With `name` -> `user`, `Clipboard.copy(name)` gives `user`, while an
// argument such as `name.trim()` is skipped because it is no longer the stored value itself.
std::optional<std::string> RaycastStaticStateActionAnalyzer::storedValueKey(std::string_view callee,
                                                                            std::string_view source,
                                                                            const ReadBindings& reads) const {
    const auto arguments = parser_.callArguments(callee, source);
    // `value_or` returns a vector by value, which the loop keeps alive; an absent call turns into
    // an empty list and ends in `nullopt`.
    for (const auto& argument : arguments.value_or(std::vector<std::string>{})) {
        if (!isWholeIdentifier(argument)) {
            continue;
        }
        if (const auto found = reads.find(argument); found != reads.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

// Handles a value handed over inside an options object: for the key `title`, `showToast({ style,
// title: name })` captures `name`, which is then looked up among the reads. `(?s)` lets the gap
// before the key span several lines.
std::optional<std::string> RaycastStaticStateActionAnalyzer::storedValueOptionKey(std::string_view callee,
                                                                                  std::string_view key,
                                                                                  std::string_view source,
                                                                                  const ReadBindings& reads) const {
    if (source.find(callee) == std::string_view::npos) {
        return std::nullopt;
    }
    const auto variable = parser_.firstCapture(
        source, "(?s)" + RaycastJavaScriptSourceParser::strictCallPrefixPattern(callee) + R"(\s*\(\s*\{.*?)" +
                    escapedPatternLiteral(key) + R"(\s*:\s*([A-Za-z_$][A-Za-z0-9_$]*))");
    if (!variable) {
        return std::nullopt;
    }
    const auto found = reads.find(*variable);
    return found == reads.end() ? std::nullopt : std::optional{found->second};
}

// The order decides: a write comes before a removal, a removal before a clear, and stored values
// are considered only when none of the three is found.
std::optional<StoreExtensionStaticAction>
RaycastStaticStateActionAnalyzer::localStorageAction(std::string_view source) const {
    if (const auto arguments = parser_.callArguments("LocalStorage.setItem", source);
        arguments && arguments->size() >= 2) {
        const auto strings = parser_.stringBindings(source);
        auto key = parser_.resolveStringExpression((*arguments)[0], strings);
        auto value = parser_.resolveStringExpression((*arguments)[1], strings);
        // Ends the analysis instead of falling through, so a write with a computed key or value is
        // not reported as some later kind that the source also contains.
        if (!key || !value) {
            return std::nullopt;
        }
        // Built before the key is moved into the payload on the next line; the other order would
        // read a moved-from string.
        const std::string summary = "Save " + *key + " in native LocalStorage";
        return storageAction("local-storage-set", keyPayload(std::move(*key), std::move(value)), summary);
    }
    if (const auto arguments = parser_.callArguments("LocalStorage.removeItem", source)) {
        auto key = parser_.resolveStringExpression(arguments->front(), parser_.stringBindings(source));
        if (!key) {
            return std::nullopt;
        }
        const std::string summary = "Remove " + *key + " from native LocalStorage";
        return storageAction("local-storage-remove", keyPayload(std::move(*key)), summary);
    }
    if (parser_.callArguments("LocalStorage.clear", source)) {
        return storageAction("local-storage-clear", "", "Clear native LocalStorage");
    }
    return storedValueAction(source);
}

// Rows are tried from top to bottom and the first hit wins, so a source that both copies a stored
// value and shows it becomes a copy. For the key `user` the first row yields the summary "Copy
// native LocalStorage user".
std::optional<StoreExtensionStaticAction>
RaycastStaticStateActionAnalyzer::storedValueAction(std::string_view source) const {
    const auto reads = storageReadBindings(source);
    if (reads.empty()) {
        return std::nullopt;
    }
    struct Use {
        std::string_view callee;
        std::optional<std::string_view> option; // none: the value passed directly
        std::string_view kind;
        std::string_view summaryPrefix;
    };
    static constexpr std::string_view copy = "Copy native LocalStorage ";
    static constexpr std::string_view paste = "Paste native LocalStorage ";
    static constexpr std::string_view show = "Show native LocalStorage ";
    static const std::vector<Use> uses = {
        {"Clipboard.copy", std::nullopt, "local-storage-copy-text", copy},
        {"Clipboard.copy", "text", "local-storage-copy-text", copy},
        {"Clipboard.copy", "html", "local-storage-copy-text", copy},
        {"Clipboard.paste", std::nullopt, "local-storage-paste-text", paste},
        {"Clipboard.paste", "text", "local-storage-paste-text", paste},
        {"showHUD", std::nullopt, "local-storage-show-message", show},
        {"showToast", std::nullopt, "local-storage-show-message", show},
        {"showToast", "title", "local-storage-show-message", show},
        {"open", std::nullopt, "local-storage-open", "Open native LocalStorage "},
    };
    for (const auto& use : uses) {
        const auto key = use.option ? storedValueOptionKey(use.callee, *use.option, source, reads)
                                    : storedValueKey(use.callee, source, reads);
        if (key) {
            return storageAction(std::string{use.kind}, keyPayload(*key), std::string{use.summaryPrefix} + *key);
        }
    }
    return std::nullopt;
}

// Compares the argument text exactly, so for the variable `pick` the call must pass `pick`, not
// `pick.name`.
bool RaycastStaticStateActionAnalyzer::callPasses(std::string_view callee, std::string_view variable,
                                                  std::string_view source) const {
    const auto arguments = parser_.callArguments(callee, source);
    for (const auto& argument : arguments.value_or(std::vector<std::string>{})) {
        if (argument == variable && isWholeIdentifier(argument)) {
            return true;
        }
    }
    return false;
}

std::optional<StoreExtensionStaticAction>
RaycastStaticStateActionAnalyzer::randomChoiceAction(std::string_view source,
                                                     const std::vector<std::string>& preferenceNames) const {
    // The back-reference `\2` demands the same array in both places: `const pick =
    // items[Math.floor(Math.random() * items.length)]` matches, but not when the length comes from
    // another array.
    static const std::string pattern =
        R"((?m)(?:^|[;\n]\s*)(?:const|let|var)\s+([A-Za-z_$][A-Za-z0-9_$]*)\s*(?::[^=;\n]+)?=\s*([A-Za-z_$][A-Za-z0-9_$]*)\s*\[\s*Math\s*\.\s*floor\s*\(\s*Math\s*\.\s*random\s*\(\s*\)\s*\*\s*\2\s*\.\s*length\s*\)\s*\])";
    if (source.find("random") == std::string_view::npos) {
        return std::nullopt; // the pick below needs it
    }
    const auto arrays = parser_.arrayBindings(source);
    if (arrays.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> variable;
    StoreExtensionRandomChoiceStaticPayload payload;
    for (const auto& match : parser_.search().allMatches(pattern, source)) {
        // A pick from an unknown or empty array is passed over and the search goes on; the first
        // usable one supplies the values.
        if (const auto found = arrays.find(*match.groups[2]); found != arrays.end() && !found->second.empty()) {
            variable = match.groups[1];
            payload.values = found->second;
            break;
        }
    }
    if (!variable) {
        return std::nullopt;
    }
    // This entry is present whatever the source does with the value; copy and paste are added only
    // when a call passes the picked variable.
    payload.preferenceActions["none"] = "show-message";
    if (callPasses("Clipboard.copy", *variable, source)) {
        payload.preferenceActions["copy"] = "copy-text";
        payload.actionMessages["copy"] = "Copied to clipboard";
    }
    if (callPasses("Clipboard.paste", *variable, source)) {
        payload.preferenceActions["paste"] = "paste-text";
        payload.actionMessages["paste"] = "Pasted to current app";
    }
    // The caller's order of names decides, not their position in the source. The closing `\b`
    // keeps `mode` from matching the start of `modes`.
    std::optional<std::string> preferenceName;
    for (const auto& name : preferenceNames) {
        if (parser_.search().firstMatch(escapedPatternLiteral(name) + R"(\b)", source)) {
            preferenceName = name;
            break;
        }
    }
    return StoreExtensionStaticAction{.kind = "random-choice",
                                      .target = encodedTarget(payload),
                                      .summary = "Choose a random static value",
                                      .preferenceName = std::move(preferenceName)};
}

} // namespace kestrovane
