/*
 * Drives the form view in a window with synthetic key events and invoked signals, then checks the
 * edits it reports, the values it shows and where the keyboard is. show builds a fresh view from
 * JavaScript literals, and its handlers play the launcher: they record an edit and store it in
 * values, at once or a timer turn later. Tests find controls by objectName and climb from them to
 * the row model that holds the field's state. With late answers, answer has to run before the
 * stored values are up to date.
 */
#include "../ViewsTestSupport.hpp"
#include "KestrovaneViewToolkit/LauncherViewEnvironment.hpp"
#include "LauncherFeature/Views/Forms/LauncherFormFieldValue.hpp"
#include "LauncherFeature/Views/Forms/LauncherFormOptionValue.hpp"
#include "Support/ManualExecutor.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace kestrovane;

namespace {

// Log lines written while the capture lives.
class LogCapture {
public:
    LogCapture() {
        // The list is shared by all captures, so it is emptied here to keep the lines of an
        // earlier one out.
        lines().clear();
        // Qt takes a plain function pointer, so the lambda can capture nothing and writes to the
        // static list instead of a member. While it is installed, messages go to the list and are
        // not passed on to the previous handler.
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            lines().push_back(message.toStdString());
        });
    }
    // Puts the earlier handler back, so messages after the scope go where they went before.
    ~LogCapture() { qInstallMessageHandler(previous_); }

    static std::vector<std::string>& lines() {
        static std::vector<std::string> captured;
        return captured;
    }

private:
    QtMessageHandler previous_;
};

// The form in a window, with the launcher's side played in QML: each edit is
// recorded and stored in `values`, unless it is longer than the launcher keeps.
class LauncherCommandFormViewTests : public ::testing::Test {
protected:
    // The import path and the environment have to be in place before show creates a component,
    // because the QML it loads imports Kestrovane.Launcher and runs in this engine.
    void SetUp() override {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The fixed time makes a date chosen as "now" predictable; the date test compares against
        // exactly this second.
        clock->setWallTime(WallTime(std::chrono::seconds(1772600767))); // 2026-03-04T05:06:07Z
        LauncherViewEnvironment::install(engine, clock);
    }

