#include "KestrovaneImages/KestrovaneIconClient.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"

namespace kestrovane {

KestrovaneIconClient KestrovaneIconClientEnvironmentKey::defaultValue(MainExecutor& main) {
    // Captured by reference and copied into the client's callables, so `main` has to outlive the
    // client and its copies.
    auto answerNothing = [&main](const CancellationToken& token, KestrovaneIconClient::Completion completion) {
        main.post([token, completion = std::move(completion)]() mutable {
            // Checked when the posted task runs, not when it is queued, so a cancellation made in
            // between still keeps the completion from being called.
            if (!token.isCancelled()) {
                completion(std::nullopt);
            }
        });
    };
    return KestrovaneIconClient{
        .commandIcon =
            [answerNothing](const LauncherCommand&, CancellationToken token,
                            KestrovaneIconClient::Completion completion) {
                answerNothing(token, std::move(completion));
            },
        .workspaceFileIcon =
            [answerNothing](const std::string&, std::optional<QSizeF>, bool, CancellationToken token,
                            KestrovaneIconClient::Completion completion) {
                answerNothing(token, std::move(completion));
            },
        .localAssetFileIcon =
            [answerNothing](const std::string&, CancellationToken token, KestrovaneIconClient::Completion completion) {
                answerNothing(token, std::move(completion));
            },
        .cachedRemoteFileIcon = [](const std::string&) -> KestrovaneIconClient::Image { return std::nullopt; },
        .remoteFileIcon =
            [answerNothing](const std::string&, CancellationToken token, KestrovaneIconClient::Completion completion) {
                answerNothing(token, std::move(completion));
            },
    };
}

} // namespace kestrovane
