/*
 * Checks the text scanner that reads constants, calls and references out of JavaScript source
 * without running it. The lower-level tests cover splitting arguments, finding the end of an array
 * and decoding escapes. Later ones cover bindings, which map a name to its literal, and the
 * lookups that use them, so that open(url) can yield the text bound to url. Nullopt means that
 * nothing static was found, as opposed to an empty text. The last test adds a time limit shared
 * between the parser and its caller.
 */
#include "StoreFeature/Analysis/RaycastJavaScriptSourceParser.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace kestrovane {
namespace {

using Parser = RaycastJavaScriptSourceParser;
using Strings = std::vector<std::string>;

// The scan starts just after the first occurrence of `start` in `text`.
struct ScanCase {
    const char* name;
    std::string text;
    std::string start;
    // Nullopt stands for a call whose closing parenthesis was not reached. An empty call gives one
    // empty string rather than an empty list.
    std::optional<Strings> arguments;
};

TEST(RaycastJavaScriptSourceParserTests, ArgumentListKeepsQuotesAndNestingAndNeedsItsClosingParenthesis) {
    // Commas split only outside quotes and nested brackets, so [1, 2] stays one argument. A closer
    // with no opener must not push the depth below zero: in f(a ] }, b) the comma still splits,
    // giving a ] } and b. Quotes and escapes are kept as written, and only the surrounding blanks
    // and line breaks are trimmed.
    const std::vector<ScanCase> cases = {
        {"EmptyCall", "showToast()", "(", Strings{""}},
        {"Unclosed", "showToast(a, b", "(", std::nullopt},
        {"StartAtEnd", "f(", "(", std::nullopt},
        {"TrailingEmpty", "f(a, )", "(", Strings{"a", ""}},
        {"NestedAndQuoted", "f('a,b', [1, 2], {x: 1}), g(3)", "(", Strings{"'a,b'", "[1, 2]", "{x: 1}"}},
        {"StrayClosersKeepDepthZero", "f(a ] }, b)", "(", Strings{"a ] }", "b"}},
        {"EscapedQuoteStaysInString", R"(f('it\'s, here', b))", "(", Strings{R"('it\'s, here')", "b"}},
        {"LineBreaksTrimmed", "f(\n  a,\n  b\n)", "(", Strings{"a", "b"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each text must contain its start string. Otherwise find returns npos, adding the length
        // wraps it round, and the scan would begin near the front of the text instead of failing.
        const auto from = testCase.text.find(testCase.start) + testCase.start.size();
        EXPECT_EQ(Parser::argumentList(testCase.text, from), testCase.arguments);
    }
}

// The offset of 1 places the scan just after the opening bracket, and the result leaves out the
// closing one. Round brackets do not count towards the depth, so [(1], 2 ends at the first ] and
// gives (1. An array left open gives nullopt, not the text read so far.
TEST(RaycastJavaScriptSourceParserTests, ArrayLiteralBodyCountsOnlySquareBracketsOutsideStrings) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"['a', ['b']] rest", "'a', ['b']"},
        {"['a]', \"b\\\"]\"]", "'a]', \"b\\\"]\""},
        {"[(1], 2", "(1"},
        {"['a', 'b'", std::nullopt},
        {"[", std::nullopt},
    };
    for (const auto& [text, body] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Parser::arrayLiteralBody(text, 1), body);
    }
}

// One pass matters when a backslash is itself escaped. The three characters \\n become a backslash
// and the letter n; a second pass would turn those into a line break. With \\\n the first pair
// becomes a backslash and the rest a line break. Unknown escapes such as \x41 and a lone backslash
// at the end stay unchanged.
TEST(RaycastJavaScriptSourceParserTests, DecodesOnlyTheKnownEscapesInOnePass) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"(a\nb)", "a\nb"}, {R"(\r\t)", "\r\t"},    {R"(it\'s)", "it's"}, {R"(\"\`)", "\"`"},
        {R"(\\n)", "\\n"},   {R"(\x41)", R"(\x41)"}, {"end\\", "end\\"},   {R"(\\\n)", "\\\n"},
    };
    for (const auto& [literal, decoded] : cases) {
        SCOPED_TRACE(literal);
        EXPECT_EQ(Parser::decodeStringLiteral(literal), decoded);
    }
}

