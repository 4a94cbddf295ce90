#pragma once

#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "StoreFeature/StoreImportEvent.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace kestrovane {

// The extension import section: one import at a time from the typed input, the
// clipboard or a chosen folder, its progress as one state, and a cancel. Events
// and completions of an earlier import are dropped by generation. Main thread only.
class ExtensionImportModel {
public:
    struct Importing {
        std::string message;
        bool operator==(const Importing&) const = default;
    };
    struct Succeeded {
        std::string message;
        bool operator==(const Succeeded&) const = default;
    };
    // The import went through, but some of the extension's commands cannot run: the
    // message names each and why.
    struct Incomplete {
        std::string message;
        bool operator==(const Incomplete&) const = default;
    };
    struct Failed {
        std::string message;
        bool operator==(const Failed&) const = default;
    };
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Cancelling {
        bool operator==(const Cancelling&) const = default;
    };
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };
    using State = std::variant<Importing, Succeeded, Incomplete, Failed, Idle, Cancelling, Cancelled>;

    // Runs one import: events on the main thread, `completion` once it is over.
    using Perform = std::function<void(const ExtensionImportRequest::Source& source,
                                       std::function<void(const StoreImportEvent&)> onEvent, CancellationToken token,
                                       OnceCallable<void()> completion)>;
    // Answers an absolute folder path, or none when cancelled.
    using ChooseDirectory = std::function<void(OnceCallable<void(std::optional<std::string>)>)>;

    static constexpr std::size_t maximumInputBytes = 16384;
    static constexpr const char* preparingMessage = "Preparing extension…";
    static constexpr const char* rejectedInputMessage = "Enter a supported extension link or folder path.";
    static constexpr const char* unfinishedMessage = "Import did not finish.";

    ExtensionImportModel(Perform perform, ChooseDirectory chooseDirectory);
    // A running import is cancelled.
    ~ExtensionImportModel();
    ExtensionImportModel(const ExtensionImportModel&) = delete;
    ExtensionImportModel& operator=(const ExtensionImportModel&) = delete;

    [[nodiscard]] const std::string& input() const { return input_; }
    void setInput(std::string input);
    [[nodiscard]] const State& state() const { return state_; }
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] std::int64_t generation() const { return generation_; }
    [[nodiscard]] bool hasTask() const { return task_.has_value(); }
    Signal<> inputChanged;
    Signal<> stateChanged;

    // Runs at the end of every import, whatever its outcome.
    void setDidFinish(std::function<void()> didFinish);

    void importInput();
    // Imports again from where an installed extension came from, leaving the input as it is.
    void reinstall(const std::string& source);
    void importFromClipboard();
    void chooseFolder();
    void cancel();

private:
    void importChosenFolder(const std::optional<std::string>& path);
    void startImport(ExtensionImportRequest::Source source);
    void handle(std::int64_t generation, const StoreImportEvent& event);
    void complete(std::int64_t generation);
    void setState(State state);

    std::string input_;
    State state_ = Idle{};
    std::function<void()> didFinish_;
    Perform perform_;
    ChooseDirectory chooseDirectory_;
    std::optional<CancellationToken> task_;
    std::int64_t generation_ = 0;
    WeakReferenceFactory<ExtensionImportModel> weakFactory_{*this};
};

} // namespace kestrovane
