/*
 * Fills in the forms of an imported extension with key events and checks what the rows, the footer
 * and the command's results then say. A test calls open first, because the row readers look inside
 * "commandForm" and find nothing before it is shown. It then sends keys with key and type, which
 * end in a quiet settle, and waits with until wherever the extension's host has to answer. The
 * readers look the items up again on each call, so they follow a form that is rendered anew
 * between two keys. Results are read from the copied texts, the status message, the footer's
 * indicator or the heads-up messages.
 */
#include "ImportedExtensionPanelHarness.hpp"

#include "LauncherFeature/Interaction/LauncherCommandFlowCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"
#include "LauncherFeature/Scene/LauncherFooterActionRouter.hpp"
#include "LauncherFeature/Scene/LauncherSceneAdapter.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"
#include "LauncherFeature/Views/Forms/LauncherFormFieldValue.hpp"
#include "LauncherFeature/Views/Forms/LauncherFormOptionValue.hpp"
#include "Support/Qt/ShownItems.hpp"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The "javascript-forms" fixture, imported by the real import and run in the host
// this build produced, filled in through the assembled panel with the keyboard alone:
// every key goes to the panel's window as the keyboard sends it.
class LauncherSceneImportedFormTests : public ImportedExtensionPanelHarness {
protected:
    LauncherSceneImportedFormTests() : ImportedExtensionPanelHarness("javascript-forms") {}

    // Runs what is due without moving the clock or the views' animations, as between
    // two keys typed fast: what a key does shows at once, not frames later.
    void quietSettle() {
        // Due work runs first, so that animations it starts are ended by the next call. Events are
        // handled before the frame is drawn, so the drawing reflects them.
        f.settle();
        animations.finishAll();
        QCoreApplication::processEvents();
        drawNow();
    }

