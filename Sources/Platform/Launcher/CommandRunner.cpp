/*
 * Turns a launcher action into desktop work and reports the outcome through a completion. A
 * visitor picks the branch by action type: short clipboard writes answer at once, blocking work
 * goes to the pool through inBackground, and anything that may start an opener goes through
 * openWatched, which also learns of an opener that fails. Errors are thrown inside the background
 * work and turned into failures there, so the branches need no error path of their own. Work that
 * outlives the call copies what it needs from the action but refers to the workspace and
 * pasteboard, which must therefore live longer than pending runs.
 */
#include "Platform/Launcher/CommandRunner.hpp"

#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Processes/CommandRunnerError.hpp"
#include "KestrovaneShared/Text/LastPathComponent.hpp"
#include "Platform/DesktopEntry/XdgDefaultApplications.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/Pasteboard/DesktopPasteboard.hpp"
#include "Platform/Workspace/DesktopWorkspace.hpp"

#include <QString>
#include <QUrl>

#include <exception>
#include <filesystem>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrovane {

namespace {

using Action = CommandAction;
using Completion = LauncherCommandExecutionCoordinator::MessageCompletion;
using Answer = AsyncResult<std::optional<std::string>>;

// Work that may block or throw, on the pool; its answer reaches `completion` on
// the main thread.
void inBackground(const CommandRunner& runner, const CancellationToken& token,
                  std::function<std::optional<std::string>(const CancellationToken&)> work, Completion completion) {
    runInBackground<Answer>(
        runner.pool, runner.main, token,
        [work = std::move(work)](const CancellationToken& token) -> Answer {
            try {
                // An empty optional is a success without a message, not a failure; failures take
                // the other alternative of Answer.
                return work(token);
            } catch (...) {
                // The exception has to be described inside the handler, because
                // std::current_exception returns null once the handler is left. Catching
                // everything here keeps an exception from escaping into the pool and leaving the
                // completion without an answer.
                return AsyncFailure::describing(std::current_exception());
            }
        },
        std::move(completion));
}

// Runs `start` on the pool and watches the opener it started, if any; a refusal
// to start fails the run.
void openWatched(const CommandRunner& runner, const CancellationToken& token, std::string subject,
                 OpenerWatch::Start start, Completion completion) {
    runner.openers.watch(std::move(subject), std::move(start), token,
                         [completion = std::move(completion)](std::optional<AsyncFailure> failure) mutable {
                             // No failure becomes a success with no message, so a run that goes
                             // through here never shows text of its own when it succeeds.
                             completion(failure ? Answer(std::move(*failure)) : Answer(std::nullopt));
                         });
}

// The address in its transmitted form; nothing when it is no address at all.
// Spaces and other characters an address cannot hold are encoded, as a browser's
// address field would.
std::optional<std::string> parsedURL(const std::string& text) {
    const QUrl url(QString::fromStdString(text), QUrl::TolerantMode);
    // A text such as "notes" parses as a valid relative URL, so validity alone is not enough; the
    // missing scheme is what rejects it. A space in an accepted address comes back as %20.
    if (!url.isValid() || url.scheme().isEmpty()) {
        return std::nullopt;
    }
    return url.toString(QUrl::FullyEncoded).toStdString();
}

// A leading "/" also keeps a path from being read as an option by the opener.
std::string absolutePath(const std::string& path) {
    // Relative paths are resolved against the launcher's current folder. Normalising works on the
    // text alone and does not follow symbolic links: "/a/b/../c" becomes "/a/c". With /home as the
    // current folder, "-x.txt" becomes "/home/-x.txt".
    return std::filesystem::absolute(path).lexically_normal();
}

// "ical:" names the calendar application itself rather than a document.
bool isCalendarApplicationAddress(const std::string& address) {
    // Only the scheme counts, so whatever follows the colon does not change the answer.
    return QUrl(QString::fromStdString(address)).scheme().compare(QStringLiteral("ical"), Qt::CaseInsensitive) == 0;
}

// The preferred calendar application, else the desktop's handler of calendar
// files, started without arguments.
void openCalendarApplication(DesktopWorkspace& workspace, const std::optional<std::string>& preferred) {
    // A preferred application that is not installed leaves the entry empty, just like no
    // preference, and both fall through to the desktop's handler.
    auto entry = preferred ? workspace.applicationPath(*preferred) : std::nullopt;
    if (!entry) {
        const auto handler =
            XdgDefaultApplications::defaultApplicationID(XdgEnvironment::fromProcessEnvironment(), "text/calendar");
        entry = handler ? workspace.applicationPath(*handler) : std::nullopt;
    }
    if (!entry) {
        // Thrown on the pool while the opener is being started, so it reaches the user as the
        // failure of the run.
        throw CommandRunnerError(CommandRunnerError::Unavailable{"No calendar application is installed."});
    }
    workspace.launchApplication(*entry, {});
}

CommandRunnerError cannotOpen(const std::string& path) {
    return CommandRunnerError(CommandRunnerError::CannotOpenPath{path});
}

// Compares exact types with a fold over the list; a type that merely converts to or derives from a
// listed one does not match.
template <typename Case, typename... Cases>
concept OneOf = (std::is_same_v<Case, Cases> || ...);

// The actions other parts of the launcher carry out, which the runner answers with
// nothing. Named one by one, so a new kind of action does not build until it is
// given to the runner or added here.
template <typename Case>
concept RunElsewhere =
    OneOf<Case, ExtensionCommandRequest, StoreExtensionCommandRequest, ExtensionRuntimeRequest, ExtensionImportRequest,
          Action::OpenStore, Action::OpenSchedule, Action::OpenClipboardHistory, Action::OpenCamera,
          Action::RequestCameraPermission, Action::OpenCameraSettings, Action::TakeCameraPhoto,
          Action::ToggleCameraMirroring, Action::CloseCommandScope, Action::OpenSettings, Action::QuitApplication,
          Action::RefreshIndex, Action::RemoveSuggestion, Action::SaveTracking, Action::RenameSavedTracking,
          Action::RemoveSavedTracking, Action::OpenTrackingDetails, Action::RemoveClipboardHistoryItem>;

} // namespace

