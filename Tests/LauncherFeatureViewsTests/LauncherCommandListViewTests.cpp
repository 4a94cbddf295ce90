/*
 * Checks the launcher's command list at two depths. The fixture's tests load the real QML list
 * over a controller, push a snapshot, settle the list and then read positions, opacities and child
 * items back from its delegates. The tests without a fixture read the controller's model rows, or
 * the row value cache, directly. Most expectations depend on what was shown before, so the steps
 * inside a test build on one another and their order matters.
 */
#include "LauncherFeature/Views/ResultList/LauncherAccessoryValues.hpp"
#include "LauncherFeature/Views/ResultList/LauncherCommandListController.hpp"
#include "LauncherFeature/Views/ResultList/LauncherCommandListRowValueCache.hpp"
#include "LauncherFeature/Views/ResultList/LauncherResultListStyle.hpp"

#include "KestrovaneViewToolkit/CommandIcon/CommandIconProperties.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "ViewsTestSupport.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

using namespace kestrovane;

namespace {

// Sizes both the window and the list, and the expected positions below derive from it, so the
// three stay in step when it changes. At 400 the visible band ends at 400 - 46 - 11 = 343.
constexpr double viewportHeight = 400;
// The footer is not measured: it is taken to start 46 points above the viewport's
// bottom, and rows stay 11 points clear of it.
constexpr double visibleBottom = viewportHeight - 46 - 11;
// A row scrolled up from below ends on the band's bottom, its anchor capped at 0.82.
const double scrolledUpBottom =
    LauncherCommandListMetrics::bottomAnchor(48, viewportHeight, visibleBottom).y * (viewportHeight - 48) + 48;

// Builds one section with the commands r0 to r99 and no selection. The section's header adds to
// the model's rows, so a command's number is not its row index in the list.
LauncherCommandListSnapshot hundredRows() {
    std::vector<LauncherCommand> rows;
    for (int index = 0; index < 100; ++index) {
        rows.push_back(ViewsTestSupport::listCommand("r" + std::to_string(index), "Row " + std::to_string(index)));
    }
    const CommandSection section{
        .id = "results", .title = "Results", .role = CommandSectionRole::Results{}, .commands = std::move(rows)};
    LauncherCommandListSnapshot snapshot;
    snapshot.sections = {section};
    // select() changes nothing but the selected id, so this flag is what lets a test expect the
    // list to scroll after it.
    snapshot.shouldScrollToSelection = true;
    return snapshot;
}

// Holds a live list over a hundred rows. Members are destroyed in reverse order, so the QML item
// goes before the controller, window and engine it uses, and the controller goes before the vector
// its callback writes to. Keep that order when adding members.
class LauncherCommandListViewTests : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        window.resize(600, static_cast<int>(viewportHeight));
        // The rows are in the controller before the list exists, so the list's first layout
        // already has them to lay out.
        controller.setSnapshot(snapshot, {});
        QQmlComponent component(&engine);
        component.setData("import Kestrovane.Launcher\nLauncherCommandListView {}", QUrl("qrc:/list.qml"));
        // Initial properties are set before the component's creation completes, so the list has
        // its controller and its size from the start instead of passing through an empty state.
        list.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"controller", QVariant::fromValue(&controller)}, {"width", 600}, {"height", viewportHeight}})));
        ASSERT_NE(list, nullptr) << component.errorString().toStdString();
        // This sets the visual parent and leaves ownership alone: the unique_ptr still deletes the
        // item.
        list->setParentItem(window.contentItem());
        settle();
    }

    // Brings the list to rest after a change. The order matters: the queued scrolls run first,
    // then the layout makes delegates for the rows at the new position. The fixture does not show
    // its window, so the layout is forced here and not left to a drawn frame.
    void settle() {
        QCoreApplication::processEvents(); // the deferred scrolls
        QMetaObject::invokeMethod(list.get(), "forceLayout");
    }

    // Edits the fixture's snapshot in place and hands all of it over again, so other edits a test
    // made to it, such as new commands, arrive in the same update as the selection.
    void select(const std::string& id) {
        snapshot.selectedCommandID = id;
        controller.setSnapshot(snapshot, {});
        settle();
    }

    // The selected row's top and bottom in the viewport, once its delegate is made.
    std::pair<double, double> rowSpan(const std::string& id) {
        const auto& rows = controller.model()->rows();
        // The second value of a row is its id. An unknown id leaves the index equal to the row
        // count, for which the list has no item, so it ends in the failure below.
        const auto found = std::ranges::find_if(rows, [&](const auto& row) { return row.values[1] == id.c_str(); });
        QQuickItem* delegate = nullptr;
        QMetaObject::invokeMethod(list.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate),
                                  Q_ARG(int, static_cast<int>(found - rows.begin())));
        // The list makes delegates just for rows on or near the screen, so a null here usually
        // means that the expected scroll did not happen. The failure does not stop the test, and
        // the caller goes on with a span of zeros.
        if (!delegate) {
            ADD_FAILURE() << id << " has no delegate";
            return {};
        }
        // Mapping into the list, not into its scrolled content, makes the result a viewport
        // position: 0 is the top edge whatever the scroll offset.
        const double top = delegate->mapToItem(list.get(), QPointF(0, 0)).y();
        return {top, top + delegate->height()};
    }

    // The highlight opacity of every row drawn on screen, by row id.
    std::map<std::string, double> highlights() {
        // Walks the whole model instead of the item tree, because the model knows which id a
        // reused delegate stands for now.
        std::map<std::string, double> opacities;
        const auto& rows = controller.model()->rows();
        for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
            QQuickItem* delegate = nullptr;
            QMetaObject::invokeMethod(list.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate),
                                      Q_ARG(int, index));
            // Leaves out rows without a delegate, delegates kept but hidden, and rows of another
            // kind such as headers, so a row missing from the map was not on screen.
            if (!delegate || !delegate->isVisible() || rows[static_cast<std::size_t>(index)].values[0] != "row") {
                continue;
            }
            for (auto* item : delegate->findChildren<QQuickItem*>()) {
                // QML types get a generated suffix on their class name, so the name is matched by
                // its beginning.
                if (QString::fromLatin1(item->metaObject()->className()).startsWith("LauncherSelectableRowChrome")) {
                    opacities[rows[static_cast<std::size_t>(index)].values[1].toString().toStdString()] =
                        item->opacity();
                }
            }
        }
        return opacities;
    }

    // Comes first because Qt needs the application object before an engine or a window can be
    // made.
    QGuiApplication& application = ViewsTestSupport::viewsTestApplication();
    QQmlEngine engine;
    QQuickWindow window;
    LauncherCommandListSnapshot snapshot = hundredRows();
    // Ids in the order the list asked for more, repeats included, which is what lets a test count
    // how often a row came on screen.
    std::vector<std::string> shownRows;
    // Runs on UTC and a clock that stands still, so the text of a date cannot depend on the
    // machine or the moment of the run.
    LauncherCommandListController controller{
        LauncherAccessoryDateFormatter(*LocalCalendar::make("UTC", "en_US"), [] { return WallTime{}; }),
        {.onOpen = {},
         .onOpenTrackingDetails = {},
         .onLoadMore = [this](const LauncherCommand& command) { shownRows.push_back(command.id()); },
         .onViewportFrame = {}}};
    // Declared last so that it is destroyed first, while the controller it was given is still
    // alive.
    std::unique_ptr<QQuickItem> list;
};

