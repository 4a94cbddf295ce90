/*
 * Covers the session that tracks which destination is shown: detail, auth panel, form, camera or
 * parcel tracking. Destinations form a path whose last entry is on top, with form values, the
 * expanded parcel and the footer's command kept beside it. Changes go out in two ways: a signal
 * names each changed field, and a callback receives the old and new top when one destination takes
 * the place of another.
 */
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

#include "NavigationTestSupport.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Destination = LauncherPresentationState::Destination;
using DestinationField = LauncherDestinationSession::Field;

CommandAuthDocument auth(std::string id) {
    return {.id = std::move(id), .primaryAction = CommandAction::Noop{"x"}};
}

struct DestinationSessionFixture : ::testing::Test {
    LauncherDestinationSession session;
    std::vector<std::pair<Destination, std::optional<Destination>>> replacements;
    std::vector<DestinationField> notifications;
    SignalConnection connection =
        session.changed.connect([this](DestinationField field) { notifications.push_back(field); });

    const LauncherCommand context = makeNavigationCommand("context");
    const LauncherCommand other = makeNavigationCommand("other");
    const LauncherCommand tracking =
        makeNavigationCommand("tracking:1", CommandAction::Noop{"t"}, CommandCategory::tracking);

    DestinationSessionFixture() {
        // The current destination is empty when closing leaves nothing on the path.
        session.onDestinationReplaced = [this](const Destination& previous, const std::optional<Destination>& current) {
            replacements.emplace_back(previous, current);
        };
    }
};

} // namespace

TEST_F(DestinationSessionFixture, FooterKeepsTheCommandOfTheFirstDestination) {
    session.showDetail(makeDetail("a"), std::nullopt);
    EXPECT_EQ(session.footerContextCommand(), std::nullopt);
    // The detail shown before had no command, so the footer was still free and takes this one. The
    // auth panel below brings "other", but the footer keeps "context".
    session.showDetail(makeDetail("b"), context);
    EXPECT_EQ(session.footerContextCommand(), context);
    session.showAuth(auth("c"), other);
    EXPECT_EQ(session.footerContextCommand(), context);

    const auto cameraCommand = makeNavigationCommand("camera", CommandAction::OpenCamera{});
    // The camera replaces the footer's command even though one is already set.
    session.showCamera(cameraCommand);
    EXPECT_EQ(session.footerContextCommand(), cameraCommand);
    EXPECT_EQ(session.cameraCommand(), cameraCommand);

    // The flag decides whether the footer's command goes too: false leaves the camera command
    // there, true clears it, even though the camera was closed already.
    session.closeCamera(false);
    EXPECT_EQ(session.footerContextCommand(), cameraCommand);
    session.closeCamera(true);
    EXPECT_EQ(session.footerContextCommand(), std::nullopt);
}

TEST_F(DestinationSessionFixture, ShowingADocumentDropsTrackingWhileTrackingOpensBeneathAForm) {
    session.showForm(makeForm("f"), {{"name", "value"}}, context);
    // Goes below the form on the path, so the form keeps the top and its values and no replacement
    // is reported.
    session.openTracking(tracking, "RR123");
    EXPECT_EQ(session.formDocument(), makeForm("f"));
    EXPECT_EQ(session.formValues(), (LauncherDestinationSession::FormValues{{"name", "value"}}));
    EXPECT_EQ(session.openedTrackingCommand(), tracking);
    EXPECT_EQ(session.expandedTrackingCommandID(), "tracking:1");
    EXPECT_EQ(session.expandedTrackingNumber(), "RR123");
    EXPECT_TRUE(replacements.empty());

    // Unlike the call above, showing a document resets the path to that document alone. The
    // tracking entry goes, along with the expanded parcel, and the one report names the old and
    // new top, "f" and "g".
    session.showForm(makeForm("g"), {}, std::nullopt);
    EXPECT_EQ(session.state().path, std::vector<Destination>{FormDestination{makeForm("g")}});
    EXPECT_EQ(session.expandedTrackingCommandID(), std::nullopt);
    EXPECT_EQ(session.expandedTrackingNumber(), std::nullopt);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].first, Destination(FormDestination{makeForm("f")}));
    EXPECT_EQ(replacements[0].second, Destination(FormDestination{makeForm("g")}));
}

