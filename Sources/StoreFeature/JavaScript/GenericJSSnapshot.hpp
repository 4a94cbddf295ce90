#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The documents a JavaScript command's host answers with: what the command shows,
// the side effects it asks for and an optional message. Plain values with their
// JSON form: required members must be present and of their type, optional ones may
// be missing or null (both absent), unknown members are ignored, and one malformed
// member anywhere makes the whole document unreadable. Free of Qt.
namespace kestrovane {

// The icon of an action, accessory, metadata entry or item, written in the
// record's own "icon", "iconFallback", "iconTint" and "iconMask" members: a web
// address, a local path or an icon name, the name shown in its place, and the
// names of its tint and mask.
struct GenericJSIcon {
    std::optional<std::string> source{};
    std::optional<std::string> fallback{};
    std::optional<std::string> tint{};
    std::optional<std::string> mask{};

    bool operator==(const GenericJSIcon&) const = default;
};

struct GenericJSAction {
    std::string id{};
    std::string title{};
    std::string kind{};
    std::optional<std::string> target{};
    std::optional<std::string> application{};
    std::optional<std::string> content{};
    // A serialised JSON object kept as text.
    std::optional<std::string> shortcut{};
    GenericJSIcon icon{};
    // "destructive" for an action that deletes or discards.
    std::optional<std::string> style{};

    bool operator==(const GenericJSAction&) const = default;
};

struct GenericJSAccessoryDate {
    double millisecondsSince1970 = 0;

    bool operator==(const GenericJSAccessoryDate&) const = default;
};

struct GenericJSAccessory {
    std::optional<std::string> text{};
    std::optional<std::string> textTint{};
    GenericJSIcon icon{};
    std::optional<GenericJSAccessoryDate> date{};

    bool operator==(const GenericJSAccessory&) const = default;
};

struct GenericJSMetadata {
    std::string title{};
    std::string value{};
    std::optional<std::vector<std::string>> values{};
    std::string kind{};
    std::optional<std::string> target{};
    std::optional<std::string> valueTint{};
    GenericJSIcon icon{};

    bool operator==(const GenericJSMetadata&) const = default;
};

struct GenericJSDetail {
    std::optional<std::string> title{};
    std::string markdown{};
    bool isLoading = false;
    std::vector<GenericJSMetadata> metadata{};
    std::vector<GenericJSAction> actions{};

    bool operator==(const GenericJSDetail&) const = default;
};

struct GenericJSItem {
    std::string id{};
    std::optional<std::string> section{};
    std::optional<std::string> sectionSubtitle{};
    std::string title{};
    std::optional<std::string> subtitle{};
    std::vector<std::string> keywords{};
    std::optional<std::string> accessory{};
    std::optional<std::string> accessoryTint{};
    GenericJSIcon icon{};
    std::vector<GenericJSAccessory> accessories{};
    std::optional<GenericJSDetail> detail{};
    std::vector<GenericJSAction> actions{};

    bool operator==(const GenericJSItem&) const = default;
};

// How a list whose items come a page at a time stands.
struct GenericJSPagination {
    bool hasMore = false;

    bool operator==(const GenericJSPagination&) const = default;
};

struct GenericJSList {
    bool isLoading = false;
    bool isShowingDetail = false;
    std::optional<std::string> searchPlaceholder{};
    std::optional<std::string> emptyTitle{};
    std::optional<std::string> emptyDescription{};
    std::vector<GenericJSItem> items{};
    std::optional<GenericJSPagination> pagination{};
    // False when the command matches the search text against its items itself:
    // its items for the query are shown as they come. Absent reads as true.
    std::optional<bool> filtering{};

    bool operator==(const GenericJSList&) const = default;
};

struct GenericJSFormOption {
    std::string title{};
    std::string value{};
    std::optional<std::string> icon{};

    bool operator==(const GenericJSFormOption&) const = default;
};

struct GenericJSFormField {
    std::string id{};
    std::string title{};
    std::string kind{};
    std::optional<std::string> placeholder{};
    std::optional<std::string> value{};
    std::vector<GenericJSFormOption> options{};
    std::optional<std::string> error{};
    // A hint about the field.
    std::optional<std::string> info{};

