/*
 * Feeds small handmade HTML pages to the Correo Argentino parser and compares the events, status
 * or error it gives. Two helpers build table rows and pick out the events, and a fixed time makes
 * whole results comparable.
 */
#include "TrackingFeature/CorreoArgentinoTrackingParser.hpp"

#include "KestrovaneShared/Json/JsonDates.hpp"
#include "TrackingFeature/TrackingLookupError.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

namespace correoParser = CorreoArgentinoTrackingParser;

// 23 years of 365 days, or 8,395 days, after the reference date; fixed so that results do not
// depend on the day of the run.
const WallTime now = referenceDate + std::chrono::hours(24 * 365 * 23);

std::string row(std::initializer_list<const char*> cells) {
    std::string html = "<tr class=\"x\">";
    for (const auto* cell : cells) {
        html += std::string("<td>") + cell + "</td>";
    }
    return html + "</tr>";
}

std::vector<TrackingEvent> eventsOf(const std::string& page) {
    return correoParser::parse(page, "RR-123456789-AR", now).events;
}

TEST(CorreoArgentinoTrackingParserTest, NotFoundPhraseWinsOverTables) {
    // The row alone would give an event. The phrase has odd capitals and a line break, so it must
    // be matched regardless of case and spacing.
    const auto page = "<table>" + row({"15/03/2024 10.45", "CORDOBA", "EN DISTRIBUCION", ""}) +
                      "<p>No se Encontraron\n RESULTADOS</p></table>";
    const auto result = correoParser::parse(page, "RR-123456789-AR", now);
    EXPECT_EQ(result, (TrackingLookupResult{"RR-123456789-AR", TrackingStatus::notFound, {}, now}));
    // An empty page gives the same status as the phrase.
    EXPECT_EQ(correoParser::parse("", "123", now), (TrackingLookupResult{"123", TrackingStatus::notFound, {}, now}));
}

// Events come newest first, rows with equal dates keep their page order (C before D), and undated
// ones go last. Rows with three cells, header cells, or neither date nor status give no event.
TEST(CorreoArgentinoTrackingParserTest, RowsOfFourAndSixColumns) {
    struct Case {
        std::string page;
        std::vector<TrackingEvent> events;
    };
    // Six columns join the second and third cells into one place, "CTA - CORDOBA". A date without
    // a time gets 00:00, and 13:45 UTC becomes 10:45, three hours behind. 31/02/2024 is no real
    // date, so its text stays with dashes for slashes. "&amp;lt;" is decoded twice, to "<", while
    // "&#55296;" stays as text because 55296 is a surrogate, not a character.
    const std::vector<Case> cases = {
        {row({"15/03/2024 10.45", "CORDOBA", "EN DISTRIBUCION", ""}),
         {{"2024-03-15 10:45", "CORDOBA", "EN DISTRIBUCION", ""}}},
        {row({"15-03-2024", "CTA", "CORDOBA", "ENTREGADO", "", "FIRMA"}),
         {{"2024-03-15 00:00", "CTA - CORDOBA", "ENTREGADO", "FIRMA"}}},
        {row({"", "CORDOBA", "", "x"}) + row({"a", "b", "c"}) +
             "<tr><th>Fecha</th><th>Lugar</th><th>Estado</th><th>x</th></tr>",
         {}},
        {row({"2024-03-15T13:45:00Z", "", "ADMITIDO", ""}), {{"2024-03-15 10:45", "", "ADMITIDO", ""}}},
        {row({"Sin fecha", "A", "X", ""}) + row({"14/03/2024 09:00", "B", "Y", ""}) +
             row({"15/03/2024 09:00", "C", "Z", ""}) + row({"15/03/2024 09:00", "D", "W", ""}),
         {{"2024-03-15 09:00", "C", "Z", ""},
          {"2024-03-15 09:00", "D", "W", ""},
          {"2024-03-14 09:00", "B", "Y", ""},
          {"Sin fecha", "A", "X", ""}}},
        // A year the clock cannot hold is no date: the text stays, after the dated rows.
        {row({"10/03/1013 14:05", "A", "X", ""}) + row({"14/03/2024 09:00", "B", "Y", ""}),
         {{"2024-03-14 09:00", "B", "Y", ""}, {"10-03-1013 14:05", "A", "X", ""}}},
        {row({"<b>31/02/2024</b>", " A &amp;lt; B ", "&#233;xito &#55296;", "a&nbsp;&quot;b&quot;"}),
         {{"31-02-2024", "A < B", "éxito &#55296;", "a \"b\""}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.page);
        const auto result = correoParser::parse(testCase.page, "RR-123456789-AR", now);
        EXPECT_EQ(result.events, testCase.events);
        // The status follows from the events: a page whose rows are all dropped counts as not
        // found.
        EXPECT_EQ(result.status, testCase.events.empty() ? TrackingStatus::notFound : TrackingStatus::found);
    }
}

TEST(CorreoArgentinoTrackingParserTest, PagesWithoutRowsAreReadInChunksOfCells) {
    // Eight bare cells without row tags make two events of four cells each.
    std::string eight;
    for (const auto* cell : {"14/03/2024 09:00", "A", "X", "", "15/03/2024 09:00", "B", "Y", ""}) {
        eight += std::string("<td>") + cell + "</td>";
    }
    EXPECT_EQ(eventsOf(eight),
              (std::vector<TrackingEvent>{{"2024-03-15 09:00", "B", "Y", ""}, {"2024-03-14 09:00", "A", "X", ""}}));
    // Twelve cells would fit three chunks of four or two of six. This page, whose heading names a
    // País column, must be read by sixes. The last field comes from whichever of the final two
    // cells has text: "d" in one chunk, "e" in the other.
    std::string twelve = "<h3>Fecha Lugar País Estado</h3>";
    for (const auto* cell : {"14/03/2024 09:00", "A", "AR", "X", "d", "", "15/03/2024 09:00", "B", "", "Y", "", "e"}) {
        twelve += std::string("<td>") + cell + "</td>";
    }
    EXPECT_EQ(eventsOf(twelve), (std::vector<TrackingEvent>{{"2024-03-15 09:00", "B", "Y", "e"},
                                                            {"2024-03-14 09:00", "A - AR", "X", "d"}}));
}

TEST(CorreoArgentinoTrackingParserTest, PathologicalPageFailsAsInvalidResponse) {
    std::string page;
    // Makes 600,000 characters of opened tags with no closing bracket anywhere.
    for (int index = 0; index < 200'000; ++index) {
        page += "<tr";
    }
    // Caught by hand rather than with EXPECT_THROW, because the error's kind and message are
    // checked too. A result of not found would fail the test.
    try {
        static_cast<void>(correoParser::parse(page, "123", now));
        FAIL() << "a page that exhausts the time limit must fail";
    } catch (const TrackingLookupError& error) {
        EXPECT_EQ(error.kind(), TrackingLookupError::Kind::invalidResponse);
        EXPECT_STREQ(error.what(), "Respuesta invalida de Correo Argentino.");
    }
}

} // namespace
} // namespace kestrovane