// The steps share one list, and each starts from the scroll position and the measured rows the
// earlier ones left. Whether a row counts as measured therefore depends on the order: r41 lies
// just below r40 because r40 was shown first. A step moved or removed changes what the later ones
// test.
TEST_F(LauncherCommandListViewTests, TheSelectedRowEndsWhereThePlannerPutsIt) {
    // An anchor is a fraction of the space a 48-point row leaves free: 0.12 * (400 - 48) puts the
    // top at 42.24. By the same rule an anchor of 0.82 puts a bottom at 0.82 * 352 + 48 = 336.64.
    const double raisedTop = 0.12 * (viewportHeight - 48);
    const struct {
        const char* name;
        std::string selected;
        double top;    // expected, when not negative
        double bottom; // expected, when not negative
    } steps[] = {
        {"unmeasured row far below: bottom on the band", "r40", -1, scrolledUpBottom},
        {"measured row just below", "r41", -1, scrolledUpBottom},
        {"measured visible row stays", "r38", -1, -1},
        {"measured row above: raised anchor", "r30", raisedTop, -1},
        {"unmeasured row above, far off", "r10", -1, scrolledUpBottom},
        {"fits at the top: the list returns to its top", "r1", 10 + 2 + 20 + 2 + 50, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // A step with neither edge given expects no scroll, and its row is compared with its own
        // earlier position.
        const bool staysPut = step.top < 0 && step.bottom < 0;
        // Has to be read before the selection changes. It needs a delegate already, which r38 has
        // because the step before it left r41 near the bottom of the screen.
        const auto before = staysPut ? rowSpan(step.selected) : std::pair<double, double>{};
        select(step.selected);
        const auto [top, bottom] = rowSpan(step.selected);
        if (step.top >= 0) {
            // Half a point of tolerance allows for rounding to whole pixels while still catching a
            // wrong anchor.
            EXPECT_NEAR(top, step.top, 0.5);
        }
        if (step.bottom >= 0) {
            EXPECT_NEAR(bottom, step.bottom, 0.5);
        }
        if (staysPut) {
            EXPECT_NEAR(top, before.first, 0.5);
        }
    }
}

// Visibilities are kept by command id, and a row has an entry once the list has laid it out. With
// nothing selected the list rests at its top, so r0 is there and r60, far below a 400-point
// viewport, is not until it is selected.
TEST_F(LauncherCommandListViewTests, ReportsTheRowsItLaysOutAndAsksForMoreAsTheyAppear) {
    ASSERT_FALSE(controller.rowVisibilities().empty());
    EXPECT_EQ(controller.rowVisibilities().at("r0").placement,
              LauncherCommandListMetrics::RowVisibility::Placement::visible);
    EXPECT_FALSE(controller.rowVisibilities().contains("r60"));
    select("r60");
    EXPECT_EQ(controller.rowVisibilities().at("r60").placement,
              LauncherCommandListMetrics::RowVisibility::Placement::visible);
}

// Rows leaving the screen are reused for the rows coming on it: each new row is drawn
// at once in its own state, with no highlight fading in or out from the row it was.
TEST_F(LauncherCommandListViewTests, RowsComingOnScreenShowTheirStateAtOnce) {
    // The full opacity a selected row must have on its first appearance. Unselected rows must have
    // exactly 0, so a value caught in the middle of a fade fails either way.
    const double selected = LauncherResultListStyle::rowHighlightOpacity(true, false);
    // Each jump leaves the last selected row fading out, then scrolls it off screen.
    for (const auto* id : {"r60", "r2", "r99", "r1"}) {
        SCOPED_TRACE(id);
        // Taken before the jump, to tell the rows that come on screen from those that were there
        // already.
        const auto before = highlights();
        select(id);
        const auto after = highlights();
        ASSERT_TRUE(after.contains(id));
        for (const auto& [row, opacity] : after) {
            // A row that stayed on screen may rightly be fading still, so it is not checked. In
            // the jump from r60 to r2 the rows around r2 are new: r2 must show the selected
            // opacity at once and its neighbours 0.
            if (!before.contains(row)) {
                EXPECT_DOUBLE_EQ(opacity, row == id ? selected : 0.0) << row;
            }
        }
    }
}

// Every row that comes on screen asks for more, also when it reuses a row that left.
TEST_F(LauncherCommandListViewTests, EachRowComingOnScreenAsksForMore) {
    // The layout in SetUp has already brought r0 on screen once.
    EXPECT_EQ(std::ranges::count(shownRows, "r0"), 1);
    select("r60");
    EXPECT_EQ(std::ranges::count(shownRows, "r60"), 1);
    select("r0");
    // The jump to r60 scrolled r0 away, so its return counts again. The count of r60 stays at 1,
    // since leaving the screen asks for nothing.
    EXPECT_EQ(std::ranges::count(shownRows, "r0"), 2);
    EXPECT_EQ(std::ranges::count(shownRows, "r60"), 1);
}

// A row reused for a row with a subtitle draws that subtitle at once, even when the
// row it was had none, and however long the new title (the title then gives it room).
TEST_F(LauncherCommandListViewTests, ReusedRowsShowTheirSubtitlesAtOnce) {
    // Long enough to compete with the subtitle for the row's width. The rows from r50 on alternate
    // between this title and a short one, so both cases appear around r60.
    const std::string longTitle =
        "Meet at the north entrance at half past nine, bring the signed forms and the receipts";
    std::vector<LauncherCommand> rows;
    for (int index = 0; index < 100; ++index) {
        const auto id = "r" + std::to_string(index);
        rows.push_back(index < 50 ? ViewsTestSupport::listCommand(id, "Row")
                                  : ViewsTestSupport::listCommand(id, index % 2 ? longTitle : "Short", "16:50"));
    }
    // SetUp has already made delegates for rows without subtitles. The new commands and the
    // selection then arrive in one snapshot, and the jump to r60 gives the list those delegates to
    // reuse.
    snapshot.sections.front().commands = std::move(rows);
    select("r60");
    int checked = 0;
    for (int index = 0; index < controller.model()->count(); ++index) {
        QQuickItem* delegate = nullptr;
        QMetaObject::invokeMethod(list.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, index));
        for (auto* row :
             delegate && delegate->isVisible() ? delegate->findChildren<QQuickItem*>() : QList<QQuickItem*>{}) {
            if (!QByteArray(row->metaObject()->className()).startsWith("ResultRowView") ||
                row->property("subtitle").toString().isEmpty()) {
                continue;
            }
            const auto texts = row->findChildren<QQuickItem*>();
            // Visible is not enough: a long title can squeeze the subtitle to no width, and then
            // nothing is drawn although the item counts as visible.
            const bool drawsSubtitle = std::ranges::any_of(texts, [](QQuickItem* text) {
                return text->inherits("QQuickText") && text->property("text") == "16:50" && text->isVisible() &&
                       text->width() > 0;
            });
            EXPECT_TRUE(drawsSubtitle) << row->property("title").toString().toStdString();
            ++checked;
        }
    }
    // The checks above run just for the rows found, so without this the test would pass when no
    // subtitle row was on screen.
    EXPECT_GT(checked, 3);
}

