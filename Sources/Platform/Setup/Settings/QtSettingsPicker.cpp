/*
 * Serves the settings' pickers from one shared chooser window that is handed out in turns. Folder
 * requests go through ask to the desktop portal and use the window only when the portal reports
 * itself unavailable; application requests first scan on the worker pool, then come back to the
 * main thread and use the window directly. Once a chooser has been opened, its answer is delivered
 * through endTurn, and chooseFolder or chooseApplications turns it into a checked path or the
 * chosen entries. The callbacks hold weak references to the picker because they can outlive it.
 */
#include "Platform/Setup/Settings/QtSettingsPicker.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/Setup/Settings/SettingsChoiceValues.hpp"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace kestrovane {
namespace {

const Logger& settingsPickerLogger() {
    static const Logger instance("Settings");
    return instance;
}

// Called on the worker pool by chooseApplications. The stable sort leaves entries with equal names
// in scan order.
std::vector<DesktopApplication> installedApplications() {
    auto applications = DesktopApplicationCatalog::scan(XdgEnvironment::fromProcessEnvironment());
    std::stable_sort(applications.begin(), applications.end(), [](const auto& lhs, const auto& rhs) {
        return text::localizedStandardCompare(lhs.localizedName, rhs.localizedName) < 0;
    });
    return applications;
}

} // namespace

// Member order matters: model_ exists before window_ captures its raw pointer and, as members are
// destroyed in reverse, outlives window_, whose visibility handler uses it. weakFactory_ is
// declared last and so goes first, before the members that its references lead to.
QtSettingsPicker::QtSettingsPicker(Environment environment)
    : environment_(std::move(environment)), model_(std::make_unique<SettingsChooserViewModel>()),
      portal_(environment_.portalBus),
      window_({.fileName = QStringLiteral("Setup/SettingsChooserView.qml"),
               .properties = {{QStringLiteral("chooser"), QVariant::fromValue(model_.get())}},
               .flags = Qt::Dialog,
               .configure = [model = model_.get()](QQuickWindow& window, QQuickItem& view) {
                   // The view's size is set by hand whenever the window's changes. With the view
                   // as context object, the connections end when it is destroyed.
                   QObject::connect(&window, &QQuickWindow::widthChanged, &view,
                                    [&view](int width) { view.setWidth(width); });
                   QObject::connect(&window, &QQuickWindow::heightChanged, &view,
                                    [&view](int height) { view.setHeight(height); });
                   // Closing the window cancels what it asked; hiding it after an answer changes nothing.
                   QObject::connect(&window, &QWindow::visibleChanged, &view, [model](bool isVisible) {
                       if (!isVisible) {
                           model->cancel();
                       }
                   });
               }}) {}

QtSettingsPicker::~QtSettingsPicker() = default;

SettingsPickerClient QtSettingsPicker::client() {
    const auto weak = weakFactory_.reference();
    // Builds a call that can be used repeatedly: each use copies the texts, and only the
    // completion is consumed.
    const auto folder = [weak](std::string message, std::string acceptLabel) {
        return [weak, message, acceptLabel](OnceCallable<void(std::optional<std::string>)> completion) {
            if (auto* self = weak.get()) {
                self->chooseFolder(message, acceptLabel, std::move(completion));
            } else {
                completion(std::nullopt);
            }
        };
    };
    // Serves both application pickers; toValue turns the chosen entries into the type that
    // picker's completion takes. With the picker gone, completion({}) means an empty list for one
    // and no value for the other.
    const auto applications = [weak](bool allowsMultiple, std::string title, std::string message, auto toValue) {
        return [weak, allowsMultiple, title, message, toValue](auto completion) {
            auto* self = weak.get();
            if (!self) {
                completion({});
                return;
            }
            self->chooseApplications(allowsMultiple, title, message,
                                     [completion = std::move(completion), toValue](Applications chosen) mutable {
                                         completion(toValue(chosen));
                                     });
        };
    };
    return {
        .chooseSearchScope = folder("Choose a folder to include in File Search.", "Add"),
        .chooseExtensionDirectory = folder("Choose an extension folder containing package.json.", "Import"),
        .chooseIgnoredApplications =
            applications(true, "Ignore Applications", "Choose applications whose copied content should not be saved.",
                         [](const Applications& chosen) {
                             std::vector<ClipboardIgnoredApplication> values;
                             for (const auto& application : chosen) {
                                 values.push_back(SettingsChoiceValues::ignoredApplication(application));
                             }
                             return values;
                         }),
        .chooseMediaApplication = applications(
            false, "Add Media Application", "Choose an application to receive media-key commands.",
            [](const Applications& chosen) {
                // A cancelled chooser arrives here as an empty list, so the first entry may be
                // read only after this check.
                return chosen.empty() ? std::nullopt : std::optional(SettingsChoiceValues::mediaApplication(chosen[0]));
            }),
    };
}