    // Opens the imported command titled `title` from the search field: its scope
    // lists the form, which Return presents.
    void open(const std::string& title) {
        f.type(title);
        key(Qt::Key_Return);
        // The second Return acts on what is listed, so the list must have narrowed to the single
        // form entry. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(until([this] {
            const auto shown = f.displayedIDs();
            return shown.size() == 1 && shown.front().ends_with(":form");
        })) << title
            << " lists no form";
        key(Qt::Key_Return);
        // Both conditions matter: tests send keys right after open, and without a focused field
        // those keys would reach no control of the form.
        ASSERT_TRUE(until([this] { return item("commandForm") != nullptr && !focusedFieldID().isEmpty(); }))
            << title << " shows no form with a focused field";
        settle();
        // The form's surface grows in on its spring; where its fields lie is read once it rests.
        animationClock->settle(*this);
    }

    // A key meant to enter a character needs `text` as well, since Qt Quick's text items insert
    // the event's text and not its key code. Keys such as Tab leave it empty.
    void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, pressed, modifiers, text);
            // sendEvent delivers before it returns and takes no ownership, so an event on the
            // stack is enough.
            QCoreApplication::sendEvent(window(), &event);
        }
        quietSettle();
    }

    // Types `text` a key at a time, faster than the host answers.
    void type(const QString& text) {
        for (const auto character : text) {
            const auto upper = character.toUpper().unicode();
            // Qt's codes for letters and digits equal the upper-case ASCII characters, so 'a'
            // becomes Key_A and '7' becomes Key_7. Other characters, such as the '-' in
            // "2026-12-24", go out as Key_unknown and still arrive through the event's text.
            const auto code = (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9') ? Qt::Key(upper)
                              : character == QLatin1Char(' ')                                  ? Qt::Key_Space
                                                                                               : Qt::Key_unknown;
            const auto modifiers = character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
            for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, code, modifiers, QString(character));
                QCoreApplication::sendEvent(window(), &event);
            }
        }
        // Settling comes once, after the last character. To get a settle in the middle of a word,
        // call type twice, as the poll test does with "S" and "ushi".
        quietSettle();
    }

    // The form's rows, in the order they show.
    [[nodiscard]] std::vector<QQuickItem*> rows() const {
        std::vector<QQuickItem*> found;
        if (auto* form = item("commandForm")) {
            collectRows(form, found);
        }
        // Child order need not be the order on screen, so the rows are sorted by the scene
        // position of their top edge. Without a form the result is empty.
        std::sort(found.begin(), found.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        return found;
    }
    static void collectRows(QQuickItem* item, std::vector<QQuickItem*>& found) {
        // An item counts as a row when it has a "rowModel" property; an unknown property reads as
        // an invalid variant. The search stops at a row, so nothing nested in one is reported as a
        // second row.
        if (item->property("rowModel").isValid()) {
            found.push_back(item);
            return;
        }
        for (auto* child : item->childItems()) {
            collectRows(child, found);
        }
    }
    static QString fieldID(const QQuickItem* row) {
        return row->property("field").value<LauncherFormFieldValue>().id();
    }
    // Searches the current rows on each call and gives null for an unknown id, which lets until
    // poll for a row that has yet to appear.
    [[nodiscard]] QQuickItem* row(const QString& id) const {
        for (auto* each : rows()) {
            if (fieldID(each) == id) {
                return each;
            }
        }
        return nullptr;
    }
    // The control of the field `id` that types, ticks or chooses.
    [[nodiscard]] QQuickItem* control(const QString& id) const {
        // Null has two meanings here: no such row, or a row without a focus control, such as a
        // description.
        auto* found = row(id);
        return found ? found->property("focusControl").value<QQuickItem*>() : nullptr;
    }
    [[nodiscard]] QString text(const QString& id) const {
        auto* found = control(id);
        // A missing field yields a marker naming its id, so it cannot pass for a field that is
        // merely empty.
        return found ? found->property("text").toString() : QStringLiteral("<no field %1>").arg(id);
    }
    // The id of the field whose control has the keyboard; empty for none.
    [[nodiscard]] QString focusedFieldID() const {
        // The focus may sit on an item deep inside a row, so the walk goes up through the parents
        // to the nearest item with a "rowModel".
        for (auto* each = focused(); each; each = each->parentItem()) {
            if (each->property("rowModel").isValid()) {
                return fieldID(each);
            }
        }
        return {};
    }
    // True when `shown` lies whole in the form, above the footer drawn in front of it,
    // as drawn: every item's transform counts.
    [[nodiscard]] bool showsAboveFooter(const QQuickItem* shown) const {
        const auto seen = shown->mapRectToScene(shown->boundingRect());
        // Scene y grows downwards, so the smaller of the two tops is the footer's upper edge. With
        // tops at 400 and 410 the limit is 400: an item ending at 398 passes, one ending at 402
        // does not.
        const auto footerTop =
            std::min(item("systemMenu")->mapToScene({}).y(), item("actionsMenu")->mapToScene({}).y());
        return seen.top() >= item("commandForm")->mapToScene({}).y() && seen.bottom() <= footerTop;
    }
    // The values of the options the field `id` offers, as the command last rendered them.
    [[nodiscard]] std::vector<std::string> optionValues(const QString& id) const {
        // The result is empty both for a field without options and for a missing field.
        std::vector<std::string> values;
        if (auto* found = row(id)) {
            for (const auto& option : found->property("field").value<LauncherFormFieldValue>().field.options) {
                values.push_back(option.value);
            }
        }
        return values;
    }
    // The value the field `id` holds, as the launcher keeps it.
    [[nodiscard]] QString value(const QString& id) const {
        // A tag picker's value is a JSON array in text form, for example ["express","insured"].
        auto* found = row(id);
        return found ? found->property("value").toString() : QStringLiteral("<no field %1>").arg(id);
    }
    // The list a dropdown or a tag picker opened; none while it is closed.
    [[nodiscard]] QQuickItem* openList() const {
        // The search starts at the window's root item and not at the form, so the list is found
        // wherever in the window it is parented.
        const auto lists = shownItems(*window()->contentItem(), [](const QQuickItem& each) {
            return each.objectName() == QLatin1String("formOptionsList");
        });
        return lists.empty() ? nullptr : lists.front();
    }
    // The titles of the options the open list shows whole, top to bottom.
    [[nodiscard]] std::vector<std::string> shownOptions() const {
        // The list must be open: openList is dereferenced without a check, so callers make sure of
        // it first.
        const auto list = sceneFrame(*openList());
        std::vector<std::pair<double, std::string>> shown;
        for (auto* option : shownItems(*openList(), [](const QQuickItem& each) {
                 return each.objectName() == QLatin1String("formOption");
             })) {
            // An option cut off by the list's edge is left out, which is how a scrolled list
            // reports just the part in sight.
            if (const auto frame = sceneFrame(*option); list.contains(frame)) {
                shown.emplace_back(frame.y(),
                                   option->property("modelData").value<LauncherFormOptionValue>().title.toStdString());
            }
        }
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> titles;
        for (auto& [y, title] : shown) {
            titles.push_back(std::move(title));
        }
        return titles;
    }
    // The open list, drawn whole beside the field `id` (under it, or above it), inside
    // the form above the footer, clear of the field itself.
    void expectListBesideItsField(const QString& id) const {
        auto* list = openList();
        ASSERT_NE(list, nullptr) << id.toStdString() << " opened no list";
        // The list's parent is measured, because the frame around the list has to fit and keep
        // clear of the field too.
        const auto popup = sceneFrame(*list->parentItem());
        const auto field = sceneFrame(*control(id));
        auto room = sceneFrame(*item("commandForm"));
        room.setBottom(std::min(item("systemMenu")->mapToScene({}).y(), item("actionsMenu")->mapToScene({}).y()));
        EXPECT_TRUE(room.contains(popup)) << "the list lies whole inside the form above the footer";
        EXPECT_FALSE(popup.intersects(field)) << "the list leaves its field's value in sight";
        // The gap has to be from 0 up to, but not including, 12. For a field ending at 200, a
        // popup starting at 204 passes and one starting at 212 fails.
        const bool under = popup.top() >= field.bottom() && popup.top() - field.bottom() < 12;
        const bool above = popup.bottom() <= field.top() && field.top() - popup.bottom() < 12;
        EXPECT_TRUE(under || above) << "the list opens at its field";
        EXPECT_GE(popup.width(), field.width() - 1) << "as wide as its field";
    }
    [[nodiscard]] std::vector<std::string> paletteTitles() const {
        std::vector<std::string> titles;
        for (const auto& action : f.assembly->sceneModel().menus.actions()) {
            titles.push_back(action.title);
        }
        return titles;
    }
    [[nodiscard]] bool copiedSomething() const { return !copied.empty(); }
    // What the launcher says of the last run: a command's heads-up text among others.
    [[nodiscard]] std::string status() const { return f.assembly->sceneModel().status.message(); }
    // What the footer's run indicator says; empty while it shows nothing.
    [[nodiscard]] std::string indicator() const {
        const auto& shown = f.assembly->sceneModel().feedback.feedback();
        return shown ? shown->title : "";
    }
    // What the heads-up messages shown said, in order.
    [[nodiscard]] std::vector<std::string> headsUps() const {
        std::vector<std::string> shown;
        for (const auto& headsUp : f.headsUps) {
            // The subtitle wins when there is one; the title stands in for messages without it.
            shown.push_back(headsUp.subtitle.empty() ? headsUp.title : headsUp.subtitle);
        }
        return shown;
    }
    [[nodiscard]] LauncherFooterActionSnapshot footer() const {
        // The snapshot is computed from the scene model at the time of the call; it is not read
        // from the drawn footer.
        return LauncherFooterActionRouter::makeSnapshot(LauncherSceneAdapter::makeSnapshot(f.assembly->sceneModel()));
    }
};

} // namespace

