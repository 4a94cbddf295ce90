/*
 * Supplies the sample data and the ordered table of named states from which pictures of the
 * launcher panel are taken. furnishSceneFixture fills a scene's root with desktop entries, files
 * and pictures, adds a clipboard history and sets an icon client that reaches no network.
 * sceneShots then pairs names with functions that bring the panel into a state by typing, pressing
 * keys or calling its sessions directly; some states also open at an entry point. What a state
 * leaves behind, such as footer feedback or a replaced binding, can reach the ones after it, so
 * the order of the table matters.
 */
#include "SceneShotStates.hpp"

#include "ClipboardFeature/ClipboardItemSnapshot.hpp"
#include "KestrovaneColor/ColorInterpreterService.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Time/LocalCalendar.hpp"
#include "LauncherFeature/Calendar/LauncherCalendarEventMapper.hpp"
#include "LauncherFeature/Clipboard/LauncherClipboardCommandMapper.hpp"
#include "LauncherFeature/Clipboard/LauncherClipboardDateTexts.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlowCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "Platform/Icons/KestrovaneIconPlatformFactory.hpp"
#include "Support/Qt/ShownItems.hpp"
#include "Support/TestFiles.hpp"

#include <QColor>
#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickItem>

#include <string>
#include <vector>

namespace kestrovane::test {

namespace {

using Scene = LauncherScenePanelAssembly;

// A calculator answer over a list that still holds an application.
constexpr const char* answerQuery = "12*3";
// A query long enough that its answer's hint has no room after it.
constexpr const char* longAnswerQuery = "123456789*987654321*123456789*987654321+1/7";
// Becomes an application's name, long enough to test how a row cuts its title. It begins with
// "Budget", so the query "budget" can list it.
constexpr const char* longTitle =
    "Budget Planner for Households, Small Associations and Everyone Who Keeps Their Accounts by Hand";
// Matches a list longer than the panel.
constexpr const char* crowdQuery = "sheet";
// The context-card state completes its lookup under this ID. The number is in lower case here and
// in capitals where it is typed, so a change to one has to be made to the other.
const std::string parcelID = "tracking:rr123456789ar";

// Finds the header by the start of its class name, since a type declared in QML carries a
// generated suffix after its own name. Returns null when the scene has no such item.
QQuickItem* searchHeader(const Scene& scene) {
    const auto items = scene.root->findChildren<QQuickItem*>();
    for (auto* item : items) {
        if (QByteArray(item->metaObject()->className()).startsWith("LauncherSearchHeaderView")) {
            return item;
        }
    }
    return nullptr;
}

// The loading morph held at `progress`, where the header's spring would pass through it.
void holdLoadingMorph(Scene& scene, double progress) {
    // The query comes first, so the morph is held over a panel that already has something typed.
    // Without a header the state is just that query: nothing here reports the difference.
    scene.f.type("budget");
    if (auto* header = searchHeader(scene)) {
        // The property is looked up by name at run time. On a name the header does not declare,
        // setProperty would merely add a dynamic property, so renaming it in the view has to be
        // followed here.
        header->setProperty("loadingMorphProgress", progress);
    }
}

// Rests the pointer on the middle of the `index`-th shown item whose type is `typeName`,
// counted from the top: the X pointer itself, so the window's own pointer events agree.
void hover(Scene& scene, const char* typeName, int index) {
    scene.settle(); // the rows of what was typed
    const auto items = shownItemsFromTop(*scene.root, typeName);
    // The index counts from 0, so 2 asks for the third item and needs at least three shown. With
    // fewer, the pointer stays where it was and the state is drawn without a hover.
    if (index >= static_cast<int>(items.size())) {
        return;
    }
    auto* item = items[static_cast<std::size_t>(index)];
    // The item's middle in scene coordinates, which are also the window's own: the one point
    // serves both the global position and the event below.
    const QPointF point = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QCursor::setPos(scene.window()->mapToGlobal(point.toPoint()));
    // Moving the cursor makes the X server report a motion later, in its own time. This event
    // tells the window of the same position at once. No button is held, so it counts as a hover
    // and not as a drag.
    QMouseEvent move(QEvent::MouseMove, point, scene.window()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers before it returns, so the event can live on the stack.
    QCoreApplication::sendEvent(scene.window(), &move);
    scene.settle();
}

// An extension's list whose news failed to load after it first showed: its rows, and
// the failure in the footer.
void showFailedNews(Scene& scene) {
    std::vector<LauncherCommand> rows;
    for (const char* title : {"Welcome back", "Yesterday's headlines"}) {
        // The title is part of the identity, as in "news:Welcome back", so two rows with one title
        // would share an ID. The action is a Noop: the rows are there to be drawn, not run.
        rows.emplace_back(LauncherCommandIdentity(std::string("news:") + title, CommandCategory::extensions),
                          LauncherCommandPresentation{.title = title, .subtitle = "News"}, LauncherCommandContent{},
                          std::nullopt, LauncherCommandSearchMetadata({}, 0),
                          LauncherCommandExecution{.action = CommandAction::Noop{title}});
    }
    auto model = scene.f.assembly->sceneModel();
    // The scope opens with its rows before the failure is handled, so the message meets a list
    // that is already in place. The other order would give a failure with no list to belong to.
    model.scope.open("News", rows, std::nullopt, std::nullopt, std::nullopt, {});
    model.commandFlow.handleScopeEvent(CommandScopeMessage{"Could not load the news — The server answered 503",
                                                           CommandExecutionFeedback::Phase::failure});
}

// Writes a minimal desktop entry in which the ID serves as both file name and command. It must
// hold no spaces, because Exec would read what follows one as an argument. The name goes in as it
// is, so it must hold no line break, which would start a new line of the entry.
void writeApplication(Scene& scene, const std::string& id, const std::string& name) {
    writeFile(scene.f.root.path() / ("data/applications/org.example." + id + ".desktop"),
              "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + id + "\n");
}

// A picture of a few bands, so a thumbnail of it is plainly not a placeholder.
std::string writePicture(Scene& scene, const std::string& name, QColor colour) {
    // The size has to agree with the 320 by 200 that clipboardPicture states, since that function
    // does not read the file.
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(colour);
    QPainter painter(&picture);
    // The band covers the lower 80 of the 200 rows, and darker(160) divides the colour's
    // brightness by 1.6, so the two parts differ whatever colour is passed.
    painter.fillRect(0, 120, 320, 80, colour.darker(160));
    painter.fillRect(40, 30, 90, 60, Qt::white);
    // Painting ends before the image is saved, so the painter no longer holds it when it is read.
    painter.end();
    const auto path = scene.f.root.path() / "clipboard" / name;
    // QImage::save makes no folders, so the folder has to exist first. create_directories accepts
    // one that is already there, which the second picture relies on.
    std::filesystem::create_directories(path.parent_path());
    picture.save(QString::fromStdString(path.string()), "PNG");
    return path.string();
}

// Read for a colour as the history reads a copied text.
ClipboardItemSnapshot clipboardText(const std::string& id, const std::string& text, WallTime copiedAt) {
    // The entry's kind stays text whatever the interpreter makes of it: a colour is kept beside
    // the text, not in place of it. The same string is both shown and copied.
    return {.entry = {.id = id, .text = text, .copiedAt = copiedAt, .kind = ClipboardHistoryEntryKind::text},
            .color = ColorInterpreterService::interpret(text),
            .intent = ClipboardSelectionIntents::CopyText{text}};
}

// Describes a picture already written to disk. The entry holds the bare file name, such as
// "sunset.png", while the preview and the copy intent hold the full path. One file serves as
// thumbnail and as detail image, so both have the same size.
ClipboardItemSnapshot clipboardPicture(const std::string& id, const std::string& path, WallTime copiedAt) {
    return {.entry = {.id = id,
                      .text = "Image",
                      .copiedAt = copiedAt,
                      .kind = ClipboardHistoryEntryKind::image,
                      .imageFilename = std::filesystem::path(path).filename().string(),
                      .pixelWidth = 320,
                      .pixelHeight = 200},
            .preview = {.localPreviewPath = path,
                        .detailImagePath = path,
                        .previewPixelWidth = 320,
                        .previewPixelHeight = 200},
            .intent = ClipboardSelectionIntents::CopyImage{path}};
}

// An application whose entry names an icon file and a picture among the files, both
// drawn through the desktop's icon lookup and the image files they name.
void writeIconFixtures(const Scene& scene) {
    const auto& root = scene.f.root.path();
    std::filesystem::create_directories(root / "icons");
    QImage icon(64, 64, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is cleared before drawing. The corners outside
    // the rounded square stay transparent and let the row's ground show.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(52, 120, 246));
    // Without this the default pen would draw a dark outline around both shapes.
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(4, 4, 56, 56), 14, 14);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(20, 20, 24, 24));
    painter.end();
    icon.save(QString::fromStdString((root / "icons/atlas.png").string()));
    // Written out here because writeApplication has no Icon key. The icon is given as an absolute
    // path, which a desktop entry allows in place of a theme's icon name, so the picture does not
    // depend on the installed theme.
    writeFile(root / "data/applications/org.example.Atlas.desktop",
              "[Desktop Entry]\nType=Application\nName=Atlas Maps\nExec=atlas\nIcon=" +
                  (root / "icons/atlas.png").string() + "\n");
    // Sky fills the top 36 of 64 rows and the fill colour remains below. The file's name contains
    // "atlas", as the application's does, so one query can bring up both kinds of icon.
    QImage photo(96, 64, QImage::Format_RGB32);
    photo.fill(QColor(240, 170, 60));
    QPainter sky(&photo);
    sky.fillRect(QRect(0, 0, 96, 36), QColor(90, 160, 230));
    sky.end();
    // No folder is made for this file. furnishSceneFixture writes a document beneath "files"
    // before it calls this function, and that order has to stay.
    photo.save(QString::fromStdString((root / "files/atlas-photo.png").string()));
}

// The icons the application draws: the desktop's icon lookup and image files.
KestrovaneIconClient liveIcons(Scene& scene) {
    // Answers a request at once with a connection error, from inside the call itself. Icons that
    // would need the network fail the same way on every machine, and no state waits for a reply.
    HTTPDataClient offline{.boundedData = [](const HTTPRequest&, std::int64_t, const CancellationToken&,
                                             HTTPDataClient::Completion completion) {
        completion(HTTPDataError(HTTPDataError::Kind::cannotConnectToHost));
    }};
    // The client runs on the scene's own main and pool and is given a folder under the scene's
    // root, so it shares none of these with another scene.
    return KestrovaneIconPlatformFactory::live(scene.f.main, scene.f.pool,
                                               KestrovaneIconPlatformFactory::liveWorkspace(), std::move(offline),
                                               scene.f.root.path() / "RemoteIcons", 1.0);
}

void furnishClipboardHistory(Scene& scene) {
    // One reading of the scene's clock serves as copy time for the items and as the present for
    // the mapper, so their age is zero and the date texts do not depend on when the tests run.
    const auto now = scene.f.clock.wallNow();
    // A fixed zone and locale keep the dates the same on machines set up differently. The results
    // are dereferenced unchecked, so both calendars must be available.
    const LauncherClipboardDateTexts dates(*LocalCalendar::make("UTC", "en_US"), *LocalCalendar::make("UTC", "en_US"));
    // Mixes what the history has to tell apart: pictures, plain text, an address too long for its
    // row, a sentence that merely begins with a colour, and a text that is a colour and nothing
    // else.
    const std::vector<ClipboardItemSnapshot> items = {
        clipboardPicture("sunset", writePicture(scene, "sunset.png", QColor(232, 120, 48)), now),
        clipboardText("note", "Meet at the north entrance at half past nine, bring the signed forms", now),
        clipboardPicture("harbour", writePicture(scene, "harbour.png", QColor(40, 110, 190)), now),
        clipboardText("link", "https://example.org/a/very/long/address/that/keeps/going/and/going/until/it/is/cut",
                      now),
        clipboardText("sentence", "rgba(123, 234, 45, 0.456789) is the long colour string of the old theme", now),
        clipboardText("brand", "hsl(10, 50%, 40%)", now),
    };
    // The copy times are all equal, so the position is what puts the items in order: "sunset" gets
    // 0, "note" 1, and so on to "brand" with 5.
    std::int64_t position = 0;
    for (const auto& item : items) {
        // Appends without clearing, so a second call on one scene would list the items twice.
        scene.f.clipboardHistory.push_back(LauncherClipboardCommandMapper::command(item, position++, now, dates));
    }
}

// My Schedule with a standup that has just begun, then later events.
void furnishSchedule(Scene& scene) {
    using namespace std::chrono_literals;
    const auto now = scene.f.clock.wallNow();
    // Events are placed by their distance from the scene's clock, so the standup has begun
    // whatever the hour. With the clock at 10:00 it runs from 10:00 to 10:30, the review from
    // 12:00 to 13:00 and dinner from 18:00 to 20:00.
    const auto at = [&now](std::chrono::minutes offset) { return WallTime(now + offset); };
    const auto calendar = LocalCalendar::make("UTC", "en_US");
    const std::vector<CalendarEventSnapshot> events = {
        {.id = "calendar:standup",
         .title = "Team standup",
         .startDate = at(0min),
         .endDate = at(30min),
         .calendarTitle = "Work"},
        {.id = "calendar:review",
         .title = "Design review",
         .startDate = at(2h),
         .endDate = at(3h),
         .location = "Room 4",
         .calendarTitle = "Work"},
        {.id = "calendar:dinner", .title = "Dinner", .startDate = at(8h), .endDate = at(10h), .calendarTitle = "Home"},
    };
    // Removes what the schedule held before, so the list consists of these three events. The
    // change stays on the scene after this state.
    scene.f.schedule.clear();
    for (const auto& event : events) {
        scene.f.schedule.push_back(LauncherCalendarEventMapper::command(event, LauncherCalendarCollection::schedule,
                                                                        scene.f.clock.wallNow(), *calendar,
                                                                        std::nullopt, std::nullopt));
    }
}

CommandFormDocument textFieldsForm() {
    using Kind = CommandFormFieldKind;
    // Covers the typed kinds and a dropdown. The state that shows it gives a value for "title"
    // alone, which leaves the other placeholders in view. One dropdown option has an image and the
    // other has none.
    return {.id = "issue",
            .title = "New Issue",
            .description = "Files an issue in the team's tracker.",
            .fields = {{.id = "title", .title = "Title", .kind = Kind::text, .placeholder = "What went wrong"},
                       {.id = "token", .title = "Access Token", .kind = Kind::secureText, .placeholder = "Token"},
                       {.id = "notes", .title = "Notes", .kind = Kind::textArea, .placeholder = "Steps to see it"},
                       {.id = "priority",
                        .title = "Priority",
                        .kind = Kind::dropdown,
                        .options = {{.title = "High", .value = "high", .systemImage = "exclamationmark.triangle"},
                                    {.title = "Low", .value = "low"}}}},
            .submitTitle = "Create Issue",
            .submitAction = CommandAction::Noop{}};
}

CommandFormDocument choiceControlsForm() {
    using Kind = CommandFormFieldKind;
    // Two tag fields share these options. One receives a choice from the state and the other does
    // not, so the chosen and the untouched look stand in one picture.
    const std::vector<CommandFormOption> labels = {
        {.title = "Bug", .value = "bug"}, {.title = "Design", .value = "design"}, {.title = "Docs", .value = "docs"}};
    // The checkboxes come as a pair for the same reason: "notify" is given a value, "quiet" is
    // not. Values are matched by field ID, so renaming an ID here would leave the state's value
    // without a field.
    return {.id = "issue-details",
            .title = "Issue Details",
            .fields = {{.id = "notify", .title = "Notify", .kind = Kind::checkbox, .placeholder = "Tell the team"},
                       {.id = "labels", .title = "Labels", .kind = Kind::tags, .options = labels},
                       {.id = "files", .title = "Attachments", .kind = Kind::files},
                       {.id = "due", .title = "Due", .kind = Kind::dateTime},
                       {.id = "quiet", .title = "Quiet", .kind = Kind::checkbox, .placeholder = "Send no e-mail"},
                       {.id = "empty-labels", .title = "Areas", .kind = Kind::tags, .options = labels},
                       {.id = "start", .title = "Start", .kind = Kind::date}},
            .submitTitle = "Save Details",
            .submitAction = CommandAction::Noop{}};
}

// Six fields a date is typed into, the command keeping each one's value.
CommandFormDocument datePartsForm() {
    CommandFormDocument form{.id = "timestamp",
                             .title = "Unix Timestamp",
                             .description = "Type a date and time; Tab moves to the next part.",
                             .submitTitle = "Copy Timestamp",
                             .submitAction = CommandAction::Noop{}};
    for (const auto* part : {"Year", "Month", "Day", "Hours", "Minutes", "Seconds"}) {
        // The ID is the title in lower case: "Year" becomes "year", the key under which
        // form-controlled-typing passes 2023. The fields are added in reading order, which is the
        // order that state steps through with Tab.
        form.fields.push_back({.id = text::lowercased(part), .title = part, .placeholder = "0"});
    }
    // Both actions do nothing when run. One has a shortcut and the other has none, so the two ways
    // an action can be drawn are both present.
    form.actions = {LauncherAction{.id = "copy", .title = "Copy Timestamp", .commandAction = CommandAction::Noop{}},
                    LauncherAction{.id = "now",
                                   .title = "Fill In Now",
                                   .shortcut = LauncherKeyboardShortcut("Cmd N"),
                                   .commandAction = CommandAction::Noop{}}};
    return form;
}

// What a form draws besides its fields: a description, a rule, hints and an error.
CommandFormDocument describedForm() {
    using Kind = CommandFormFieldKind;
    // The error belongs to the document itself, so it is drawn without a submission having to fail
    // first. The separator has an ID but no title, unlike the fields around it.
    return {.id = "parcel",
            .title = "Send Parcel",
            .fields = {{.id = "how",
                        .title = "How it works",
                        .kind = Kind::description,
                        .defaultValue = "Fill in who the parcel is for and how big it is. Copy an address before you "
                                        "run the command, or leave the field blank to paste something new."},
                       {.id = "recipient",
                        .title = "Recipient",
                        .placeholder = "Who receives it",
                        .error = "Type who receives the parcel.",
                        .info = "As written on the door"},
                       {.id = "line", .kind = Kind::separator},
                       {.id = "size",
                        .title = "Size",
                        .kind = Kind::dropdown,
                        .options = {{.title = "Small", .value = "small"}, {.title = "Medium", .value = "medium"}}},
                       {.id = "fragile", .title = "Handling", .kind = Kind::checkbox, .placeholder = "Fragile"},
                       {.id = "send", .title = "Send On", .kind = Kind::date, .info = "The courier comes before noon"},
                       {.id = "code", .title = "Locker Code", .kind = Kind::secureText, .placeholder = "Four digits"}},
            .submitTitle = "Send",
            .submitAction = CommandAction::Noop{}};
}

// Types into whatever has the panel's keyboard, as the keyboard does.
void typeInto(Scene& scene, const QString& typed) {
    for (const auto character : typed) {
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // The character travels as the event's text, with no key code. That suits fields that
            // read text, but it cannot stand in for Tab or Return, which the states send with
            // press. The loop runs over UTF-16 units, so a character outside the basic plane would
            // arrive as two halves.
            QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, QString(character));
            // The window passes keys on to the item that has the focus, so the right field must
            // have it before this function is called.
            QCoreApplication::sendEvent(scene.window(), &event);
        }
    }
    scene.settle();
}

CommandDetailDocument detailDocument(const Scene& scene) {
    using Style = CommandDetailMetadataItem::Style;
    // Used as text to be shown, and long so that its row must shorten it. No file is written at
    // this path here.
    const auto path =
        (scene.f.root.path() / "files/reports/2025/quarterly/budget-review-for-the-finance-team.ods").string();
    // The title, the path and the second action are each too long for a narrow column, and the
    // text has a heading, bold words, a list and a code block. The link shows its address without
    // the scheme and carries the full one as its last value.
    return {
        .id = "budget-review",
        .title = "Quarterly budget review for the finance team, the board and everyone else who asked for it",
        .subtitle = "Shared spreadsheet",
        .text = "## Summary\n\nSpending stayed **within the plan** in every department but travel, which ran "
                "12 % over.\n\n- Travel: 12 % over\n- Equipment: on plan\n- Training: 4 % under\n\n"
                "```\ntotal = sum(departments)\n```\n",
        .metadata = {{"Path", path, {}, Style::text},
                     {"Owner", "Finance", {}, Style::tag},
                     {"", "", {}, Style::separator},
                     {"Link",
                      "example.org/budget/2025/quarterly/review",
                      {},
                      Style::link,
                      std::nullopt,
                      std::nullopt,
                      "https://example.org/budget/2025/quarterly/review"}},
        .systemImage = "doc.text",
        .actions = {LauncherAction{.id = "open", .title = "Open Spreadsheet", .commandAction = CommandAction::Noop{}},
                    LauncherAction{.id = "share",
                                   .title = "Share the review with the finance team, the board and everyone else",
                                   .commandAction = CommandAction::Noop{}}},
    };
}

} // namespace