// The visitor's branches share one completion by reference, and since a visit calls a single
// branch, it is moved from or called at most in that one. Any new branch must likewise see that
// the completion is answered once on each of its paths.
void CommandRunner::run(const CommandAction& action, const CancellationToken& token, Completion completion) const {
    std::visit(
        Overloaded{
            [&](const Action::LaunchApplication& launch) {
                // The path is copied because the action is only borrowed for the duration of this
                // call, while the work may start later.
                inBackground(
                    *this, token,
                    [&workspace = workspace, path = launch.path](const CancellationToken&) {
                        workspace.launchApplication(path, {});
                        return std::optional<std::string>();
                    },
                    std::move(completion));
            },
            [&](const Action::OpenPath& open) {
                openWatched(
                    *this, token, OpenerWatch::subjectOf(open.path),
                    [&workspace = workspace, path = open.path]() -> std::optional<StartedOpener> {
                        std::error_code error;
                        // The overload with an error code does not throw: a path that cannot be
                        // examined, for example under an unreadable folder, counts as missing and
                        // gives the same error.
                        if (!std::filesystem::exists(path, error)) {
                            throw cannotOpen(path);
                        }
                        try {
                            return workspace.open(absolutePath(path));
                        } catch (const DesktopWorkspaceError&) {
                            // The workspace's own reason is replaced by one that names the path as
                            // the user's action gave it, not its absolute form.
                            throw cannotOpen(path);
                        }
                    },
                    std::move(completion));
            },
            [&](const URLLaunch& launch) {
                openWatched(
                    *this, token, launch.url,
                    [&workspace = workspace, launch]() -> std::optional<StartedOpener> {
                        // From here on the encoded form is what gets opened, while errors keep
                        // quoting the original text.
                        const auto address = parsedURL(launch.url);
                        if (!address) {
                            throw CommandRunnerError(CommandRunnerError::InvalidURL{launch.url});
                        }
                        // This has to come before the application lookup below, which would hand
                        // the address to the preferred application as an argument. Here that
                        // application is started without it.
                        if (isCalendarApplicationAddress(*address)) {
                            openCalendarApplication(workspace, launch.applicationBundleIdentifier);
                            // No opener process exists to watch, so the run succeeds as soon as
                            // the application has been launched.
                            return std::nullopt;
                        }
                        if (launch.applicationBundleIdentifier) {
                            // An identifier that matches no installed application is not an error;
                            // the address then goes to the default opener. A launch that throws is
                            // outside the try block below, so it keeps its own message instead of
                            // becoming an invalid address.
                            if (const auto application =
                                    workspace.applicationPath(*launch.applicationBundleIdentifier)) {
                                workspace.launchApplication(*application, {*address});
                                return std::nullopt;
                            }
                        }
                        try {
                            return workspace.open(*address);
                        } catch (const DesktopWorkspaceError&) {
                            throw CommandRunnerError(CommandRunnerError::InvalidURL{launch.url});
                        }
                    },
                    std::move(completion));
            },
            [&](const ProcessLaunch& launch) {
                inBackground(
                    *this, token,
                    [processes = processes, launch](const CancellationToken& token) {
                        // The token is passed on so that the executor can see a cancellation while
                        // the process runs. What the executor returns becomes the message of the
                        // run.
                        return std::optional(processes.run(launch, token));
                    },
                    std::move(completion));
            },
            [&](const TerminalLaunch& launch) {
                inBackground(
                    *this, token,
                    [&workspace = workspace, launch](const CancellationToken&) {
                        workspace.openTerminal(launch.command, launch.workingDirectory);
                        return std::optional<std::string>();
                    },
                    std::move(completion));
            },
            [&](const Action::CopyToClipboard& copy) {
                // Written on the calling thread, and the completion is called before run returns.
                // Keeping clipboard writes on the main thread therefore depends on run being
                // called there.
                pasteboard.writeString(copy.text);
                completion("Copied " + copy.text);
            },
            [&](const Action::CopyImage& image) {
                // Split in two: the image is read on the pool, and the clipboard is written in the
                // completion, back on the main thread. The background result is the PNG data
                // rather than an Answer, so inBackground does not fit.
                runInBackground<std::optional<std::vector<std::uint8_t>>>(
                    pool, main, token,
                    [imagePNG = imagePNG, path = image.path](const CancellationToken&) { return imagePNG(path); },
                    [&pasteboard = pasteboard, path = image.path,
                     completion = std::move(completion)](auto png) mutable {
                        // Without image data the clipboard keeps what it held, and the run fails
                        // with the same wording as a path that cannot be opened.
                        if (!png) {
                            completion(AsyncFailure(cannotOpen(path).what()));
                            return;
                        }
                        pasteboard.writeImage(*png);
                        completion("Copied image");
                    });
            },
            [&](const Action::CopyFile& file) {
                // The file itself goes on the clipboard under its full path, while the message
                // shortens it: "/tmp/a.txt" gives "Copied a.txt".
                pasteboard.writeFiles({file.path});
                completion("Copied " + lastPathComponent(file.path));
            },
            // A previewer or file manager that could not be found, and an opener that
            // ends without opening, fail the run like any other opening.
            [&](const Action::QuickLook& preview) {
                openWatched(
                    *this, token, OpenerWatch::subjectOf(preview.path),
                    [&workspace = workspace, path = preview.path]() -> std::optional<StartedOpener> {
                        // Unlike OpenPath, errors are not translated here, so the workspace's own
                        // reason is what the user reads.
                        return workspace.preview(absolutePath(path));
                    },
                    std::move(completion));
            },
            [&](const Action::RevealInFinder& reveal) {
                openWatched(
                    *this, token, OpenerWatch::subjectOf(reveal.path),
                    [&workspace = workspace, path = reveal.path]() -> std::optional<StartedOpener> {
                        return workspace.reveal(absolutePath(path));
                    },
                    std::move(completion));
            },
            [&](const Action::MoveToTrash& trash) {
                inBackground(
                    *this, token,
                    [moveToTrash = moveToTrash, path = trash.path](const CancellationToken&) {
                        // Throws when the item could not be moved, so the message below is built
                        // only after a successful move.
                        moveToTrash(path);
                        return std::optional("Moved " + lastPathComponent(path) + " to Trash");
                    },
                    std::move(completion));
            },
            [&](const CommandSemanticIntent& intent) { runSystemCommand(intent, token, std::move(completion)); },
            [&](const Action::Noop& noop) { completion(noop.message); },
            [&](const RunElsewhere auto&) { completion(std::nullopt); },
        },
        action.value);
}