void QtSettingsPicker::chooseFolder(std::string message, std::string acceptLabel,
                                    OnceCallable<void(std::optional<std::string>)> completion) {
    // Members are initialised in order, so title takes its copy before message is moved from;
    // swapping them would leave the title empty or unspecified. The portal is given only the
    // title, so the instruction has to be there too.
    ask({.choosesFolder = true, .title = message, .message = std::move(message), .acceptLabel = std::move(acceptLabel)},
        [completion = std::move(completion), refuse = environment_.showRefusal](SettingsChooserAnswer answer) mutable {
            // An answer that is not a path, such as a cancel, ends without a message to the user.
            const auto* path = std::get_if<std::string>(&answer);
            if (!path) {
                completion(std::nullopt);
                return;
            }
            // The path is checked only after the chooser has answered. A refusal is shown if there
            // is a way to show it, then completed as no choice, so the caller cannot tell it from
            // a cancel.
            auto folder = SettingsChoiceValues::folder(*path);
            if (const auto* refused = std::get_if<SettingsChoiceValues::RefusedFolder>(&folder)) {
                if (refuse) {
                    refuse(refused->message);
                }
                completion(std::nullopt);
                return;
            }
            completion(std::get<std::string>(std::move(folder)));
        });
}

void QtSettingsPicker::chooseApplications(bool allowsMultiple, std::string title, std::string message,
                                          OnceCallable<void(Applications)> completion) {
    // The main-thread half of the work, built here but run after the scan. The weak reference only
    // passes through the worker and is looked up back on the main thread.
    auto present = [weak = weakFactory_.reference(), allowsMultiple, title = std::move(title),
                    message = std::move(message),
                    completion = std::move(completion)](Applications applications) mutable {
        auto* self = weak.get();
        if (!self) {
            completion({});
            return;
        }
        SettingsChooserRequest request{.choosesFolder = false,
                                       .allowsMultiple = allowsMultiple,
                                       .title = std::move(title),
                                       .message = std::move(message),
                                       .acceptLabel = "Add"};
        // Names keep the order of applications, so a row in the answer is also an index into that
        // list: rows 0 and 2 pick its first and third entries.
        for (const auto& application : applications) {
            request.applicationNames.push_back(application.localizedName);
        }
        self->ask(std::move(request), [applications = std::move(applications),
                                       completion = std::move(completion)](SettingsChooserAnswer answer) mutable {
            Applications chosen;
            if (const auto* rows = std::get_if<std::vector<std::size_t>>(&answer)) {
                for (const auto row : *rows) {
                    // A row outside the list makes at throw instead of reading past the end.
                    chosen.push_back(applications.at(row));
                }
            }
            completion(std::move(chosen));
        });
    };
    // The worker gets the main executor by reference and no plain pointer to this picker, so the
    // scan may finish after the picker is gone.
    environment_.pool.submit([&main = environment_.main, present = std::move(present)]() mutable {
        // The scan sits in the capture and therefore runs on the worker; only the finished list
        // crosses to the main thread.
        main.post([present = std::move(present), applications = installedApplications()]() mutable {
            present(std::move(applications));
        });
    });
}

