/*
 * Builds a StoreClient that works without files, network or runtimes. Its operations share no
 * state, so a caller can replace single members of the returned struct and leave the others as
 * they are. The asynchronous ones call their completion before they return, on the caller's
 * thread, and do not look at the cancellation token. A caller must therefore be ready for its
 * completion to run inside the call itself.
 */
#include "StoreFeature/StoreClient.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"
#include "StoreFeature/StoreErrors.hpp"

namespace kestrovane {
namespace {

// A text passed to a FolderAnswer means failure, so the three folder operations report that
// nothing opened instead of passing for a success.
constexpr const char* noFileManager = "There is no file manager to open folders with.";

// The same text fills the subtitle and the body. For an import of "abc" the importing document has
// the title "Importing" and shows "abc" in both places.
CommandDetailDocument plainDocument(std::string title, const std::string& text) {
    CommandDetailDocument document;
    // A new id on each call, so two documents made from the same input still differ by id.
    document.id = makeUuidString();
    document.title = std::move(title);
    document.subtitle = text;
    document.text = text;
    document.systemImage = "doc.text.magnifyingglass";
    return document;
}

// The empty answer of each form request.
StoreExtensionFormEvent emptyFormAnswer(const StoreExtensionFormRequest& request) {
    // One overload for each kind of request and no catch-all: std::visit has to accept every
    // alternative, so a new kind of request does not compile until it has an answer here.
    struct Answer {
        StoreExtensionFormEvent operator()(const StoreExtensionFormRequest::Defaults&) const {
            return StoreExtensionFormEvent::Values{};
        }
        StoreExtensionFormEvent operator()(const StoreExtensionFormRequest::EncodeSubmission&) const {
            // The encoded answer is JSON text, so empty means an empty object; an empty string
            // would not parse as JSON.
            return StoreExtensionFormEvent::Encoded{"{}"};
        }
        StoreExtensionFormEvent operator()(const StoreExtensionFormRequest::InlineArguments&) const {
            return StoreExtensionFormEvent::InlineArguments{};
        }
        StoreExtensionFormEvent operator()(const StoreExtensionFormRequest::InlineSubmission&) const {
            return StoreExtensionFormEvent::Action{};
        }
    };
    return std::visit(Answer{}, request.value);
}

} // namespace

// Writes are dropped, not remembered: after `setCommandEnabled(false, ...)` the command still
// reads as enabled, and `preferenceValues` stays empty after `writePreferenceValues`.
StoreClient StoreClient::inert() {
    // Designated initializers must follow the order in which the struct declares its members, so a
    // new operation goes to the same position in both. One left out would still compile as an
    // empty std::function and throw std::bad_function_call when called.
    return {
        .ensureDirectories = [] {},
        .openExtensionsDirectory = [](StoreClient::FolderAnswer answer) { answer(noFileManager); },
        .openImportsDirectory = [](StoreClient::FolderAnswer answer) { answer(noFileManager); },
        .openImportDirectory = [](const StoreInstalledExtension&,
                                  StoreClient::FolderAnswer answer) { answer(noFileManager); },
        .readClipboard = [] { return std::optional<std::string>(); },
        .normalizeImportInput = [](const std::string&) { return std::optional<std::string>(); },
        .importingDetail = [](const std::string& input) { return plainDocument("Importing", input); },
        .importResultDetail =
            [](const StoreInstalledExtension& extension) { return plainDocument(extension.title, extension.source); },
        .importFailureDetail = [](const std::string& input,
                                  const std::exception&) { return plainDocument("Import Failed", input); },
        .importExtension =
            [](const std::string&, const CancellationToken&, StoreCompletion<StoreInstalledExtension> completion) {
                // The error is handed to the completion, not thrown, so the caller meets it on the
                // same path as the failure of a real import. It is wrapped in an exception_ptr
                // because that is what `describing` is given.
                completion(AsyncFailure::describing(
                    std::make_exception_ptr(StoreClientError(StoreClientError::Kind::unimplemented))));
            },
        .loadImportedSummaries = [] { return std::vector<StoreInstalledExtension>(); },
        .loadImportedCommands = [](const std::vector<StoreInstalledExtension>&) { return Commands(); },
        .removeImportedExtension = [](const std::string&) {},
        .preferences = [](const StoreInstalledExtension&) { return std::vector<StoreExtensionPreference>(); },
        .preferenceValues = [](const std::string&) { return PreferenceValues(); },
        .writePreferenceValues = [](const PreferenceValues&, const std::string&) {},
        .isCommandEnabled = [](const std::string&, const std::string&) { return true; },
        .setCommandEnabled = [](bool, const std::string&, const std::string&) {},
        .reportURL = [](const StoreExtensionCommandRequest& request) { return fileURL(request.reportPath); },
        .importedCommandMode = [](const StoreExtensionCommandRequest&) { return std::optional<std::string>(); },
        .importCommand = [](const std::string&) { return std::optional<LauncherCommand>(); },
        .actions = [](const LauncherCommand&) { return std::vector<LauncherAction>(); },
        .canOpenNativeView = [](const StoreExtensionCommandRequest&) { return false; },
        .runtimeCommands =
            [](const StoreExtensionCommandRequest&, const CancellationToken&,
               StoreCompletion<std::optional<Commands>> completion) { completion(std::optional<Commands>()); },
        .runNative = [](const ExtensionRuntimeRequest&, const CancellationToken&,
                        StoreCompletion<ExtensionRuntimeResult> completion) { completion(ExtensionRuntimeResult{}); },
        .cancelRuntime = [](const StoreExtensionCommandRequest&, OnceCallable<void()> completion) { completion(); },
        .holdRuntime = [](const StoreExtensionCommandRequest&, bool) {},
        .loadStorePage = [](const std::string&, int, int, const CancellationToken&,
                            StoreCompletion<StorePage> completion) { completion(StorePage{}); },
        .resolveForm = emptyFormAnswer,
    };
}

} // namespace kestrovane
