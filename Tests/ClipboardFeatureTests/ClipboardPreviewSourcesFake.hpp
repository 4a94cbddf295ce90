/*
 * Queues link, icon and image preview requests in one vector per kind, so that a test can look at
 * what was asked through sources() and later pass the vector to answer with a value of its choice.
 */
#pragma once

#include "ClipboardFeature/ClipboardPreviewResolver.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane::test {

// Preview sources that hold every request until the test answers it.
struct HeldPreviewSources {
    template <typename Answer> struct Request {
        std::string url;
        CancellationToken token;
        OnceCallable<void(Answer)> completion;
    };

    // The callables capture this, so the struct must outlive them and stay at the same address.
    ClipboardPreviewSources sources() {
        return {
            .linkPreview =
                [this](const URL& page, const CancellationToken& token, auto completion) {
                    linkPreviews.push_back({page.absoluteString(), token, completion});
                },
            .websiteIcon =
                [this](const URL& page, const CancellationToken& token, auto completion) {
                    icons.push_back({page.absoluteString(), token, std::move(completion)});
                },
            .remoteImage =
                [this](const URL& image, const CancellationToken& token, auto completion) {
                    images.push_back({image.absoluteString(), token, std::move(completion)});
                },
        };
    }

    // Answers the oldest request of `requests`, which must hold one.
    template <typename Answer> static void answer(std::vector<Request<Answer>>& requests, Answer value) {
        // On an empty queue this records a failure and returns from answer alone; the calling test
        // goes on.
        ASSERT_FALSE(requests.empty());
        // The request leaves the queue before its completion runs, so a completion that asks for
        // another preview can append to the same vector.
        auto request = std::move(requests.front());
        requests.erase(requests.begin());
        request.completion(std::move(value));
    }

    std::vector<Request<std::optional<ClipboardWebsiteLinkPreview>>> linkPreviews;
    std::vector<Request<std::optional<URL>>> icons;
    std::vector<Request<std::optional<ClipboardRemoteImagePreviewPayload>>> images;
};

} // namespace kestrovane::test