// Queues the request; the callback decides between portal and window once the turn comes. A
// missing window, like a lost picker, is answered with monostate, which both callers treat as no
// choice.
void QtSettingsPicker::ask(SettingsChooserRequest request, SettingsChooserViewModel::Answer answer) {
    window_.enqueue([weak = weakFactory_.reference(), request = std::move(request),
                     answer = std::move(answer)](QQuickWindow* window, QQuickItem* view) mutable {
        auto* self = weak.get();
        if (!self || !window) {
            answer(std::monostate{});
            return;
        }
        if (request.choosesFolder) {
            self->askPortal(std::move(request), std::move(answer));
        } else {
            self->present(*window, *view, std::move(request), std::move(answer));
        }
    });
}

// The desktop's own chooser, in the turn of the chooser window, which shows only
// when the portal cannot answer.
void QtSettingsPicker::askPortal(SettingsChooserRequest request, SettingsChooserViewModel::Answer answer) {
    PortalFolderChooser::Request asked{.parentWindow = PortalFolderChooser::parentWindowHandle(parentWindow()),
                                       .title = QString::fromStdString(request.title),
                                       .acceptLabel = QString::fromStdString(request.acceptLabel)};
    // The turn stays taken while the desktop's chooser is open, so a later request keeps waiting.
    portal_.choose(std::move(asked), [weak = weakFactory_.reference(), request = std::move(request),
                                      answer = std::move(answer)](PortalFolderChooser::Answer chosen) mutable {
        auto* self = weak.get();
        if (!self) {
            answer(std::monostate{});
            return;
        }
        if (auto* answered = std::get_if<PortalFolderChooser::Answered>(&chosen)) {
            // An answer without a folder is a cancel, not a failure, so the settings' own chooser
            // does not open after it.
            self->window_.endTurn([answer = std::move(answer), folder = std::move(answered->folder)]() mutable {
                answer(folder ? SettingsChooserAnswer(std::move(*folder)) : SettingsChooserAnswer(std::monostate{}));
            });
            return;
        }
        settingsPickerLogger().info("The settings' own folder chooser stands in for the desktop's: " +
                                    std::get<PortalFolderChooser::Unavailable>(chosen).reason);
        // Looked up again rather than kept from the start of the turn, since the window may have
        // gone while the portal was waiting. Without a view the turn still has to end, or the
        // queue would stay blocked.
        auto* window = self->window_.window();
        auto* view = window != nullptr ? self->window_.view() : nullptr;
        if (view == nullptr) {
            self->window_.endTurn([answer = std::move(answer)]() mutable { answer(std::monostate{}); });
            return;
        }
        self->present(*window, *view, std::move(request), std::move(answer));
    });
}

// Asked anew for each chooser, as the settings window may have opened or closed since the last
// one.
QWindow* QtSettingsPicker::parentWindow() const {
    return environment_.parentWindow ? environment_.parentWindow() : nullptr;
}

void QtSettingsPicker::present(QQuickWindow& window, QQuickItem& view, SettingsChooserRequest request,
                               SettingsChooserViewModel::Answer answer) {
    window.setTitle(QString::fromStdString(request.title));
    auto* parent = parentWindow();
    window.setTransientParent(parent);
    // Window modality needs a parent to block; without one the chooser has to block the whole
    // application to be modal.
    window.setModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // Wrapped so that accepting and cancelling both end the turn. With the picker gone there is no
    // turn to end, and the answer is passed on directly.
    model_->present(std::move(request), [weak = weakFactory_.reference(),
                                         answer = std::move(answer)](SettingsChooserAnswer chosen) mutable {
        if (auto* self = weak.get()) {
            self->window_.endTurn(
                [answer = std::move(answer), chosen = std::move(chosen)]() mutable { answer(std::move(chosen)); });
        } else {
            answer(std::move(chosen));
        }
    });
    // Measured after the model has the request, so that an implicit size depending on its content
    // can be current; qRound turns the real sizes into whole pixels.
    window.resize(qRound(view.implicitWidth()), qRound(view.implicitHeight()));
    window.show();
    window.requestActivate();
}

} // namespace kestrovane