TEST_F(LauncherSceneImportedFormTests, TabMovesThroughControlledFieldsAndWhatIsTypedReachesTheCommand) {
    open("unix timestamp");
    EXPECT_EQ(focusedFieldID(), "year");
    for (const auto& [part, field] : std::vector<std::pair<QString, QString>>{
             {"2023", "year"}, {"11", "month"}, {"14", "day"}, {"9", "hours"}, {"30", "minutes"}, {"5", "seconds"}}) {
        // Checked before typing, so a Tab that went astray shows up at the field it missed and not
        // as a wrong timestamp at the end.
        EXPECT_EQ(focusedFieldID(), field);
        EXPECT_TRUE(showsAboveFooter(control(field))) << field.toStdString() << " is scrolled into view";
        type(part);
        key(Qt::Key_Tab);
    }
    EXPECT_EQ(focusedFieldID(), "year") << "Tab from the last field goes round to the first";
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedFieldID(), "seconds") << "Shift+Tab goes back";
    EXPECT_EQ(text("year"), "2023");
    EXPECT_EQ(text("month"), "11");
    EXPECT_EQ(text("seconds"), "5");
    key(Qt::Key_Return);
    ASSERT_TRUE(until([this] { return copiedSomething(); }));
    // 2023-11-14 09:30:05, taken as UTC, is 1699954205 seconds after the start of 1970.
    EXPECT_EQ(copied, std::vector<std::string>{"1699954205"});
}

