/*
 * Exercises prompts from the view model alone up to a real window that takes the keyboard from a
 * panel. A prompt enters through ask() with a callback, is shown in a window over the panel, and
 * ends when the view submits or the model cancels; the callback then gets a value, or std::nullopt
 * for a cancel. A second prompt waits for the first to be answered. Windows appear and gain focus
 * through the event loop, so the tests process events until a condition holds before they look at
 * the result.
 */
#include "Platform/QtMainExecutor.hpp"
#include "Platform/Shell/Panel/LauncherPanel.hpp"
#include "Platform/Shell/Panel/QtRuntimePromptClient.hpp"
#include "Platform/Shell/Panel/RuntimePromptViewModel.hpp"
#include "Platform/X11/QtX11Connection.hpp"
#include "Support/Qt/QtGuiTest.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Shows a panel and puts the prompt client over it. The counter rises whenever the panel reports
// that it lost the keyboard, which a prompt must not cause.
class QtRuntimePromptClientTests : public QtGuiTest {
protected:
    void setUpGui() override {
        panel = std::make_unique<LauncherPanel>(ScreenSize{600, 400});
        panel->setOnResignKey([this] { ++resignations; });
        panel->show();
        ASSERT_TRUE(processEventsUntil([this] { return panel->isExposed(); }));
        main = std::make_unique<QtMainExecutor>();
        // The client asks for the panel through a callback, so it holds no pointer of its own from
        // the start.
        prompts = std::make_unique<QtRuntimePromptClient>(*main, [this] { return panel.get(); });
    }

    // Valid only while a prompt is up: window() is null otherwise, so wait for the window first.
    // value(0) gives null when the window has no content yet.
    QQuickItem* view() const { return prompts->window()->contentItem()->childItems().value(0); }
    // findChild matches the object name and the type T, and gives null when either differs.
    template <typename T = QQuickItem> T* control(const char* name) const {
        return view()->findChild<T*>(QString::fromLatin1(name));
    }

    // The order matters on teardown: the client is destroyed first, while the panel and the
    // executor it refers to still exist.
    std::unique_ptr<QtMainExecutor> main;
    std::unique_ptr<LauncherPanel> panel;
    std::unique_ptr<QtRuntimePromptClient> prompts;
    int resignations = 0;
};

// The prompt over a focused panel on a real X server, without a window manager:
// whatever moves the keyboard, the application does itself.
class QtRuntimePromptOnX11Tests : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto reason = qtOnX11Unavailable()) {
            // The skip returns from SetUp and the test body does not run, so the null members are
            // never used.
            GTEST_SKIP() << *reason;
        }
        panel = std::make_unique<LauncherPanel>(ScreenSize{600, 400});
        panel->setOnResignKey([this] { ++resignations; });
        // Records the keys that reach the panel, so that a test can tell where a key press ended
        // up.
        panel->setKeyHandler([this](const QKeyEvent& event) {
            panelKeys.push_back(event.key());
            return true;
        });
        panel->show();
        // Without a window manager nobody else activates the panel. The wait makes sure it has the
        // keyboard before a prompt takes it.
        panel->requestActivate();
        ASSERT_TRUE(processEventsUntil([this] { return panel->isActive(); }));
        main = std::make_unique<QtMainExecutor>();
        prompts = std::make_unique<QtRuntimePromptClient>(*main, [this] { return panel.get(); });
    }

    // The window the X server sends keys to now, after every request Qt has sent.
    static xcb_window_t keyboardFocus() {
        auto* connection = qtX11Connection();
        // The server handles a connection's requests in order, so this reply reflects the focus
        // changes requested before it. The reply is allocated with malloc and must go to free; a
        // failed request gives null, reported as no window.
        std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
        return reply ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
    }

    std::unique_ptr<QtMainExecutor> main;
    std::unique_ptr<LauncherPanel> panel;
    std::unique_ptr<QtRuntimePromptClient> prompts;
    std::vector<int> panelKeys;
    int resignations = 0;
};

} // namespace

TEST_F(QtRuntimePromptOnX11Tests, TheAnswerGivesThePanelTheKeyboardAndTheKeysTypedAfterIt) {
    // The outer optional tells whether the callback ran, the inner one what it got: a cancel
    // leaves the outer one filled and the inner one empty.
    std::optional<std::optional<std::string>> answer;
    prompts->client().ask({.kind = RuntimePrompt::Kind::text, .messageText = "Note", .informativeText = "Title"},
                          [&](std::optional<std::string> value) { answer = value; });
    ASSERT_TRUE(processEventsUntil([this] { return prompts->window() && prompts->window()->isActive(); }));
    // A QPointer turns null if the window is destroyed, and it still names the old window after
    // the client has let go of it.
    const QPointer<QQuickWindow> prompt = prompts->window();

    // No events are processed between the cancel and the checks below, so both the answer and the
    // move of the keyboard must happen within this call.
    prompts->model().cancel();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::nullopt);
    EXPECT_EQ(keyboardFocus(), static_cast<xcb_window_t>(panel->winId())) << "before the prompt's window is gone";

    // A second Escape the server gave the prompt before the answer moved the keyboard.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers at once to the prompt's old window, and the key must still arrive at the
    // panel's handler.
    QCoreApplication::sendEvent(prompt.data(), &escape);
    EXPECT_EQ(panelKeys, std::vector{static_cast<int>(Qt::Key_Escape)});
    ASSERT_TRUE(processEventsUntil([this] { return panel->isActive(); }));
    EXPECT_EQ(resignations, 0);
}