// Dispatches on the intent's id: a command this desktop cannot run fails at once on the calling
// thread, emptying the trash goes to the pool, and any other id succeeds without a message.
void CommandRunner::runSystemCommand(const CommandSemanticIntent& intent, const CancellationToken& token,
                                     Completion completion) const {
    if (intent.id == SystemCommandIntent::unavailableID) {
        // The message argument is optional; when it is absent the error is built from an empty
        // text instead of reading past the end of the map.
        const auto message = intent.arguments.find(std::string(SystemCommandIntent::messageArgument));
        const CommandRunnerError unavailable(
            CommandRunnerError::Unavailable{message == intent.arguments.end() ? std::string() : message->second});
        completion(AsyncFailure(unavailable.what()));
    } else if (intent.id == SystemCommandIntent::emptyTrashID) {
        inBackground(
            *this, token,
            [emptyTrash = emptyTrash](const CancellationToken&) {
                emptyTrash();
                return std::optional<std::string>();
            },
            std::move(completion));
    } else {
        // Unknown ids must still be answered, or the caller would wait for a completion that never
        // comes.
        completion(std::nullopt);
    }
}

CommandRunner::Run CommandRunner::live() const {
    // The closure owns a copy of the runner, so the original may go away. The copy still refers to
    // the same workspace, pasteboard, main executor and pool, which must outlive the closure.
    return [runner = *this](const CommandAction& action, const CancellationToken& token, Completion completion) {
        runner.run(action, token, std::move(completion));
    };
}

} // namespace kestrovane
