/*
 * Pins down small pure rules of the launcher scene with worked numbers: how a query is stored, how
 * wide the primary surface is and where the caret glow sits. A last test sends a command form
 * through the properties its view reads and back again.
 */
#include "LauncherFeature/Views/LauncherSceneRules.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "LauncherFeature/Views/Forms/LauncherCommandFormValues.hpp"
#include "ViewsTestSupport.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

// A run counts as one whatever it mixes, so the four characters "\n\n\r\n" become a single space.
// A break at the end is kept as a space and not trimmed.
TEST(LauncherSceneRulesTests, TheQueryFieldStoresEachRunOfLineBreaksAsOneSpace) {
    const struct {
        QString edited;
        QString stored;
    } cases[] = {
        {"firefox", "firefox"},
        {"fire\nfox", "fire fox"},
        {"fire\n\n\r\nfox", "fire fox"},
        {"fire\n", "fire "},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(LauncherSceneRules::storedQuery(item.edited), item.stored) << item.edited.toStdString();
    }
}

// The width runs in a straight line from 600 down to 137: halfway it is 600 - 0.5 * 463 = 368.5.
// Progress beyond 1 stays at 137, and with the camera flag set the width stays at 600 whatever the
// progress.
TEST(LauncherSceneRulesTests, ThePrimarySurfaceNarrowsToTheCapsuleInsideTheContentArea) {
    const auto content = LauncherSceneRules::contentSize(690, 545);
    EXPECT_EQ(content, QSizeF(522, 471));
    const struct {
        double progress;
        bool camera;
        double width;
    } cases[] = {{0, false, 600}, {0.5, false, 368.5}, {1, false, 137}, {2, false, 137}, {1, true, 600}};
    for (const auto& item : cases) {
        EXPECT_EQ(LauncherSceneRules::primaryWidth(600, item.progress, item.camera), item.width) << item.progress;
    }
}

TEST(LauncherSceneRulesTests, TheCaretGlowSitsAtTheReportedCaretOrTheEndOfTheText) {
    ViewsTestSupport::viewsTestApplication(); // text is measured in the views' fonts
    EXPECT_EQ(LauncherSceneRules::glowX(true, -1, ""), 0);
    EXPECT_EQ(LauncherSceneRules::glowX(true, 0, "abc"), 0); // a caret at the start, never -1
    // The glow starts one point left of the caret, so 30 gives 29, while a caret at 0 is held at
    // 0.
    EXPECT_EQ(LauncherSceneRules::glowX(true, 30, "abc"), 29);
    const double end = LauncherSceneRules::glowX(false, 30, "abc"); // no caret reported: the text's end
    EXPECT_GT(end, 1);
    // A negative caret position counts as no report, even with the flag set, and falls back to the
    // measured end of the text.
    EXPECT_EQ(LauncherSceneRules::glowX(true, -1, "abc"), end);
}

TEST(LauncherCommandFormValuesTests, AFormsFieldsReadBackFromTheFormViewsProperties) {
    // The two fields differ on purpose in what they fill in: one leaves its kind and options at
    // their defaults, and the dropdown's second option has no image. The way back must therefore
    // restore values left out as well as values given.
    const CommandFormDocument document{
        .id = "save",
        .title = "Save Number",
        .description = "Name the parcel",
        .fields =
            {
                {.id = "name", .title = "Name", .placeholder = "Gift", .defaultValue = "Parcel", .error = "Too long"},
                {.id = "kind",
                 .title = "Kind",
                 .kind = CommandFormFieldKind::dropdown,
                 .options = {{.title = "Box", .value = "box", .systemImage = "shippingbox"},
                             {.title = "Letter", .value = "letter"}}},
            },
        .submitTitle = "Save",
        .systemImage = {},
        .submitAction = CommandAction::Noop{"save"},
    };
    const auto properties = LauncherCommandFormValues::documentProperties(document);
    EXPECT_EQ(properties.value("title").toString(), "Save Number");
    EXPECT_EQ(properties.value("description").toString(), "Name the parcel");
    const auto fields = properties.value("fields").toList();
    // Stops here on a wrong count, since the loop indexes the document's fields by the list's
    // size.
    ASSERT_EQ(fields.size(), 2);
    for (qsizetype index = 0; index < fields.size(); ++index) {
        EXPECT_EQ(LauncherCommandFormValues::field(fields[index].toMap()),
                  document.fields[static_cast<std::size_t>(index)]);
    }
}