TEST_F(QtRuntimePromptClientTests, ATextPromptIsAnsweredOverThePanelWhichStaysShown) {
    std::optional<std::optional<std::string>> answer;
    prompts->client().ask({.kind = RuntimePrompt::Kind::text,
                           .messageText = "Form",
                           .informativeText = "Name",
                           .primaryButtonTitle = "Submit",
                           .initialText = "start"},
                          [&](std::optional<std::string> value) { answer = value; });
    ASSERT_TRUE(processEventsUntil([this] { return prompts->window() && prompts->window()->isVisible(); }));
    EXPECT_EQ(prompts->window()->transientParent(), panel.get());
    // The prompt's window takes the keyboard from the panel; while this is suspended, that does
    // not count as the panel resigning.
    EXPECT_TRUE(panel->isResignKeySuspended());

    auto* field = control("promptTextField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), "start");
    // Setting the property stands in for typing. The view's own submit function is then invoked by
    // name, so the text travels from the field through the view to the callback.
    field->setProperty("text", QStringLiteral("typed"));
    QMetaObject::invokeMethod(view(), "submit");
    ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, "typed");
    EXPECT_FALSE(panel->isResignKeySuspended());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(resignations, 0);
    EXPECT_EQ(prompts->window(), nullptr);
}

TEST_F(QtRuntimePromptClientTests, PromptsAreAskedOneAtATimeAndSecureFieldsAreMasked) {
    std::vector<std::optional<std::string>> answers;
    const auto record = [&](std::optional<std::string> value) { answers.push_back(value); };
    // Both prompts are asked before any event is processed, so the second has to wait in line.
    prompts->client().ask({.kind = RuntimePrompt::Kind::secureText, .primaryButtonTitle = "Submit"}, record);
    prompts->client().ask({.kind = RuntimePrompt::Kind::choice,
                           .primaryButtonTitle = "Submit",
                           .options = {{"One", "1"}, {"Two", "2"}},
                           .selectedOption = 1},
                          record);
    ASSERT_TRUE(processEventsUntil([this] { return prompts->window() && prompts->window()->isVisible(); }));
    EXPECT_EQ(control("promptTextField")->property("echoMode").toInt(), 2); // TextInput.Password
    // The cancel answers the first prompt only; the second then opens by itself, with its
    // preselected option in place.
    prompts->model().cancel();
    ASSERT_TRUE(processEventsUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0], std::nullopt);
    ASSERT_TRUE(processEventsUntil([this] { return prompts->window() != nullptr; }));
    EXPECT_EQ(control("promptChoice")->property("currentIndex").toInt(), 1);
    QMetaObject::invokeMethod(view(), "submit");
    ASSERT_TRUE(processEventsUntil([&] { return answers.size() == 2; }));
    // Index 1 is the option titled "Two", and the answer is its value "2", not its title or index.
    EXPECT_EQ(answers[1], "2");
}

TEST_F(QtRuntimePromptClientTests, AFilePromptShowsTheFileDialogInItsWindow) {
    std::optional<std::optional<std::string>> answer;
    prompts->client().ask({.kind = RuntimePrompt::Kind::fileOrFolder, .messageText = "Attachment"},
                          [&](std::optional<std::string> value) { answer = value; });
    ASSERT_TRUE(processEventsUntil([this] { return prompts->window() && prompts->window()->isVisible(); }));
    // Looked up as a plain QObject, because control() searches for items by default and a dialog
    // need not be one.
    auto* dialog = view()->findChild<QObject*>(QStringLiteral("promptFileDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->property("visible").toBool()) << "the dialog found no window to open in";
    EXPECT_EQ(prompts->window()->size(), QSize(640, 480)) << "room for the dialog";
    // Rejecting the dialog has to answer the prompt as a cancel does, or the caller would wait on.
    QMetaObject::invokeMethod(dialog, "reject");
    ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);
}

TEST(RuntimePromptViewModel, AnswersOnceInTheShapeOfItsControl) {
    // Every answer is text, whatever the control. A date is trimmed and becomes midnight UTC, a
    // file URL becomes a decoded path ("%20" turns into a space), and a confirmation gives an
    // empty string, which differs from the std::nullopt of a cancel. Option 5 does not exist in a
    // prompt without options, so no value comes out.
    const struct {
        RuntimePrompt::Kind kind;
        std::function<void(RuntimePromptViewModel&)> answer;
        std::optional<std::string> expected;
    } cases[] = {
        {RuntimePrompt::Kind::checkbox, [](auto& model) { model.submitChecked(true); }, "true"},
        {RuntimePrompt::Kind::date, [](auto& model) { model.submitDate(" 2024-03-04 "); }, "2024-03-04T00:00:00Z"},
        {RuntimePrompt::Kind::choice, [](auto& model) { model.submitOption(5); }, std::nullopt},
        {RuntimePrompt::Kind::fileOrFolder, [](auto& model) { model.submitFile(QUrl("file:///tmp/a%20b")); },
         "/tmp/a b"},
        {RuntimePrompt::Kind::confirmation, [](auto& model) { model.submitConfirmation(); }, ""},
    };
    for (const auto& testCase : cases) {
        RuntimePromptViewModel model;
        std::vector<std::optional<std::string>> answers;
        model.present({.kind = testCase.kind}, [&](std::optional<std::string> value) { answers.push_back(value); });
        testCase.answer(model);
        // The prompt is already over, so this must add nothing: the vector is compared whole and
        // has to hold exactly one answer.
        model.cancel();
        EXPECT_EQ(answers, std::vector{testCase.expected});
    }
    RuntimePromptViewModel model;
    int answered = 0;
    model.present({.kind = RuntimePrompt::Kind::date}, [&](std::optional<std::string>) { ++answered; });
    // February 2024 has 29 days. The refused date returns false and leaves the prompt open, so the
    // user can correct it.
    EXPECT_FALSE(model.submitDate("2024-02-30"));
    EXPECT_EQ(answered, 0);
}
