/*
 * Turns clipboard history snapshots into launcher commands and works out which palette actions a
 * finished command gets. command() gathers the title, subtitle, icon, detail pane, keywords and
 * copy action from one snapshot, with small helpers that each decide by entry kind, colour and
 * preview. The action functions then see the command alone: they return nullopt where they do not
 * apply, and otherwise a list. Two links hold the halves together. The id prefix written by
 * command() is what removeAction() strips to find the history entry again, and copiesHex() decides
 * whether the hex is offered by colorDefaultAction() or by colorActions().
 */
#include "LauncherFeature/Clipboard/LauncherClipboardCommandMapper.hpp"

#include "ClipboardFeature/ClipboardItemSnapshot.hpp"
#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Text/LastPathComponent.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Clipboard/LauncherClipboardDateTexts.hpp"
#include "LauncherFeature/Interaction/LauncherActionFactory.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace kestrovane::LauncherClipboardCommandMapper {
namespace {

// Written by command() and stripped by removeAction(), so both must use this same constant. Entry
// "42" becomes command id "clipboard:42" and comes back as "42".
constexpr std::string_view idPrefix = "clipboard:";
// Longer one-line titles are cut to this many characters and "...".
constexpr std::size_t titleLimit = 118;
// Code snippets of the colour in other toolkits' notations.
constexpr auto codeSymbol = "chevron.left.forwardslash.chevron.right";

using Kind = ClipboardHistoryEntryKind;

// Rebuilds the text from its whitespace-separated pieces with one space between them, so "a\tb"
// gives "a b". Text without pieces gives an empty string, which title() tests for to choose its
// fallback.
std::string singleLine(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    std::ranges::replace(text, '\t', ' ');
    std::string line;
    for (const auto& piece : text::splitAtWhitespace(text)) {
        // The space goes in only once something has been written, so the line never starts with
        // the joiner.
        if (!line.empty()) {
            line += ' ';
        }
        line += piece;
    }
    return line;
}

// Gives nullopt for an address that does not parse as well as for one with a missing or empty
// host; subtitle() then puts a fixed label in its place.
std::optional<std::string> displayHost(const std::string& address) {
    const auto url = URL::parsed(address);
    const auto host = url ? url->host() : std::nullopt;
    if (!host || host->empty()) {
        return std::nullopt;
    }
    auto lowered = text::lowercased(*host);
    if (lowered.starts_with("www.")) {
        lowered.erase(0, 4);
    }
    return lowered;
}

// Both dimensions are needed; one alone gives nullopt rather than half a size. The caller picks
// the separator: 640 by 480 reads "640x480" in a title and "640 x 480" in the detail pane.
std::optional<std::string> pixelSize(std::optional<std::int64_t> width, std::optional<std::int64_t> height,
                                     std::string_view separator) {
    if (!width || !height) {
        return std::nullopt;
    }
    return fmt::format("{}{}{}", *width, separator, *height);
}

// The first match wins: a colour's hex whatever the entry kind, then the image or file form, then
// the title of a linked page, and last the text itself flattened to one line.
std::string title(const ClipboardItemSnapshot& snapshot) {
    const auto& entry = snapshot.entry;
    if (snapshot.color) {
        return snapshot.color->canonicalHex;
    }
    switch (entry.resolvedKind()) {
    case Kind::image: {
        const auto size = pixelSize(entry.pixelWidth, entry.pixelHeight, "x");
        return size ? "Image (" + *size + ")" : "Image";
    }
    case Kind::file: {
        if (!entry.filePath) {
            return "File";
        }
        // A last path component that is blank after trimming would leave the row without a name,
        // so the whole path stands in for it.
        auto name = text::trimmed(lastPathComponent(*entry.filePath));
        return name.empty() ? *entry.filePath : name;
    }
    case Kind::text:
        break;
    }
    if (snapshot.preview.linkTitle && !snapshot.preview.linkTitle->empty()) {
        return *snapshot.preview.linkTitle;
    }
    auto line = singleLine(entry.text);
    if (line.empty()) {
        return "Clipboard Item";
    }
    // The limit counts graphemes, not bytes, so the cut cannot fall inside a multi-byte character.
    // A line of exactly 118 stays whole; one of 119 becomes its first 118 followed by three dots.
    if (text::graphemeCount(line) > titleLimit) {
        return text::graphemePrefix(line, titleLimit) + "...";
    }
    return line;
}

// The image address is tested before the general one, so an item with both shows the image's host.
// The time appears only when there is neither; an address without a usable host gets its fixed
// label, not the time.
std::string subtitle(const ClipboardPreviewSnapshot& preview, const std::string& timeText) {
    if (preview.imageURL) {
        return displayHost(*preview.imageURL).value_or("Image URL");
    }
    if (preview.parsedURL) {
        return displayHost(*preview.parsedURL).value_or("URL");
    }
    return timeText;
}

// The entry kind is asked before the colour, the reverse of title(): an image or file entry keeps
// its own symbol even when the snapshot has a colour.
std::string iconSymbol(const ClipboardItemSnapshot& snapshot) {
    switch (snapshot.entry.resolvedKind()) {
    case Kind::image:
        return "photo";
    case Kind::file:
        return "doc";
    case Kind::text:
        break;
    }
    if (snapshot.color) {
        return "circle.fill";
    }
    if (snapshot.preview.imageURL) {
        return "photo";
    }
    return snapshot.preview.parsedURL ? "link" : "doc.text";
}

// Rows appear in the order they are added here, and a missing value adds no row. The image address
// and the entry's source address share the label "Source", so an item with both shows two such
// rows.
std::vector<CommandDetailMetadataItem> metadata(const ClipboardItemSnapshot& snapshot) {
    const auto& entry = snapshot.entry;
    const auto& preview = snapshot.preview;
    std::vector<CommandDetailMetadataItem> items;
    const auto add = [&items](std::string title, const std::string& value) {
        items.emplace_back(std::move(title), value, std::vector<std::string>{}, CommandDetailMetadataItem::Style::text);
    };
    if (entry.resolvedKind() == Kind::image || preview.imageURL) {
        // The size comes from the preview's pixel fields, while title() and the image text in
        // detail() use the entry's own, so the two can differ or one can be absent.
        if (const auto size = pixelSize(preview.previewPixelWidth, preview.previewPixelHeight, " x ")) {
            add("Size", *size);
        }
    }
    if (entry.filePath) {
        add("Path", *entry.filePath);
    }
    if (preview.imageURL) {
        add("Source", *preview.imageURL);
    }
    if (entry.sourceURL && !entry.sourceURL->empty()) {
        add("Source", *entry.sourceURL);
    }
    if (entry.sourceApplicationName && !entry.sourceApplicationName->empty()) {
        add("Application", *entry.sourceApplicationName);
    }
    return items;
}

// Missing lines are skipped without leaving a gap: {nullopt, "Source: a"} gives just "Source: a",
// and a list with nothing in it gives an empty string.
std::string joinedLines(const std::vector<std::optional<std::string>>& lines) {
    std::string joined;
    for (const auto& line : lines) {
        if (line) {
            joined += (joined.empty() ? "" : "\n") + *line;
        }
    }
    return joined;
}

// Fills two texts that differ by case. An image has a size and source description in text and
// nothing in contentText; an image address has the description in text and the copied address text
// in contentText; the rest have the entry text in both.
CommandDetailDocument detail(const ClipboardItemSnapshot& snapshot) {
    const auto& entry = snapshot.entry;
    const auto& preview = snapshot.preview;
    const auto kind = entry.resolvedKind();
    CommandDetailDocument document;
    document.id = "clipboard-detail:" + entry.id;
    if (snapshot.color) {
        document.title = "Clipboard Color";
    } else if (kind == Kind::image) {
        document.title = "Clipboard Image";
    } else if (kind == Kind::file) {
        document.title = "Clipboard File";
    } else {
        document.title = preview.imageURL ? "Clipboard Image URL" : "Clipboard Item";
    }
    const auto sizeLine = [](std::optional<std::int64_t> width, std::optional<std::int64_t> height) {
        const auto size = pixelSize(width, height, " x ");
        return size ? std::optional("Size: " + *size) : std::nullopt;
    };
    if (kind == Kind::image) {
        // An empty source address counts as none, so no bare "Source: " line is written.
        const bool hasSource = entry.sourceURL && !entry.sourceURL->empty();
        document.text = joinedLines({sizeLine(entry.pixelWidth, entry.pixelHeight),
                                     hasSource ? std::optional("Source: " + *entry.sourceURL) : std::nullopt});
        document.contentText = "";
    } else if (preview.imageURL) {
        document.text = joinedLines(
            {sizeLine(preview.previewPixelWidth, preview.previewPixelHeight), "Source: " + *preview.imageURL});
        document.contentText = entry.text;
    } else {
        document.text = entry.text;
        document.contentText = entry.text;
    }
    document.metadata = metadata(snapshot);
    // Colour plays no part in this symbol: a colour copied as text gets "doc.on.clipboard" here
    // although its row icon is "circle.fill".
    if (kind == Kind::image || preview.imageURL) {
        document.systemImage = "photo";
    } else {
        document.systemImage = kind == Kind::file ? "doc" : "doc.on.clipboard";
    }
    document.imagePath = preview.detailImagePath;
    return document;
}

// Common words in English and Spanish come first, then those of the entry's kind. Text entries add
// their full text, not the shortened title, so words past the title's cut are still among the
// keywords. Missing optional values go in as empty strings.
std::vector<std::string> keywords(const ClipboardHistoryEntry& entry) {
    std::vector<std::string> words{"clipboard", "history", "copy", "paste", "portapapeles"};
    switch (entry.resolvedKind()) {
    case Kind::image:
        words.insert(words.end(), {"image", "imagen", "photo", "foto", entry.sourceURL.value_or("")});
        break;
    case Kind::file:
        words.insert(words.end(), {"file", "archivo", entry.filePath.value_or(""), entry.text});
        break;
    case Kind::text:
        words.insert(words.end(), {entry.text, entry.sourceApplicationName.value_or("")});
        break;
    }
    return words;
}

// Turns the snapshot's intent into the action the command runs. The branch is picked at compile
// time for each alternative.
CommandAction copyAction(const ClipboardSelectionIntent& intent) {
    return std::visit(
        [](const auto& copy) -> CommandAction {
            using Copy = std::decay_t<decltype(copy)>;
            if constexpr (std::is_same_v<Copy, ClipboardSelectionIntents::CopyText>) {
                return CommandAction::CopyToClipboard{copy.text};
            } else if constexpr (std::is_same_v<Copy, ClipboardSelectionIntents::CopyImage>) {
                return CommandAction::CopyImage{copy.path};
            } else {
                // This last branch takes every alternative not named above. A new intent type with
                // a path member could compile and be copied as a file, so give it its own branch.
                return CommandAction::CopyFile{copy.path};
            }
        },
        intent);
}

LauncherKeyboardShortcut returnKey() {
    return LauncherKeyboardShortcut::Literal("Return");
}

// Whether the command's own copy puts the colour's hex on the clipboard, in either
// letter case. Only then is its default action "Copy HEX", and the colour's other
// notations leave the hex out, so the palette never offers it twice; a colour copied
// in another notation keeps "Copy to Clipboard" for that text and "Copy HEX" beside it.
bool copiesHex(const LauncherCommand& command, const ColorInterpretation& color) {
    // The pointer is null when the command runs some other action, which counts as not copying the
    // hex. The copied text is trimmed before the comparison, so " #ff8800 " still matches
    // "#FF8800".
    const auto* copy = command.execution().action.as<CommandAction::CopyToClipboard>();
    return copy != nullptr && text::lowercased(text::trimmed(copy->text)) == text::lowercased(color.canonicalHex);
}

} // namespace