TEST(RaycastJavaScriptSourceParserTests, StringBindingsTakeTopLevelLiteralsAndTheLastBindingWins) {
    struct Case {
        const char* name;
        std::string source;
        RaycastStringBindings bindings;
    };
    // A later binding of the same name replaces the earlier one, so title ends as Hi. A type
    // annotation and the export keyword do not hide a binding, and an empty literal is recorded as
    // an empty text. Names bound to other names or to numbers are left out.
    const std::vector<Case> cases = {
        {"FirstLineThenAfterSemicolon",
         "const title = 'Hello'\nfoo(); export let title: string = 'Hi'",
         {{"title", "Hi"}}},
        {"IndentedAtStartIsMissed", "  const a = 'x'\n  const b = \"y\"", {{"b", "y"}}},
        {"FirstLiteralOfConcatenation", "const a = 'x' + b;", {{"a", "x"}}},
        {"EmptyLiteralAndEscapes", "var e = ``\nconst n = \"a\\tb\"", {{"e", ""}, {"n", "a\tb"}}},
        {"LiteralEndsAtFirstQuote", R"(const q = 'it\'s')", {{"q", "it\\"}}},
        {"NotALiteral", "const a = b;\nconst c = 42", {}},
    };
    const Parser parser;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(parser.stringBindings(testCase.source), testCase.bindings);
    }
}

TEST(RaycastJavaScriptSourceParserTests, ResolvesOnlyWholeLiteralsAndBoundNames) {
    const RaycastStringBindings bindings{{"greeting", "Hello"}};
    // Blanks around the expression are ignored and escapes are decoded. A literal needs the same
    // quote at both ends, so a single quote character or a mixed pair gives nothing. A bare name
    // must be among the bindings; dotted names and numbers do not resolve.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"  'a\\'b'  ", "a'b"},
        {"'a' + 'b'", "a' + 'b"},
        {"greeting", "Hello"},
        {"unbound", std::nullopt},
        {"Toast.Style.Success", std::nullopt},
        {"42", std::nullopt},
        {"'", std::nullopt},
        {"  ", std::nullopt},
        {"'a\"", std::nullopt},
    };
    const Parser parser;
    for (const auto& [expression, value] : cases) {
        SCOPED_TRACE(expression);
        EXPECT_EQ(parser.resolveStringExpression(expression, bindings), value);
    }
}

TEST(RaycastJavaScriptSourceParserTests, ArrayBindingsCollectLiteralsAndBoundNamesAndSkipEmptyArrays) {
    struct Case {
        const char* name;
        std::string source;
        RaycastArrayBindings bindings;
    };
    // Elements may be literals, names bound to strings elsewhere in the source, or strings inside
    // objects. In the first case extra resolves to C, while missing has no binding and '' is
    // empty, so both are dropped and four values remain. An array that yields no value gets no
    // entry at all, and neither does one that is never closed.
    const std::vector<Case> cases = {
        {"LiteralsAndBoundName",
         "const extra = 'C'\nconst items = ['A', \"B\", extra, missing, '', `D\\n`];",
         {{"items", {"A", "B", "C", "D\n"}}}},
        {"ObjectValues", "export const opts: Option[] = [{ title: 'A' }, { title: 'B' }];", {{"opts", {"A", "B"}}}},
        {"NumbersAndUnboundOnly", "const nums = [1, 2, unknown];", {}},
        {"EscapedQuoteInsideElement", R"(const q = ['it\'s', 'b'];)", {{"q", {"it's", "b"}}}},
        {"LastBindingWins", "let x = ['a'];\nx = 1; var x = ['b'];", {{"x", {"b"}}}},
        {"Unclosed", "const x = ['a', 'b'", {}},
    };
    const Parser parser;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(parser.arrayBindings(testCase.source), testCase.bindings);
    }
}

// One lookup of the parser over a source, with the text it should find.
struct LookupCase {
    const char* name;
    // A function rather than a method name and arguments, because the lookups take different
    // parameters. This lets one table cover them all.
    std::function<std::optional<std::string>(const Parser&)> lookup;
    std::optional<std::string> expected;
};

// For the reference lookups an empty list means that any name is accepted. A non-empty list
// restricts the result to declared names, which is why args.other finds nothing when only query is
// declared.
const Strings noNames{};