// Switching between two lists hands rows between section headers and commands. A row
// handed over keeps each view it made, one per kind it showed, and never builds one again.
TEST_F(LauncherCommandListViewTests, RowsHandedBetweenHeadersAndCommandsKeepTheirViews) {
    // Several short sections put headers between commands, where the fixture's snapshot has one
    // header and then a long run of commands. Switching between the two makes a delegate change
    // its kind.
    const auto sectionOf = [](const std::string& id, int count) {
        std::vector<LauncherCommand> rows;
        for (int index = 0; index < count; ++index) {
            rows.push_back(ViewsTestSupport::listCommand(id + std::to_string(index), "Row"));
        }
        return CommandSection{
            .id = id, .title = id, .role = CommandSectionRole::Results{}, .commands = std::move(rows)};
    };
    LauncherCommandListSnapshot sections;
    sections.sections = {sectionOf("suggestions", 2), sectionOf("commands", 3), sectionOf("files", 20)};
    // The guarded pointers turn null when their item is destroyed, which shows a lost view and
    // keeps a new item at a reused address from passing for the old one.
    struct View {
        QPointer<QQuickItem> row; // the list's delegate holding it
        std::string_view kind;
        QPointer<QQuickItem> view;
    };
    // Grows over all six steps, so a view made in the first is still checked in the last.
    std::vector<View> made;
    // Even steps show the three sections and odd ones the hundred rows, so each list comes back
    // twice after its first showing. A view that is rebuilt on return is caught then.
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        controller.setSnapshot(step % 2 == 0 ? sections : snapshot, {});
        settle();
        for (auto* row : list->property("contentItem").value<QQuickItem*>()->childItems()) {
            for (auto* view : row->findChildren<QQuickItem*>()) {
                const QByteArray type = view->metaObject()->className();
                const std::string_view kind = type.startsWith("SectionHeader")   ? "header"
                                              : type.startsWith("ResultRowView") ? "row"
                                                                                 : "";
                if (kind.empty()) {
                    continue;
                }
                // The key is the delegate together with the kind, because one delegate may hold a
                // header view and a command view at the same time.
                const auto held = std::ranges::find_if(
                    made, [&](const View& known) { return known.row == row && known.kind == kind; });
                if (held == made.end()) {
                    made.push_back({row, kind, view});
                } else {
                    EXPECT_EQ(held->view, view) << "a row built its " << kind << " again";
                }
            }
        }
        for (const auto& [row, kind, view] : made) {
            // The list may drop a whole delegate together with its views. A lost view is a failure
            // just when its delegate still lives.
            EXPECT_TRUE(!row || view) << "a row's " << kind << " was destroyed";
        }
    }
    EXPECT_GT(made.size(), 10U);
}

