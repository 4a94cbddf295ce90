/*
 * Queues prompts from other threads onto the main thread and shows them one by one in a single
 * reused window. The front of the queue is the prompt on screen and stays there until its answer
 * arrives; asking_ tells whether one is up. Showing a prompt suspends the panel's reaction to
 * losing focus, and answering it ends the suspension, calls the waiting callback and moves to the
 * next entry.
 */
#include "Platform/Store/Runtimes/QtRuntimePromptClient.hpp"

#include "KestrovaneShared/Logger.hpp"
#include "KestrovaneShared/MainExecutor.hpp"
#include "Platform/Panel/LauncherPanel.hpp"
#include "Platform/Store/Runtimes/RuntimePromptViewModel.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"

#include <QQuickItem>
#include <QQuickWindow>

namespace kestrovane {
namespace {

const Logger& logger() {
    static const Logger instance("RuntimePrompts");
    return instance;
}

} // namespace

QtRuntimePromptClient::QtRuntimePromptClient(MainExecutor& main, std::function<LauncherPanel*()> panel)
    : main_(main), panel_(std::move(panel)), model_(std::make_unique<RuntimePromptViewModel>()) {}

QtRuntimePromptClient::~QtRuntimePromptClient() {
    // A prompt still on screen has a suspension open, which has to be ended here because answered
    // will no longer run.
    if (asking_) {
        if (auto* panel = panel_ ? panel_() : nullptr) {
            panel->endResignKeySuspension();
        }
    }
    window_.reset(); // the view goes before the model it binds to
}

RuntimePromptClient QtRuntimePromptClient::client() {
    return {.ask = [&main = main_, weak = weakFactory_.reference()](
                       RuntimePrompt prompt, OnceCallable<void(std::optional<std::string>)> answer) {
        main.post([weak, pending = Pending{std::move(prompt), std::move(answer)}]() mutable {
            if (auto* self = weak.get()) {
                self->enqueue(std::move(pending));
            } else {
                // The client object is gone by the time the posted task runs, so the caller gets
                // an empty answer instead of waiting forever.
                pending.answer(std::nullopt);
            }
        });
    }};
}

QQuickWindow* QtRuntimePromptClient::window() const {
    return asking_ ? window_.get() : nullptr;
}

void QtRuntimePromptClient::enqueue(Pending pending) {
    pending_.push_back(std::move(pending));
    if (!asking_) {
        showNext();
    }
}

void QtRuntimePromptClient::showNext() {
    if (pending_.empty()) {
        return;
    }
    if (!window_) {
        window_ = std::make_unique<QQuickWindow>();
        window_->setFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window_->setColor(Qt::transparent);
        window_->setTitle(QStringLiteral("Kestrovane"));
        QString error;
        auto view = createPlatformQmlView(QStringLiteral("RuntimePromptView.qml"),
                                          {{QStringLiteral("prompt"), QVariant::fromValue(model_.get())}}, error);
        if (!view) {
            logger().error("the prompt view did not load: " + error.toStdString());
            window_.reset();
            // Without a view no prompt can be shown, so the whole queue is answered empty. The
            // window was reset, so the next prompt tries to load the view again.
            while (!pending_.empty()) {
                auto next = std::move(pending_.front());
                pending_.pop_front();
                next.answer(std::nullopt);
            }
            return;
        }
        // Ownership passes to the window through setParent, while setParentItem just places the
        // view in the scene; both are needed.
        view_ = view.release();
        view_->setParentItem(window_->contentItem());
        view_->setParent(window_.get());
        QObject::connect(view_, &QQuickItem::implicitHeightChanged, window_.get(),
                         [this] { window_->resize(qRound(view_->implicitWidth()), qRound(view_->implicitHeight())); });
    }
    asking_ = true;
    auto* panel = panel_ ? panel_() : nullptr;
    if (panel) {
        panel->beginResignKeySuspension();
        window_->setTransientParent(panel);
    }
    // Just the prompt is moved out. The entry stays at the front because answered still needs its
    // callback.
    model_->present(std::move(pending_.front().prompt), weakFactory_.bind(&QtRuntimePromptClient::answered));
    window_->resize(qRound(view_->implicitWidth()), qRound(view_->implicitHeight()));
    if (panel) {
        // Centres the window horizontally and puts its top a quarter down the panel: a top of 200
        // and a height of 480 give 320. The resize above must come first, as the width is used
        // here.
        const auto frame = panel->geometry();
        window_->setPosition(frame.center().x() - window_->width() / 2, frame.top() + frame.height() / 4);
    }
    window_->show();
    window_->requestActivate();
}

void QtRuntimePromptClient::answered(std::optional<std::string> answer) {
    // Drops an answer that arrives when no prompt is up, such as a second one for the same prompt.
    if (!asking_ || pending_.empty()) {
        return;
    }
    auto current = std::move(pending_.front());
    pending_.pop_front();
    asking_ = false;
    window_->hide();
    if (auto* panel = panel_ ? panel_() : nullptr) {
        panel->endResignKeySuspension();
        if (panel->isVisible()) {
            panel->requestActivation(std::nullopt);
        }
    }
    current.answer(std::move(answer));
    showNext();
}

} // namespace kestrovane
