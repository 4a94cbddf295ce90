#pragma once

#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "Platform/Workspace/DesktopWorkspace.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

class MainExecutor;
class WorkerPool;

// Opens files, folders and addresses through the desktop and answers, once, on the
// main thread, whether that worked: with the failure of an opener that ends within
// `answerWithin`, or with nothing once it has run that long, having done its part
// or still trying one program after another. A failure after that, when whoever
// asked has moved on (the panel has closed), is told through `tellLateFailure`.
// Starting runs on the worker pool.
struct OpenerWatch {
    static constexpr std::chrono::milliseconds answerWithin{1500};

    // Nothing when it opened; else why not.
    using Completion = OnceCallable<void(std::optional<AsyncFailure> failure)>;
    // Starts an opener, or does the work without one and answers nothing; throws
    // why it could not.
    using Start = OnceCallable<std::optional<StartedOpener>()>;
    // What failed ("notes.txt", an address) and the sentence saying why.
    using LateFailure = std::function<void(const std::string& subject, const std::string& reason)>;

    DesktopWorkspace& workspace;
    MainExecutor& main;
    WorkerPool& pool;
    LateFailure tellLateFailure;

    // Nothing is answered or told once `token` is cancelled.
    void watch(std::string subject, Start start, const CancellationToken& token, Completion completion) const;

    // The workspace's open, reveal and preview, watched.
    void open(const std::string& target, Completion completion) const;
    void reveal(const std::string& path, Completion completion) const;
    void preview(const std::string& path, Completion completion) const;

    // A completion that tells `answer` the failure's sentence, or nothing when it opened.
    [[nodiscard]] static Completion answering(OnceCallable<void(std::optional<std::string> failure)> answer);

    // How a late failure names its target: a file or folder by its name, an address whole.
    [[nodiscard]] static std::string subjectOf(const std::string& target);
};

} // namespace kestrovane