// A row keeps the values it built for its command only while the command and the way
// the list draws it stay the same; any change under the same id is drawn anew.
TEST(LauncherCommandListRowsTests, ARowRedrawsItsCommandWhenItChangesUnderTheSameID) {
    ViewsTestSupport::viewsTestApplication();
    LauncherCommandListController controller(
        LauncherAccessoryDateFormatter(*LocalCalendar::make("UTC", "en_US"), [] { return WallTime{}; }), {});
    // Id, title and action are the same for each command made here, so the icon is the one thing
    // that can tell two of them apart.
    const auto withIcon = [](const std::string& systemImage) {
        return LauncherCommand(LauncherCommandIdentity("a", CommandCategory::applications),
                               {.title = "Alpha", .icon = {.systemImage = systemImage}}, LauncherCommandContent(),
                               std::nullopt, LauncherCommandSearchMetadata({}, 0), {CommandAction::Noop{"a"}, false});
    };
    const struct {
        const char* name;
        LauncherCommand command;
        CommandIconPresentationContext context;
    } steps[] = {
        {"first shown", withIcon("gear"), CommandIconPresentationContext::rootCatalog},
        {"the same command again", withIcon("gear"), CommandIconPresentationContext::rootCatalog},
        {"a new icon", withIcon("star.fill"), CommandIconPresentationContext::rootCatalog},
        {"another screen", withIcon("star.fill"), CommandIconPresentationContext::importedCommandScreen},
        {"back to the first", withIcon("gear"), CommandIconPresentationContext::rootCatalog},
    };
    // One controller serves all the steps, so the value it kept from the step before is what could
    // wrongly be shown again. The expected icon is computed afresh each time.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        LauncherCommandListSnapshot snapshot;
        snapshot.sections = {
            {.id = "results", .title = "Results", .role = CommandSectionRole::Results{}, .commands = {step.command}}};
        snapshot.iconPresentationContext = step.context;
        controller.setSnapshot(snapshot, {});
        const auto& rows = controller.model()->rows();
        const auto row = std::ranges::find_if(rows, [](const auto& made) { return made.values[0] == "row"; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->values[8].value<CommandIconValue>(), commandIconProperties(step.command, step.context));
    }
}

