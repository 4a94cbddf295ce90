#include "LauncherFeature/Forms/LauncherCommandFormFields.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "LauncherFeature/Search/LauncherExtensionClients.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::LauncherCommandFormFields;
using FieldKind = CommandFormFieldKind;

namespace {

CommandFormField field(std::string id, FieldKind kind, std::vector<CommandFormOption> options = {}) {
    return {.id = std::move(id), .title = "Title", .kind = kind, .options = std::move(options)};
}

TEST(LauncherCommandFormFieldsTests, EffectiveValuePrefersTheStoredValueThenDefaultThenFirstOption) {
    auto withDefault = field("f", FieldKind::text);
    withDefault.defaultValue = "default";
    const auto dropdown = field("f", FieldKind::dropdown, {{"One", "1"}, {"Two", "2"}});
    struct Case {
        CommandFormField field;
        LauncherFieldValues values;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {withDefault, {{"f", ""}}, ""}, {withDefault, {{"other", "x"}}, "default"}, {dropdown, {}, "1"},
        {dropdown, {{"f", "2"}}, "2"},  {field("f", FieldKind::text), {}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(effectiveValue(c.field, c.values), c.expected);
    }
}

TEST(LauncherCommandFormFieldsTests, InitialFocusGoesToTheFirstFieldThatIsNotADropdown) {
    struct Case {
        std::vector<CommandFormField> fields;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{field("d", FieldKind::dropdown, {{"One", "1"}}), field("t", FieldKind::text),
          field("c", FieldKind::checkbox)},
         "t"},
        {{field("c", FieldKind::checkbox), field("t", FieldKind::text)}, "c"},
        {{field("d", FieldKind::dropdown)}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            initialFocusTarget(CommandFormDocument{.fields = c.fields, .submitAction = CommandAction::OpenSettings{}}),
            c.expected);
    }
}

TEST(LauncherCommandFormFieldsTests, OnlyTextLikeFieldsBindFocusAndSingleLineOnesSubmit) {
    struct Case {
        CommandFormField field;
        bool bindsFocus;
        bool submits;
    };
    const std::vector<Case> cases = {
        {field("", FieldKind::text), true, true},
        {field("", FieldKind::secureText), true, true},
        {field("", FieldKind::textArea), true, false},
        {field("", FieldKind::dropdown), true, true},
        {field("", FieldKind::dropdown, {{"One", "1"}}), false, false},
        {field("", FieldKind::checkbox), false, false},
        {field("", FieldKind::date), false, false},
        {field("", FieldKind::dateTime), false, false},
        {field("", FieldKind::tags), false, false},
        {field("", FieldKind::files), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bindsFocus(c.field), c.bindsFocus) << name(c.field.kind);
        EXPECT_EQ(submitsOnReturn(c.field), c.submits) << name(c.field.kind);
    }
}

TEST(LauncherCommandFormFieldsTests, RowTextsFallBackWhenTheFieldLeavesThemBlank) {
    auto checkbox = field("c", FieldKind::checkbox);
    checkbox.placeholder = " \n ";
    EXPECT_EQ(checkboxLabel(checkbox), "Title");
    checkbox.placeholder = "  Remember me\n";
    EXPECT_EQ(checkboxLabel(checkbox), "Remember me");

    auto area = field("a", FieldKind::textArea);
    EXPECT_FALSE(showsTextAreaPlaceholder(area, ""));
    area.placeholder = "Notes";
    EXPECT_TRUE(showsTextAreaPlaceholder(area, "  \n "));
    EXPECT_FALSE(showsTextAreaPlaceholder(area, " x "));

    auto text = field("t", FieldKind::text);
    EXPECT_EQ(errorLine(text), std::nullopt);
    text.error = "";
    EXPECT_EQ(errorLine(text), std::nullopt);
    text.error = " Required ";
    EXPECT_EQ(errorLine(text), " Required ");

    EXPECT_EQ(optionSymbol({"One", "1"}), "checkmark.circle");
    EXPECT_EQ(optionSymbol({"One", "1", "star"}), "star");
}

} // namespace
