/*
 * Pins down how text is turned into a tracking query and how the derived texts are built. One
 * table runs each input through two entry points: request, which wants a hint such as a keyword
 * when the number has no letters, and requestForTrackingNumber, which accepts nine digits alone.
 * The remaining tests cover carrier links, validity, display forms, page addresses and regex
 * captures. They share no changing state, so their order does not matter.
 */
#include "TrackingFeature/TrackingNumberParser.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

namespace parser = TrackingNumberParser;

// One input with the answers of both entry points. An empty bareNumber is not compared directly:
// if launcher is set, the loop only demands that some bare number is found, and if both are empty
// the bare result goes unchecked.
struct RequestCase {
    const char* text;
    std::optional<TrackingQuery> launcher;   // request
    std::optional<TrackingQuery> bareNumber; // requestForTrackingNumber
};

TrackingQuery query(const char* id, const char* number, const char* display) {
    return {.id = id, .trackingNumber = number, .displayTrackingNumber = display};
}

// The id is the number in lower case after "tracking:", while the number itself is in upper case,
// so "RR123456789AR" and "rr123456789ar" give equal queries.
const TrackingQuery rrAR = query("tracking:rr123456789ar", "RR123456789AR", "RR-123456789-AR");
const TrackingQuery national = query("tracking:123456789", "123456789", "123456789");

