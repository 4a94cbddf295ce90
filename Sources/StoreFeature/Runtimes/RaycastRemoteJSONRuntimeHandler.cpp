/*
 * Fetches a remote JSON list for an imported command, has the answer mapped to launcher rows, and
 * runs the actions offered on those rows. listCommands goes through fetchResponse, which reports a
 * body or a failure, and the mapper makes rows or one error row of it. actions gives the palette
 * entries copies of the row's request that differ in their action string, and run later picks its
 * branch by that string, so the strings on both sides must match. What a run knows of the row
 * comes from the request and its string context, as nothing is remembered between calls.
 */
#include "StoreFeature/Runtimes/RaycastRemoteJSONRuntimeHandler.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"
#include "StoreFeature/Import/RaycastExtensionImportService.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeContext.hpp"
#include "StoreFeature/Runtimes/RaycastRemoteJSONListError.hpp"
#include "StoreFeature/Runtimes/RaycastRemoteJSONRequestBuilder.hpp"
#include "StoreFeature/Runtimes/RaycastStaticEffectRunner.hpp"

#include <exception>
#include <utility>

namespace kestrovane {
namespace {

using Phase = CommandExecutionFeedback::Phase;
using ResultCompletion = OnceCallable<void(ExtensionRuntimeResult)>;

// A missing key and a blank value both come back as an empty string, so callers need a single
// empty test.
std::string trimmedContextValue(const std::map<std::string, std::string>& context, const std::string& key) {
    return text::trimmed(ExtensionRuntimeContext::value(context, key).value_or(""));
}

// Copies the row's request and changes only its action, so the palette entry brings the full
// context back to run. The id joins runtime, item and suffix: runtime "r", item "i" and suffix
// "copy-url" give "r:i:copy-url", so suffixes must differ within one row. A null shortcut means
// the entry has none.
LauncherAction paletteAction(const ExtensionRuntimeRequest& request, const std::string& suffix, std::string title,
                             std::string subtitle, std::string symbol, const char* shortcut, std::string action,
                             bool closesLauncher) {
    auto sent = request;
    sent.action = std::move(action);
    return LauncherAction::symbol(request.runtimeID + ":" + request.itemID + ":" + suffix, std::move(title),
                                  std::move(subtitle), std::move(symbol),
                                  shortcut ? LauncherKeyboardShortcut::parse(shortcut) : std::nullopt,
                                  CommandAction(std::move(sent)), closesLauncher);
}

void openURL(const RaycastRemoteJSONRuntimeHandler& handler, const ExtensionRuntimeRequest& request,
             ResultCompletion completion) {
    const auto address = trimmedContextValue(request.context, "itemURL");
    // The address is checked before the client, so a malformed one is reported as such even where
    // no desktop is present.
    if (address.empty() || !URL::parsed(address)) {
        completion(RaycastStaticEffectRunner::message("No URL available for " + request.displayName, Phase::failure));
        return;
    }
    // The client's open function may be unset, and the run must still be answered, so the missing
    // desktop becomes a failure message.
    if (!handler.urlOpenClient.open) {
        completion(
            RaycastStaticEffectRunner::message("There is no desktop to open " + address + " with.", Phase::failure));
        return;
    }
    // The callback's optional holds the reason for a failure and is empty on success. The closure
    // keeps its own copy of the address for the message, since the local one may be gone by the
    // time the answer comes.
    handler.urlOpenClient.open(
        address, std::nullopt,
        [address, completion = std::move(completion)](std::optional<std::string> failure) mutable {
            completion(failure ? RaycastStaticEffectRunner::message(std::move(*failure), Phase::failure)
                               : RaycastStaticEffectRunner::message("Opened " + address));
        });
}

void copy(const RaycastRemoteJSONRuntimeHandler& handler, std::string text, const std::string& what,
          ResultCompletion completion) {
    // Reporting is tied to this callback, so with a pasteboard present the message waits until the
    // client calls it.
    auto done = [what, completion = std::move(completion)]() mutable {
        completion(RaycastStaticEffectRunner::message("Copied " + what));
    };
    if (handler.textPasteboard.copyText) {
        handler.textPasteboard.copyText(std::move(text), std::move(done));
    } else {
        done();
    }
}

// Builds the page from the request alone, without another fetch. The subtitle falls back from
// "subtitle" to "commandTitle" to a fixed text. The body takes a given "detailText" before the
// row's JSON, the reverse of the order in the handler's own detailText. Each call makes a new id,
// so opening one row twice gives two distinct documents.
CommandDetailDocument detailDocument(const ExtensionRuntimeRequest& request) {
    const auto& context = request.context;
    return {
        .id = makeUuidString(),
        .title = request.displayName,
        .subtitle = ExtensionRuntimeContext::value(context, "subtitle")
                        .value_or(ExtensionRuntimeContext::value(context, "commandTitle").value_or("Remote JSON item")),
        .text = ExtensionRuntimeContext::value(context, "detailText")
                    .value_or(RaycastRemoteJSONRuntimeHandler::detailText(context)),
        .metadata = RaycastRemoteJSONRuntimeHandler::detailMetadata(context),
        .systemImage = ExtensionRuntimeContext::value(context, "systemImage").value_or("doc.text"),
    };
}

} // namespace

void RaycastRemoteJSONRuntimeHandler::fetchResponse(const StaticRaycastRemoteJSONList& list,
                                                    const StoreInstalledExtension& summary, const std::string& query,
                                                    const Context& context,
                                                    OnceCallable<void(AsyncResult<std::string>)> completion) const {
    // A body in the context replaces the request altogether, so no preference is read, no address
    // is built and the size limit does not come into play.
    if (auto given = ExtensionRuntimeContext::value(context, "fetchResponseJSON")) {
        completion(std::move(*given));
        return;
    }
    HTTPRequest request;
    // Building the request throws for a bad address or a blank credential, while callers expect
    // failures through the completion. The exception is therefore turned into a failed result
    // here, before anything is sent.
    try {
        request = RaycastRemoteJSONRequestBuilder::request(list, importService->preferenceValues(summary.id), query,
                                                           summary.title);
    } catch (const std::exception&) {
        completion(AsyncFailure::describing(std::current_exception()));
        return;
    }
    // The token is made on the spot and not kept, so this handler offers no way to stop a fetch
    // once it has begun. The lambda captures the completion and nothing of the handler, so it does
    // not need the handler to be alive when the answer arrives.
    httpDataClient.data(request, maximumResponseBytes, CancellationToken(),
                        [completion = std::move(completion)](HTTPDataResult result) mutable {
                            // The error case has to be ruled out first, because std::get throws
                            // when the variant holds the other alternative.
                            if (const auto* error = std::get_if<HTTPDataError>(&result)) {
                                completion(AsyncFailure::describing(std::make_exception_ptr(*error)));
                                return;
                            }
                            auto& response = std::get<HTTPDataResponse>(result);
                            std::string body(response.body.begin(), response.body.end());
                            const auto status = response.response.statusCode;
                            // An answer with an error status still counts as delivered by the
                            // client, so it is sorted out here: 204 passes, 304 and 404 fail. The
                            // body goes into the error along with the status.
                            if (status < 200 || status > 299) {
                                completion(AsyncFailure::describing(
                                    std::make_exception_ptr(RaycastRemoteJSONListError::forStatus(status, body))));
                                return;
                            }
                            completion(std::move(body));
                        });
}

void RaycastRemoteJSONRuntimeHandler::listCommands(const StaticRaycastRemoteJSONList& list,
                                                   const StoreInstalledExtension& summary,
                                                   const StoreExtensionCommand& command, const std::string& query,
                                                   const Context& context,
                                                   OnceCallable<void(std::vector<LauncherCommand>)> completion) const {
    // The mapper, list, summary, command and query are copied into the lambda, since the caller's
    // references and the handler itself may be gone when the fetch ends.
    fetchResponse(list, summary, query, context,
                  [mapper = commandMapper, list, summary, command, query,
                   completion = std::move(completion)](AsyncResult<std::string> body) mutable {
                      if (body.failed()) {
                          completion({mapper.errorCommand(summary, command, body.failure().message())});
                          return;
                      }
                      completion(mapper.commands(body.value(), list, summary, command, query));
                  });
}

// Open Detail is offered for every row, while the URL and key entries need a context value that is
// not blank. A row with an "itemURL" but no "itemKey" gets three actions: detail, browser and copy
// URL. Only the browser entry closes the launcher.
std::vector<LauncherAction> RaycastRemoteJSONRuntimeHandler::actions(const ExtensionRuntimeRequest& request) const {
    const auto& context = request.context;
    std::vector<LauncherAction> actions{
        paletteAction(request, "detail", "Open Detail",
                      ExtensionRuntimeContext::value(context, "subtitle").value_or(request.displayName),
                      "doc.text.magnifyingglass", "Return", "open-detail", false)};
    if (const auto address = trimmedContextValue(context, "itemURL"); !address.empty()) {
        actions.push_back(
            paletteAction(request, "open-browser", "Open in Browser", address, "safari", "Cmd+O", "open-url", true));
        actions.push_back(
            paletteAction(request, "copy-url", "Copy URL", address, "doc.on.doc", nullptr, "copy-url", false));
    }
    if (const auto key = trimmedContextValue(context, "itemKey"); !key.empty()) {
        actions.push_back(paletteAction(request, "copy-key", "Copy Key", key, "number", nullptr, "copy-key", false));
    }
    return actions;
}

// Any action string not matched here, "open-detail" included, shows the detail page, so an unknown
// action ends there and not in a failure.
void RaycastRemoteJSONRuntimeHandler::run(const ExtensionRuntimeRequest& request, ResultCompletion completion) const {
    const auto& context = request.context;
    if (request.action == "open-url") {
        openURL(*this, request, std::move(completion));
    } else if (request.action == "copy-url") {
        copy(*this, ExtensionRuntimeContext::value(context, "itemURL").value_or(""), "URL", std::move(completion));
    } else if (request.action == "copy-key") {
        copy(*this, ExtensionRuntimeContext::value(context, "itemKey").value_or(request.displayName), "Key",
             std::move(completion));
    } else {
        completion(
            ExtensionRuntimeResult{.message = "Opened " + request.displayName,
                                   .presentation = ExtensionRuntimePresentation::Detail{detailDocument(request)}});
    }
}

std::string RaycastRemoteJSONRuntimeHandler::detailText(const Context& context) {
    // An absent row and an empty one both fall through, so no empty code block is shown.
    if (const auto row = ExtensionRuntimeContext::value(context, "rowJSON"); row && !row->empty()) {
        return "```json\n" + *row + "\n```";
    }
    return ExtensionRuntimeContext::value(context, "detailText").value_or("");
}

std::vector<CommandDetailMetadataItem> RaycastRemoteJSONRuntimeHandler::detailMetadata(const Context& context) {
    using Style = CommandDetailMetadataItem::Style;
    // Each label is paired with its context key, and the style is found at the same index in the
    // next array, so a new entry must be added to both at the same position.
    static constexpr std::array<std::pair<const char*, const char*>, 3> rows = {
        {{"Key", "itemKey"}, {"Status", "accessoryText"}, {"URL", "itemURL"}}};
    static constexpr std::array<Style, 3> styles = {Style::code, Style::tag, Style::text};
    std::vector<CommandDetailMetadataItem> metadata;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Blank values are left out, so the result has between zero and three items, in table
        // order. A context with only "itemKey" and "itemURL" gives Key, then URL.
        if (auto value = trimmedContextValue(context, rows[index].second); !value.empty()) {
            metadata.emplace_back(rows[index].first, value, std::vector{value}, styles[index]);
        }
    }
    return metadata;
}

} // namespace kestrovane