// Title, detail and copy action are all read from the same snapshot, so the row describes what it
// copies. The caller passes `now`, which lets a whole list be sectioned against one moment.
LauncherCommand command(const ClipboardItemSnapshot& snapshot, std::int64_t position, WallTime now,
                        const LauncherClipboardDateTexts& dates) {
    const auto& entry = snapshot.entry;
    const auto id = std::string(idPrefix) + entry.id;
    return LauncherCommand(
        LauncherCommandIdentity(id, CommandCategory::clipboard, dates.sectionTitle(entry.copiedAt, now), std::nullopt,
                                id, LauncherCommandUsageTrackingPolicy::eligible),
        LauncherCommandPresentation{
            .title = title(snapshot),
            .subtitle = subtitle(snapshot.preview, dates.timeText(entry.copiedAt)),
            .icon = {.systemImage = iconSymbol(snapshot),
                     .localPath = snapshot.preview.localPreviewPath,
                     .remoteURL = snapshot.preview.remotePreviewURL},
            .accessory = {.text = "", .systemImage = "doc.on.doc"},
        },
        LauncherClipboardContent{.detail = detail(snapshot), .color = snapshot.color, .filePath = entry.filePath},
        std::nullopt, LauncherCommandSearchMetadata(keywords(entry), position),
        LauncherCommandExecution{copyAction(snapshot.intent), true});
}

