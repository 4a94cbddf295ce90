/*
 * Converts the JSON exchanged with a JavaScript command's host into the snapshot structs and back.
 * Text first passes parseGenericJSDocument, which refuses malformed, too deeply nested or
 * non-finite input, and then a decode function per kind of object, where outer objects call the
 * functions of their parts. The encode functions mirror the decode functions and have to use the
 * same member names, because text written here is also read back here. Decoding reports bad input
 * by throwing JsonDecodingError; the read and write functions at the end turn failure into an
 * empty optional.
 */
#include "StoreFeature/JavaScript/GenericJSSnapshot.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "KestrovaneShared/Time/DistantPast.hpp"
#include "StoreFeature/StoreRecordCoding.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace kestrovane {
namespace {

using nlohmann::json;
using namespace store_coding;

// Thrown out of the parser callback to abandon a parse midway. A type of its own lets
// parseGenericJSDocument catch exactly its own refusals and nothing else.
struct RejectedDocument {};

// Keeps three states apart: absent, true and false. Callers such as a list's "filtering" rely on
// absent not turning into false.
std::optional<bool> optionalFlag(const json& object, std::string_view key) {
    std::optional<bool> flag;
    if (const auto* value = decoding::optionalMember(object, key)) {
        flag = decoding::boolean(*value, key);
    }
    return flag;
}

bool requiredFlag(const json& object, std::string_view key) {
    return decoding::boolean(decoding::requiredMember(object, key), key);
}

// The icon members lie flat in the object that owns the icon, so callers pass the action, item,
// accessory or metadata object itself and not a nested one.
GenericJSIcon decodeIcon(const json& object) {
    return GenericJSIcon{
        .source = optionalString(object, "icon"),
        .fallback = optionalString(object, "iconFallback"),
        .tint = optionalString(object, "iconTint"),
        .mask = optionalString(object, "iconMask"),
    };
}

// Members in a braced initializer are read in the order written, so the first one that fails
// decides which error is reported.
GenericJSAction decodeAction(const json& object) {
    return GenericJSAction{
        .id = requiredString(object, "id"),
        .title = requiredString(object, "title"),
        .kind = requiredString(object, "kind"),
        .target = optionalString(object, "target"),
        .application = optionalString(object, "application"),
        .content = optionalString(object, "content"),
        .shortcut = optionalString(object, "shortcut"),
        .icon = decodeIcon(object),
        .style = optionalString(object, "style"),
    };
}

GenericJSAccessoryDate decodeDate(const json& object) {
    // The bounds are converted to milliseconds as a double, the unit and type of the JSON member,
    // so the comparison below needs no conversion of the incoming number. Doing it the other way
    // round could overflow the clock's integer ticks for a huge input.
    static constexpr auto earliest = std::chrono::duration<double, std::milli>(distantPast.time_since_epoch()).count();
    static constexpr auto latest = std::chrono::duration<double, std::milli>(distantFuture.time_since_epoch()).count();
    const double milliseconds =
        decoding::number(decoding::requiredMember(object, "millisecondsSince1970"), "millisecondsSince1970");
    // Written as a negated range test so that NaN is refused too: both comparisons are false for
    // it, and the negation makes the condition true. The bounds themselves are accepted, and 0,
    // the start of 1970, lies well inside.
    if (!(milliseconds >= earliest && milliseconds <= latest)) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted,
                                "\"millisecondsSince1970\" lies outside the years 1800 to 2200.");
    }
    return GenericJSAccessoryDate{.millisecondsSince1970 = milliseconds};
}

GenericJSAccessory decodeAccessory(const json& object) {
    // The members read below are all optional, so no required member would reveal that an element
    // is, say, a number instead of an object. The check makes the type a condition of its own.
    if (!object.is_object()) {
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, "Expected an accessory object.");
    }
    return GenericJSAccessory{
        .text = optionalString(object, "text"),
        .textTint = optionalString(object, "textTint"),
        .icon = decodeIcon(object),
        .date = optionalObject(object, "date", decodeDate),
    };
}

// "value" is required even when the optional list "values" is present, so an entry carrying
// several values still needs its single text.
GenericJSMetadata decodeMetadata(const json& object) {
    return GenericJSMetadata{
        .title = requiredString(object, "title"),
        .value = requiredString(object, "value"),
        .values = optionalStrings(object, "values"),
        .kind = requiredString(object, "kind"),
        .target = optionalString(object, "target"),
        .valueTint = optionalString(object, "valueTint"),
        .icon = decodeIcon(object),
    };
}

