/*
 * Supplies clients that reach no desktop service. Each function calls its completion before it
 * returns, so a caller must be ready for the answer to arrive during its own call.
 */
#include "StoreFeature/ExtensionRuntimeClients.hpp"

namespace kestrovane {

// The completion of copyText carries no result, while that of pasteText takes a flag and gets
// false, as nothing was pasted.
ExtensionRuntimePasteboardClient ExtensionRuntimePasteboardClient::inert() {
    return {
        .readText = [](auto completion) { completion(std::nullopt); },
        .copyText = [](std::string, auto completion) { completion(); },
        .pasteText = [](std::string, auto completion) { completion(false); },
    };
}

ExtensionRuntimeURLOpenClient ExtensionRuntimeURLOpenClient::inert() {
    return {.open = [](const std::string&, const std::optional<std::string>&,
                       ExtensionRuntimeURLOpenClient::Answer answer) {
        answer("There is no desktop to open addresses with.");
    }};
}

ExtensionRuntimeSelectedTextClient ExtensionRuntimeSelectedTextClient::inert() {
    return {.readText = [](auto completion) { completion(std::nullopt); }};
}

// Recorded text is dropped, so the list of recent entries is empty whatever number is asked for.
ExtensionRuntimeClipboardHistoryClient ExtensionRuntimeClipboardHistoryClient::inert() {
    return {
        .record = [](std::string, auto completion) { completion(); },
        .recentTextEntries = [](int, auto completion) { completion({}); },
    };
}

// Any path gives empty bytes.
ExtensionRuntimeLocalJSONFileClient ExtensionRuntimeLocalJSONFileClient::inert() {
    return {.loadData = [](const std::string&, auto completion) { completion(Bytes()); }};
}

} // namespace kestrovane
