/*
 * Turns a command's detail or form into the document the launcher shows, converting metadata
 * entries and fields one by one in their given order. Icons, tints and form fields go through the
 * presentation mapper; the launcher actions arrive ready made and are moved in. A form also gets
 * two requests, built by one helper, that share their target and differ in the action and its
 * kind.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeDocumentMapper.hpp"

#include "StoreFeature/JavaScript/GenericJSReservedIDs.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimePresentationMapper.hpp"

#include <array>
#include <utility>

namespace kestrovane {
namespace {

namespace presentation = GenericJSRuntimePresentationMapper;
using Style = CommandDetailMetadataItem::Style;

constexpr std::array<std::pair<std::string_view, Style>, 4> metadataStyles = {{
    {"tag", Style::tag},
    {"link", Style::link},
    {"separator", Style::separator},
    {"code", Style::code},
}};

// The kind is matched as written, with no change of case. An unlisted one, such as "label", shows
// as plain text.
Style metadataStyle(std::string_view kind) {
    for (const auto& [name, style] : metadataStyles) {
        if (name == kind) {
            return style;
        }
    }
    return Style::text;
}

CommandDetailMetadataItem metadataItem(const GenericJSMetadata& entry) {
    std::optional<LauncherCommandIcon> icon;
    // The presentation mapper answers a missing source with a placeholder symbol, so an entry
    // without an icon must not reach it: its icon stays unset.
    if (entry.icon.source) {
        icon = presentation::icon(entry.icon);
    }
    return CommandDetailMetadataItem(entry.title, entry.value, entry.values.value_or(std::vector<std::string>{}),
                                     metadataStyle(entry.kind), std::move(icon), presentation::tint(entry.valueTint),
                                     entry.target);
}

// The item id is the same "form" for every form, so the import id and command name in the context
// tell which command the request belongs to.
ExtensionRuntimeRequest formRequest(const GenericJSRuntimeRequestFactory& requestFactory, const std::string& title,
                                    std::string action, std::string actionKind, std::string_view importID,
                                    std::string_view commandID) {
    return {
        .runtimeID = requestFactory.runtimeID,
        .itemKind = GenericJSRuntimeRequestFactory::itemKind,
        .itemID = "form",
        .displayName = title,
        .action = std::move(action),
        .context =
            {
                {"scopeNavigation", "replace"},
                {"actionKind", std::move(actionKind)},
                {"importID", std::string(importID)},
                {"commandID", std::string(commandID)},
            },
    };
}

} // namespace

CommandDetailDocument GenericJSRuntimeDocumentMapper::detailDocument(const GenericJSDetail& detail,
                                                                     const std::string& title,
                                                                     const std::optional<std::string>& id,
                                                                     std::vector<LauncherAction> actions) const {
    // Without a given id, runtime id "js" and title "Weather" make "js:detail:Weather". The id
    // uses the passed title, not the detail's own, so it stays the same when the command renames
    // its detail.
    CommandDetailDocument document{
        .id = id.value_or(runtimeID + ":detail:" + title),
        .title = detail.title.value_or(title),
        .text = detail.markdown,
        .contentText = detail.markdown,
        .systemImage = "doc.text.magnifyingglass",
        .isLoading = detail.isLoading,
        .actions = std::move(actions),
    };
    for (const auto& entry : detail.metadata) {
        document.metadata.push_back(metadataItem(entry));
    }
    return document;
}

CommandFormDocument GenericJSRuntimeDocumentMapper::formDocument(const GenericJSForm& form, std::string_view importID,
                                                                 std::string_view commandID, const std::string& title,
                                                                 const GenericJSRuntimeRequestFactory& requestFactory,
                                                                 std::vector<LauncherAction> actions) const {
    // Resolved once, since the document and the display name of both requests use it.
    const auto shownTitle = form.title.value_or(title);
    // The first action of any kind is the form's submission.
    const auto& submit =
        form.submit ? form.submit : (form.actions.empty() ? std::nullopt : std::optional(form.actions.front()));
    // Title, id and kind of the submission come from the same action. With neither a submit nor
    // any other action, the button reads "Submit" and the request carries the reserved submit id
    // with kind "submitform", so the form still has a submission.
    CommandFormDocument document{
        .id = runtimeID + ":" + std::string(importID) + ":" + std::string(commandID) + ":form",
        .title = shownTitle,
        .description = form.description.value_or(""),
        .submitTitle = submit ? submit->title : "Submit",
        .systemImage = "square.and.pencil",
        .submitAction = formRequest(requestFactory, shownTitle, submit ? submit->id : GenericJSReservedID::submit,
                                    submit ? submit->kind : "submitform", importID, commandID),
        .changeAction = formRequest(requestFactory, shownTitle, GenericJSReservedID::formChangeAction, "formchange",
                                    importID, commandID),
        .actions = std::move(actions),
        .isLoading = form.isLoading.value_or(false),
    };
    for (const auto& field : form.fields) {
        document.fields.push_back(presentation::formField(field));
    }
    return document;
}

} // namespace kestrovane