void furnishSceneFixture(Scene& scene) {
    // The name contains answerQuery, "12*3", so the calculator's answer has an application to
    // stand above.
    writeApplication(scene, "Sum", "Sum 12*3 Sheets");
    writeApplication(scene, "BudgetLong", longTitle);
    // Enough sheets that their list runs on under the footer.
    for (const char* name : {"Ledger Sheet", "Forecast Sheet", "Notes Sheet", "Sync Sheet", "Export Sheet",
                             "Import Sheet", "Archive Sheet", "Charts Sheet", "Receipts Sheet", "Travel Sheet"}) {
        // "Ledger Sheet" becomes "LedgerSheet", fit for the file name and the Exec line, while the
        // shown name keeps its space and still matches crowdQuery.
        std::string id = name;
        std::erase(id, ' ');
        writeApplication(scene, id, name);
    }
    // Both the folders and the name are long, so the row has to shorten its title as well as its
    // location.
    writeFile(scene.f.root.path() / "files/reports/2025/quarterly/regional-offices/north-and-north-west/"
                                    "budget-review-for-the-finance-team-with-all-the-appendices.ods",
              "sheet");
    furnishClipboardHistory(scene);
    writeIconFixtures(scene);
    scene.iconClient = liveIcons(scene);
}

// The loading morph's states come last: holding the morph replaces the header's binding.
const std::vector<SceneShot>& sceneShots() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference. An entry is a name, a function that sets the state up and, where given, the
    // request the panel opens with.
    static const std::vector<SceneShot> all = {
        {"empty-query", [](Scene&) {}},
        {"empty-query-down", [](Scene& scene) { scene.press(Qt::Key_Down); }},
        {"results-with-sections", [](Scene& scene) { scene.f.type("budget"); }},
        {"results-under-the-footer", [](Scene& scene) { scene.f.type(crowdQuery); }},
        {"results-scrolled-to-the-end",
         [](Scene& scene) {
             scene.f.type(crowdQuery);
             // The selection is walked down and the list has to follow it. Nothing sets the scroll
             // position directly, so the picture also shows that the selected row is brought into
             // view.
             for (int step = 0; step < 10; ++step) {
                 scene.press(Qt::Key_Down);
             }
         }},
        // The pointer on a row below the selected one: a faint fill, not a second highlight.
        {"results-row-hovered",
         [](Scene& scene) {
             scene.f.type("budget");
             hover(scene, "ResultRowView", 2);
         }},
        {"no-results", [](Scene& scene) { scene.f.type("qqqzzz"); }},
        {"inline-answer-collapsed", [](Scene& scene) { scene.f.type(answerQuery); }},
        {"inline-answer-expanded",
         [](Scene& scene) {
             scene.f.type(answerQuery);
             // Starts from the collapsed answer of the state before. Down and then Return open it,
             // so the order of the two keys matters.
             scene.press(Qt::Key_Down);
             scene.press(Qt::Key_Return);
         }},
        {"inline-answer-long-query", [](Scene& scene) { scene.f.type(longAnswerQuery); }},
        {"scope-with-back-button", [](Scene&) {},
         LauncherPresentationRequest::OpenEntryPoint{"system:clipboard-history"}},
        {"palette-open",
         [](Scene& scene) {
             scene.f.type("budget");
             scene.press(Qt::Key_K, Qt::ControlModifier);
         }},
        // A file's palette, which holds several actions.
        {"palette-row-hovered",
         [](Scene& scene) {
             scene.f.type("budget");
             // The two steps have to end on a file. Another application that matches "budget"
             // could shift the rows and bring up a different palette.
             scene.press(Qt::Key_Down);
             scene.press(Qt::Key_Down);
             scene.press(Qt::Key_K, Qt::ControlModifier);
             // Index 1 is the palette's second action, so the palette needs at least two for the
             // hover to happen.
             hover(scene, "ActionRowView", 1);
         }},
        {"inline-answer-palette",
         [](Scene& scene) {
             scene.f.type(answerQuery);
             scene.press(Qt::Key_K, Qt::ControlModifier);
         }},
        // An answer with nothing listed under it: the palette opens over the answer's card.
        {"inline-answer-palette-over-its-card",
         [](Scene& scene) {
             // Unlike 12*3, this sum is in no application name written by the fixture, which keeps
             // the list under the card empty.
             scene.f.type("7*6");
             scene.press(Qt::Key_K, Qt::ControlModifier);
         }},
        {"system-menu-feedback",
         [](Scene& scene) {
             scene.f.type("budget");
             // A finished run: its feedback goes away on the launcher's clock before the next state.
             auto& feedback = scene.f.assembly->sceneModel().feedback;
             // The run is begun and finished under one ID, in that order, so the footer has a
             // completed run to report and not one in progress.
             feedback.beginRunning("budget", "Budget Planner");
             feedback.finish("budget", CommandExecutionFeedback::Phase::success, "Budget Planner");
         }},
        {"system-menu-long-feedback",
         [](Scene& scene) {
             scene.f.type("budget");
             auto& feedback = scene.f.assembly->sceneModel().feedback;
             feedback.beginRunning("copy", "Copy");
             // The message is far wider than the footer, to show how it is cut beside the actions
             // capsule.
             feedback.finish("copy", CommandExecutionFeedback::Phase::success,
                             "Copied Meet at the north entrance at half past nine, bring the signed forms and the "
                             "receipts for the last quarter");
         }},
        {"system-menu-open",
         [](Scene& scene) {
             scene.f.type("budget");
             // Invoked by name, so the menu opens without the pointer being moved onto it. Both
             // names are resolved at run time and must follow the view's.
             QMetaObject::invokeMethod(scene.item("systemMenu"), "pressed");
         }},
        // After the system menu's states: its failure stays in the footer for its time,
        // where the menu's button would be.
        {"imported-list-failure", showFailedNews},
        {"inline-arguments-focused",
         [](Scene& scene) {
             // The command's ID is "app:" followed by the path of its desktop entry. It is the key
             // of the map and is repeated in both arguments.
             const auto budget = "app:" + scene.f.budgetEntry.string();
             // Set before the query is typed, so the results made for it can already carry the two
             // fields.
             scene.f.inlineArguments[budget] = {
                 LauncherInlineArgument(budget, "sheet", "Sheet", "Sheet", std::nullopt, true, false),
                 LauncherInlineArgument(budget, "year", "Year", "Year", std::nullopt, false, true)};
             scene.f.type("budget");
             // Chosen with the keyboard, the command's first blank required argument takes the focus.
             scene.press(Qt::Key_Down);
             // Up goes back to the row that Down left, which is now selected by keyboard and not
             // merely by being first.
             scene.press(Qt::Key_Up);
         }},
        {"application-and-file-icons", [](Scene& scene) { scene.f.type("atlas"); }},
        {"clipboard-history-with-images", [](Scene& scene) { scene.press(Qt::Key_Down); },
         LauncherPresentationRequest::OpenEntryPoint{"system:clipboard-history"}},
        {"schedule-event-in-progress",
         [](Scene& scene) {
             // The events are in place before Return opens the schedule, which would otherwise
             // open on what was there earlier.
             furnishSchedule(scene);
             scene.f.type("my schedule");
             scene.press(Qt::Key_Return);
             scene.settle();
         }},
        {"context-card",
         [](Scene& scene) {
             scene.f.type("RR123456789AR");
             // The reply is handed over by hand once the number has been typed, so the card is
             // filled without asking a carrier. It holds two events, so the card has a history to
             // show.
             scene.f.tracking.complete(
                 parcelID, tracking_test::result("RR123456789AR", scene.f.clock.wallNow(),
                                                 {{"1", "CABA", "En camino", ""}, {"2", "Salta", "Recibido", ""}}));
             scene.settle();
         }},
        {"form-text-fields",
         [](Scene& scene) {
             scene.f.assembly->sceneModel().destinations.showForm(textFieldsForm(), {{"title", "Totals are off"}},
                                                                  std::nullopt);
             scene.settle();
         }},
        {"form-choice-controls",
         [](Scene& scene) {
             const auto attachment = (scene.f.root.path() / "files/budget-2025.ods").string();
             // Values are strings whatever the field's kind: "true" for a checkbox, an ISO 8601
             // time in UTC for a date and time, and a JSON array for tags and files. The path
             // enters its array unescaped, so it must hold no quote or backslash.
             scene.f.assembly->sceneModel().destinations.showForm(choiceControlsForm(),
                                                                  {{"notify", "true"},
                                                                   {"due", "2026-03-04T05:06:07Z"},
                                                                   {"labels", R"(["bug","docs"])"},
                                                                   {"files", "[\"" + attachment + "\"]"}},
                                                                  std::nullopt);
             scene.settle();
         }},
        {"form-controlled-typing",
         [](Scene& scene) {
             scene.f.assembly->sceneModel().destinations.showForm(datePartsForm(), {{"year", "2023"}, {"month", "11"}},
                                                                  std::nullopt);
             // The form has to be in place before the keys are sent, or Tab would act on whatever
             // had the focus earlier.
             scene.settle();
             // With the focus starting in Year, two Tabs pass Month and reach Day, the first part
             // without a value, where the "1" is then typed.
             scene.press(Qt::Key_Tab);
             scene.press(Qt::Key_Tab);
             typeInto(scene, QStringLiteral("1"));
         }},
        {"form-description",
         [](Scene& scene) {
             scene.f.assembly->sceneModel().destinations.showForm(describedForm(), {{"fragile", "true"}}, std::nullopt);
             scene.settle();
         }},
        {"detail-document",
         [](Scene& scene) {
             // Typing first gives the document a list of results to be opened from.
             scene.f.type("budget");
             scene.f.assembly->sceneModel().destinations.showDetail(detailDocument(scene), std::nullopt);
             scene.settle();
         }},
        // A short document: its two action buttons in view, the long one on a line of its
        // own and cut with "…".
        {"detail-document-buttons",
         [](Scene& scene) {
             scene.f.type("budget");
             // Works on its own copy and shortens just the text: title, metadata and actions stay
             // those of the state before, so the two pictures can be compared.
             auto document = detailDocument(scene);
             document.text = "Spending stayed **within the plan** in every department but travel.";
             scene.f.assembly->sceneModel().destinations.showDetail(document, std::nullopt);
             scene.settle();
         }},
        {"account-panel",
         [](Scene& scene) {
             scene.f.assembly->sceneModel().destinations.showAuth(
                 CommandAuthDocument{.id = "github",
                                     .providerName = "GitHub",
                                     .description = "Connect your account to list the issues assigned to you and "
                                                    "the pull requests that wait for your review.",
                                     .primaryActionTitle = "Connect",
                                     .primaryAction = CommandAction::Noop{},
                                     .secondaryActionTitle = "Use a token",
                                     .secondaryAction = CommandAction::Noop{}},
                 std::nullopt);
             scene.settle();
         }},
        {"loading-morph-0", [](Scene& scene) { holdLoadingMorph(scene, 0); }},
        {"loading-morph-0.5", [](Scene& scene) { holdLoadingMorph(scene, 0.5); }},
        {"loading-morph-1", [](Scene& scene) { holdLoadingMorph(scene, 1); }},
    };
    return all;
}

} // namespace kestrovane::test