    bool operator==(const GenericJSFormField&) const = default;
};

struct GenericJSForm {
    std::optional<std::string> title{};
    std::optional<std::string> description{};
    std::vector<GenericJSFormField> fields{};
    std::optional<GenericJSAction> submit{};
    // Absent is not the same as false: a form may leave it out.
    std::optional<bool> isLoading{};
    // Every action of the form in order, the submit action among them; may be left out.
    std::vector<GenericJSAction> actions{};

    bool operator==(const GenericJSForm&) const = default;
};

// What the command shows: its "type" member names the case, and a list, detail
// or form comes under the member of the same name.
struct GenericJSSurface {
    enum class Kind { none, list, detail, form };
    struct None {
        bool operator==(const None&) const = default;
    };

    std::variant<GenericJSList, GenericJSDetail, GenericJSForm, None> content = None{};

    [[nodiscard]] Kind kind() const;
    bool operator==(const GenericJSSurface&) const = default;
};

// How a "launch-command" effect runs the command its value names: "type" is
// "userInitiated" or "background", the arguments are texts by name, the context
// is JSON text, and an extension named by its package name (or its owner) other
// than the command's own is refused.
struct GenericJSLaunch {
    std::string type{};
    std::map<std::string, std::string> arguments{};
    std::optional<std::string> context{};
    std::optional<std::string> extensionName{};
    std::optional<std::string> ownerOrAuthorName{};

    bool operator==(const GenericJSLaunch&) const = default;
};

struct GenericJSEffect {
    std::string kind{};
    std::optional<std::string> value{};
    std::optional<std::string> application{};
    std::optional<std::string> style{};
    std::optional<GenericJSLaunch> launch{};

    bool operator==(const GenericJSEffect&) const = default;
};

struct GenericJSSnapshot {
    GenericJSSurface surface{};
    std::vector<GenericJSEffect> effects{};
    std::optional<std::string> message{};

    bool operator==(const GenericJSSnapshot&) const = default;
};

// Deepest nesting of arrays and objects a host document may have; deeper text is
// unreadable as a whole, so a hostile host cannot exhaust the stack or memory.
inline constexpr int genericJSMaxNestingDepth = 64;

// Parses host output: none for text that is not JSON, nests deeper than
// genericJSMaxNestingDepth, or holds a number too large for a double.
[[nodiscard]] std::optional<nlohmann::json> parseGenericJSDocument(std::string_view text);

// Readers of parsed values; each throws JsonDecodingError for a value that breaks
// the rules above, or whose accessory date lies before 1800 or after 2200.
[[nodiscard]] GenericJSSnapshot decodeGenericJSSnapshot(const nlohmann::json& value);
[[nodiscard]] GenericJSItem decodeGenericJSItem(const nlohmann::json& value);
[[nodiscard]] std::vector<GenericJSAction> decodeGenericJSActions(const nlohmann::json& value);

[[nodiscard]] nlohmann::json encodeGenericJSSnapshot(const GenericJSSnapshot& snapshot);
[[nodiscard]] nlohmann::json encodeGenericJSItem(const GenericJSItem& item);
[[nodiscard]] nlohmann::json encodeGenericJSActions(const std::vector<GenericJSAction>& actions);

// Text forms kept in a command's context; none when the text is unreadable.
[[nodiscard]] std::optional<GenericJSSnapshot> readGenericJSSnapshot(std::string_view text);
[[nodiscard]] std::optional<GenericJSItem> readGenericJSItem(std::string_view text);
[[nodiscard]] std::optional<std::vector<GenericJSAction>> readGenericJSActions(std::string_view text);

// Compact one-line JSON; none when a date is not a finite number.
[[nodiscard]] std::optional<std::string> writeGenericJSSnapshot(const GenericJSSnapshot& snapshot);
[[nodiscard]] std::optional<std::string> writeGenericJSItem(const GenericJSItem& item);
[[nodiscard]] std::optional<std::string> writeGenericJSActions(const std::vector<GenericJSAction>& actions);

} // namespace kestrovane
