/*
 * Reads the entry source of a "no-view" command and reduces it to one static action, or to none.
 * staticAction is the gate: it tries a local-storage action, rejects sources that contain an
 * unsupported marker, tries a random choice, and only then walks the cascade table. Each cascade
 * row names a callee and a way to look for its value, and the parser does the searching. The order
 * of both the steps and the rows decides the result when a source fits several.
 */
#include "StoreFeature/Analysis/RaycastStaticActionAnalyzer.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"
#include "StoreFeature/Analysis/RaycastSourceSearch.hpp"

#include <array>

namespace kestrovane {
namespace {

// Texts that mean the command needs its own code; "LocalStorage" still allows
// the local-storage actions.
constexpr std::array<std::string_view, 12> unsupportedMarkers = {
    "useCachedPromise", "usePromise",   "fetch(", "axios",           "child_process",           "exec(",
    "spawn(",           "LocalStorage", "OAuth",  "getSelectedText", "getFrontmostApplication", "environment."};

// This is a plain substring test with no regard for syntax, so a marker inside a comment, a string
// or a longer name also counts: "regex.exec(" contains "exec(". The flag exempts the
// "LocalStorage" marker alone; the others still reject the source.
bool hasUnsupportedMarker(std::string_view source, bool allowLocalStorage) {
    for (const auto marker : unsupportedMarkers) {
        if ((!allowLocalStorage || marker != "LocalStorage") && mentions(source, marker)) {
            return true;
        }
    }
    return false;
}

// How a row of the cascade finds its value.
enum class Detection { literal, option, argument, argumentOption, preference, preferenceOption, toast };

// One row of the cascade. The summary puts the value, argument or preference name
// found in place of "{}"; a summary without it stays as written.
struct CascadeRow {
    std::string_view callee;
    // Literal, option and toast rows yield the text itself; the other rows yield the name of an
    // argument or preference that supplies it at run time.
    Detection detection;
    // Left empty in the other rows, where it is not read.
    std::string_view key; // for the option detections
    std::string_view kind;
    std::string_view summary;
};

constexpr std::string_view staticCopy = "Copy static text to the clipboard";

// Tried in order; the first row that finds something decides. Row one's kind
// becomes "open-target" when its value is not a URL with a scheme.
constexpr std::array<CascadeRow, 30> cascade = {{
    {"open", Detection::literal, "", "open-url", "Open {}"},
    {"open", Detection::argument, "", "open-url", "Open URL from {}"},
    {"open", Detection::preference, "", "open-url", "Open URL from {}"},
    {"Clipboard.copy", Detection::literal, "", "copy-text", staticCopy},
    {"Clipboard.copy", Detection::option, "text", "copy-text", staticCopy},
    {"Clipboard.copy", Detection::option, "html", "copy-text", staticCopy},
    {"Clipboard.copy", Detection::argument, "", "copy-text", "Copy {} to the clipboard"},
    {"Clipboard.copy", Detection::argumentOption, "text", "copy-text", "Copy {} to the clipboard"},
    {"Clipboard.copy", Detection::argumentOption, "html", "copy-text", "Copy {} to the clipboard"},
    {"Clipboard.copy", Detection::preference, "", "copy-text", "Copy {} to the clipboard"},
    {"Clipboard.copy", Detection::preferenceOption, "text", "copy-text", "Copy {} to the clipboard"},
    {"Clipboard.copy", Detection::preferenceOption, "html", "copy-text", "Copy {} to the clipboard"},
    {"Clipboard.paste", Detection::literal, "", "paste-text", "Paste static text"},
    {"Clipboard.paste", Detection::option, "text", "paste-text", "Paste static text"},
    {"Clipboard.paste", Detection::argument, "", "paste-text", "Paste {}"},
    {"Clipboard.paste", Detection::argumentOption, "text", "paste-text", "Paste {}"},
    {"Clipboard.paste", Detection::preference, "", "paste-text", "Paste {}"},
    {"Clipboard.paste", Detection::preferenceOption, "text", "paste-text", "Paste {}"},
    {"showHUD", Detection::literal, "", "show-message", "{}"},
    {"showHUD", Detection::argument, "", "show-message", "Show message from {}"},
    {"showHUD", Detection::preference, "", "show-message", "Show message from {}"},
    {"showToast", Detection::toast, "", "show-message", "{}"},
    {"showToast", Detection::argumentOption, "title", "show-message", "Show message from {}"},
    {"showToast", Detection::preferenceOption, "title", "show-message", "Show message from {}"},
    {"showInFinder", Detection::literal, "", "show-in-finder", "Show {} in the file manager"},
    {"showInFinder", Detection::argument, "", "show-in-finder", "Show {} in the file manager"},
    {"showInFinder", Detection::preference, "", "show-in-finder", "Show {} in the file manager"},
    {"trash", Detection::literal, "", "trash-item", "Move {} to Trash"},
    {"trash", Detection::argument, "", "trash-item", "Move {} to Trash"},
    {"trash", Detection::preference, "", "trash-item", "Move {} to Trash"},
}};

// Splices the text in instead of formatting it, so braces inside the found text stay as they are.
// Only the first "{}" is replaced: in "Move {} to Trash" it sits at index 5, so "a.txt" goes
// between "Move " and the rest from index 7, giving "Move a.txt to Trash".
std::string filledSummary(std::string_view summary, std::string_view found) {
    const auto placeholder = summary.find("{}");
    if (placeholder == std::string_view::npos) {
        return std::string{summary};
    }
    return std::string{summary.substr(0, placeholder)} + std::string{found} +
           std::string{summary.substr(placeholder + 2)};
}

bool isURLWithScheme(std::string_view value) {
    const auto url = URL::parsed(value);
    return url && !url->scheme().empty();
}

} // namespace

// Members are initialized in declaration order, so parser_ has to be declared before
// stateAnalyzer_, or the copy would read a parser already moved from. Copies of a parser share one
// RaycastSourceSearch, so time spent through either one counts against the same deadline.
RaycastStaticActionAnalyzer::RaycastStaticActionAnalyzer(RaycastJavaScriptSourceParser parser)
    : parser_(parser), stateAnalyzer_(std::move(parser)) {}

std::optional<StoreExtensionStaticAction>
RaycastStaticActionAnalyzer::staticAction(const RaycastCommandManifest& command, std::string_view entrySource,
                                          const std::vector<std::string>& preferenceNames) const {
    if (command.mode != "no-view") {
        return std::nullopt;
    }
    // This has to come before the general marker test, which would reject any source that mentions
    // LocalStorage. If the source also contains another marker, such as "fetch(", the action is
    // dropped here and the next test returns none.
    if (auto action = stateAnalyzer_.localStorageAction(entrySource);
        action && !hasUnsupportedMarker(entrySource, true)) {
        return action;
    }
    // A source that mentions LocalStorage but gave no local-storage action also ends here.
    if (hasUnsupportedMarker(entrySource, false)) {
        return std::nullopt;
    }
    if (auto action = stateAnalyzer_.randomChoiceAction(entrySource, preferenceNames)) {
        return action;
    }
    return cascadeAction(entrySource, command.argumentNames(), preferenceNames);
}

std::optional<StoreExtensionStaticAction>
RaycastStaticActionAnalyzer::cascadeAction(std::string_view source, const std::vector<std::string>& argumentNames,
                                           const std::vector<std::string>& preferenceNames) const {
    // Rows are ranked by table position, not by where the calls stand in the source. A script that
    // calls showHUD("Copied") and Clipboard.copy("abc"), in either order, becomes "copy-text",
    // because the copy rows come first.
    for (const auto& row : cascade) {
        std::optional<std::string> value;      // the static target
        std::optional<std::string> argument;   // or the argument that supplies it
        std::optional<std::string> preference; // or the preference that does
        // Each case fills exactly one of the three optionals. A new Detection needs its own case
        // here, or its rows would find nothing and be skipped.
        switch (row.detection) {
        case Detection::literal:
            value = parser_.firstStringArgument(row.callee, source);
            break;
        case Detection::option:
            value = parser_.optionString(row.callee, row.key, source);
            break;
        case Detection::toast:
            // The toast lookup takes neither the callee nor the key of the row.
            value = parser_.toastText(source);
            break;
        case Detection::argument:
            argument = parser_.argumentReference(row.callee, source, argumentNames);
            break;
        case Detection::argumentOption:
            argument = parser_.argumentOptionReference(row.callee, row.key, source, argumentNames);
            break;
        case Detection::preference:
            preference = parser_.preferenceReference(row.callee, source, preferenceNames);
            break;
        case Detection::preferenceOption:
            preference = parser_.preferenceOptionReference(row.callee, row.key, source, preferenceNames);
            break;
        }
        const auto& found = value ? value : argument ? argument : preference;
        // This tests presence, not content, so an empty string that was found still decides the
        // row.
        if (!found) {
            continue;
        }
        std::string kind{row.kind};
        // A literal row that gets this far has its value set, so the dereference is valid. Rows
        // that open an argument or preference keep "open-url", since their text is not known yet.
        if (row.callee == "open" && row.detection == Detection::literal && !isURLWithScheme(*value)) {
            kind = "open-target";
        }
        // The target is empty when an argument or preference supplies the text, and then exactly
        // one of the two names is set. With a static target both names are absent, which tells an
        // empty static target from one still to be supplied.
        return StoreExtensionStaticAction{.kind = std::move(kind),
                                          .target = value.value_or(""),
                                          .summary = filledSummary(row.summary, *found),
                                          .argumentName = argument,
                                          .preferenceName = preference};
    }
    return std::nullopt;
}

} // namespace kestrovane
