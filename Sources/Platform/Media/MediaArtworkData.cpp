/*
 * Supplies artwork bytes for an address by one of three routes: a file read on the pool, a
 * download through the HTTP client, or an immediate answer of no bytes. Whichever route is taken,
 * the completion is delivered through the main executor and skipped if the token was cancelled.
 */
#include "Platform/Media/MediaArtworkData.hpp"

#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "Platform/Media/MprisArtworkExport.hpp"

namespace kestrovane::MediaArtworkData {
namespace {

using namespace std::chrono_literals;
using Bytes = std::optional<std::vector<std::uint8_t>>;

} // namespace

MediaArtworkDataClient live(HTTPDataClient http, WorkerPool& pool, MainExecutor& main) {
    return {.data = [http = std::move(http), &pool, &main](const std::string& url, CancellationToken token,
                                                           MediaArtworkDataClient::DataCompletion completion) {
        if (auto path = MprisArtworkExport::artworkFilePath(url)) {
            runInBackground<Bytes>(
                pool, main, token,
                [path = std::move(*path)](const CancellationToken&) {
                    return MprisArtworkExport::readArtworkFile(path);
                },
                std::move(completion));
            return;
        }
        if (!MprisArtworkExport::isWebArtwork(url)) {
            // The answer is already known but still goes through `main`, as on the other routes.
            // The token is tested when the posted job runs, so a cancel made after posting still
            // counts.
            main.post([token, completion = std::move(completion)]() mutable {
                if (!token.isCancelled()) {
                    completion(std::nullopt);
                }
            });
            return;
        }
        http.data({.url = url, .timeout = 60s}, MprisArtworkExport::maximumBytes, token,
                  [&main, token, completion = std::move(completion)](HTTPDataResult outcome) mutable {
                      // get_if gives null when the outcome holds something other than a response,
                      // and that becomes no bytes. The outcome is this callback's own copy, so its
                      // body can be moved out.
                      auto* response = std::get_if<HTTPDataResponse>(&outcome);
                      Bytes bytes = response != nullptr ? Bytes(std::move(response->body)) : std::nullopt;
                      main.post([token, bytes = std::move(bytes), completion = std::move(completion)]() mutable {
                          if (!token.isCancelled()) {
                              completion(std::move(bytes));
                          }
                      });
                  });
    }};
}

} // namespace kestrovane::MediaArtworkData