TEST_F(LauncherSceneImportedFormTests, AControlledTextAreaKeepsWhatIsTypedInOrder) {
    open("quick note");
    ASSERT_EQ(focusedFieldID(), "note");
    type(QStringLiteral("hello"));
    type(QStringLiteral(" world"));
    EXPECT_EQ(text("note"), "hello world") << "while the host answers";
    // With Shift, Return puts a line break into the text area; the plain Return further down runs
    // the form's first action instead.
    key(Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
    type(QStringLiteral("again"));
    // The text is compared once the form has stopped syncing, so a late answer from the host
    // cannot change it after the check.
    ASSERT_TRUE(until([this] { return !f.assembly->sceneModel().commandFlow.formInteraction().isSyncing(); }));
    settle();
    EXPECT_EQ(text("note"), "hello world\nagain");
    // "hello world" has 11 characters, the line break is 1 and "again" has 5, which puts the caret
    // at 17.
    EXPECT_EQ(control("note")->property("cursorPosition").toInt(), 17) << "the caret stays where typing left it";

    key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(paletteTitles(), (std::vector<std::string>{"Copy Note", "Clear Note"}));
    // The palette has to close first, so that the Return after it goes to the form and copies the
    // note.
    key(Qt::Key_Escape);
    key(Qt::Key_Return);
    ASSERT_TRUE(until([this] { return copiedSomething(); }));
    EXPECT_EQ(copied, std::vector<std::string>{"hello world\nagain"});

    key(Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(until([this] { return text("note").isEmpty(); })) << "the command's own clearing shows";
}

TEST_F(LauncherSceneImportedFormTests, AFormThatGrowsKeepsTheFocusAndEachValueOnItsField) {
    open("lunch poll");
    ASSERT_EQ(focusedFieldID(), "option-0");
    type(QStringLiteral("Pizza"));
    // Tab would pass over "option-1" if it came before that row exists, so the new row is waited
    // for.
    ASSERT_TRUE(until([this] { return row(QStringLiteral("option-1")) != nullptr; })) << "the poll grows";
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedFieldID(), "option-1");
    // Two calls put a settle after "S", so the rest of the word arrives while the form may still
    // be taking in its first letter.
    type(QStringLiteral("S"));
    type(QStringLiteral("ushi"));
    ASSERT_TRUE(until([this] { return row(QStringLiteral("option-2")) != nullptr; }));
    EXPECT_EQ(focusedFieldID(), "option-1") << "a field that appears takes no focus";
    EXPECT_EQ(text("option-0"), "Pizza");
    EXPECT_EQ(text("option-1"), "Sushi");
    // The extension renders once per change: the dropdown lists "Sushi" only after its render of the last key,
    // and until then Down would choose the "S" it still shows.
    ASSERT_TRUE(until([this] { return optionValues("pick") == std::vector<std::string>{"Pizza", "Sushi"}; }));
    // The first Tab goes to the blank "option-2" that has just appeared, the second to the
    // dropdown. The blank option does not show up in the copied text.
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedFieldID(), "pick");
    // Down changes the dropdown's choice without opening its list, as the single Return after it
    // already submits the form.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_TRUE(until([this] { return copiedSomething(); }));
    EXPECT_EQ(copied, std::vector<std::string>{"Pizza, Sushi; picked Sushi"});
}

