/*
 * Turns a JavaScript command's open, copy and close requests into calls on the desktop services.
 * Each operation copies its arguments into a task posted to the main executor and completes from
 * there. The operations share one services object, which queued tasks keep alive even after the
 * client is gone.
 */
#include "Platform/Store/JavaScript/GenericJSRuntimeLiveEffectClient.hpp"

#include "KestrovaneShared/MainExecutor.hpp"
#include "KestrovaneShared/Text.hpp"
#include "KestrovaneShared/WebURL.hpp"

#include <array>
#include <memory>

namespace kestrovane {
namespace {

constexpr std::array<std::string_view, 3> openableSchemes = {"http", "https", "mailto"};

} // namespace

// A leading slash makes the value a file address; anything else must parse and carry a listed
// scheme. The scheme is compared in lower case, so "MAILTO" matches, and the value is returned as
// it was written.
std::optional<std::string> genericJSEffectAddress(std::string_view value) {
    if (value.starts_with("/")) {
        return "file://" + percentEncodedPath(value);
    }
    const auto address = WebURL::parsed(value);
    if (!address) {
        return std::nullopt;
    }
    const auto scheme = text::lowercased(address->scheme);
    for (const auto openable : openableSchemes) {
        if (scheme == openable) {
            return std::string(value);
        }
    }
    return std::nullopt;
}

GenericJSRuntimeEffectClient liveGenericJSRuntimeEffectClient(MainExecutor& main,
                                                              GenericJSRuntimeEffectServices services) {
    const auto shared = std::make_shared<const GenericJSRuntimeEffectServices>(std::move(services));
    return {
        .open =
            [&main, shared](const std::string& value, const std::optional<std::string>& application,
                            OnceCallable<void(bool)> completion) {
                main.post([shared, address = genericJSEffectAddress(value), application,
                           completion = std::move(completion)]() mutable {
                    // A refused value answers false without reaching openURL.
                    completion(address && shared->openURL(*address, application));
                });
            },
        .copy =
            [&main, shared](const std::string& text, OnceCallable<void()> completion) {
                main.post([shared, text, completion = std::move(completion)]() mutable {
                    shared->copyText(text);
                    completion();
                });
            },
        .closeMainWindow =
            [&main, shared](OnceCallable<void()> completion) {
                main.post([shared, completion = std::move(completion)]() mutable {
                    // Handing the completion on makes it wait for the panel to hide, not just for
                    // this task.
                    shared->hidePanel(std::move(completion));
                });
            },
    };
}

} // namespace kestrovane
