#include "Platform/Shell/Panel/QtRuntimePromptClient.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "Platform/Shell/Panel/LauncherPanel.hpp"
#include "Platform/Shell/Panel/RuntimePromptViewModel.hpp"

#include <QQuickItem>
#include <QQuickWindow>

namespace kestrovane {

QtRuntimePromptClient::QtRuntimePromptClient(MainExecutor& main, std::function<LauncherPanel*()> panel)
    : main_(main), panel_(std::move(panel)), model_(std::make_unique<RuntimePromptViewModel>()),
      window_({.fileName = QStringLiteral("RuntimePromptView.qml"),
               .properties = {{QStringLiteral("prompt"), QVariant::fromValue(model_.get())}},
               .flags = Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint,
               .configure = [](QQuickWindow& window, QQuickItem& view) {
                   window.setColor(Qt::transparent);
                   window.setTitle(QStringLiteral("Kestrovane"));
                   QObject::connect(&view, &QQuickItem::implicitHeightChanged, &window, [&window, &view] {
                       window.resize(qRound(view.implicitWidth()), qRound(view.implicitHeight()));
                   });
               }}) {}

QtRuntimePromptClient::~QtRuntimePromptClient() {
    if (window_.isAsking()) {
        if (auto* panel = panel_ ? panel_() : nullptr) {
            panel->endResignKeySuspension();
        }
    }
}

RuntimePromptClient QtRuntimePromptClient::client() {
    return {.ask = [&main = main_, weak = weakFactory_.reference()](RuntimePrompt prompt, Answer answer) {
        main.post([weak, prompt = std::move(prompt), answer = std::move(answer)]() mutable {
            auto* self = weak.get();
            if (!self) {
                answer(std::nullopt);
                return;
            }
            self->window_.enqueue([weak, prompt = std::move(prompt),
                                   answer = std::move(answer)](QQuickWindow* window, QQuickItem* view) mutable {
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
    window.resize(qRound(view.implicitWidth()), qRound(view.implicitHeight()));
    if (panel) {
        const auto frame = panel->geometry();
        window.setPosition(frame.center().x() - window.width() / 2, frame.top() + frame.height() / 4);
    }
    window.show();
    window.requestActivate();
}

void QtRuntimePromptClient::answered(std::optional<std::string> value, Answer answer) {
    window_.endTurn([this, value = std::move(value), answer = std::move(answer)]() mutable {
        if (auto* panel = panel_ ? panel_() : nullptr) {
            panel->endResignKeySuspension();
            if (panel->isVisible()) {
                panel->requestActivation(std::nullopt);
            }
        }
        answer(std::move(value));
    });
}

} // namespace kestrovane
