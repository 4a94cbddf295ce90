/*
 * Lets the settings choose folders and applications through one dialog window, reused for request
 * after request. The functions from client() end in enqueue(), which queues a request together
 * with the callback for its answer. showNext() hands the front request to the view model and shows
 * the window; answered() takes it off the queue, runs its callback and moves on. asking_ is true
 * while a request is on screen, which keeps the requests one at a time and tells a user closing
 * the window from the picker hiding it. The installed applications are read on the worker pool,
 * and the queue and window are then touched from the main executor.
 */
#include "Platform/Settings/QtSettingsPicker.hpp"

#include "KestrovaneShared/Logger.hpp"
#include "KestrovaneShared/MainExecutor.hpp"
#include "KestrovaneShared/Text.hpp"
#include "KestrovaneShared/WorkerPool.hpp"
#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/Settings/SettingsChoiceValues.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace kestrovane {
namespace {

const Logger& logger() {
    static const Logger instance("SettingsPicker");
    return instance;
}

std::vector<DesktopApplication> installedApplications() {
    auto applications = DesktopApplicationCatalog::scan(XdgEnvironment::fromProcessEnvironment());
    // The stable sort keeps applications with equal names in the order the scan found them.
    std::stable_sort(applications.begin(), applications.end(), [](const auto& lhs, const auto& rhs) {
        return text::localizedStandardCompare(lhs.localizedName, rhs.localizedName) < 0;
    });
    return applications;
}

} // namespace

QtSettingsPicker::QtSettingsPicker(Environment environment)
    : environment_(std::move(environment)), model_(std::make_unique<SettingsChooserViewModel>()) {}

QtSettingsPicker::~QtSettingsPicker() {
    window_.reset(); // the view goes before the model it binds to
}

// The returned functions hold only a weak reference and may outlive the picker. Called after it
// has gone, they still complete, with nothing chosen, so the caller is not left waiting.
SettingsPickerClient QtSettingsPicker::client() {
    const auto weak = weakFactory_.reference();
    const auto folder = [weak](std::string message, std::string acceptLabel) {
        return [weak, message, acceptLabel](OnceCallable<void(std::optional<std::string>)> completion) {
            if (auto* self = weak.get()) {
                self->chooseFolder(message, acceptLabel, std::move(completion));
            } else {
                completion(std::nullopt);
            }
        };
    };
    // toValue turns the chosen applications into what each client function returns, so one wrapper
    // serves both the list of ignored applications and the single media application.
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
                // An empty choice must be tested first, as a cancelled dialog also arrives here as
                // an empty list.
                return chosen.empty() ? std::nullopt : std::optional(SettingsChoiceValues::mediaApplication(chosen[0]));
            }),
    };
}

void QtSettingsPicker::chooseFolder(std::string message, std::string acceptLabel,
                                    OnceCallable<void(std::optional<std::string>)> completion) {
    // The message is copied into the title before it is moved into the message field; members in
    // braces are initialised in the order written, so swapping the two would leave the title
    // empty.
    enqueue(
        {{.choosesFolder = true,
          .title = message,
          .message = std::move(message),
          .acceptLabel = std::move(acceptLabel)},
         [completion = std::move(completion), refuse = environment_.showRefusal](SettingsChooserAnswer answer) mutable {
             // Anything but a path means the dialog was cancelled or could not be shown.
             const auto* path = std::get_if<std::string>(&answer);
             if (!path) {
                 completion(std::nullopt);
                 return;
             }
             // The path is checked before it is handed on. A refused folder completes like a
             // cancel, and the reason reaches the user only through showRefusal, which may be
             // unset.
             auto folder = SettingsChoiceValues::folder(*path);
             if (const auto* refused = std::get_if<SettingsChoiceValues::RefusedFolder>(&folder)) {
                 if (refuse) {
                     refuse(refused->message);
                 }
                 completion(std::nullopt);
                 return;
             }
             completion(std::get<std::string>(std::move(folder)));
         }});
}