TEST_F(LauncherSceneImportedFormTests, EveryActionOfAFormRunsFromTheKeyboard) {
    open("make password");
    EXPECT_EQ(footer().primaryActionTitle, "Generate");
    EXPECT_TRUE(footer().showsActionsShortcut) << "the footer names the palette of a form with several actions";
    key(Qt::Key_Return);
    // The wait ends when the description no longer shows its starting text. The row is checked for
    // null because the poll may run while it is absent.
    ASSERT_TRUE(until([this] {
        auto* shown = row(QStringLiteral("description-1"));
        return shown && shown->property("value").toString() != "Press Generate to make one.";
    })) << "Return runs the first action, which is not a submission";
    // Nothing copied means that Return ran "Generate" and not the palette's second action, "Copy
    // Password".
    EXPECT_TRUE(copied.empty());

    key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(paletteTitles(), (std::vector<std::string>{"Generate", "Copy Password"}));
    key(Qt::Key_Escape);
    EXPECT_EQ(focusedFieldID(), "length") << "the palette gives the field its keyboard back";

    key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(until([this] { return copiedSomething(); })) << "an action's own shortcut runs it from a field";
    EXPECT_EQ(copied, std::vector<std::string>{"dmu3ahry7env"});
}

TEST_F(LauncherSceneImportedFormTests, UseFormShowsItsChecksOnTheFieldsAndSubmitsOnceTheyPass) {
    open("sign up");
    const auto errorOf = [this](const char* id) {
        // A missing row also gives an empty line. The non-empty errors are therefore awaited
        // first, which proves that both rows exist before the later wait for empty ones.
        auto* shown = row(QString::fromLatin1(id));
        return shown ? shown->property("rowModel").value<QObject*>()->property("errorLine").toString() : QString();
    };
    key(Qt::Key_Return);
    ASSERT_TRUE(until([&] { return !errorOf("name").isEmpty() && !errorOf("terms").isEmpty(); }));
    EXPECT_EQ(errorOf("name"), "This field is required.");
    EXPECT_EQ(errorOf("terms"), "Accept the terms to sign up.");
    EXPECT_NE(status(), "Welcome, Ada");

    // The rejected submission leaves the keyboard in the name field: "Ada" ends up in the welcome,
    // and two Tabs from here reach "terms".
    type(QStringLiteral("Ada"));
    key(Qt::Key_Tab);
    type(QStringLiteral("ada@example.com"));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedFieldID(), "terms");
    key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(control(QStringLiteral("terms"))->property("checked").toBool()) << "Space ticks the checkbox";
    ASSERT_TRUE(until([&] { return errorOf("terms").isEmpty() && errorOf("name").isEmpty(); }))
        << "a fixed field's check clears as it changes";
    key(Qt::Key_Return);
    ASSERT_TRUE(until([this] { return status() == "Welcome, Ada"; })) << status();
}

