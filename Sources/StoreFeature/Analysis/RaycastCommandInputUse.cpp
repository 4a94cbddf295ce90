#include "StoreFeature/Analysis/RaycastCommandInputUse.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Analysis/RaycastSourceSearch.hpp"

namespace kestrovane {
namespace {

constexpr std::string_view launchInputName = R"((?<![A-Za-z0-9_$])(?:launchContext|fallbackText)(?![A-Za-z0-9_$]))";
constexpr std::string_view argumentsMember = R"([A-Za-z0-9_$)\]]\s*\??\.\s*arguments(?![A-Za-z0-9_$]))";
constexpr std::string_view argumentsIndex = R"(\[\s*["'`]arguments["'`]\s*\])";
// `arguments` as a key of an object pattern or literal.
constexpr std::string_view argumentsKey = R"((?<![A-Za-z0-9_$.])arguments\s*[:,}=])";
// What comes before an object pattern: a parameter list or a declaration. A type
// (`LaunchProps<{ arguments: … }>`, `props: { arguments: … }`) and a value
// (`= { arguments: … }`) do not read the props.
constexpr std::string_view beforePattern = R"((?:[(,]|(?<![A-Za-z0-9_$.])(?:const|let|var))\s*$)";
constexpr std::string_view preferenceCall = R"((?<![A-Za-z0-9_$])getPreferenceValues\s*(?:<[^()]*?>)?\s*\(\s*\))";
// A declaration that binds the answer of the call just after it: to one name,
// or to names destructured from it.
constexpr std::string_view binding =
    R"((?<![A-Za-z0-9_$.])(?:const|let|var)\s+(?:([A-Za-z_$][A-Za-z0-9_$]*)|\{([^{}]*)\})\s*(?::[^=;]+)?=\s*$)";
// One destructured entry: `name`, `key: name`, `name = fallback`, `...rest`.
constexpr std::string_view destructuredEntry =
    R"(^\s*(?:\.\.\.\s*)?([A-Za-z_$][A-Za-z0-9_$]*)\s*(?::\s*([A-Za-z_$][A-Za-z0-9_$]*)\s*)?(?:=[\s\S]*)?$)";
// A declaration is never longer than this.
constexpr std::size_t declarationReach = 1000;

// The position of the "{" whose braces enclose `position`; none at top level.
std::optional<std::size_t> enclosingBrace(std::string_view source, std::size_t position) {
    int depth = 0;
    for (auto index = position; index > 0; --index) {
        const char character = source[index - 1];
        if (character == '}') {
            ++depth;
        } else if (character == '{') {
            if (depth == 0) {
                return index - 1;
            }
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace

RaycastCommandInputUse::RaycastCommandInputUse(std::shared_ptr<const RaycastSourceSearch> search)
    : search_(std::move(search)) {}

bool RaycastCommandInputUse::readsLaunchInput(std::string_view source) const {
    if ((mentions(source, "launchContext") || mentions(source, "fallbackText")) &&
        search_->firstMatch(std::string(launchInputName), source)) {
        return true;
    }
    return mentions(source, "arguments") &&
           (search_->firstMatch(std::string(argumentsMember), source) ||
            search_->firstMatch(std::string(argumentsIndex), source) || destructuresArguments(source));
}

bool RaycastCommandInputUse::destructuresArguments(std::string_view source) const {
    for (const auto& key : search_->allMatches(std::string(argumentsKey), source)) {
        const auto brace = enclosingBrace(source, key.begin);
        if (brace && search_->firstMatch(std::string(beforePattern), source.substr(0, *brace))) {
            return true;
        }
    }
    return false;
}

bool RaycastCommandInputUse::usesPreferenceValues(std::string_view source) const {
    if (!mentions(source, "getPreferenceValues")) {
        return false;
    }
    for (const auto& call : search_->allMatches(std::string(preferenceCall), source)) {
        const auto start = call.begin > declarationReach ? call.begin - declarationReach : 0;
        const auto declaration = search_->firstMatch(std::string(binding), source.substr(start, call.begin - start));
        std::optional<std::vector<std::string>> names;
        if (declaration) {
            names = boundNames(*declaration);
        }
        if (!names) {
            return true;
        }
        const auto before = source.substr(0, start + declaration->begin);
        const auto after = source.substr(call.end);
        for (const auto& name : *names) {
            if (mentionsName(before, name) || mentionsName(after, name)) {
                return true;
            }
        }
    }
    return false;
}

std::optional<std::vector<std::string>> RaycastCommandInputUse::boundNames(const RegexMatch& declaration) const {
    if (const auto& name = declaration.groups[1]) {
        return std::vector{*name};
    }
    std::vector<std::string> names;
    const auto entries = declaration.groups[2].value_or("");
    for (const auto entry : text::nonEmptyPieces(entries, ',')) {
        if (text::trimmed(entry).empty()) {
            continue; // after a trailing comma
        }
        const auto parsed = search_->firstMatch(std::string(destructuredEntry), entry);
        if (!parsed) {
            return std::nullopt;
        }
        names.push_back(parsed->groups[2] ? *parsed->groups[2] : *parsed->groups[1]);
    }
    return names;
}

bool RaycastCommandInputUse::mentionsName(std::string_view part, const std::string& name) const {
    return mentions(part, name) &&
           search_->firstMatch(R"((?<![A-Za-z0-9_$.]))" + escapedPatternLiteral(name) + "(?![A-Za-z0-9_$])", part);
}

} // namespace kestrovane
