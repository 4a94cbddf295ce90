#include "LauncherFeature/Forms/LauncherCommandFormFields.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "LauncherFeature/Search/LauncherExtensionClients.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::LauncherCommandFormFields;
using Kind = CommandFormFieldKind;

namespace {

CommandFormField field(std::string id, Kind kind, std::vector<CommandFormOption> options = {}) {
    return {.id = std::move(id), .title = "Title", .kind = kind, .options = std::move(options)};
}

TEST(LauncherCommandFormFieldsTests, EffectiveValuePrefersTheStoredValueThenDefaultThenFirstOption) {
    auto withDefault = field("f", Kind::text);
    withDefault.defaultValue = "default";
    const auto dropdown = field("f", Kind::dropdown, {{"One", "1"}, {"Two", "2"}});
    struct Case {
        CommandFormField field;
        LauncherFieldValues values;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {withDefault, {{"f", ""}}, ""}, {withDefault, {{"other", "x"}}, "default"}, {dropdown, {}, "1"},
        {dropdown, {{"f", "2"}}, "2"},  {field("f", Kind::text), {}, ""},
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
        {{field("d", Kind::dropdown, {{"One", "1"}}), field("t", Kind::text), field("c", Kind::checkbox)}, "t"},
        {{field("c", Kind::checkbox), field("t", Kind::text)}, "c"},
        {{field("d", Kind::dropdown)}, std::nullopt},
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
        {field("", Kind::text), true, true},
        {field("", Kind::secureText), true, true},
        {field("", Kind::textArea), true, false},
        {field("", Kind::dropdown), true, true},
        {field("", Kind::dropdown, {{"One", "1"}}), false, false},
        {field("", Kind::checkbox), false, false},
        {field("", Kind::date), false, false},
        {field("", Kind::dateTime), false, false},
        {field("", Kind::tags), false, false},
        {field("", Kind::files), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bindsFocus(c.field), c.bindsFocus) << name(c.field.kind);
        EXPECT_EQ(submitsOnReturn(c.field), c.submits) << name(c.field.kind);
    }
}

TEST(LauncherCommandFormFieldsTests, RowTextsFallBackWhenTheFieldLeavesThemBlank) {
    auto checkbox = field("c", Kind::checkbox);
    checkbox.placeholder = " \n ";
    EXPECT_EQ(checkboxLabel(checkbox), "Title");
    checkbox.placeholder = "  Remember me\n";
    EXPECT_EQ(checkboxLabel(checkbox), "Remember me");

    auto area = field("a", Kind::textArea);
    EXPECT_FALSE(showsTextAreaPlaceholder(area, ""));
    area.placeholder = "Notes";
    EXPECT_TRUE(showsTextAreaPlaceholder(area, "  \n "));
    EXPECT_FALSE(showsTextAreaPlaceholder(area, " x "));

    auto text = field("t", Kind::text);
    EXPECT_EQ(errorLine(text), std::nullopt);
    text.error = "";
    EXPECT_EQ(errorLine(text), std::nullopt);
    text.error = " Required ";
    EXPECT_EQ(errorLine(text), " Required ");

    EXPECT_EQ(optionSymbol({"One", "1"}), "checkmark.circle");
    EXPECT_EQ(optionSymbol({"One", "1", "star"}), "star");
}

} // namespace