    // `answersLater`: the launcher takes each edit a turn later, as the panel's scene
    // does, and hands back what `echo` (a JavaScript function of the value) makes of it.
    QQuickItem* show(const QString& fields, const QString& values, const QString& focusedFieldID,
                     bool answersLater = false, const QString& echo = QStringLiteral("value => value")) {
        QQmlComponent component(&engine);
        // One arg call fills all five markers in a single pass, so a percent marker inside a value
        // is not replaced again. In the QML, store assigns a new object because changing a member
        // of a var property emits no change signal. Late edits wait in unanswered by field, so
        // only the newest survives: typing "hel" records "h", "he" and "hel" but stores just
        // "hel".
        component.setData(QStringLiteral(R"(
import QtQuick
import Kestrovane.Launcher
LauncherCommandFormView {
    id: form
    property var edits: []
    property int submits: 0
    property var focused: []
    property var unanswered: ({})
    property var echo: %5
    document: ({id: "form", title: "Parcel", description: "Track a parcel", fields: %1})
    values: (%2)
    focusedFieldID: "%3"
    function store(changes) {
        const next = Object.assign({}, values)
        for (const fieldID in changes)
            next[fieldID] = echo(changes[fieldID])
        values = next
    }
    onSetValue: (fieldID, value) => {
        edits = edits.concat([fieldID + "=" + value])
        if (value.length > 65536)
            return
        if (!%4) {
            store({[fieldID]: value})
            return
        }
        unanswered[fieldID] = value
        answer.restart()
    }
    onSubmit: submits += 1
    onFieldFocused: fieldID => focused = focused.concat([fieldID])
    Timer {
        id: answer
        interval: 0
        onTriggered: {
            const changes = form.unanswered
            form.unanswered = {}
            form.store(changes)
        }
    }
})")
                              .arg(fields, values, focusedFieldID,
                                   answersLater ? QStringLiteral("true") : QStringLiteral("false"), echo)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/form.qml")));
        // The unique_ptr owns the view, since a visual parent does not. When a test calls show in
        // a loop, the new view is created first, then the previous one is deleted and so leaves
        // the window; recorded edits and submits start again from nothing.
        view.reset(qobject_cast<QQuickItem*>(component.create()));
        // create returns null when the QML has errors. ASSERT macros cannot be used in a function
        // that returns a value, so the errors are reported here and callers stop on the null
        // result.
        if (!view) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        view->setParentItem(window.contentItem());
        view->setSize(QSizeF(800, 600));
        window.resize(800, 600);
        window.show();
        window.requestActivate();
        // Showing and activating the window cause events; handling them here lets the focus settle
        // before the caller checks it or sends keys.
        QCoreApplication::processEvents();
        return view.get();
    }

    // Finds hidden items too, unlike controlsNamed, so a test can hold on to a button that is not
    // shown yet. Null if nothing has the name.
    QQuickItem* child(const char* name) const { return itemNamed(window.contentItem(), QString::fromUtf8(name)); }

    // Searched along the visual tree: loaded and repeated controls are not QObject children.
    static QQuickItem* itemNamed(QQuickItem* item, const QString& name) {
        // The item itself is tested before its children, depth first, so the first of several
        // items with the same name is returned.
        if (item->objectName() == name) {
            return item;
        }
        for (auto* childItem : item->childItems()) {
            if (auto* found = itemNamed(childItem, name)) {
                return found;
            }
        }
        return nullptr;
    }

    std::vector<std::string> edits() const {
        std::vector<std::string> edits;
        for (const auto& edit : view->property("edits").toStringList()) {
            edits.push_back(edit.toStdString());
        }
        return edits;
    }

    void type(const QString& text) {
        for (const auto character : text) {
            // The character travels as the event's text, with no real key code. sendEvent delivers
            // it before returning and does not run the event loop, so a late answer cannot slip in
            // between two characters.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(&window, &press);
        }
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Carries a key code but no text, and no release follows. A control that acts on release,
        // such as a checkbox on Space, needs a release event sent separately.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&window, &event);
    }

    // Lets the launcher's late answers arrive.
    static void answer() {
        // The first turn can fire the zero-interval timer; the further ones give work that the
        // answer itself queues a chance to run.
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
    }

    // The row of the control `item` sits in.
    static QQuickItem* rowOf(QQuickItem* item) {
        // An undeclared property reads as an invalid QVariant, so the climb stops at the nearest
        // ancestor that has a rowModel. It ends in null if there is none.
        while (item && !item->property("rowModel").isValid()) {
            item = item->parentItem();
        }
        return item;
    }
    // The row is used without a null check, so the item has to sit inside one.
    static QObject* rowModelOf(QQuickItem* item) { return rowOf(item)->property("rowModel").value<QObject*>(); }

    // The shown items named `name`.
    std::vector<QQuickItem*> controlsNamed(const QString& name) const {
        std::vector<QQuickItem*> found;
        collect(window.contentItem(), name, found);
        return found;
    }
    // The control of the field `id` that takes the keyboard.
    QQuickItem* controlOf(const QString& id) const {
        // Looks at visible controls named formTextField only; a field drawn by another control,
        // such as a text area, gives null even if its id exists.
        for (auto* control : controlsNamed(QStringLiteral("formTextField"))) {
            if (rowModelOf(control)->property("field").value<LauncherFormFieldValue>().id() == id) {
                return control;
            }
        }
        return nullptr;
    }
    static void collect(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& found) {
        // isVisible is also false when an ancestor is hidden, so a control inside a hidden part of
        // a row is not counted.
        if (item->objectName() == name && item->isVisible()) {
            found.push_back(item);
        }
        for (auto* childItem : item->childItems()) {
            collect(childItem, name, found);
        }
    }

    QGuiApplication& application = ViewsTestSupport::viewsTestApplication(); // before the engine
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    QQmlEngine engine;
    QQuickWindow window;
    // Members are destroyed in reverse order, so the view goes before the window it is shown in
    // and the engine that runs it.
    std::unique_ptr<QQuickItem> view;
};

} // namespace