void QtSettingsPicker::chooseApplications(bool allowsMultiple, std::string title, std::string message,
                                          OnceCallable<void(Applications)> completion) {
    // Runs on the main executor once the scan is done. The picker may have been destroyed in the
    // meantime, hence the weak reference and the empty completion.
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
        // The names go in the same order as the applications, because the dialog answers with row
        // numbers. With Calendar, Files and Maps listed, rows 0 and 2 give back Calendar and Maps.
        for (const auto& application : applications) {
            request.applicationNames.push_back(application.localizedName);
        }
        self->enqueue({std::move(request), [applications = std::move(applications),
                                            completion = std::move(completion)](SettingsChooserAnswer answer) mutable {
                           Applications chosen;
                           // A cancel carries no rows, so the completion gets an empty list.
                           if (const auto* rows = std::get_if<std::vector<std::size_t>>(&answer)) {
                               for (const auto row : *rows) {
                                   chosen.push_back(applications.at(row));
                               }
                           }
                           completion(std::move(chosen));
                       }});
    };
    environment_.pool.submit([&main = environment_.main, present = std::move(present)]() mutable {
        // The scan runs in this capture, thus on the pool thread and before the post; moving the
        // call into the lambda's body would put the file reading on the main executor.
        main.post([present = std::move(present), applications = installedApplications()]() mutable {
            present(std::move(applications));
        });
    });
}

void QtSettingsPicker::enqueue(Pending pending) {
    pending_.push_back(std::move(pending));
    // While a request is on screen the new one only waits, and answered() gets to it.
    if (!asking_) {
        showNext();
    }
}

void QtSettingsPicker::showNext() {
    if (pending_.empty()) {
        return;
    }
    // The window is built at the first request and kept. If the view cannot be loaded, the waiting
    // requests are all answered as cancelled, so none stays pending, and a later request tries to
    // build it again.
    if (!window_ && !makeWindow()) {
        while (!pending_.empty()) {
            auto next = std::move(pending_.front());
            pending_.pop_front();
            next.answer(std::monostate{});
        }
        return;
    }
    asking_ = true;
    // Only the request is moved out. The entry itself stays at the front with its callback until
    // answered() removes it.
    auto request = std::move(pending_.front().request);
    window_->setTitle(QString::fromStdString(request.title));
    auto* parent = environment_.parentWindow ? environment_.parentWindow() : nullptr;
    window_->setTransientParent(parent);
    // Window modality blocks the parent's windows and so needs a parent; without one the dialog
    // blocks the whole application.
    window_->setModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    model_->present(std::move(request), weakFactory_.bind(&QtSettingsPicker::answered));
    // Sized after present(), since the view's implicit size can depend on the request shown. The
    // view follows through the width and height connections made in makeWindow().
    window_->resize(qRound(view_->implicitWidth()), qRound(view_->implicitHeight()));
    window_->show();
    window_->requestActivate();
}

bool QtSettingsPicker::makeWindow() {
    window_ = std::make_unique<QQuickWindow>();
    window_->setFlags(Qt::Dialog);
    QString error;
    auto view = createPlatformQmlView(QStringLiteral("SettingsChooserView.qml"),
                                      {{QStringLiteral("chooser"), QVariant::fromValue(model_.get())}}, error);
    if (!view) {
        logger().error("the settings chooser did not load: " + error.toStdString());
        // Without this reset showNext() would take the empty window for a finished one and use a
        // view that was never set.
        window_.reset();
        return false;
    }
    view_ = view.release();
    // The parent item places the view in the window's scene, while the QObject parent makes the
    // window own and delete it. view_ is thus a plain pointer, valid as long as window_ is.
    view_->setParentItem(window_->contentItem());
    view_->setParent(window_.get());
    QObject::connect(window_.get(), &QQuickWindow::widthChanged, view_, [this](int width) { view_->setWidth(width); });
    QObject::connect(window_.get(), &QQuickWindow::heightChanged, view_,
                     [this](int height) { view_->setHeight(height); });
    // Closing the window cancels what it asked.
    QObject::connect(window_.get(), &QWindow::visibleChanged, view_, [this](bool isVisible) {
        // asking_ is already false when answered() hides the window, so only a close by the user
        // cancels.
        if (!isVisible && asking_) {
            model_->cancel();
        }
    });
    return true;
}

void QtSettingsPicker::answered(SettingsChooserAnswer answer) {
    // Drops an answer that comes when nothing is being asked, such as a second one for the same
    // request.
    if (!asking_ || pending_.empty()) {
        return;
    }
    auto current = std::move(pending_.front());
    pending_.pop_front();
    // Cleared before hide(), because hiding emits visibleChanged and the handler above would
    // otherwise cancel a request that has just been answered.
    asking_ = false;
    window_->hide();
    current.answer(std::move(answer));
    showNext();
}

} // namespace kestrovane