TEST_F(LauncherSceneImportedFormTests, EveryKindOfFieldIsDrawnAsWhatItIsAndFilledFromTheKeyboard) {
    open("send parcel");
    auto* description = row(QStringLiteral("description-0"));
    ASSERT_NE(description, nullptr);
    auto* drawn = description->property("focusControl").value<QQuickItem*>();
    EXPECT_EQ(drawn, nullptr) << "a description takes no focus";
    // The lookup goes by object name through all descendants, so the count also catches a
    // description drawn twice.
    const auto texts = description->findChildren<QQuickItem*>(QStringLiteral("formDescription"));
    ASSERT_EQ(texts.size(), 1) << "a description is drawn as text, never as a field";
    EXPECT_TRUE(texts[0]->property("text").toString().endsWith(
        QStringLiteral("leave the field blank to paste something new.")));
    EXPECT_GT(texts[0]->property("lineCount").toInt(), 1) << "wrapped whole, not cut";

    EXPECT_EQ(focusedFieldID(), "recipient");
    type(QStringLiteral("Ada Lovelace"));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedFieldID(), "size") << "the separator takes no focus";
    // The size starts at Medium, so one step down makes it Large, as the status below confirms.
    key(Qt::Key_Down);
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedFieldID(), "fragile");
    key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedFieldID(), "sendOn");
    type(QStringLiteral("2026-12-24"));
    // These three fields are passed without input, which is why the status ends in "with no
    // labels". Reaching "recipient" again shows that the description at the top is skipped on the
    // way round.
    for (const auto* next : {"labels", "code", "photos", "recipient"}) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedFieldID(), next);
    }
    // In Qt Quick's TextInput, echo mode 2 is Password.
    EXPECT_EQ(control(QStringLiteral("code"))->property("echoMode").toInt(), 2) << "a password is hidden";
    key(Qt::Key_Return);
    ASSERT_TRUE(until([this] {
        return status() == "Sending a large parcel to Ada Lovelace, fragile on 2026-12-24 with no labels";
    })) << status();

    // The recipient keeps its value for the command's next run.
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    open("send parcel");
    EXPECT_EQ(text(QStringLiteral("recipient")), "Ada Lovelace");
    EXPECT_EQ(text(QStringLiteral("code")), "");
}

TEST_F(LauncherSceneImportedFormTests, ADropdownAndATagPickerOpenTheirListsWholeAtTheirFieldAndWorkFromTheKeyboard) {
    open("send parcel");
    type(QStringLiteral("Ada"));
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedFieldID(), "size");
    key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    expectListBesideItsField(QStringLiteral("size"));
    EXPECT_EQ(shownOptions(), (std::vector<std::string>{"Small", "Medium", "Large"})) << "every option whole";
    // The index counts from 0, so 1 is Medium. The Down that follows moves to index 2, and Return
    // makes Large the value.
    EXPECT_EQ(openList()->property("currentIndex").toInt(), 1) << "the list opens on the chosen option";
    key(Qt::Key_Down);
    EXPECT_EQ(value(QStringLiteral("size")), "medium") << "moving in the list chooses nothing yet";
    key(Qt::Key_Return);
    EXPECT_EQ(openList(), nullptr);
    EXPECT_EQ(value(QStringLiteral("size")), "large");
    EXPECT_EQ(focusedFieldID(), "size") << "the field has the keyboard back";

    key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    key(Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    key(Qt::Key_Return);
    EXPECT_EQ(value(QStringLiteral("size")), "small") << "a letter moves to the option starting with it";
    // Down followed by Escape drops the move: the value must still be the "small" chosen before
    // the list opened.
    key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    key(Qt::Key_Down);
    key(Qt::Key_Escape);
    EXPECT_EQ(openList(), nullptr);
    EXPECT_NE(item("commandForm"), nullptr) << "Escape closes the list, not the form";
    EXPECT_EQ(value(QStringLiteral("size")), "small");

    // The checkbox and the date are passed untouched, so the final status leaves out "fragile" and
    // says "on no day".
    for (const auto* next : {"fragile", "sendOn", "labels"}) {
        key(Qt::Key_Tab);
        ASSERT_EQ(focusedFieldID(), next);
    }
    key(Qt::Key_Down);
    expectListBesideItsField(QStringLiteral("labels"));
    EXPECT_EQ(shownOptions(), (std::vector<std::string>{"Express", "Insured"}));
    // Space takes the tag the list stands on, Express, and Down then leads to Insured. Escape
    // keeps both, unlike in the dropdown, where a choice needs Return.
    key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    ASSERT_NE(openList(), nullptr) << "a tag picker's list stays open for the next tag";
    key(Qt::Key_Down);
    key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    key(Qt::Key_Escape);
    EXPECT_EQ(openList(), nullptr);
    EXPECT_EQ(value(QStringLiteral("labels")), R"(["express","insured"])");
    key(Qt::Key_Return);
    ASSERT_TRUE(until([this] { return status() == "Sending a small parcel to Ada on no day with express+insured"; }))
        << status();
}