TEST_F(LauncherCommandFormViewTests, TypingSendsTheWholeValueOnceAChangeAndReturnSubmitsFromSingleLineFieldsOnly) {
    struct Case {
        const char* kind;
        const char* control;
        int submits;
    };
    const Case cases[] = {
        {"text", "formTextField", 1},
        {"secureText", "formSecureField", 1},
        {"dropdown", "formTextField", 1}, // without options it is a text field
        {"textArea", "formTextArea", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(show(QStringLiteral(R"([{id: "note", title: "Note", kind: "%1"}])").arg(QLatin1String(c.kind)),
                       QStringLiteral("{note: \"a\"}"), QStringLiteral("note")),
                  nullptr);
        auto* control = child(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->hasActiveFocus());
        // Puts the caret behind the stored "a", so that typing gives "ab" and not "ba".
        press(Qt::Key_End);
        type(QStringLiteral("bc"));
        press(Qt::Key_Return);
        // Each edit carries the full text, not the typed character. Return is a third edit in a
        // text area, where it adds a line break, and a submit with no edit in the other kinds.
        const auto expected = c.submits ? std::vector<std::string>{"note=ab", "note=abc"}
                                        : std::vector<std::string>{"note=ab", "note=abc", "note=abc\n"};
        EXPECT_EQ(edits(), expected);
        EXPECT_EQ(view->property("submits").toInt(), c.submits);
    }
}

TEST_F(LauncherCommandFormViewTests, AnEditTheLauncherRefusesShowsTheStoredValueAgain) {
    // Exactly the longest value that show's handler stores.
    const auto stored = QString(65536, QLatin1Char('a'));
    ASSERT_NE(show(QStringLiteral(R"([{id: "note", title: "Note", kind: "text"}])"),
                   QStringLiteral("{note: \"%1\"}").arg(stored), QStringLiteral("note")),
              nullptr);
    auto* field = child("formTextField");
    ASSERT_NE(field, nullptr);
    press(Qt::Key_End);
    // Makes 65537 characters: the edit is recorded but values stays as it was. No change of values
    // therefore tells the field to drop the extra character, and it has to go back to the stored
    // text on its own.
    type(QStringLiteral("b"));
    EXPECT_EQ(edits().size(), 1u);
    EXPECT_EQ(field->property("text").toString(), stored);
}

TEST_F(LauncherCommandFormViewTests, APasswordNeverReachesTheLog) {
    const QString secret = QStringLiteral("hunter2-secret");
    ASSERT_NE(show(QStringLiteral(R"([{id: "token", title: "Token", kind: "secureText", placeholder: "Token"}])"),
                   QStringLiteral("{}"), QStringLiteral("token")),
              nullptr);
    auto* field = child("formSecureField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("echoMode").toInt(), 2); // TextInput.Password
    {
        const LogCapture capture;
        // Turns on debug output for the logging categories, so that messages normally filtered out
        // are searched as well. The empty rules further down undo it for later tests.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        type(secret);
        press(Qt::Key_Return);
        QLoggingCategory::setFilterRules({});
        for (const auto& line : LogCapture::lines()) {
            // Every key press sends the value so far, so a leaked line could hold just the start
            // of the secret. Prefixes from "hunt" up to all 14 characters are searched; shorter
            // ones could match ordinary words by chance.
            for (int length = 4; length <= secret.size(); ++length) {
                EXPECT_EQ(line.find(secret.left(length).toStdString()), std::string::npos) << line;
            }
        }
    }
    // Shows that the secret really went through the form. If typing had done nothing, the search
    // of the log would pass without proving anything.
    EXPECT_EQ(edits().back(), "token=" + secret.toStdString());
}

TEST_F(LauncherCommandFormViewTests, ChoiceControlsWriteTheirValuesByTheCodec) {
    ASSERT_NE(show(QStringLiteral(R"([
        {id: "agree", title: "Agree", kind: "checkbox", placeholder: "  "},
        {id: "colour", title: "Colour", kind: "dropdown",
         options: [{title: "Red", value: "red"}, {title: "Blue", value: "blue", systemImage: "drop.fill"}]},
        {id: "labels", title: "Labels", kind: "tags",
         options: [{title: "A", value: "a"}, {title: "B", value: "b"}, {title: "C", value: "c"}]}])"),
                   QStringLiteral(R"({agree: "TRUE", colour: "green", labels: '["c","zz"]'})"), QString()),
              nullptr);
    auto* checkbox = child("formCheckbox");
    auto* dropdown = child("formDropdown");
    auto* tags = child("formTags");
    ASSERT_TRUE(checkbox && dropdown && tags);
    // The stored "TRUE" does not count as checked; the form itself writes lower-case "true", as
    // the edits below show.
    EXPECT_FALSE(checkbox->property("checked").toBool());
    // A placeholder of spaces counts as blank, so the label falls back to the title.
    EXPECT_EQ(checkbox->property("text").toString(), "Agree");

    auto rowModel = [](QQuickItem* control) {
        auto* row = control->parentItem();
        while (row && !row->property("rowModel").isValid()) {
            row = row->parentItem();
        }
        return row->property("rowModel").value<QObject*>();
    };
    // The stored "green" matches no option, so the first one is shown as selected.
    EXPECT_EQ(rowModel(dropdown)->property("selectedOption").value<LauncherFormOptionValue>().title, "Red");
    // Red names no systemImage and gets this symbol; Blue below keeps its own.
    EXPECT_EQ(rowModel(dropdown)->property("selectedOption").value<LauncherFormOptionValue>().symbol,
              "checkmark.circle");
    // "zz" has no option and therefore no title, so the summary leaves it out although the value
    // still holds it.
    EXPECT_EQ(rowModel(tags)->property("tagsSummaryText").toString(), "C");

    checkbox->forceActiveFocus();
    press(Qt::Key_Space);
    // The button toggles when Space is let go, and press sends no release.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
    QMetaObject::invokeMethod(rowModel(dropdown), "chooseOption", Q_ARG(QString, QStringLiteral("blue")));
    QMetaObject::invokeMethod(rowModel(tags), "toggleTag", Q_ARG(QString, QStringLiteral("a")), Q_ARG(bool, true));

    // Adding "a" to ["c","zz"] puts it in front and not at the end, and keeps the unknown "zz".
    // Values that the form has no option for must survive an edit, or they would be lost from the
    // stored field.
    EXPECT_EQ(edits(), (std::vector<std::string>{"agree=true", "colour=blue", R"(labels=["a","c","zz"])"}));
    EXPECT_TRUE(checkbox->property("checked").toBool());
    EXPECT_EQ(rowModel(dropdown)->property("selectedOption").value<LauncherFormOptionValue>().symbol, "drop.fill");
    EXPECT_EQ(rowModel(tags)->property("tagsSummaryText").toString(), "A, C");
}

TEST_F(LauncherCommandFormViewTests, FilesComeFromTheChooserAndAPathThatIsNotUTF8LeavesTheValue) {
    struct Case {
        const char* chosen;
        std::vector<std::string> edits;
        const char* names;
        bool showsMessage;
    };
    // In the first case the value keeps the chosen order, b before a, with the slashes escaped in
    // its JSON, while the shown names are sorted. In the second, %E9 is a lone byte that is not
    // valid UTF-8, and it holds back the whole choice: not even a.txt is written.
    const Case cases[] = {
        {R"(["file:///tmp/b.txt", "file:///tmp/a.txt"])",
         {R"(files=["\/tmp\/b.txt","\/tmp\/a.txt"])"},
         "a.txt, b.txt",
         false},
        {R"(["file:///tmp/a.txt", "file:///tmp/caf%E9.txt"])", {}, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        ASSERT_NE(
            show(QStringLiteral(R"([{id: "files", title: "Files", kind: "files"}])"), QStringLiteral("{}"), QString()),
            nullptr);
        auto* row = itemNamed(window.contentItem(), QStringLiteral("formChooseFiles"));
        ASSERT_NE(row, nullptr);
        // Climbs to the ancestor that declares fileChooser. The same item also has the rowModel
        // read below.
        while (!row->property("fileChooser").isValid()) {
            row = row->parentItem();
        }
        // A chooser that returns its files as soon as it opens.
        QQmlComponent chooser(&engine);
        chooser.setData(
            QStringLiteral("import QtQuick\nQtObject { signal accepted; signal rejected; property list<url> "
                           "selectedFiles: %1; function open() { accepted() } }")
                .arg(QLatin1String(c.chosen))
                .toUtf8(),
            QUrl(QStringLiteral("qrc:/chooser.qml")));
        // Replaces the desktop's chooser with the stub component. The component is a local of this
        // round and has to live until the click below has created and opened it.
        row->setProperty("fileChooser", QVariant::fromValue(&chooser));
        QMetaObject::invokeMethod(child("formChooseFiles"), "clicked");

        EXPECT_EQ(edits(), c.edits);
        auto* rowModel = row->property("rowModel").value<QObject*>();
        EXPECT_EQ(rowModel->property("fileNamesText").toString(), c.names);
        const auto message = rowModel->property("refusedInputMessage").toString().toStdString();
        EXPECT_EQ(!message.empty(), c.showsMessage) << message;
        if (c.showsMessage) {
            // The message has to name the refused file; "caf" is the part of its name before the
            // byte that cannot be decoded.
            EXPECT_NE(message.find("caf"), std::string::npos);
        }
    }
}

TEST_F(LauncherCommandFormViewTests, TheDesktopFileChooserOpens) {
    ASSERT_NE(
        show(QStringLiteral(R"([{id: "files", title: "Files", kind: "files"}])"), QStringLiteral("{}"), QString()),
        nullptr);
    auto* button = child("formChooseFiles");
    ASSERT_NE(button, nullptr);
    // Starts after show, so messages from loading the form are not searched, only those from
    // opening the chooser.
    const LogCapture capture;
    QMetaObject::invokeMethod(button, "clicked");
    QCoreApplication::processEvents();
    // A QML type that cannot be loaded is reported in the log rather than to the caller, typically
    // as a module that is not installed, so the log is what this test judges by.
    for (const auto& line : LogCapture::lines()) {
        EXPECT_EQ(line.find("module"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    }
}

TEST_F(LauncherCommandFormViewTests, ADateIsChosenAsNowChangedInTheUsersZoneAndCleared) {
    ASSERT_NE(show(QStringLiteral(R"([{id: "due", title: "Due", kind: "dateTime"}])"), QStringLiteral("{}"), QString()),
              nullptr);
    auto* choose = child("formChooseDate");
    auto* clear = child("formClearDate");
    ASSERT_TRUE(choose && clear);
    EXPECT_TRUE(choose->isVisible());
    EXPECT_FALSE(clear->isVisible());

    QMetaObject::invokeMethod(choose, "clicked");
    // The fake clock's time, written in UTC to the second. The click stores a value at once, which
    // swaps the two buttons.
    EXPECT_EQ(edits().back(), "due=2026-03-04T05:06:07Z");
    EXPECT_FALSE(choose->isVisible());
    EXPECT_TRUE(clear->isVisible());

    auto* row = choose;
    while (!row->property("rowModel").isValid()) {
        row = row->parentItem();
    }
    auto* rowModel = row->property("rowModel").value<QObject*>();
    QMetaObject::invokeMethod(rowModel, "chooseDate", Q_ARG(QDate, QDate(2026, 12, 24)), Q_ARG(int, 18),
                              Q_ARG(int, 30));
    // Compares the date and time in the user's zone and not the text of the edit, which is in UTC
    // and would differ between machines: 18:30 is 17:30Z one hour east of Greenwich.
    const auto chosen = rowModel->property("selectedDate").toDateTime();
    EXPECT_EQ(chosen.date(), QDate(2026, 12, 24));
    EXPECT_EQ(chosen.time(), QTime(18, 30));

    QMetaObject::invokeMethod(clear, "clicked");
    // Clearing sends an empty value for the field, and the form then treats it as having no date.
    EXPECT_EQ(edits().back(), "due=");
    EXPECT_TRUE(choose->isVisible());
}

TEST_F(LauncherCommandFormViewTests, TypingFasterThanTheLauncherAnswersKeepsTheTextInOrder) {
    struct Case {
        const char* kind;
        const char* control;
    };
    const Case cases[] = {{"text", "formTextField"}, {"textArea", "formTextArea"}, {"secureText", "formSecureField"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(show(QStringLiteral(R"([{id: "note", title: "Note", kind: "%1"}])").arg(QLatin1String(c.kind)),
                       QStringLiteral("{}"), QStringLiteral("note"), true),
                  nullptr);
        auto* control = child(c.control);
        ASSERT_NE(control, nullptr);
        type(QStringLiteral("hel"));
        answer();
        type(QStringLiteral("lo"));
        answer();
        type(QStringLiteral(" world"));
        // values still holds "hello" here, since the timer has not fired. The field has to keep
        // its own newer text and not fall back to the stored one.
        EXPECT_EQ(control->property("text").toString(), "hello world") << "before the launcher answers";
        answer();
        EXPECT_EQ(control->property("text").toString(), "hello world");
        // 11 is the length of "hello world": the caret stayed at the end through three answers. A
        // caret moved by an answer would have put the next characters in the wrong place.
        EXPECT_EQ(control->property("cursorPosition").toInt(), 11);
        EXPECT_EQ(view->property("values").toMap().value("note").toString(), "hello world");
    }
}

TEST_F(LauncherCommandFormViewTests, AValueTheCommandChangesIsShownWithTheCaretByTheTextAroundIt) {
    ASSERT_NE(show(QStringLiteral(R"([{id: "code", title: "Code", kind: "textArea"}])"), QStringLiteral("{}"),
                   QStringLiteral("code"), true, QStringLiteral("value => value.toUpperCase()")),
              nullptr);
    auto* area = child("formTextArea");
    ASSERT_NE(area, nullptr);
    // The edit goes out as "ab" and the echo function returns "AB", so the stored value differs
    // from the text the control sent.
    type(QStringLiteral("ab"));
    answer();
    EXPECT_EQ(area->property("text").toString(), "AB") << "formatted by the command";
    EXPECT_EQ(area->property("cursorPosition").toInt(), 2);
    // The control now holds "ABc", which comes back as "ABC"; this works only if the caret was
    // left behind the B.
    type(QStringLiteral("c"));
    answer();
    EXPECT_EQ(area->property("text").toString(), "ABC");
    // Moves the caret away from the end, so the changes below arrive with it at the start of the
    // text.
    press(Qt::Key_Home);
    // Set straight on the view with no edit waiting, so the new value has to show at once, without
    // a call to answer.
    view->setProperty("values", QVariantMap{{"code", QString()}}); // cleared by the command
    EXPECT_EQ(area->property("text").toString(), "");
    view->setProperty("values", QVariantMap{{"code", QStringLiteral("prefilled")}});
    EXPECT_EQ(area->property("text").toString(), "prefilled");
}

TEST_F(LauncherCommandFormViewTests, FieldsThatComeAndGoLeaveTheRowBeingTypedInAsItIs) {
    // Builds a document with the given number of text fields. Ids count from 0 and titles from 1,
    // and the ids of existing fields stay the same when the count grows, which is how a row can be
    // recognised again.
    const auto options = [](int count) {
        QVariantList fields;
        for (int index = 0; index < count; ++index) {
            fields.append(QVariantMap{{"id", QStringLiteral("option-%1").arg(index)},
                                      {"title", QStringLiteral("Option %1").arg(index + 1)},
                                      {"kind", "text"}});
        }
        return QVariantMap{{"id", "form"}, {"title", "Poll"}, {"fields", fields}};
    };
    // The focused field is named before it exists: the form starts without fields, and option-1
    // has to take the keyboard when its row appears.
    ASSERT_NE(show(QStringLiteral("[]"), QStringLiteral(R"({"option-0": "Pizza"})"), QStringLiteral("option-1"), true),
              nullptr);
    view->setProperty("document", options(2));
    answer();
    // Kept to compare with the control found after the third field arrives. A rebuilt row would
    // have another control, without the focus and caret of this one.
    auto* second = controlOf(QStringLiteral("option-1"));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->hasActiveFocus());
    type(QStringLiteral("S"));
    answer();
    // The command adds an empty option once the last one is filled.
    view->setProperty("document", options(3));
    answer();
    ASSERT_EQ(controlsNamed(QStringLiteral("formTextField")).size(), 3u);
    EXPECT_EQ(controlOf(QStringLiteral("option-1")), second) << "the row being typed in is the same control";
    EXPECT_TRUE(second->hasActiveFocus());
    type(QStringLiteral("ushi"));
    answer();
    const auto values = view->property("values").toMap();
    EXPECT_EQ(values.value("option-0").toString(), "Pizza");
    // "S" was typed before the row was added and "ushi" after it, so the full word shows that
    // neither the text nor the caret was disturbed.
    EXPECT_EQ(values.value("option-1").toString(), "Sushi");
    EXPECT_EQ(controlOf(QStringLiteral("option-0"))->property("text").toString(), "Pizza");
    EXPECT_EQ(controlOf(QStringLiteral("option-2"))->property("text").toString(), "");
}

TEST_F(LauncherCommandFormViewTests, ADescriptionIsWrappedTextAndASeparatorARuleNeitherAField) {
    // Has to be too long for one line at the view's width of 800, or the check for more than one
    // line would fail. It goes unescaped into a JavaScript string, so it must not contain double
    // quotes or line breaks.
    const QString longText =
        QStringLiteral("Copy a phrase before you run the command, or leave the field blank to paste "
                       "something new. The text wraps over as many lines as it needs.");
    ASSERT_NE(show(QStringLiteral(R"([{id: "about", title: "About", kind: "description", defaultValue: "%1"},
                                     {id: "line", title: "", kind: "separator"},
                                     {id: "name", title: "Name", kind: "text", info: "As it shows on the parcel"}])")
                       .arg(longText),
                   QStringLiteral("{}"), QString()),
              nullptr);
    auto* description = child("formDescription");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->property("text").toString(), longText);
    EXPECT_GT(description->property("lineCount").toInt(), 1) << "wrapped, not cut";
    EXPECT_EQ(controlsNamed(QStringLiteral("formTextField")).size(), 1u) << "only the name is a field";
    EXPECT_NE(child("formSeparator"), nullptr);
    EXPECT_EQ(controlsNamed(QStringLiteral("formFieldInfo")).size(), 1u) << "the name's hint";
}

TEST_F(LauncherCommandFormViewTests, AClosedDropdownStepsWithTheArrowsAndJumpsToATypedLetter) {
    ASSERT_NE(show(QStringLiteral(R"([{id: "month", title: "Month", kind: "dropdown",
         options: [{title: "January", value: "1"}, {title: "February", value: "2"}, {title: "March", value: "3"},
                   {title: "May", value: "5"}]}])"),
                   QStringLiteral("{}"), QStringLiteral("month")),
              nullptr);
    auto* dropdown = child("formDropdown");
    ASSERT_NE(dropdown, nullptr);
    ASSERT_TRUE(dropdown->hasActiveFocus());
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    type(QStringLiteral("m"));
    type(QStringLiteral("M"));
    // With no stored value January counts as selected, so the first Down gives 2, then 3, and Up
    // goes back to 2. A letter searches onward from the current option and ignores case: "m" goes
    // from February to March, and "M" from March on to May.
    EXPECT_EQ(edits(), (std::vector<std::string>{"month=2", "month=3", "month=2", "month=3", "month=5"}));
}