TEST(TrackingNumberParserTest, RecognisesNumbersAsEachCallerShould) {
    // Extra letters are cut to fit: "track ABCDE123456789" keeps the four letters next to the
    // digits, and "track RR123456789A" loses its single trailing letter. When two numbers occur,
    // the first wins. Full-width digits are accepted and kept as typed, not turned into ASCII.
    const std::vector<RequestCase> cases = {
        {"RR123456789AR", rrAR, rrAR},
        {"rr123456789ar", rrAR, rrAR},
        {"123456789", std::nullopt, national},
        {"track 123456789", national, std::nullopt},
        {"seguimiento 123456789", national, std::nullopt},
        {"Correo Argentino 123456789", national, std::nullopt},
        {"donde esta 123456789", national, std::nullopt},
        {"dónde está 123456789", national, std::nullopt},
        {"RR 123 456 789 AR", rrAR, rrAR},
        {"RR-123-456-789-AR", rrAR, rrAR},
        {"¿Dónde está mi paquete RR123456789AR?", rrAR, rrAR},
        {"RR123456789AR y CX987654321CN", rrAR, rrAR},
        {"https://www.correoargentino.com.ar/x?ID=RR123456789AR", rrAR, rrAR},
        {"mirá correoargentino.com.ar/seguimiento?id=123456789", std::nullopt, national},
        {"https://example.com/?id=RR123456789AR", rrAR, rrAR}, // found as an embedded number, not as a link
        {"https://example.com/?id=123456789", std::nullopt, national},
        {"track", std::nullopt, std::nullopt},
        {"track    ", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"track ABCDE123456789", query("tracking:bcde123456789", "BCDE123456789", "BCDE123456789"), std::nullopt},
        {"RR123456789ARX", rrAR, rrAR},
        {"track RR123456789A", query("tracking:rr123456789", "RR123456789", "RR123456789"), std::nullopt},
        {"track １２３４５６７８９", query("tracking:１２３４５６７８９", "１２３４５６７８９", "１２３４５６７８９"),
         std::nullopt},
        {"RR１２３４５６７８９AR",
         query("tracking:rr１２３４５６７８９ar", "RR１２３４５６７８９AR", "RR-１２３４５６７８９-AR"),
         query("tracking:rr１２３４５６７８９ar", "RR１２３４５６７８９AR", "RR-１２３４５６７８９-AR")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(parser::request(testCase.text), testCase.launcher);
        const auto bare = parser::requestForTrackingNumber(testCase.text);
        // The bare result is compared in full only when the row names one, so rows such as "track
        // 123456789" can leave its exact value open.
        if (testCase.bareNumber) {
            EXPECT_EQ(bare, testCase.bareNumber);
        } else if (testCase.launcher && !bare) {
            ADD_FAILURE() << "a launcher number is also a bare number";
        }
    }
}

TEST(TrackingNumberParserTest, CarrierLinkWithNationalNumberCountsOnlyAsBareNumber) {
    // The host is the carrier's, but the id has digits only, so the link is no launcher request
    // and yet gives the national query as a bare number.
    const auto link = "http://www.correoargentino.com.ar/empresas/tyt/service.php?cliente=53819042&id=123456789";
    EXPECT_EQ(parser::request(link), std::nullopt);
    EXPECT_EQ(parser::requestForTrackingNumber(link), national);
    // The same id on another host gives nothing here, since this function reads only links to the
    // carrier.
    EXPECT_EQ(parser::trackingNumberFromCarrierURL("https://example.com/?id=123456789"), std::nullopt);
}

TEST(TrackingNumberParserTest, ValidityFollowsPrefixAndSuffixRules) {
    struct Case {
        const char* normalized;
        bool valid;
    };
    // Valid numbers have nine digits, up to four letters before them and either no letters or two
    // after them. A stray letter among the digits is tolerated, as in "A12345X6789AR", but ten
    // digits or one trailing letter are not.
    const std::vector<Case> cases = {
        {"123456789", true},       {"RR123456789AR", true},
        {"ABCD123456789", true},   {"ABCDE123456789", false},
        {"RR123456789A", false},   {"RR123456789ARX", false},
        {"A12345X6789AR", true},   {"12345678", false},
        {"AB1234567890AR", false}, {"", false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(parser::isValidTrackingNumber(testCase.normalized), testCase.valid) << testCase.normalized;
    }
}

TEST(TrackingNumberParserTest, DerivedTexts) {
    // Dashes appear only with the AR ending here; a CN number is just put in upper case.
    EXPECT_EQ(parser::displayTrackingNumber("rr123456789cn"), "RR123456789CN");
    // The display form is rebuilt from prefix, digits and suffix, so the X between the digits
    // disappears.
    EXPECT_EQ(parser::displayTrackingNumber("A12345X6789AR"), "A-123456789-AR");
    // Without leading letters the prefix falls back to "RD".
    EXPECT_EQ(parser::displayTrackingNumber("123456789AR"), "RD-123456789-AR");
    EXPECT_EQ(parser::letterPrefix("123456789"), "RD");
    EXPECT_EQ(parser::letterPrefix("RR123456789AR"), "RR");
    // Nothing usable remains after cleaning, so a fixed word stands in and the key is never empty.
    EXPECT_EQ(parser::requestKey("-- ?!/ --"), "value");
    // Letters become lower case, the space becomes a dash, the double dash shrinks to one and the
    // trailing mark is dropped, while underscores stay.
    EXPECT_EQ(parser::requestKey("Ab c__d--e!"), "ab-c__d-e");
    EXPECT_EQ(parser::normalizedTrackingNumber("  rr-123.456/789 ar\n"), "RR123456789AR");
    EXPECT_EQ(parser::digits("R１2x3"), "１23");
    EXPECT_EQ(parser::trackingPageURL("rr 123 456 789 ar"),
              "http://www.correoargentino.com.ar/empresas/tyt/service.php?cliente=53819042&id=RR123456789AR");
    // Dashes and spaces normalize to an empty number, which leads to the general form page instead
    // of a lookup with no id.
    EXPECT_EQ(parser::trackingPageURL(" -- "), "https://www.correoargentino.com.ar/formularios/ondnc");
    // The letter is first put in upper case and then percent-encoded as its two UTF-8 bytes, C3
    // and 91.
    EXPECT_EQ(parser::trackingPageURL("ñ"), "http://www.correoargentino.com.ar/empresas/tyt/service.php"
                                            "?cliente=53819042&id=%C3%91");
}

TEST(TrackingNumberParserTest, CapturesEveryMatchAndToleratesBadPatterns) {
    // Matching ignores case and goes on through the text: "AB" gives "A", "ab" gives "a" and "xb"
    // does not match.
    EXPECT_EQ(parser::regexCaptures("(a)b", "AB ab xb"), (std::vector<std::string>{"A", "a"}));
    EXPECT_TRUE(parser::regexCaptures("(unclosed", "unclosed").empty());
    // The pattern matches but has no group, so there is nothing to capture.
    EXPECT_TRUE(parser::regexCaptures("ab", "ab").empty());
}

} // namespace
} // namespace kestrovane