// Plain callee names are bounded on the left: neither toast.showToast nor myshowToast counts as
// showToast, though a dotted callee may follow another dot. Options with literal text are sought
// on the line of the call, while argument and preference references may stand on later lines. For
// toasts, title and message are joined with a colon, an empty message adds none, and the style
// passed first is dropped.
const std::vector<LookupCase> lookupCases = {
    {"CallOfPlainNameNotAfterDot",
     [](const Parser& p) { return p.firstStringArgument("showToast", "toast.showToast('x')"); }, std::nullopt},
    {"CallOfPlainNameNotInsideIdentifier",
     [](const Parser& p) { return p.firstStringArgument("showToast", "myshowToast('x')"); }, std::nullopt},
    {"DottedCalleeMayFollowDot",
     [](const Parser& p) { return p.firstStringArgument("Clipboard.copy", "x.Clipboard.copy('y')"); }, "y"},
    {"DottedCalleeIsEscaped",
     [](const Parser& p) { return p.firstStringArgument("Clipboard.copy", "ClipboardXcopy('y')"); }, std::nullopt},
    {"DoubleQuoteKindWinsOverEarlierApostrophe",
     [](const Parser& p) { return p.firstStringArgument("open", "open('first');\nopen(\"second\")"); }, "second"},
    {"FirstArgumentThroughBinding",
     [](const Parser& p) { return p.firstStringArgument("open", "const url = 'https://a.b'\nopen(url)"); },
     "https://a.b"},
    {"FirstArgumentUnboundName", [](const Parser& p) { return p.firstStringArgument("open", "open(url)"); },
     std::nullopt},
    {"OptionOnSameLine",
     [](const Parser& p) { return p.optionString("showToast", "title", "showToast({ title: 'Done' })"); }, "Done"},
    {"OptionOnNextLineIsMissed",
     [](const Parser& p) { return p.optionString("showToast", "title", "showToast({\n  title: 'Done' })"); },
     std::nullopt},
    {"OptionKeyUnboundedOnTheLeft",
     [](const Parser& p) { return p.optionString("showToast", "title", "showToast({ subtitle: 'S', title: 'T' })"); },
     "S"},
    {"OptionThroughBinding",
     [](const Parser& p) { return p.optionString("showHUD", "title", "const t = 'Hi'\nshowHUD({ title: t })"); }, "Hi"},
    {"NestedOption",
     [](const Parser& p) {
         // Both levels have a title, so the result shows that the inner one is read: Delete from
         // primaryAction, not A from the alert itself.
         return p.nestedOptionString("confirmAlert", "primaryAction", "title",
                                     "confirmAlert({ title: 'A', primaryAction: { title: 'Delete' } })");
     },
     "Delete"},
    {"ArgumentReferenceAnyName",
     [](const Parser& p) {
         return p.argumentReference("Clipboard.copy", "Clipboard.copy(props.arguments.query)", noNames);
     },
     "query"},
    {"ArgumentReferenceNameNotBoundedOnTheRight",
     [](const Parser& p) {
         return p.argumentReference("Clipboard.copy", "Clipboard.copy(props.arguments.textual)", Strings{"text"});
     },
     "text"},
    {"ArgumentReferenceUndeclaredName",
     [](const Parser& p) { return p.argumentReference("open", "open(args.other)", Strings{"query"}); }, std::nullopt},
    {"ArgumentOptionOnLaterLine",
     [](const Parser& p) {
         return p.argumentOptionReference("showToast", "title", "showToast({\n  title: arguments.name\n})",
                                          Strings{"name"});
     },
     "name"},
    {"PreferenceThroughCall",
     [](const Parser& p) {
         return p.preferenceReference("open", "open(getPreferenceValues<Preferences>().token)", Strings{"token"});
     },
     "token"},
    {"PreferenceThroughBoundName",
     [](const Parser& p) {
         // The name prefs means something only through its binding, so the source has to include
         // the line that creates it as well as the call that uses it.
         return p.preferenceReference("open", "const prefs = getPreferenceValues<Preferences>();\nopen(prefs.token)",
                                      Strings{"token"});
     },
     "token"},
    {"PreferenceOptionOnLaterLine",
     [](const Parser& p) {
         return p.preferenceOptionReference("showHUD", "title",
                                            "let p = getPreferenceValues()\nshowHUD({\n title: p.greeting })",
                                            Strings{"greeting"});
     },
     "greeting"},
    {"ToastTitleAndMessage",
     [](const Parser& p) { return p.toastText("showToast({ title: 'Done', message: 'All set' })"); }, "Done: All set"},
    {"ToastTitleWithEmptyMessage",
     [](const Parser& p) { return p.toastText("showToast({ title: 'Done', message: '' })"); }, "Done"},
    {"ToastPositionalDropsStyle",
     [](const Parser& p) { return p.toastText("const m = 'Saved'\nshowToast(Toast.Style.Success, 'Done', m)"); },
     "Done: Saved"},
    {"ToastWithoutStaticText",
     [](const Parser& p) { return p.toastText("showToast(Toast.Style.Failure, error.message)"); }, std::nullopt},
    {"FirstCaptureOfUncompilablePattern", [](const Parser& p) { return p.firstCapture("abc", "(unclosed"); },
     std::nullopt},
    {"FirstCaptureLowestGroupThatTookPart", [](const Parser& p) { return p.firstCapture("b", "(a)|(b)"); }, "b"},
};