// A row hands its view the command's image to load and the icon drawn once it has loaded;
// a command without an image to load gets neither.
TEST(LauncherCommandListRowsTests, ARowCarriesTheImageToLoadAndTheIconDrawnOnceItLoads) {
    ViewsTestSupport::viewsTestApplication();
    // The controller gets a plain pointer to this provider, so it is declared first and outlives
    // the controller.
    IconImageProvider icons(KestrovaneIconClient{});
    LauncherCommandListController controller(
        LauncherAccessoryDateFormatter(*LocalCalendar::make("UTC", "en_US"), [] { return WallTime{}; }), {});
    // Set before the snapshot, so the rows are built with the provider in place.
    controller.setIconImages(&icons);
    const auto editor =
        LauncherCommand(LauncherCommandIdentity("app:editor", CommandCategory::applications),
                        {.title = "Editor", .icon = {.systemImage = "app.dashed", .localPath = "/apps/editor.desktop"}},
                        LauncherCommandContent(), std::nullopt, LauncherCommandSearchMetadata({}, 0),
                        {CommandAction::LaunchApplication{"/apps/editor.desktop"}, true});
    const auto symbol = ViewsTestSupport::listCommand("system:lock", "Lock Screen");
    LauncherCommandListSnapshot snapshot;
    snapshot.sections = {
        {.id = "results", .title = "Results", .role = CommandSectionRole::Results{}, .commands = {editor, symbol}}};
    controller.setSnapshot(snapshot, {});
    std::map<QString, std::pair<CommandIconValue, QUrl>> icon; // by command: the icon, the image
    for (const auto& row : controller.model()->rows()) {
        if (row.values[0] == "row") {
            icon[row.values[1].toString()] = {row.values[8].value<CommandIconValue>(), row.values[9].toUrl()};
        }
    }
    // Stops the test when a row is missing, since the lookups below would quietly add an empty
    // entry for it.
    ASSERT_EQ(icon.size(), 2U);
    EXPECT_EQ(icon["app:editor"].first.withImage, commandIconKindProperties(CommandIconKind::AppCommandIcon{}));
    EXPECT_EQ(icon["app:editor"].second, icons.commandIconSource(editor));
    // Two empty addresses would also satisfy the comparison above, so the image is checked to
    // exist.
    EXPECT_FALSE(icon["app:editor"].second.isEmpty());
    EXPECT_TRUE(icon["system:lock"].first.withImage.kind.isEmpty());
    EXPECT_TRUE(icon["system:lock"].second.isEmpty());
}

