/*
 * Asks the user for a value in a small dialog over the launcher panel and hands back the answer. A
 * request is posted to the main executor and then queued on window_, which calls back with the
 * window and view when its turn comes. present fills the shared model and shows the dialog;
 * answered returns the keyboard to the panel, ends the turn and delivers the value. The panel
 * hides when it loses focus, so present begins a suspension that must be ended once, by answered
 * or the destructor.
 */
#include "Platform/Shell/Panel/QtRuntimePromptClient.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "Platform/Shell/Panel/LauncherPanel.hpp"
#include "Platform/Shell/Panel/RuntimePromptViewModel.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace kestrovane {
namespace {

// Sends the keys a window takes on to the window `receiver` names, while it names one.
// Keys typed in quick succession reach the prompt's window until the panel has the
// keyboard back, yet are meant for the panel (Escape twice leaves the prompt, then
// the form).
class KeyRelay final : public QObject {
public:
    // The window becomes the parent and so owns the relay, which is why the caller can create it
    // without keeping the pointer.
    KeyRelay(QObject& window, std::function<QWindow*()> receiver) : QObject(&window), receiver_(std::move(receiver)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        // Looked up for each key, because the answer changes as prompts open and close. With no
        // receiver the key goes on to the prompt's own window.
        auto* receiver = receiver_();
        if (!receiver) {
            return false;
        }
        QCoreApplication::sendEvent(receiver, event);
        // Consumes the event, so the prompt's window does not handle a key the panel has already
        // been sent.
        return true;
    }

private:
    std::function<QWindow*()> receiver_;
};

} // namespace

QtRuntimePromptClient::QtRuntimePromptClient(MainExecutor& main, std::function<LauncherPanel*()> panel)
    : main_(main), panel_(std::move(panel)), model_(std::make_unique<RuntimePromptViewModel>()),
      window_({.fileName = QStringLiteral("RuntimePromptView.qml"),
               .properties = {{QStringLiteral("prompt"), QVariant::fromValue(model_.get())}},
               .flags = Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint,
               .configure = [this](QQuickWindow& window, QQuickItem& view) {
                   new KeyRelay(window, [this] { return panelAfterAnswer(); });
                   window.setColor(Qt::transparent);
                   window.setTitle(QStringLiteral("Kestrovane"));
                   // Keeps the window fitted to its content when the view's height changes,
                   // including while the prompt is shown.
                   QObject::connect(&view, &QQuickItem::implicitHeightChanged, &window, [&window, &view] {
                       window.resize(qRound(view.implicitWidth()), qRound(view.implicitHeight()));
                   });
               }}) {}

QtRuntimePromptClient::~QtRuntimePromptClient() {
    // A prompt still being asked has suspended the panel's hiding, and answered can no longer run
    // once this object is gone.
    if (window_.isAsking()) {
        if (auto* panel = panel_ ? panel_() : nullptr) {
            panel->endResignKeySuspension();
        }
    }
}

RuntimePromptClient QtRuntimePromptClient::client() {
    // The closure captures the executor separately from the client and resolves the weak reference
    // only inside the posted task, so it can be called after the client is destroyed, as long as
    // the executor still exists.
    return {.ask = [&main = main_, weak = weakFactory_.reference()](RuntimePrompt prompt, Answer answer) {
        main.post([weak, prompt = std::move(prompt), answer = std::move(answer)]() mutable {
            auto* self = weak.get();
            if (!self) {
                answer(std::nullopt);
                return;
            }
            self->window_.enqueue([weak, prompt = std::move(prompt),
                                   answer = std::move(answer)](QQuickWindow* window, QQuickItem* view) mutable {
                // Checked again because the turn may come much later than the request. The answer
                // is still called with nullopt, so the asker is not left waiting.
                auto* self = weak.get();
                if (!self || !window) {
                    answer(std::nullopt);
                    return;
                }
                self->present(*window, *view, std::move(prompt), std::move(answer));
            });
        });
    }};
}

QQuickWindow* QtRuntimePromptClient::window() const {
    return window_.window();
}

void QtRuntimePromptClient::present(QQuickWindow& window, QQuickItem& view, RuntimePrompt prompt, Answer answer) {
    auto* panel = panel_ ? panel_() : nullptr;
    if (panel) {
        // Must come before the dialog is shown and activated, since that takes focus from the
        // panel.
        panel->beginResignKeySuspension();
        window.setTransientParent(panel);
    }
    model_->present(std::move(prompt), [weak = weakFactory_.reference(),
                                        answer = std::move(answer)](std::optional<std::string> value) mutable {
        if (auto* self = weak.get()) {
            self->answered(std::move(value), std::move(answer));
        } else {
            answer(std::nullopt);
        }
    });
    // Sized after the model has the new prompt and before the position is computed, which uses the
    // window's width.
    window.resize(qRound(view.implicitWidth()), qRound(view.implicitHeight()));
    if (panel) {
        const auto frame = panel->geometry();
        // Centres the dialog horizontally and puts its top a quarter of the way down the panel:
        // for a panel at y 200 with height 400, that is y 300.
        window.setPosition(frame.center().x() - window.width() / 2, frame.top() + frame.height() / 4);
    }
    window.show();
    window.requestActivate();
}

// Names the panel as the receiver of stray keys only between prompts. While one is being asked the
// result is null, so typing stays in the dialog.
QWindow* QtRuntimePromptClient::panelAfterAnswer() const {
    if (window_.isAsking()) {
        return nullptr;
    }
    auto* panel = panel_ ? panel_() : nullptr;
    return panel && panel->isVisible() ? panel : nullptr;
}

void QtRuntimePromptClient::answered(std::optional<std::string> value, Answer answer) {
    auto* panel = panel_ ? panel_() : nullptr;
    // Before the prompt goes, so that the window manager never focuses another window
    // in between, where the next key would be lost.
    if (panel && panel->isVisible()) {
        if (auto* prompt = window_.window()) {
            panel->takeKeyboardBackFrom(*prompt);
        }
    }
    // The suspension ends before the answer is delivered, so whatever the answer sets off finds
    // the panel's normal focus handling restored.
    window_.endTurn([panel, value = std::move(value), answer = std::move(answer)]() mutable {
        if (panel) {
            panel->endResignKeySuspension();
        }
        answer(std::move(value));
    });
}

} // namespace kestrovane
