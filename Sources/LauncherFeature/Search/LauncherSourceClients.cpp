#include "LauncherFeature/Search/LauncherSourceClients.hpp"

namespace kestrovane {

LauncherApplicationIndexClient LauncherApplicationIndexClient::inert() {
    return {[](const CancellationToken&, LauncherCommandsCompletion completion) { completion({}); },
            [](std::function<void()>) {}};
}

LauncherSystemCommandClient LauncherSystemCommandClient::inert() {
    return {[] { return std::vector<LauncherCommand>(); }};
}

LauncherCalendarClient LauncherCalendarClient::inert() {
    return LauncherCalendarClient{
        [](WallTime, const CancellationToken&, LauncherCommandsCompletion completion) { completion({}); },
        [](WallTime, std::int64_t, std::int64_t, const CancellationToken&, LauncherCommandsCompletion completion) {
            completion({});
        },
    };
}

LauncherClipboardHistoryClient LauncherClipboardHistoryClient::inert() {
    // Initialisers follow the order of the struct's fields. The two empty closures are clear and
    // enforceRetentionPolicy, whose equal types would let a swap compile unnoticed.
    return LauncherClipboardHistoryClient{
        [](std::function<void()>, std::function<void()>) {},
        [](const std::string&, std::int64_t) { return std::vector<LauncherCommand>(); },
        [] {},
        [] {},
        [](const std::string&) {},
    };
}

} // namespace kestrovane
