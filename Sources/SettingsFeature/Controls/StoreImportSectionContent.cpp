/*
 * Derives the import section from the model's current state and input, keeping no link to the
 * model afterwards. `statusLine` turns the state into a kind and a text, and `make` adds which
 * controls are enabled. `lastImportRow` then relies on that kind to decide whether the store's own
 * message may show.
 */
#include "SettingsFeature/Controls/StoreImportSectionContent.hpp"

#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {
namespace {

// Kind and text are chosen together in one visit, so they cannot come from different states.
struct StatusLine {
    StoreImportSectionContent::StatusKind kind;
    std::string text;
};

StatusLine statusLine(const ExtensionImportModel::State& state) {
    using Kind = StoreImportSectionContent::StatusKind;
    // One overload for each alternative and no generic one: a state added to the variant does not
    // compile until it gets a status line here.
    struct Visitor {
        StatusLine operator()(const ExtensionImportModel::Importing& importing) const {
            return {Kind::importing, importing.message};
        }
        StatusLine operator()(const ExtensionImportModel::Succeeded& succeeded) const {
            return {Kind::succeeded, succeeded.message};
        }
        StatusLine operator()(const ExtensionImportModel::Incomplete& incomplete) const {
            return {Kind::incomplete, incomplete.message};
        }
        StatusLine operator()(const ExtensionImportModel::Failed& failed) const {
            return {Kind::failed, failed.message};
        }
        StatusLine operator()(const ExtensionImportModel::Idle&) const { return {Kind::none, ""}; }
        StatusLine operator()(const ExtensionImportModel::Cancelling&) const {
            return {Kind::cancelling, StoreImportSectionContent::cancellingText};
        }
        StatusLine operator()(const ExtensionImportModel::Cancelled&) const {
            return {Kind::cancelled, StoreImportSectionContent::cancelledText};
        }
    };
    return std::visit(Visitor{}, state);
}

} // namespace

StoreImportSectionContent StoreImportSectionContent::make(const ExtensionImportModel& model) {
    auto line = statusLine(model.state());
    // Busy covers a pending cancel as well as a running import, so the controls stay off through
    // both. An input of only spaces trims to nothing and leaves "Import" off.
    return {
        .areImportControlsEnabled = !model.isBusy(),
        .isImportButtonEnabled = !model.isBusy() && !text::trimmed(model.input()).empty(),
        .statusKind = line.kind,
        .statusText = std::move(line.text),
    };
}

std::string StoreImportSectionContent::lastImportRow(const std::string& storeMessage) const {
    // Finished states such as `failed` hide the store's message too, not only running ones.
    return statusKind == StatusKind::none ? storeMessage : std::string();
}

std::string_view StoreImportSectionContent::name(StatusKind kind) {
    switch (kind) {
    case StatusKind::none:
        return "none";
    case StatusKind::importing:
        return "importing";
    case StatusKind::cancelling:
        return "cancelling";
    case StatusKind::succeeded:
        return "succeeded";
    case StatusKind::incomplete:
        return "incomplete";
    case StatusKind::failed:
        return "failed";
    case StatusKind::cancelled:
        return "cancelled";
    }
    return "none";
}

} // namespace kestrovane
