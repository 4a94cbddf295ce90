/*
 * Checks the small JSX reader on three questions: which attributes an opening tag carries, whether
 * an expression is a fixed value, and whether an element is placed directly in the tree or
 * produced by code. Each answer comes from the text alone, with positions given as offsets into
 * it.
 */
#include "StoreFeature/Analysis/RaycastJSXElements.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

TEST(RaycastJSXElements, ReadsTheAttributesOfAnOpeningTag) {
    const std::string tag = "<List.Item";
    // The offset points just past the tag name, where the attributes begin. Quoted values come
    // back as a name alone, braced ones keep their inner text, and a spread has an expression but
    // no name. The brace inside text="}" must not end the subtitle expression.
    const auto attributes = RaycastJSXElements::attributes(
        tag + R"( key="a" title='B' subtitle={() => <Tag text="}" />} detail {...rest} />)", tag.size());
    EXPECT_EQ(attributes,
              (std::vector<RaycastJSXAttribute>{{.name = "key"},
                                                {.name = "title"},
                                                {.name = "subtitle", .expression = R"(() => <Tag text="}" />)"},
                                                {.name = "detail"},
                                                {.expression = "...rest"}}));
    // An unclosed brace makes the whole result nullopt, which differs from an empty list for a tag
    // without attributes.
    EXPECT_EQ(RaycastJSXElements::attributes(tag + " title={a", tag.size()), std::nullopt);
}

TEST(RaycastJSXElements, TellsLiteralValuesFromComputedOnes) {
    // One computed part makes the whole value computed: [...rest] fails although it is an array
    // literal. Icon.Star counts as fixed, while Icon alone and environment.assetsPath do not.
    const struct Case {
        const char* expression;
        bool constant;
    } cases[] = {
        {R"("Oslo")", true},
        {"`Costs $5`", true},
        {"42.5", true},
        {"false", true},
        {"Icon.Star", true},
        {"{ source: Icon.Circle, tintColor: Color.Red, mask: Image.Mask.Circle }", true},
        {R"([{ text: "1 May" }, /* soon */ { tag: { value: "new" } }])", true},
        {R"(<Detail.Metadata><Detail.Metadata.Label title="Port" text="Bergen" /></Detail.Metadata>)", true},
        {"`Hello ${name}`", false},
        {"name", false},
        {"{ text }", false},
        {"item.stock > 0 ? Color.Green : Color.Red", false},
        {"new Date()", false},
        {"Icon", false},
        {"[...rest]", false},
        {"environment.assetsPath", false},
        {R"("unclosed)", false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(RaycastJSXElements::isConstant(testCase.expression), testCase.constant) << testCase.expression;
    }
}

TEST(RaycastJSXElements, AnElementStandsInTheTreeOnlyAfterAnotherTag) {
    // The text before the element decides. Nothing, or a tag followed by blanks or a JSX comment,
    // leaves it in the tree; an arrow, an operator, return or an opening bracket does not.
    const struct Case {
        std::string before;
        bool stands;
    } cases[] = {
        {"", true},
        {"<List>\n  ", true},
        {"<List.Item title=\"A\" />\n  {/* next */}\n  ", true},
        {"{rows.map((row) => ", false},
        {"{rows.map((row) => (\n  ", false},
        {"{showAll && ", false},
        {"return ", false},
        {"[", false},
    };
    for (const auto& testCase : cases) {
        const auto source = testCase.before + "<List.Item title=\"B\" />";
        EXPECT_EQ(RaycastJSXElements::standsInTree(source, testCase.before.size()), testCase.stands) << testCase.before;
    }
}

} // namespace
} // namespace kestrovane