// Rows drawing one icon share one value, built once; however many other icons came
// between, each icon's value is its own.
TEST(LauncherCommandListRowValueCacheTests, RowsDrawingTheSameIconShareOneValue) {
    LauncherCommandListRowValueCache cache;
    const auto calendar = [](int index) {
        return CommandIconKinds{CommandIconKind::CalendarCommandIcon{"calendar." + std::to_string(index)},
                                std::nullopt};
    };
    const auto first = cache.iconProperties(calendar(0));
    // A QVariant's copies share the stored value, so equal data pointers mean that the second call
    // built nothing. Comparing the variants themselves would show no more than equal contents.
    EXPECT_EQ(cache.iconProperties(calendar(0)).constData(), first.constData()) << "the very same value";
    for (int index = 0; index < 40; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(cache.iconProperties(calendar(index)).value<CommandIconValue>(),
                  commandIconProperties(calendar(index)));
    }
    const CommandIconKinds progress{CommandIconKind::ProgressIndicator{}, std::nullopt};
    EXPECT_EQ(cache.iconProperties(progress).value<CommandIconValue>(), commandIconProperties(progress));
    // Compared by content, not by address: after 40 other icons the cache may have built this
    // value again, but it must not return another icon's.
    EXPECT_EQ(cache.iconProperties(calendar(0)), first);
}

} // namespace