// Runs the command's own action on Return. The final false stands where colorDefaultAction()
// passes dismissesLauncher, so the launcher stays open whatever the command's own flag says.
std::optional<Actions> openHistoryAction(const LauncherCommand& command) {
    const auto& execution = command.execution();
    if (!execution.action.is<CommandAction::OpenClipboardHistory>()) {
        return std::nullopt;
    }
    return Actions{LauncherAction::symbol("default:open-clipboard-history", "Open Clipboard History",
                                          command.presentation().subtitle, "doc.on.clipboard", returnKey(),
                                          execution.action, false)};
}

// Reuses the command's action and dismissal flag unchanged; only the label and the hex shown
// beside it are special. For a clipboard command that copies its hex, copyAction() also returns an
// action with the id "default:copy", so a caller that wants "Copy HEX" has to ask here first.
std::optional<Actions> colorDefaultAction(const LauncherCommand& command) {
    const auto* color = command.content().colorInterpretation();
    const auto& execution = command.execution();
    if (color == nullptr || !copiesHex(command, *color)) {
        return std::nullopt;
    }
    return Actions{LauncherAction::symbol("default:copy", "Copy HEX", color->canonicalHex, "doc.on.doc", returnKey(),
                                          execution.action, execution.dismissesLauncher)};
}

