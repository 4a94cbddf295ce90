/*
 * Translates the names, colours, addresses and shortcuts an extension writes into the launcher's
 * symbols, tints, masks, icons, shortcuts, form fields and list item scopes. Names are looked up
 * in constant tables, with a default or an empty answer for unknown ones. Icons are sorted into
 * address, path or symbol name, and listItemScope ties the pieces together: it stores the item and
 * its actions as JSON and picks the action a row runs by default. The functions keep no state
 * between calls.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimePresentationMapper.hpp"

#include "KestrovaneColor/ColorHSB.hpp"
#include "KestrovaneColor/ColorParser.hpp"
#include "KestrovaneShared/Addresses/DataImageAddress.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/JavaScript/GenericJSReservedIDs.hpp"
#include "StoreFeature/StoreRecordCoding.hpp"

#include <nlohmann/json.hpp>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace kestrovane::GenericJSRuntimePresentationMapper {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

constexpr std::string_view missingIconSymbol = "puzzlepiece.extension.fill";

// Looked up with the result of iconKey, so a key here may hold lower-case letters only: one with a
// digit or hyphen would not be found.
constexpr std::array<Pair, 43> iconNameSymbols = {{
    {"globe", "globe"},
    {"gear", "gearshape"},
    {"harddrive", "externaldrive"},
    {"eye", "eye"},
    {"stackedbars", "chart.bar"},
    {"eyedisabled", "eye.slash"},
    {"download", "arrow.down.to.line"},
    {"arrowclockwise", "arrow.clockwise"},
    {"upload", "arrow.up.to.line"},
    {"rotateanticlockwise", "arrow.counterclockwise"},
    {"phone", "phone"},
    {"copyclipboard", "doc.on.doc"},
    {"video", "video"},
    {"document", "doc"},
    {"livestream", "dot.radiowaves.left.and.right"},
    {"folder", "folder"},
    {"link", "link"},
    {"terminal", "terminal"},
    {"plus", "plus"},
    {"code", "chevron.left.forwardslash.chevron.right"},
    {"checkcircle", "checkmark.circle"},
    {"info", "info.circle"},
    {"checkmark", "checkmark"},
    {"exclamationmark", "exclamationmark.triangle"},
    {"xmarkcircle", "xmark.circle"},
    {"paperclip", "paperclip"},
    {"clock", "clock"},
    {"person", "person.crop.circle"},
    {"hourglass", "hourglass"},
    {"list", "list.bullet"},
    {"dot", "circle.fill"},
    {"sidebar", "sidebar.right"},
    {"circle", "circle"},
    {"binoculars", "binoculars"},
    {"circleprogress", "circle.dotted"},
    {"bug", "ladybug"},
    {"lock", "lock"},
    {"bookmark", "bookmark"},
    {"play", "play"},
    {"bubble", "bubble.left"},
    {"stop", "stop"},
    {"newdocument", "doc.badge.plus"},
    {"trash", "trash"},
}};

// Matched against the action kind as written, without the clean-up that icon names get.
constexpr std::array<Pair, 9> actionKindSymbols = {{
    {"open", "arrow.up.forward.app"},
    {"openinbrowser", "safari"},
    {"openwith", "arrow.up.forward.app"},
    {"showinfinder", "folder"},
    {"copytoclipboard", "doc.on.doc"},
    {"paste", "doc.on.clipboard"},
    {"push", "chevron.right"},
    {"submitform", "return"},
    {"detail", "info.circle"},
}};
constexpr std::string_view unknownKindSymbol = "bolt.fill";

constexpr std::array<std::pair<std::string_view, CommandIconTint>, 14> tintNames = {{
    {"primarytext", CommandIconTint::primary},
    {"primary", CommandIconTint::primary},
    {"secondarytext", CommandIconTint::secondary},
    {"secondary", CommandIconTint::secondary},
    {"green", CommandIconTint::green},
    {"blue", CommandIconTint::blue},
    {"magenta", CommandIconTint::magenta},
    {"pink", CommandIconTint::magenta},
    {"purple", CommandIconTint::purple},
    {"yellow", CommandIconTint::yellow},
    {"red", CommandIconTint::red},
    {"orange", CommandIconTint::orange},
    {"gray", CommandIconTint::gray},
    {"grey", CommandIconTint::gray},
}};

constexpr std::array<std::pair<std::string_view, CommandIconMask>, 3> maskNames = {{
    {"circle", CommandIconMask::circle},
    {"roundedrectangle", CommandIconMask::roundedRectangle},
    {"rounded-rectangle", CommandIconMask::roundedRectangle},
}};

// A kind not listed here becomes a plain text field in formField.
constexpr std::array<std::pair<std::string_view, CommandFormFieldKind>, 10> formFieldKinds = {{
    {"textarea", CommandFormFieldKind::textArea},
    {"dropdown", CommandFormFieldKind::dropdown},
    {"checkbox", CommandFormFieldKind::checkbox},
    {"passwordfield", CommandFormFieldKind::secureText},
    {"datepicker", CommandFormFieldKind::date},
    {"datetimepicker", CommandFormFieldKind::dateTime},
    {"tagpicker", CommandFormFieldKind::tags},
    {"filepicker", CommandFormFieldKind::files},
    {"description", CommandFormFieldKind::description},
    {"separator", CommandFormFieldKind::separator},
}};

// Answers none for an unlisted key, which leaves the choice of a default to the caller.
template <typename Value, std::size_t count>
std::optional<Value> lookUp(const std::array<std::pair<std::string_view, Value>, count>& table, std::string_view key) {
    for (const auto& [name, value] : table) {
        if (name == key) {
            return value;
        }
    }
    return std::nullopt;
}

// Lower-cased, with every character that is not a letter (of any script) removed.
std::string iconKey(std::string_view name) {
    // For example, "Arrow-Clockwise 16" becomes "arrowclockwise", which the table maps to
    // "arrow.clockwise".
    const auto lowered = text::lowercased(name);
    const auto length = static_cast<std::int32_t>(lowered.size());
    std::string key;
    for (std::int32_t offset = 0; offset < length;) {
        // U8_NEXT moves offset past the character it reads, so the start is kept to copy all of
        // its bytes; malformed UTF-8 gives a negative scalar and is dropped.
        const auto start = offset;
        UChar32 scalar = 0;
        U8_NEXT(lowered.data(), offset, length, scalar);
        if (scalar >= 0 && u_isalpha(scalar)) {
            key.append(lowered, static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start));
        }
    }
    return key;
}

// A web address, or an image the extension drew itself as a "data:" address:
// either is loaded as a remote image.
bool isImageAddress(std::string_view text) {
    return text.starts_with("http://") || text.starts_with("https://") || DataImageAddress::isDataAddress(text);
}

bool isPath(std::string_view text) {
    return text.starts_with("/");
}

// Extensions often tint with a colour of their own ("#FF6363"): it takes the
// launcher's tint of the nearest hue; a colour with little hue is primary when
// light and gray otherwise.
std::optional<CommandIconTint> nearestTint(std::string_view written) {
    const auto colour = ColorParser::hex(written);
    if (!colour) {
        return std::nullopt;
    }
    const auto shade = hsb(*colour);
    // White, with saturation 0 and brightness 1, is primary; a neutral colour of brightness 0.5 is
    // gray. A strongly saturated but very dark colour also ends as gray, since its brightness is
    // below 0.2.
    if (shade.saturation < 0.2 || shade.brightness < 0.2) {
        return shade.brightness > 0.8 ? CommandIconTint::primary : CommandIconTint::gray;
    }
    // Each tint takes the hues below its bound; what lies past the last is red again.
    constexpr std::array<std::pair<double, CommandIconTint>, 7> hueBounds = {{
        {15, CommandIconTint::red},
        {45, CommandIconTint::orange},
        {70, CommandIconTint::yellow},
        {170, CommandIconTint::green},
        {250, CommandIconTint::blue},
        {290, CommandIconTint::purple},
        {340, CommandIconTint::magenta},
    }};
    // Bounds are exclusive and ascending, so the first one above the hue decides: 39 degrees
    // passes 15 and stops at 45, orange; exactly 15 is orange too; 350 finds no bound and is red.
    const auto bound = std::ranges::find_if(hueBounds, [&](const auto& each) { return shade.hueDegrees < each.first; });
    return bound == hueBounds.end() ? CommandIconTint::red : bound->second;
}

std::optional<std::string> lowercasedName(const std::optional<std::string>& name) {
    if (!name) {
        return std::nullopt;
    }
    return text::lowercased(*name);
}

std::optional<LauncherKeyboardShortcut> fromNames(const nlohmann::json& object) {
    return LauncherKeyboardShortcut::fromNames(store_coding::requiredStrings(object, "modifiers"),
                                               store_coding::requiredString(object, "key"));
}

using ReadShortcut = std::optional<std::optional<LauncherKeyboardShortcut>>;

// The shortcut of a text that reads as a shortcut object; none when it does not
// read, and the text is then taken as a written shortcut.
ReadShortcut shortcutFromJSON(std::string_view text) {
    // The outer optional says whether the text read as an object, the inner one whether it gave a
    // shortcut. shortcut() returns an empty inner value as it is, and parses the text itself only
    // when the outer one is empty.
    const auto document = parseGenericJSDocument(text);
    if (!document || !document->is_object()) {
        return std::nullopt;
    }
    try {
        const auto modifiers = store_coding::optionalStrings(*document, "modifiers");
        const auto key = store_coding::optionalString(*document, "key");
        const auto* macOS = decoding::optionalMember(*document, "macOS");
        const auto* windows = decoding::optionalMember(*document, "windows");
        // Read only to check it: a malformed member makes the whole text unreadable.
        if (windows) {
            (void)fromNames(*windows);
        }
        // The "macOS" member wins over plain modifiers and key, so an object holding both gives
        // the "macOS" shortcut.
        if (macOS) {
            return ReadShortcut(fromNames(*macOS));
        }
        if (modifiers && key) {
            return ReadShortcut(LauncherKeyboardShortcut::fromNames(*modifiers, *key));
        }
        return ReadShortcut(LauncherKeyboardShortcut::parse(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

// The icon name goes first, then the kind, then the bolt symbol. Name "Gear" gives "gearshape"
// whatever the kind; an unknown name with kind "copytoclipboard" gives "doc.on.doc". The kind
// "item", which icon and fallbackSystemImage pass, has no entry, so an unknown name there ends as
// the bolt.
std::string systemImage(const std::optional<std::string>& icon, std::string_view kind) {
    if (icon) {
        if (const auto symbol = lookUp(iconNameSymbols, iconKey(*icon))) {
            return std::string(*symbol);
        }
    }
    return std::string(lookUp(actionKindSymbols, kind).value_or(unknownKindSymbol));
}

// A fallback must be a symbol name: an address or a path is an image itself and gives none, as
// does an empty text. Other text gives a symbol, the bolt when its name is unknown.
std::optional<std::string> fallbackSystemImage(const std::optional<std::string>& iconFallback) {
    if (!iconFallback || iconFallback->empty() || isImageAddress(*iconFallback) || isPath(*iconFallback)) {
        return std::nullopt;
    }
    return systemImage(iconFallback, "item");
}

std::string actionSystemImage(const GenericJSAction& action) {
    // The result is a symbol only, so the fallback goes first: the source may be an address or a
    // path.
    return systemImage(action.icon.fallback ? action.icon.fallback : action.icon.source, action.kind);
}

std::optional<CommandIconTint> tint(const std::optional<std::string>& name) {
    const auto lowered = lowercasedName(name);
    if (!lowered) {
        return std::nullopt;
    }
    if (auto named = lookUp(tintNames, *lowered)) {
        return named;
    }
    return nearestTint(*lowered);
}

CommandIconMask mask(const std::optional<std::string>& name) {
    const auto lowered = lowercasedName(name);
    return (lowered ? lookUp(maskNames, *lowered) : std::nullopt).value_or(CommandIconMask::automatic);
}

LauncherCommandIcon icon(const GenericJSIcon& written) {
    // Bound by position, and each of the four is read as an optional string: reordering the
    // members of GenericJSIcon would still compile but swap their meaning.
    const auto& [icon, fallback, tintName, maskName] = written;
    LauncherCommandIcon result{.mask = mask(maskName)};
    if (!icon || icon->empty()) {
        result.systemImage = std::string(missingIconSymbol);
    } else if (isImageAddress(*icon)) {
        // Without a usable fallback the symbol stays empty, so the missing-icon placeholder is not
        // set beside an image that has an address. The written tint is read only for paths and
        // symbols.
        result.systemImage = fallbackSystemImage(fallback).value_or("");
        result.remoteURL = *icon;
    } else if (isPath(*icon)) {
        result.systemImage = fallbackSystemImage(fallback).value_or("");
        result.localPath = *icon;
        result.tint = tint(tintName);
        // A file with a tint name is drawn as a template, so that a tint can colour it; one
        // without keeps automatic rendering.
        result.rendering = tintName ? CommandIconRendering::standaloneTemplate : CommandIconRendering::automatic;
    } else {
        result.systemImage = systemImage(icon, "item");
        result.tint = tint(tintName);
        result.rendering = CommandIconRendering::standaloneSymbol;
    }
    return result;
}

std::optional<LauncherKeyboardShortcut> shortcut(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    if (auto fromJSON = shortcutFromJSON(*text)) {
        return *fromJSON;
    }
    return LauncherKeyboardShortcut::parse(*text);
}

std::optional<LauncherCommandAccessoryItem> accessoryItem(const GenericJSAccessory& accessory) {
    LauncherCommandAccessoryItem item{.text = accessory.text, .tint = tint(accessory.textTint)};
    if (accessory.date) {
        // The count is held as a double, so parts of a millisecond last until the cast cuts them
        // to WallTime's tick: 1500 is 1.5 seconds after the epoch.
        const std::chrono::duration<double, std::milli> sinceEpoch(accessory.date->millisecondsSince1970);
        item.date = WallTime(std::chrono::duration_cast<WallTime::duration>(sinceEpoch));
    }
    if (accessory.icon.source) {
        item.icon = icon(accessory.icon);
    }
    // An accessory with a tint alone has nothing to show and is dropped.
    if (!item.text && !item.date && !item.icon) {
        return std::nullopt;
    }
    return item;
}

// listItemScope calls this only for a list that is still loading, so a finished one carries no
// interval. Context values are text, hence the quoted number.
void markLoading(Context& context) {
    context["scopeRefreshIntervalMS"] = "250";
}

Context actionContext(const GenericJSAction& action) {
    return {
        {"scopeNavigation", action.kind == "push" ? "push" : "replace"},
        {"actionKind", action.kind},
    };
}

// Ignores case, so "no action" counts as well. listItemScope passes over such entries when it
// picks a row's default action.
bool isNoAction(const GenericJSAction& action) {
    return text::localizedCaseInsensitiveCompare(action.title, "No Action") == 0;
}

ListItemScope listItemScope(const GenericJSItem& item, const GenericJSList& list, std::string_view importID,
                            std::string_view commandID) {
    Context context{
        {"importID", std::string(importID)},
        {"commandID", std::string(commandID)},
        {"scopeRefreshAction", "render"},
    };
    // The item's actions are written whole, the "No Action" ones included; a copy that could not
    // be written is left out of the context.
    if (auto actions = writeGenericJSActions(item.actions)) {
        context["jsActions"] = std::move(*actions);
    }
    if (auto written = writeGenericJSItem(item)) {
        context["jsItem"] = std::move(*written);
    }
    if (list.searchPlaceholder) {
        context["scopeSearchPlaceholder"] = *list.searchPlaceholder;
    }
    if (list.isLoading) {
        markLoading(context);
    }
    if (list.pagination && list.pagination->hasMore) {
        context["scopeLoadMoreAction"] = GenericJSReservedID::loadMoreAction;
    }
    if (list.filtering == false) {
        // The command's own matching chose these rows: the launcher shows them as they come.
        context["scopeFiltering"] = "none";
    }
    // Points into item.actions, so it is valid only while the item is. For actions titled "No
    // Action" and "Open", in that order, the second becomes the default.
    const GenericJSAction* primary = nullptr;
    for (const auto& action : item.actions) {
        if (!isNoAction(action)) {
            primary = &action;
            break;
        }
    }
    // With no usable action the row presents the item itself: the scope uses the reserved id and
    // the kind "detail".
    if (!primary) {
        context["scopeNavigation"] = "replace";
        context["actionKind"] = "detail";
        context["defaultActionTitle"] = "Show Information";
        context["defaultActionSystemImage"] = "info.circle";
        return {GenericJSReservedID::presentItem, std::move(context)};
    }
    // merge keeps keys already present, so scopeNavigation and actionKind must stay unset until
    // here for the action's own values to enter.
    context.merge(actionContext(*primary));
    context["defaultActionTitle"] = primary->title;
    context["defaultActionSystemImage"] = actionSystemImage(*primary);
    return {primary->id, std::move(context)};
}

CommandFormField formField(const GenericJSFormField& field) {
    // A missing placeholder becomes empty text, while the value, error and info pass on as given.
    CommandFormField result{
        .id = field.id,
        .title = field.title,
        .kind = lookUp(formFieldKinds, field.kind).value_or(CommandFormFieldKind::text),
        .placeholder = field.placeholder.value_or(""),
        .defaultValue = field.value,
        .error = field.error,
        .info = field.info,
    };
    for (const auto& option : field.options) {
        result.options.push_back({.title = option.title, .value = option.value, .systemImage = option.icon});
    }
    return result;
}

} // namespace kestrovane::GenericJSRuntimePresentationMapper
