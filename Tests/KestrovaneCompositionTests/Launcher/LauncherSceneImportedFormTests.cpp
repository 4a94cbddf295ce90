#include "ImportedExtensionPanelHarness.hpp"

#include "LauncherFeature/Interaction/LauncherCommandFlowCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"
#include "LauncherFeature/Scene/LauncherFooterActionRouter.hpp"
#include "LauncherFeature/Scene/LauncherSceneAdapter.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"
#include "LauncherFeature/Views/Forms/LauncherFormFieldValue.hpp"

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
        ASSERT_TRUE(until([this] {
            const auto shown = f.displayedIDs();
            return shown.size() == 1 && shown.front().ends_with(":form");
        })) << title
            << " lists no form";
        key(Qt::Key_Return);
        ASSERT_TRUE(until([this] { return item("commandForm") != nullptr && !focusedFieldID().isEmpty(); }))
            << title << " shows no form with a focused field";
        settle();
        // The form's surface grows in on its spring; where its fields lie is read once it rests.
        animationClock->settle(*this);
    }

    void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, pressed, modifiers, text);
            QCoreApplication::sendEvent(window(), &event);
        }
        quietSettle();
    }

    // Types `text` a key at a time, faster than the host answers.
    void type(const QString& text) {
        for (const auto character : text) {
            const auto upper = character.toUpper().unicode();
            const auto code = (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9') ? Qt::Key(upper)
                              : character == QLatin1Char(' ')                                  ? Qt::Key_Space
                                                                                               : Qt::Key_unknown;
            const auto modifiers = character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
            for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, code, modifiers, QString(character));
                QCoreApplication::sendEvent(window(), &event);
            }
        }
        quietSettle();
    }

    // The form's rows, in the order they show.
    [[nodiscard]] std::vector<QQuickItem*> rows() const {
        std::vector<QQuickItem*> found;
        if (auto* form = item("commandForm")) {
            collectRows(form, found);
        }
        std::sort(found.begin(), found.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        return found;
    }
    static void collectRows(QQuickItem* item, std::vector<QQuickItem*>& found) {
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
        auto* found = row(id);
        return found ? found->property("focusControl").value<QQuickItem*>() : nullptr;
    }
    [[nodiscard]] QString text(const QString& id) const {
        auto* found = control(id);
        return found ? found->property("text").toString() : QStringLiteral("<no field %1>").arg(id);
    }
    // The id of the field whose control has the keyboard; empty for none.
    [[nodiscard]] QString focusedFieldID() const {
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
        const auto footerTop =
            std::min(item("systemMenu")->mapToScene({}).y(), item("actionsMenu")->mapToScene({}).y());
        return seen.top() >= item("commandForm")->mapToScene({}).y() && seen.bottom() <= footerTop;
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
    [[nodiscard]] LauncherFooterActionSnapshot footer() const {
        return LauncherFooterActionRouter::makeSnapshot(LauncherSceneAdapter::makeSnapshot(f.assembly->sceneModel()));
    }
};

} // namespace

TEST_F(LauncherSceneImportedFormTests, TabMovesThroughControlledFieldsAndWhatIsTypedReachesTheCommand) {
    open("unix timestamp");
    EXPECT_EQ(focusedFieldID(), "year");
    for (const auto& [part, field] : std::vector<std::pair<QString, QString>>{
             {"2023", "year"}, {"11", "month"}, {"14", "day"}, {"9", "hours"}, {"30", "minutes"}, {"5", "seconds"}}) {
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
    EXPECT_EQ(copied, std::vector<std::string>{"1699954205"});
}

TEST_F(LauncherSceneImportedFormTests, AControlledTextAreaKeepsWhatIsTypedInOrder) {
    open("quick note");
    ASSERT_EQ(focusedFieldID(), "note");
    type(QStringLiteral("hello"));
    type(QStringLiteral(" world"));
    EXPECT_EQ(text("note"), "hello world") << "while the host answers";
    key(Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
    type(QStringLiteral("again"));
    ASSERT_TRUE(until([this] { return !f.assembly->sceneModel().commandFlow.formInteraction().isSyncing(); }));
    settle();
    EXPECT_EQ(text("note"), "hello world\nagain");
    EXPECT_EQ(control("note")->property("cursorPosition").toInt(), 17) << "the caret stays where typing left it";

    key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(paletteTitles(), (std::vector<std::string>{"Copy Note", "Clear Note"}));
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
    ASSERT_TRUE(until([this] { return row(QStringLiteral("option-1")) != nullptr; })) << "the poll grows";
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedFieldID(), "option-1");
    type(QStringLiteral("S"));
    type(QStringLiteral("ushi"));
    ASSERT_TRUE(until([this] { return row(QStringLiteral("option-2")) != nullptr; }));
    EXPECT_EQ(focusedFieldID(), "option-1") << "a field that appears takes no focus";
    EXPECT_EQ(text("option-0"), "Pizza");
    EXPECT_EQ(text("option-1"), "Sushi");
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedFieldID(), "pick");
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
    ASSERT_TRUE(until([this] {
        auto* shown = row(QStringLiteral("description-1"));
        return shown && shown->property("value").toString() != "Press Generate to make one.";
    })) << "Return runs the first action, which is not a submission";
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
        auto* shown = row(QString::fromLatin1(id));
        return shown ? shown->property("rowModel").value<QObject*>()->property("errorLine").toString() : QString();
    };
    key(Qt::Key_Return);
    ASSERT_TRUE(until([&] { return !errorOf("name").isEmpty() && !errorOf("terms").isEmpty(); }));
    EXPECT_EQ(errorOf("name"), "This field is required.");
    EXPECT_EQ(errorOf("terms"), "Accept the terms to sign up.");
    EXPECT_NE(status(), "Welcome, Ada");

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
    const auto texts = description->findChildren<QQuickItem*>(QStringLiteral("formDescription"));
    ASSERT_EQ(texts.size(), 1) << "a description is drawn as text, never as a field";
    EXPECT_TRUE(texts[0]->property("text").toString().endsWith(
        QStringLiteral("leave the field blank to paste something new.")));
    EXPECT_GT(texts[0]->property("lineCount").toInt(), 1) << "wrapped whole, not cut";

    EXPECT_EQ(focusedFieldID(), "recipient");
    type(QStringLiteral("Ada Lovelace"));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedFieldID(), "size") << "the separator takes no focus";
    key(Qt::Key_Down);
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedFieldID(), "fragile");
    key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedFieldID(), "sendOn");
    type(QStringLiteral("2026-12-24"));
    for (const auto* next : {"labels", "code", "photos", "recipient"}) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedFieldID(), next);
    }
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