TEST_F(LauncherCommandFormViewTests, ADateIsTypedInTheUsersZoneAndAnUnreadableOneIsNamed) {
    ASSERT_NE(show(QStringLiteral(
                       R"([{id: "due", title: "Due", kind: "dateTime"}, {id: "note", title: "Note", kind: "text"}])"),
                   QStringLiteral("{}"), QStringLiteral("due")),
              nullptr);
    auto* date = child("formDateField");
    ASSERT_NE(date, nullptr);
    ASSERT_TRUE(date->hasActiveFocus());
    auto* rowModel = rowModelOf(date);
    // Sent key by key, so the field passes through unfinished dates such as "2026-1" and must not
    // rewrite them under the caret.
    type(QStringLiteral("2026-12-24 18:30"));
    EXPECT_EQ(rowModel->property("dateText").toString(), "2026-12-24 18:30") << "kept as it is typed";
    const auto chosen = rowModel->property("selectedDate").toDateTime();
    EXPECT_EQ(chosen.date(), QDate(2026, 12, 24));
    EXPECT_EQ(chosen.time(), QTime(18, 30));
    EXPECT_EQ(date->property("text").toString(), "2026-12-24 18:30");

    // Hands the text to the row model directly, as one finished entry. An unreadable one sets the
    // message and leaves the stored date alone.
    QMetaObject::invokeMethod(rowModel, "enterDate", Q_ARG(QString, QStringLiteral("soon")));
    EXPECT_EQ(rowModel->property("refusedInputMessage").toString(), "Type the date as YYYY-MM-DD HH:MM.");
    EXPECT_EQ(rowModel->property("dateText").toString(), "2026-12-24 18:30") << "the value stays";
    // A readable entry also clears the message left by the one before.
    QMetaObject::invokeMethod(rowModel, "enterDate", Q_ARG(QString, QStringLiteral("2027-01-02")));
    EXPECT_EQ(rowModel->property("refusedInputMessage").toString(), "");
    EXPECT_EQ(rowModel->property("dateText").toString(), "2027-01-02 12:00") << "a day alone is taken at noon";
}
