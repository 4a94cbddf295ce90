/*
 * Checks how detail and form records of a script command become launcher documents. A shared
 * mapper supplies the prefix of derived document ids, and a shared request factory supplies the
 * runtime id in the requests a form carries. Each table row builds one record, maps it, and
 * compares the document with the row's expectations, naming the row on failure. Form requests are
 * compared whole, so a changed context key fails as surely as a changed action id.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeDocumentMapper.hpp"
#include "Support/ShippedSymbols.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using Style = CommandDetailMetadataItem::Style;

// The prefix shows up in the ids the mapper derives, such as "raycast-import-native:detail:Inbox"
// and "raycast-import-native:acme:create:form". An id handed in by the caller replaces the whole
// string, prefix included.
const GenericJSRuntimeDocumentMapper documentMapper{"raycast-import-native"};
const GenericJSRuntimeRequestFactory requestFactory{"runtime-r"};

// The optional members are inputs and the two plain strings are expected results. An absent
// detailTitle or id means the mapper has to derive the value from the title argument.
struct DetailCase {
    const char* name;
    std::optional<std::string> detailTitle;
    std::optional<std::string> id;
    std::string documentID;
    std::string documentTitle;
};

TEST(GenericJSRuntimeDocumentMapper, DetailDocumentsAreNamedByTheTitleArgument) {
    const DetailCase cases[] = {
        {"untitled_row_detail", std::nullopt, std::nullopt, "raycast-import-native:detail:Inbox", "Inbox"},
        {"own_title_kept", "Forecast", std::nullopt, "raycast-import-native:detail:Inbox", "Forecast"},
        {"given_id", "Forecast", "doc-1", "doc-1", "Forecast"},
    };
    for (const auto& row : cases) {
        const GenericJSDetail detail{
            .title = row.detailTitle, .markdown = "# Hi", .isLoading = true, .actions = {{"a", "Copy", "copy"}}};
        // "Inbox" plays two parts: it ends the derived id, and it is the title when the detail has
        // none. With the detail title "Forecast" the id still ends in "Inbox" while the title
        // reads "Forecast", so a detail that renames itself keeps its id.
        const auto document = documentMapper.detailDocument(detail, "Inbox", row.id, {});
        EXPECT_EQ(document.id, row.documentID) << row.name;
        EXPECT_EQ(document.title, row.documentTitle) << row.name;
        EXPECT_EQ(document.subtitle, "") << row.name;
        EXPECT_EQ(document.text, "# Hi") << row.name;
        EXPECT_EQ(document.contentText, "# Hi") << row.name;
        EXPECT_EQ(document.systemImage, "doc.text.magnifyingglass") << row.name;
        EXPECT_EQ(document.imagePath, std::nullopt) << row.name;
        EXPECT_TRUE(document.isLoading) << row.name;
        EXPECT_TRUE(document.actions.empty()) << row.name << ": the detail's own actions are not read";
    }
    // Both names are document images: the first is expected of details above, the second of forms
    // in the last test. An empty result means neither lacks a drawing.
    EXPECT_THAT(test::symbolsWithoutDrawing({"doc.text.magnifyingglass", "square.and.pencil"}), ::testing::IsEmpty());
}

TEST(GenericJSRuntimeDocumentMapper, MetadataKindsAreComparedExactly) {
    // The first two rows differ in the letter case of kind and in the target, so "Link" must fall
    // to plain text while "link" becomes a link. The last row shows that tint and icon names are
    // looser: "Red" and "Globe" are still recognised.
    const GenericJSDetail detail{
        .metadata = {
            {.title = "Site", .value = "x.org", .kind = "Link"},
            {.title = "Site", .value = "x.org", .kind = "link", .target = "https://x.org"},
            {.title = "—", .value = "v", .kind = "separator"},
            {.title = "Tags", .value = "", .values = std::vector<std::string>{"a", "b"}, .kind = "tag"},
            {.title = "Id", .value = "7", .kind = "code", .valueTint = "Red", .icon = {.source = "Globe"}},
        }};
    const auto metadata = documentMapper.detailDocument(detail, "T", std::nullopt, {}).metadata;
    // The items are built by position: title, value, values, style, icon, tint, target. The link
    // row therefore needs two empty optionals to reach its target.
    const std::vector<CommandDetailMetadataItem> expected = {
        {"Site", "x.org", {}, Style::text},
        {"Site", "x.org", {}, Style::link, std::nullopt, std::nullopt, "https://x.org"},
        {"—", "v", {}, Style::separator},
        {"Tags", "", {"a", "b"}, Style::tag},
        {"Id",
         "7",
         {},
         Style::code,
         LauncherCommandIcon{.systemImage = "globe", .rendering = CommandIconRendering::standaloneSymbol},
         CommandIconTint::red},
    };
    EXPECT_EQ(metadata, expected);
    // The expected rows pass an empty list for values, so the equality alone does not show what
    // the member ends up holding. Reading it directly does.
    EXPECT_EQ(metadata[0].values, std::vector<std::string>{"x.org"}) << "a value stands in for absent values";
}

// The last four members are expectations: the resolved title and button label, then the action id
// and kind inside the submit request.
struct FormCase {
    const char* name;
    std::optional<std::string> formTitle;
    std::optional<GenericJSAction> submit;
    std::string title;
    std::string submitTitle;
    std::string submitAction;
    std::string submitKind;
};

TEST(GenericJSRuntimeDocumentMapper, FormsCarryTheirSubmitAndChangeRequests) {
    const FormCase cases[] = {
        {"no_submit_no_title", std::nullopt, std::nullopt, "Create Issue", "Submit", "submit", "submitform"},
        {"push_submit_still_replaces", "New Issue",
         GenericJSAction{
             .id = "save", .title = "Save", .kind = "push", .shortcut = "cmd+s", .icon = {.source = "trash"}},
         "New Issue", "Save", "save", "push"},
    };
    for (const auto& row : cases) {
        const GenericJSForm form{.title = row.formTitle,
                                 .fields = {{.id = "f", .title = "F", .kind = "passwordfield"}},
                                 .submit = row.submit,
                                 .isLoading = true};
        // "acme" and "create" go into both the document id and the request context, and "Create
        // Issue" is the title for a form without one.
        const auto document = documentMapper.formDocument(form, "acme", "create", "Create Issue", requestFactory);
        EXPECT_EQ(document.id, "raycast-import-native:acme:create:form") << row.name;
        EXPECT_EQ(document.title, row.title) << row.name;
        EXPECT_EQ(document.description, "") << row.name;
        EXPECT_EQ(document.submitTitle, row.submitTitle) << row.name;
        EXPECT_EQ(document.systemImage, "square.and.pencil") << row.name;
        ASSERT_EQ(document.fields.size(), 1u) << row.name;
        EXPECT_EQ(document.fields[0].kind, CommandFormFieldKind::secureText) << row.name;
        // Builds the expected request for this row. The display name follows the resolved title,
        // and scopeNavigation is fixed at "replace", so the row whose submit kind is "push" must
        // keep "push" as actionKind and still replace.
        const auto request = [&](std::string action, std::string kind) {
            return CommandAction(ExtensionRuntimeRequest{
                .runtimeID = "runtime-r",
                .itemKind = "generic-js",
                .itemID = "form",
                .displayName = row.title,
                .action = std::move(action),
                .context = {{"scopeNavigation", "replace"},
                            {"actionKind", std::move(kind)},
                            {"importID", "acme"},
                            {"commandID", "create"}},
            });
        };
        EXPECT_EQ(document.submitAction, request(row.submitAction, row.submitKind)) << row.name;
        // The change request has its own fixed id and kind, whatever the submit action is.
        EXPECT_EQ(document.changeAction, request("__kestrovane-form-change__", "formchange")) << row.name;
        EXPECT_TRUE(document.isLoading) << row.name << ": the launcher reads a loading form again";
    }
    // A form without fields still gets a change action, and its description reaches the document.
    const auto empty = documentMapper.formDocument({.description = "About"}, "acme", "create", "T", requestFactory);
    EXPECT_TRUE(empty.fields.empty());
    EXPECT_EQ(empty.description, "About");
    EXPECT_TRUE(empty.changeAction);
    EXPECT_FALSE(empty.isLoading) << "a form that leaves the flag out is not loading";
}

} // namespace
} // namespace kestrovane