// Serves both a detail surface and the detail nested in a list item, so a change to the required
// members affects both.
GenericJSDetail decodeDetail(const json& object) {
    return GenericJSDetail{
        .title = optionalString(object, "title"),
        .markdown = requiredString(object, "markdown"),
        .isLoading = requiredFlag(object, "isLoading"),
        .metadata = requiredList(object, "metadata", decodeMetadata),
        .actions = requiredList(object, "actions", decodeAction),
    };
}

// The lists "keywords", "accessories" and "actions" must be present even when empty; encodeItem
// writes them unconditionally to match.
GenericJSItem decodeItem(const json& object) {
    return GenericJSItem{
        .id = requiredString(object, "id"),
        .section = optionalString(object, "section"),
        .sectionSubtitle = optionalString(object, "sectionSubtitle"),
        .title = requiredString(object, "title"),
        .subtitle = optionalString(object, "subtitle"),
        .keywords = requiredStrings(object, "keywords"),
        .accessory = optionalString(object, "accessory"),
        .accessoryTint = optionalString(object, "accessoryTint"),
        .icon = decodeIcon(object),
        .accessories = requiredList(object, "accessories", decodeAccessory),
        .detail = optionalObject(object, "detail", decodeDetail),
        .actions = requiredList(object, "actions", decodeAction),
    };
}

// "pagination" and "filtering" stay empty when absent, which differs from a pagination whose
// "hasMore" is false or a filtering of false. "hasMore" is required once the pagination object is
// there.
GenericJSList decodeList(const json& object) {
    return GenericJSList{
        .isLoading = requiredFlag(object, "isLoading"),
        .isShowingDetail = requiredFlag(object, "isShowingDetail"),
        .searchPlaceholder = optionalString(object, "searchPlaceholder"),
        .emptyTitle = optionalString(object, "emptyTitle"),
        .emptyDescription = optionalString(object, "emptyDescription"),
        .items = requiredList(object, "items", decodeItem),
        .pagination = optionalObject(
            object, "pagination",
            [](const json& pagination) { return GenericJSPagination{.hasMore = requiredFlag(pagination, "hasMore")}; }),
        .filtering = optionalFlag(object, "filtering"),
    };
}

GenericJSFormOption decodeFormOption(const json& object) {
    return GenericJSFormOption{
        .title = requiredString(object, "title"),
        .value = requiredString(object, "value"),
        .icon = optionalString(object, "icon"),
    };
}

// "options" is required for each kind of field, so a field without choices has to carry an empty
// list.
GenericJSFormField decodeFormField(const json& object) {
    return GenericJSFormField{
        .id = requiredString(object, "id"),
        .title = requiredString(object, "title"),
        .kind = requiredString(object, "kind"),
        .placeholder = optionalString(object, "placeholder"),
        .value = optionalString(object, "value"),
        .options = requiredList(object, "options", decodeFormOption),
        .error = optionalString(object, "error"),
        .info = optionalString(object, "info"),
    };
}

// More lenient than lists and details: "isLoading" may be absent and is kept as such, and absent
// "actions" become an empty vector. The struct therefore cannot tell missing actions from an empty
// list, and encodeForm writes neither.
GenericJSForm decodeForm(const json& object) {
    return GenericJSForm{
        .title = optionalString(object, "title"),
        .description = optionalString(object, "description"),
        .fields = requiredList(object, "fields", decodeFormField),
        .submit = optionalObject(object, "submit", decodeAction),
        .isLoading = optionalFlag(object, "isLoading"),
        .actions = optionalList(object, "actions", decodeAction).value_or(std::vector<GenericJSAction>{}),
    };
}

GenericJSSurface decodeSurface(const json& object) {
    // The "type" text picks which one member is decoded. With {"type": "detail", "detail": {...}}
    // only "detail" is read, and a "list" member beside it would be ignored.
    const auto type = requiredString(object, "type");
    if (type == "none") {
        // Relies on a default-constructed surface holding the None alternative.
        return GenericJSSurface{};
    }
    if (type == "list") {
        return GenericJSSurface{decodeList(decoding::requiredMember(object, "list"))};
    }
    if (type == "detail") {
        return GenericJSSurface{decodeDetail(decoding::requiredMember(object, "detail"))};
    }
    if (type == "form") {
        return GenericJSSurface{decodeForm(decoding::requiredMember(object, "form"))};
    }
    // An unknown type is an error and not an empty surface, so the whole snapshot is refused and
    // the caller can tell it from a host that had nothing to show.
    throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted,
                            "The surface \"type\" is none of \"none\", \"list\", \"detail\", \"form\".");
}