// Named differently from the suite of plain tests above, whose cases do not use a parameterized
// fixture.
class RaycastJavaScriptSourceLookupTests : public testing::TestWithParam<LookupCase> {};

TEST_P(RaycastJavaScriptSourceLookupTests, FindsTheExpectedText) {
    EXPECT_EQ(GetParam().lookup(Parser{}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RaycastJavaScriptSourceLookupTests, testing::ValuesIn(lookupCases),
                         [](const auto& info) { return std::string{info.param.name}; });

TEST(RaycastJavaScriptSourceParserTests, PreferenceAccessPatternMatchesCallAndBoundName) {
    const Parser parser;
    const std::string source = "const prefs = getPreferenceValues<Preferences>();";
    // The pattern depends on the source because it includes the names bound to the preference
    // call, here prefs. The same pattern must match both the direct call and that name, with the
    // preference name as the capture that firstCapture returns.
    const auto pattern = parser.preferenceAccessPattern(source, Strings{"token"});
    for (const std::string access : {"getPreferenceValues<Preferences>().token", "prefs.token"}) {
        SCOPED_TRACE(access);
        EXPECT_EQ(parser.firstCapture(access, pattern), "token");
    }
}

TEST(RaycastJavaScriptSourceParserTests, ConfirmationNeedsASameLineTitle) {
    // The title decides whether there is anything to report. Message and button text are optional
    // beside it, but when the title is not on the line of the call, all three stay empty, just as
    // in a source without an alert.
    const std::vector<std::pair<std::string, RaycastConfirmationOptions>> cases = {
        {"await confirmAlert({ title: 'Delete?', message: 'Gone for good', primaryAction: { title: 'Delete' } })",
         {"Delete?", "Gone for good", "Delete"}},
        {"await confirmAlert({ title: 'Sure?' })", {"Sure?", std::nullopt, std::nullopt}},
        {"await confirmAlert({\n  title: 'Sure?' })", {}},
        {"showToast({ title: 'x' }) // no alert", {}},
    };
    const Parser parser;
    for (const auto& [source, options] : cases) {
        SCOPED_TRACE(source);
        EXPECT_EQ(parser.confirmationOptions(source), options);
    }
}

TEST(RaycastJavaScriptSourceParserTests, PreferenceNamesAreDistinctAndSorted) {
    const auto preference = [](std::string name) {
        RaycastPreferenceManifest declaration;
        declaration.name = std::move(name);
        return declaration;
    };
    // The name b is declared in both lists and appears once. Sorting compares character codes, so
    // the capital Z comes before a.
    EXPECT_EQ(Parser::preferenceNames(std::vector{preference("b"), preference("Z")},
                                      std::vector{preference("a"), preference("b")}),
              (Strings{"Z", "a", "b"}));
    EXPECT_EQ(Parser::preferenceNames(std::nullopt, std::nullopt), Strings{});
}

TEST(RaycastJavaScriptSourceParserTests, SearchesPastTheAnalysisDeadlineFindNothingAndMarkTheAnalysisCutShort) {
    // Time moves only when the test advances it, so the deadline is reached without waiting and
    // does not depend on the speed of the machine.
    FakeClock clock;
    // Shared with the parser, so the test can ask after each search whether this same object
    // recorded a cut.
    const auto search = std::make_shared<const RaycastSourceSearch>(clock, std::chrono::seconds{2}, "command open");
    const Parser parser{search};
    const std::string source = "const title = 'Hello'";
    // A search in time must work and leave the mark unset; without this, a limit that always
    // refused would pass the checks below.
    EXPECT_EQ(parser.stringBindings(source).size(), 1U);
    EXPECT_FALSE(search->cutShort());

    // Advances by exactly the allowed span, so reaching the deadline already counts as past it.
    clock.advance(std::chrono::seconds{2});
    // The text differs from the first one, so a result kept from the earlier search could not
    // answer here. An empty result alone looks like a source without bindings; the mark checked
    // next tells the two apart.
    EXPECT_TRUE(parser.stringBindings("const other = 'Hi'").empty());
    EXPECT_TRUE(search->cutShort());
}

} // namespace
} // namespace kestrovane