TEST_F(LauncherSceneImportedFormTests, ALongListOpensInsideTheFormAndScrollsToTheOptionTheKeysReach) {
    open("ship abroad");
    for (const auto* next : {"city", "directions", "country"}) {
        key(Qt::Key_Tab);
        ASSERT_EQ(focusedFieldID(), next);
    }
    key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    expectListBesideItsField(QStringLiteral("country"));
    const auto firstShown = shownOptions();
    ASSERT_FALSE(firstShown.empty());
    EXPECT_EQ(firstShown.front(), "Argentina");
    EXPECT_LT(firstShown.size(), 34U) << "a list longer than the room scrolls";
    key(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    // Only options in full view are returned, so finding Zambia last means that the list has
    // scrolled far enough to show it whole.
    EXPECT_EQ(shownOptions().back(), "Zambia") << "the list scrolls to the option a letter reaches";
    // Up steps to the option before Zambia, which shows that the letter moved the list's current
    // option and did not just scroll the view.
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_EQ(value(QStringLiteral("country")), "Venezuela");
}

TEST_F(LauncherSceneImportedFormTests, WhatAFormsActionSaysShowsInAHeadsUpWhenTheActionClosesThePanel) {
    // Set before the form opens, so it is in place when the action asks to close the panel. The
    // callback is moved on to the controller's hide, which becomes responsible for calling it.
    hidePanel = [this](OnceCallable<void()> hidden) { controller->hide(std::move(hidden)); };
    open("sign up");
    type(QStringLiteral("Ada"));
    // Two Tabs skip the e-mail field, which stays blank; the submission passes its checks all the
    // same.
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    key(Qt::Key_Return);
    ASSERT_TRUE(until([this] { return !headsUps().empty(); })) << "the command's heads-up shows";
    EXPECT_EQ(headsUps(), std::vector<std::string>{"Welcome, Ada"});
    EXPECT_FALSE(window()->isVisible()) << "the command closed the panel";
}

TEST_F(LauncherSceneImportedFormTests, WhatAFormsActionSaysShowsInTheFooterWhileThePanelStays) {
    open("ship abroad");
    // The first Tab leads to "city". The country is left as it is, so the Argentina in the message
    // is the form's preset choice.
    key(Qt::Key_Tab);
    type(QStringLiteral("Montevideo"));
    key(Qt::Key_Return);
    ASSERT_TRUE(until([this] { return indicator() == "Shipping to Montevideo, Argentina"; })) << indicator();
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(headsUps().empty());
}

TEST_F(LauncherSceneImportedFormTests, NoDoneShowsForOpeningAFormNorForASubmissionItsChecksTurnDown) {
    open("sign up");
    EXPECT_EQ(indicator(), "") << "opening the form did nothing yet";
    EXPECT_FALSE(status().starts_with("Done")) << status();
    key(Qt::Key_Return);
    // The field's error is awaited first, because it shows that the submission has been turned
    // down. Checked any earlier, an empty indicator would prove nothing.
    ASSERT_TRUE(until([this] {
        auto* name = row(QStringLiteral("name"));
        return name && !name->property("rowModel").value<QObject*>()->property("errorLine").toString().isEmpty();
    }));
    EXPECT_EQ(indicator(), "") << "a turned-down submission shows only its fields' errors";
    EXPECT_EQ(status(), "");
}