// Only rows the list has read are built and redrawn: a new snapshot reports a read row
// changed when what it draws changed, including a date the clock moved past, and leaves
// unread rows to be built with the newest values when they come on screen.
TEST(LauncherCommandListRowsTests, ANewSnapshotRedrawsOnlyReadRowsThatChanged) {
    ViewsTestSupport::viewsTestApplication();
    const WallTime start = std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(2026) / 3 / 2));
    // The formatter reads this variable by reference, so moving it forward moves the controller's
    // clock. It has to outlive the controller.
    WallTime now = start;
    LauncherCommandListController controller(
        LauncherAccessoryDateFormatter(*LocalCalendar::make("UTC", "en_US"), [&now] { return now; }), {});
    // Dates the command at the starting moment, so its accessory text depends on how far the clock
    // has moved since.
    const auto dated = [&](const std::string& id, const std::string& title) {
        auto command = ViewsTestSupport::listCommand(id, title);
        auto presentation = command.presentation();
        presentation.accessory.items = {{.date = start}};
        return LauncherCommand(command.identity(), presentation, LauncherCommandContent(), std::nullopt,
                               LauncherCommandSearchMetadata({}, 0), {CommandAction::Noop{id}, false});
    };
    struct Step {
        const char* name;
        std::vector<std::string> titles; // of rows a, b and c
        std::optional<std::string> selected;
        std::chrono::seconds later{0};
        std::vector<std::string> redrawn; // command ids reported changed
    };
    // Each step is compared with the one before it, and the clock keeps what it gained. When the
    // selection moves from b to c, b is reported for losing it, while c, not read yet, is not.
    const std::vector<Step> steps = {
        {"the same snapshot", {"A", "B", "C"}, std::nullopt, {}, {}},
        {"a minute later the date reads otherwise", {"A", "B", "C"}, std::nullopt, std::chrono::seconds(60), {"a"}},
        {"selection moves to a read row", {"A", "B", "C"}, "b", {}, {"b"}},
        {"selection moves to an unread row", {"A", "B", "C"}, "c", {}, {"b"}},
        {"a read row retitled", {"A", "B2", "C"}, "c", {}, {"b"}},
        {"an unread row retitled", {"A", "B2", "C2"}, "c", {}, {}},
    };
    const auto snapshotOf = [&](const Step& step) {
        CommandSection section{.id = "results", .title = "Results", .role = CommandSectionRole::Results{}};
        section.commands = {dated("a", step.titles[0]), ViewsTestSupport::listCommand("b", step.titles[1]),
                            ViewsTestSupport::listCommand("c", step.titles[2])};
        LauncherCommandListSnapshot snapshot;
        snapshot.sections = {section};
        snapshot.selectedCommandID = step.selected;
        return snapshot;
    };
    auto* model = controller.model();
    const auto roles = model->roleNames();
    // Looking at a row's roles counts as reading it. The search stops at its match, so finding a
    // or b leaves c unread; calling this with c before the end would spoil the steps that need it
    // unread.
    const auto rowOf = [&](const std::string& id) {
        for (int row = 0; row < model->count(); ++row) {
            if (model->index(row).data(roles.key("scrollID")) == QString::fromStdString(id) &&
                model->index(row).data(roles.key("kind")) == QStringLiteral("row")) {
                return row;
            }
        }
        ADD_FAILURE() << id << " is not listed";
        return -1;
    };
    controller.setSnapshot(snapshotOf(steps.front()), {});
    // The list has read the rows down to b (finding b reads them); c, the last, lies off screen.
    const int rowC = model->count() - 1;
    for (const auto* id : {"a", "b"}) {
        model->index(rowOf(id)).data(roles.key("title"));
    }
    std::vector<std::string> redrawn;
    // Connected after the first snapshot, so the rows it inserts and the reads above are not
    // recorded.
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& first, const QModelIndex& last) {
        for (int row = first.row(); row <= last.row(); ++row) {
            redrawn.push_back(model->index(row).data(roles.key("scrollID")).toString().toStdString());
        }
    });
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        redrawn.clear();
        // The clock moves before the snapshot arrives, because the dates are compared while it is
        // applied. No events are processed here, so the changes must be reported before
        // setSnapshot returns.
        now += step.later;
        controller.setSnapshot(snapshotOf(step), {});
        EXPECT_EQ(redrawn, step.redrawn);
    }
    // Coming on screen, the unread row draws the last snapshot's values.
    EXPECT_EQ(model->index(rowC).data(roles.key("title")), QStringLiteral("C2"));
    EXPECT_EQ(model->index(rowC).data(roles.key("isSelected")), true);
    const auto accessory = model->index(rowOf("a")).data(roles.key("accessory")).value<LauncherAccessoryValue>();
    ASSERT_EQ(accessory.items.size(), 1);
    // Just one step moved the clock, by 60 seconds, hence one minute.
    EXPECT_EQ(accessory.items[0].text, QStringLiteral("1m"));
}