// Works on a finished command, unlike the overload above that takes an intent. A clipboard command
// that copies an image falls through to nullopt, as do commands of other categories.
std::optional<Actions> copyAction(const LauncherCommand& command) {
    if (command.identity().category != CommandCategory::clipboard) {
        return std::nullopt;
    }
    const auto& action = command.execution().action;
    if (action.is<CommandAction::CopyToClipboard>()) {
        return Actions{copyToClipboardAction("default:copy", command)};
    }
    if (action.is<CommandAction::CopyFile>()) {
        return Actions{copyToClipboardAction("default:copy-file", command)};
    }
    return std::nullopt;
}

// Asks only for a colour in the content, not for the clipboard category, so a colour command from
// another source gets these actions as well.
std::optional<Actions> colorActions(const LauncherCommand& command) {
    const auto* color = command.content().colorInterpretation();
    if (color == nullptr) {
        return std::nullopt;
    }
    // The same text is shown beside the title and put on the clipboard, so what the palette
    // displays is exactly what gets copied.
    const auto copy = [](std::string id, std::string title, const std::string& text, std::string symbol) {
        return LauncherAction::symbol(std::move(id), std::move(title), text, std::move(symbol), std::nullopt,
                                      CommandAction::CopyToClipboard{text}, true);
    };
    Actions actions;
    // Uses the same test as colorDefaultAction(), negated, so for a given colour command the hex
    // comes from one of the two and not from both.
    if (!copiesHex(command, *color)) {
        actions.push_back(copy("color:copy-hex", "Copy HEX", color->canonicalHex, "number"));
    }
    actions.insert(actions.end(), {
                                      copy("color:copy-rgb", "Copy RGB", color->rgbText, "circle.lefthalf.filled"),
                                      copy("color:copy-hsl", "Copy HSL", color->hslText, "slider.horizontal.3"),
                                      copy("color:copy-p3", "Copy Display P3", color->displayP3Text, "sparkles"),
                                      copy("color:copy-lch", "Copy LCH", color->lchText, "dial.medium"),
                                      copy("color:copy-oklch", "Copy OKLCH", color->oklchText, "dial.high"),
                                      copy("color:copy-nscolor", "Copy NSColor", color->nsColorText, codeSymbol),
                                      copy("color:copy-uicolor", "Copy UIColor", color->uiColorText, codeSymbol),
                                  });
    // A colour without a name gets no name action; a name that is only near the colour is labelled
    // as the closest one.
    if (!color->displayName.empty()) {
        actions.push_back(copy("color:copy-name", color->displayNameIsApproximate ? "Copy Closest Name" : "Copy Name",
                               color->displayName, "tag"));
    }
    return actions;
}

// Has three outcomes: nullopt outside the clipboard category, an empty list for a clipboard
// command that is not a history item, and one action for a history item.
std::optional<Actions> removeAction(const LauncherCommand& command) {
    if (command.identity().category != CommandCategory::clipboard) {
        return std::nullopt;
    }
    const auto& id = command.id();
    // Without the prefix the id holds no entry id, and the substr below would cut into unrelated
    // text.
    if (!id.starts_with(idPrefix)) {
        return Actions{};
    }
    return Actions{LauncherAction::symbol(
        "clipboard:remove", "Remove from History", command.presentation().title, "trash", std::nullopt,
        CommandAction::RemoveClipboardHistoryItem{id.substr(idPrefix.size())}, false)};
}

} // namespace kestrovane::LauncherClipboardCommandMapper