GenericJSLaunch decodeLaunch(const json& object) {
    return GenericJSLaunch{
        .type = requiredString(object, "type"),
        .arguments = textsByName(object, "arguments"),
        .context = optionalString(object, "context"),
        .extensionName = optionalString(object, "extensionName"),
        .ownerOrAuthorName = optionalString(object, "ownerOrAuthorName"),
    };
}

// The kind is kept as plain text and not checked here, so an effect of an unknown kind still
// decodes; those who use the effects compare the kind themselves.
GenericJSEffect decodeEffect(const json& object) {
    return GenericJSEffect{
        .kind = requiredString(object, "kind"),
        .value = optionalString(object, "value"),
        .application = optionalString(object, "application"),
        .style = optionalString(object, "style"),
        .launch = optionalObject(object, "launch", decodeLaunch),
    };
}

// Counterpart of decodeIcon: writes into the owner's object, whose other members must therefore
// not reuse these four names.
void putIcon(json& object, const GenericJSIcon& icon) {
    putOptional(object, "icon", icon.source);
    putOptional(object, "iconFallback", icon.fallback);
    putOptional(object, "iconTint", icon.tint);
    putOptional(object, "iconMask", icon.mask);
}

json encodeAction(const GenericJSAction& action) {
    // A braced list of pairs whose first parts are strings becomes a JSON object. The order of the
    // members here and below does not matter, as json keeps them sorted by name.
    json object{{"id", action.id}, {"title", action.title}, {"kind", action.kind}};
    putOptional(object, "target", action.target);
    putOptional(object, "application", action.application);
    putOptional(object, "content", action.content);
    putOptional(object, "shortcut", action.shortcut);
    putIcon(object, action.icon);
    putOptional(object, "style", action.style);
    return object;
}

json encodeAccessory(const GenericJSAccessory& accessory) {
    // A default-constructed json is null, not an object. Starting from an object means an
    // accessory with nothing set is written as {}, which decodeAccessory accepts, where null would
    // be refused.
    auto object = json::object();
    putOptional(object, "text", accessory.text);
    putOptional(object, "textTint", accessory.textTint);
    putIcon(object, accessory.icon);
    if (accessory.date) {
        // The double braces make an object with one member; a single pair would give a two-element
        // array, which decodeDate could not read.
        object["date"] = json{{"millisecondsSince1970", accessory.date->millisecondsSince1970}};
    }
    return object;
}

// The required members go into the initializer, the optional ones are added after it, so an absent
// optional does not appear as a member.
json encodeMetadata(const GenericJSMetadata& entry) {
    json object{{"title", entry.title}, {"value", entry.value}, {"kind", entry.kind}};
    putOptional(object, "values", entry.values);
    putOptional(object, "target", entry.target);
    putOptional(object, "valueTint", entry.valueTint);
    putIcon(object, entry.icon);
    return object;
}

json encodeDetail(const GenericJSDetail& detail) {
    json object{{"markdown", detail.markdown},
                {"isLoading", detail.isLoading},
                {"metadata", jsonArray(detail.metadata, encodeMetadata)},
                {"actions", jsonArray(detail.actions, encodeAction)}};
    putOptional(object, "title", detail.title);
    return object;
}

json encodeItem(const GenericJSItem& item) {
    json object{{"id", item.id},
                {"title", item.title},
                {"keywords", item.keywords},
                {"accessories", jsonArray(item.accessories, encodeAccessory)},
                {"actions", jsonArray(item.actions, encodeAction)}};
    putOptional(object, "section", item.section);
    putOptional(object, "sectionSubtitle", item.sectionSubtitle);
    putOptional(object, "subtitle", item.subtitle);
    putOptional(object, "accessory", item.accessory);
    putOptional(object, "accessoryTint", item.accessoryTint);
    putIcon(object, item.icon);
    // Written under the condition that it is set, because encodeDetail needs a real detail;
    // decodeItem then reads the missing member as no detail.
    if (item.detail) {
        object["detail"] = encodeDetail(*item.detail);
    }
    return object;
}

