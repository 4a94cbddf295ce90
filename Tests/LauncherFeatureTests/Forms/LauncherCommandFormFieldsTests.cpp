/*
 * Checks the rules a command form applies to its fields: the value shown, the field focused first,
 * the Tab order, whether Return submits, and the fallback texts of a row. The functions under test
 * take fields, documents and values as arguments and return a result, so the tests share no state
 * and call order does not matter. The rules by kind differ between functions, for example a
 * dropdown is skipped for the initial focus but is part of the Tab order.
 */
#include "LauncherFeature/Forms/LauncherCommandFormFields.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::LauncherCommandFormFields;
using FieldKind = CommandFormFieldKind;

namespace {

// The fixed title matters to the checkbox test, which expects it as the fallback label.
CommandFormField field(std::string id, FieldKind kind, std::vector<CommandFormOption> options = {}) {
    return {.id = std::move(id), .title = "Title", .kind = kind, .options = std::move(options)};
}

// A stored value wins even when it is empty, so a user who clears a field does not get the default
// back. Only a missing key falls through to the default, then to the first option's value, which
// is "1" and not its title "One". A text field with none of these gives an empty string.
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

// Descriptions and separators are passed over as well, while a checkbox qualifies and can come
// before a text field. A form with nothing but dropdowns gets no initial focus at all, although
// Tab can still reach them.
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
        {{field("about", FieldKind::description), field("line", FieldKind::separator), field("t", FieldKind::text)},
         "t"},
        {{field("d", FieldKind::dropdown)}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            initialFocusTarget(CommandFormDocument{.fields = c.fields, .submitAction = CommandAction::OpenSettings{}}),
            c.expected);
    }
}

// A dropdown without options submits like a single-line text field, and with options it does not,
// so the answer depends on the whole field and not on its kind alone. A text area does not submit,
// since Return is not the key that ends it.
TEST(LauncherCommandFormFieldsTests, EveryControlTakesTheFocusAndSingleLineFieldsSubmit) {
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
        {field("", FieldKind::dropdown, {{"One", "1"}}), true, false},
        {field("", FieldKind::checkbox), true, false},
        {field("", FieldKind::date), true, false},
        {field("", FieldKind::dateTime), true, false},
        {field("", FieldKind::tags), true, false},
        {field("", FieldKind::files), true, false},
        {field("", FieldKind::description), false, false},
        {field("", FieldKind::separator), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bindsFocus(c.field), c.bindsFocus) << name(c.field.kind);
        EXPECT_EQ(submitsOnReturn(c.field), c.submits) << name(c.field.kind);
    }
}

// Stepping wraps at both ends over year, month, done. A current field that is missing, unknown or
// a decoration has no place in that order, so forward gives the first control and backward the
// last. From "about" forward gives "year", not the "month" that follows it in the form.
TEST(LauncherCommandFormFieldsTests, TabStepsThroughTheControlsInOrderAndRoundTheEnds) {
    const CommandFormDocument form{
        .fields = {field("year", FieldKind::text), field("about", FieldKind::description),
                   field("month", FieldKind::dropdown, {{"March", "3"}}), field("line", FieldKind::separator),
                   field("done", FieldKind::checkbox)},
        .submitAction = CommandAction::OpenSettings{},
    };
    EXPECT_EQ(focusOrder(form), (std::vector<std::string>{"year", "month", "done"}));
    struct Case {
        std::optional<std::string> current;
        bool backward;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"year", false, "month"},     {"month", false, "done"}, {"done", false, "year"},
        {"year", true, "done"},       {"done", true, "month"},  {std::nullopt, false, "year"},
        {std::nullopt, true, "done"}, {"about", false, "year"}, {"gone", true, "done"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fieldAfter(form, c.current, c.backward), c.expected)
            << c.current.value_or("none") << (c.backward ? " backward" : " forward");
    }
    const CommandFormDocument decorations{.fields = {field("about", FieldKind::description)},
                                          .submitAction = CommandAction::OpenSettings{}};
    // With no control to step to the result is nullopt, so wrapping must handle an empty order.
    EXPECT_EQ(fieldAfter(decorations, std::nullopt, false), std::nullopt);
}

// Blank is judged differently by row. A checkbox placeholder is trimmed, and its title is used if
// nothing remains. A text area's placeholder stays visible while the value is only whitespace. An
// error is hidden only when unset or empty, and is otherwise shown with its spaces untouched.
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

    // An option's third member is its symbol; without one the checkmark is used.
    EXPECT_EQ(optionSymbol({"One", "1"}), "checkmark.circle");
    EXPECT_EQ(optionSymbol({"One", "1", "star"}), "star");
}

// The note is added for text areas only. It goes on its own line below the field's info, and
// without info there is no leading line break.
TEST(LauncherCommandFormFieldsTests, ATextAreasHintSaysHowToStartANewLine) {
    struct Case {
        FieldKind kind;
        std::optional<std::string> info;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {FieldKind::text, std::nullopt, ""},
        {FieldKind::text, "As written on the door", "As written on the door"},
        {FieldKind::textArea, std::nullopt, "Shift+Return makes a new line."},
        {FieldKind::textArea, "Markdown works", "Markdown works\nShift+Return makes a new line."},
    };
    for (const auto& c : cases) {
        auto shown = field("f", c.kind);
        shown.info = c.info;
        EXPECT_EQ(hint(shown), c.expected) << c.info.value_or("no info");
    }
}

} // namespace