TEST_F(DestinationSessionFixture, ReplacementsAreReportedOnlyWhenTheTopChanges) {
    session.showDetail(makeDetail("d"), std::nullopt);
    // Neither call reports: the first had nothing before it to replace, and the second puts an
    // equal detail on top.
    session.showDetail(makeDetail("d"), std::nullopt);
    EXPECT_TRUE(replacements.empty());

    // The top goes from detail to form and back, which gives one report for each step.
    session.showForm(makeForm("f"), {}, std::nullopt);
    session.showDetail(makeDetail("d"), std::nullopt);
    ASSERT_EQ(replacements.size(), 2u);
    EXPECT_EQ(replacements[1].first, Destination(FormDestination{makeForm("f")}));
    EXPECT_EQ(replacements[1].second, Destination(DetailDestination{makeDetail("d")}));

    // Closing a detail, an account panel, a camera or tracking reports nothing.
    session.closeDetail(true);
    EXPECT_EQ(replacements.size(), 2u);
}

TEST_F(DestinationSessionFixture, ClosingAFormReportsWhatIsLeftOnTop) {
    session.showForm(makeForm("f"), {{"a", "1"}}, std::nullopt);
    session.closeForm(false);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].second, std::nullopt);

    // Nothing was on top after the close, so showing the form again adds no report. The count
    // reaches 2 through the second close alone, and that report names the tracking entry uncovered
    // beneath the form.
    session.showForm(makeForm("f"), {{"a", "1"}}, std::nullopt);
    session.openTracking(tracking, std::nullopt);
    session.closeForm(false);
    ASSERT_EQ(replacements.size(), 2u);
    EXPECT_EQ(replacements[1].first, Destination(FormDestination{makeForm("f")}));
    EXPECT_EQ(replacements[1].second, Destination(TrackingDestination{tracking}));
    EXPECT_TRUE(session.formValues().empty());
}

TEST_F(DestinationSessionFixture, ReplacingAFormNeedsTheSameDocumentIDOnTop) {
    auto updated = makeForm("f");
    updated.title = "Updated";
    // With no form open the call is ignored and does not open one.
    session.replaceFormDocument(updated, {{"a", "2"}});
    EXPECT_TRUE(session.state().path.empty());

    session.showForm(makeForm("f"), {{"a", "1"}}, std::nullopt);
    session.replaceFormDocument(makeForm("other"), {{"a", "2"}});
    EXPECT_EQ(session.formDocument(), makeForm("f"));
    // The ID "f" matches the form on top, so document and values are swapped together. No
    // replacement is reported although the title differs, because the user is still on the same
    // form.
    session.replaceFormDocument(updated, {{"a", "2"}});
    EXPECT_EQ(session.formDocument(), updated);
    EXPECT_EQ(session.formValues(), (LauncherDestinationSession::FormValues{{"a", "2"}}));
    EXPECT_TRUE(replacements.empty());
}

TEST_F(DestinationSessionFixture, PathEditsAlwaysNotifyWhileFieldsNotifyOnlyOnChange) {
    // Values can be set with no form open. They are here so that closeToTracking has something to
    // clear, which explains the third notification below.
    session.setFormValues({{"a", "1"}});
    notifications.clear();
    session.closeDetail(false); // nothing to close
    session.closeToTracking(false);
    EXPECT_EQ(notifications, (std::vector<DestinationField>{DestinationField::state, DestinationField::state,
                                                            DestinationField::formValues}));
    EXPECT_TRUE(session.formValues().empty());

    notifications.clear();
    // Both values are already empty, so setting them again stays silent. The revision counter, in
    // contrast, changes on each call and notifies each time.
    session.setFooterContextCommand(std::nullopt);
    session.setExpandedTracking(std::nullopt, std::nullopt);
    EXPECT_TRUE(notifications.empty());
    session.incrementRevision();
    session.incrementRevision();
    EXPECT_EQ(notifications, (std::vector<DestinationField>{DestinationField::revision, DestinationField::revision}));
    EXPECT_EQ(session.revision(), 2);
}

TEST_F(DestinationSessionFixture, CloseTrackingClearsTheExpandedParcel) {
    session.openTracking(tracking, "RR1");
    // The expanded command ID and parcel number live outside the path, so they have to be cleared
    // with it, or a closed parcel would still count as expanded.
    session.closeTracking(true);
    EXPECT_TRUE(session.state().path.empty());
    EXPECT_EQ(session.expandedTrackingCommandID(), std::nullopt);
    EXPECT_EQ(session.expandedTrackingNumber(), std::nullopt);
    EXPECT_EQ(session.footerContextCommand(), std::nullopt);
}