json encodeList(const GenericJSList& list) {
    json object{{"isLoading", list.isLoading},
                {"isShowingDetail", list.isShowingDetail},
                {"items", jsonArray(list.items, encodeItem)}};
    putOptional(object, "searchPlaceholder", list.searchPlaceholder);
    putOptional(object, "emptyTitle", list.emptyTitle);
    putOptional(object, "emptyDescription", list.emptyDescription);
    // No pagination leaves the member out, so it reads back as absent and not as "hasMore" false.
    if (list.pagination) {
        object["pagination"] = {{"hasMore", list.pagination->hasMore}};
    }
    // A filtering of false is written as false; just the unset state is left out.
    putOptional(object, "filtering", list.filtering);
    return object;
}

json encodeFormOption(const GenericJSFormOption& option) {
    json object{{"title", option.title}, {"value", option.value}};
    putOptional(object, "icon", option.icon);
    return object;
}

json encodeFormField(const GenericJSFormField& field) {
    json object{{"id", field.id},
                {"title", field.title},
                {"kind", field.kind},
                {"options", jsonArray(field.options, encodeFormOption)}};
    putOptional(object, "placeholder", field.placeholder);
    putOptional(object, "value", field.value);
    putOptional(object, "error", field.error);
    putOptional(object, "info", field.info);
    return object;
}

json encodeForm(const GenericJSForm& form) {
    json object{{"fields", jsonArray(form.fields, encodeFormField)}};
    putOptional(object, "title", form.title);
    putOptional(object, "description", form.description);
    if (form.submit) {
        object["submit"] = encodeAction(*form.submit);
    }
    // An empty list may be left out because decodeForm turns a missing "actions" into an empty
    // vector, so the form reads back equal.
    if (!form.actions.empty()) {
        object["actions"] = jsonArray(form.actions, encodeAction);
    }
    putOptional(object, "isLoading", form.isLoading);
    return object;
}

// Puts the surface under a member named like its type, the layout decodeSurface expects. The visit
// needs a handler for each alternative of the content, so a new kind of surface fails to compile
// until it is handled here; decodeSurface compares texts and has to be extended by hand.
json encodeSurface(const GenericJSSurface& surface) {
    return std::visit(Overloaded{
                          [](const GenericJSList& list) {
                              return json{{"type", "list"}, {"list", encodeList(list)}};
                          },
                          [](const GenericJSDetail& detail) {
                              return json{{"type", "detail"}, {"detail", encodeDetail(detail)}};
                          },
                          [](const GenericJSForm& form) {
                              return json{{"type", "form"}, {"form", encodeForm(form)}};
                          },
                          [](const GenericJSSurface::None&) {
                              // One pair inside the outer braces still gives the object {"type":
                              // "none"}, not an array.
                              return json{{"type", "none"}};
                          },
                      },
                      surface.content);
}

json encodeLaunch(const GenericJSLaunch& launch) {
    // The arguments are written even when there are none, while the other members depend on being
    // set.
    json object{{"type", launch.type}, {"arguments", launch.arguments}};
    putOptional(object, "context", launch.context);
    putOptional(object, "extensionName", launch.extensionName);
    putOptional(object, "ownerOrAuthorName", launch.ownerOrAuthorName);
    return object;
}

json encodeEffect(const GenericJSEffect& effect) {
    json object{{"kind", effect.kind}};
    putOptional(object, "value", effect.value);
    putOptional(object, "application", effect.application);
    putOptional(object, "style", effect.style);
    if (effect.launch) {
        object["launch"] = encodeLaunch(*effect.launch);
    }
    return object;
}

// Shared path of the read functions: parse, then decode, with an empty result if either fails. For
// example "[1" stops at the parser, while a snapshot whose surface type is "tabs" parses but makes
// decodeSurface throw. There is no partial result, since the value is assigned after the whole
// decode has succeeded.
template <typename Decode> auto readDocument(std::string_view text, Decode&& decode) {
    // The call inside decltype is not evaluated; it serves to name the type the decoder returns.
    std::optional<decltype(decode(json{}))> decoded;
    if (const auto document = parseGenericJSDocument(text)) {
        try {
            decoded = decode(*document);
        } catch (const JsonDecodingError&) {
        }
    }
    return decoded;
}

