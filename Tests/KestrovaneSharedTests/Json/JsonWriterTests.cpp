/*
 * Checks JSON output in two layouts, both with keys sorted by byte. The pretty one indents and
 * leaves slashes alone; the compact one drops whitespace and escapes every slash. Both must read
 * back as the same value, and numbers that JSON cannot express are refused.
 */
#include "KestrovaneShared/Json/JsonWriter.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>

using namespace kestrovane;

namespace {
// Mixes empty and nested containers, a whole-valued double, a control character without a short
// escape, and a non-ASCII letter that stays unescaped.
const nlohmann::json sample = {
    {"zeta", "https://example.com/a b"},
    {"alpha", {{"b", 1}, {"a", nlohmann::json::array({true, nullptr, 2.5, 215.0})}}},
    {"Beta", nlohmann::json::array()},
    {"empty", nlohmann::json::object()},
    {"text", "quote \" backslash \\ tab\t line\n bell\x07 caf\u00e9"},
};
} // namespace

TEST(JsonWriterTests, PrettyLayoutSortsKeysIndentsTwoSpacesAndLeavesSlashes) {
    // Byte order: every capital letter comes before every small one.
    EXPECT_EQ(writeJson(sample, JsonLayout::pretty), R"({
  "Beta" : [],
  "alpha" : {
    "a" : [
      true,
      null,
      2.5,
      215.0
    ],
    "b" : 1
  },
  "empty" : {},
  "text" : "quote \" backslash \\ tab\t line\n bell\u0007 café",
  "zeta" : "https://example.com/a b"
})");
}

TEST(JsonWriterTests, CompactLayoutSortsKeysAndEscapesSlashes) {
    EXPECT_EQ(writeJson(sample, JsonLayout::compact),
              R"({"Beta":[],"alpha":{"a":[true,null,2.5,215.0],"b":1},"empty":{},)"
              R"("text":"quote \" backslash \\ tab\t line\n bell\u0007 café","zeta":"https:\/\/example.com\/a b"})");
    EXPECT_EQ(writeJson(nlohmann::json::array({"a/b"}), JsonLayout::compact), R"(["a\/b"])");
}

TEST(JsonWriterTests, OutputReadsBackAsTheSameValueWithNumberKindsKept) {
    // The unsigned number is the largest 64-bit value, beyond the signed range. The double 3.0
    // must keep its fraction in the text or it would read back as an integer.
    const nlohmann::json value = {
        {"integer", -7}, {"unsigned", 18446744073709551615ULL}, {"double", 3.0}, {"small", 1e-5}};
    for (const auto layout : {JsonLayout::pretty, JsonLayout::compact}) {
        const auto read = nlohmann::json::parse(writeJson(value, layout));
        EXPECT_EQ(read, value);
        // Checked separately, because the library treats 3 and 3.0 as equal.
        EXPECT_TRUE(read["double"].is_number_float());
        EXPECT_TRUE(read["integer"].is_number_integer());
    }
}

TEST(JsonWriterTests, InvalidUtf8IsReplacedAndNonFiniteNumbersAreRefused) {
    // The literal is split because "\xffb" would be read as one hex escape.
    EXPECT_EQ(writeJson(std::string("a\xff"
                                    "b"),
                        JsonLayout::compact),
              "\"a\uFFFDb\"");
    EXPECT_THROW((void)writeJson(std::numeric_limits<double>::infinity(), JsonLayout::pretty), std::invalid_argument);
    EXPECT_THROW((void)writeJson(std::numeric_limits<double>::quiet_NaN(), JsonLayout::compact), std::invalid_argument);
}