std::optional<std::string> writeCompact(const json& document) {
    // An invalid_argument from the writer becomes an empty optional, so a caller can leave the
    // copy out instead of handling an exception.
    try {
        return writeJson(document, JsonLayout::compact);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

} // namespace

// Derived from the held alternative on each call, so there is no separate tag that could disagree
// with the content.
GenericJSSurface::Kind GenericJSSurface::kind() const {
    return std::visit(Overloaded{
                          [](const GenericJSList&) { return Kind::list; },
                          [](const GenericJSDetail&) { return Kind::detail; },
                          [](const GenericJSForm&) { return Kind::form; },
                          [](const None&) { return Kind::none; },
                      },
                      content);
}

// Applies the nesting and number rules while the text is being parsed, so a refused document is
// dropped before its remaining text is read.
std::optional<json> parseGenericJSDocument(std::string_view text) {
    const auto check = [](int depth, json::parse_event_t event, json& value) {
        // `depth` counts the arrays and objects open around the one starting.
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        // The outermost array or object starts at depth 0, so exactly the maximum number of levels
        // is allowed. With a maximum of 3, "[[[" passes at depths 0, 1 and 2, and a fourth bracket
        // arrives at depth 3 and is refused.
        if (opens && depth >= genericJSMaxNestingDepth) {
            throw RejectedDocument{};
        }
        // JSON has no text for infinity or NaN, so such a number could not be written out again.
        // Integers are skipped because they are finite by nature.
        if (event == json::parse_event_t::value && value.is_number_float() && !std::isfinite(value.get<double>())) {
            throw RejectedDocument{};
        }
        // Returning false would make the parser drop this one value and carry on with the rest,
        // which is why the checks above throw to refuse the document as a whole.
        return true;
    };
    try {
        // The last argument turns off parser exceptions: malformed text, the empty text included,
        // comes back as a discarded value, which the next check turns into no document.
        auto document = json::parse(text.begin(), text.end(), check, false);
        if (document.is_discarded()) {
            return std::nullopt;
        }
        return document;
    } catch (const RejectedDocument&) {
        return std::nullopt;
    }
}

// Throws on bad input, unlike readGenericJSSnapshot. It takes an already parsed value, so the
// nesting and number checks of parseGenericJSDocument are up to whoever parsed it.
GenericJSSnapshot decodeGenericJSSnapshot(const json& value) {
    return GenericJSSnapshot{
        .surface = decodeSurface(decoding::requiredMember(value, "surface")),
        .effects = requiredList(value, "effects", decodeEffect),
        .message = optionalString(value, "message"),
    };
}

GenericJSItem decodeGenericJSItem(const json& value) {
    return decodeItem(value);
}

std::vector<GenericJSAction> decodeGenericJSActions(const json& value) {
    std::vector<GenericJSAction> actions;
    // The value itself is the array, not an object with an "actions" member. Order is kept, and
    // one bad element refuses the whole list.
    for (const auto& element : array(value, "actions")) {
        actions.push_back(decodeAction(element));
    }
    return actions;
}

json encodeGenericJSSnapshot(const GenericJSSnapshot& snapshot) {
    // "effects" is written even when empty because decodeGenericJSSnapshot requires the member;
    // "message" is optional on both sides.
    json object{{"surface", encodeSurface(snapshot.surface)}, {"effects", jsonArray(snapshot.effects, encodeEffect)}};
    putOptional(object, "message", snapshot.message);
    return object;
}

json encodeGenericJSItem(const GenericJSItem& item) {
    return encodeItem(item);
}

// Gives a bare array, the form decodeGenericJSActions reads.
json encodeGenericJSActions(const std::vector<GenericJSAction>& actions) {
    return jsonArray(actions, encodeAction);
}

// Empty both for text that does not parse and for a document of the wrong shape; the caller is not
// told which.
std::optional<GenericJSSnapshot> readGenericJSSnapshot(std::string_view text) {
    return readDocument(text, decodeGenericJSSnapshot);
}

std::optional<GenericJSItem> readGenericJSItem(std::string_view text) {
    return readDocument(text, decodeGenericJSItem);
}

std::optional<std::vector<GenericJSAction>> readGenericJSActions(std::string_view text) {
    return readDocument(text, decodeGenericJSActions);
}

// Encodes first and then writes compact text; an empty optional means the writer refused a value
// in the snapshot.
std::optional<std::string> writeGenericJSSnapshot(const GenericJSSnapshot& snapshot) {
    return writeCompact(encodeGenericJSSnapshot(snapshot));
}

std::optional<std::string> writeGenericJSItem(const GenericJSItem& item) {
    return writeCompact(encodeGenericJSItem(item));
}

std::optional<std::string> writeGenericJSActions(const std::vector<GenericJSAction>& actions) {
    return writeCompact(encodeGenericJSActions(actions));
}

} // namespace kestrovane
