/*
 * Turns one static LocalStorage action into a repository call, or into a read followed by an
 * effect, and hands each outcome to the completion as a result. A request passes the kind check
 * first and the import check second, before it touches storage. Clearing needs no payload, setting
 * and removing decode the target in place, and the remaining kinds share one lookup that gives
 * either a key with its value or a ready failure. The repository pointer must be set, since it is
 * used without a check.
 */
#include "StoreFeature/Runtimes/RaycastLocalStorageRuntimeHandler.hpp"

#include "StoreFeature/Runtimes/StoreExtensionStorageRepository.hpp"
#include "StoreFeature/StoreExtensionStaticAction.hpp"
#include "StoreFeature/StoreImportID.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>

namespace kestrovane {
namespace {

using Phase = CommandExecutionFeedback::Phase;

// The last branch of `run` opens the stored value for whichever listed kind no earlier branch
// took, so a kind added here needs a branch of its own as well.
constexpr std::array<std::string_view, 7> kinds = {
    "local-storage-set",        "local-storage-remove",       "local-storage-clear", "local-storage-copy-text",
    "local-storage-paste-text", "local-storage-show-message", "local-storage-open",
};

ExtensionRuntimeResult failure(std::string text) {
    return RaycastStaticEffectRunner::message(std::move(text), Phase::failure);
}

ExtensionRuntimeResult success(std::string text) {
    return RaycastStaticEffectRunner::message(std::move(text));
}

// The import the request names; none when the name cannot be a folder of its own.
std::optional<std::string> importName(const ExtensionRuntimeRequest& request) {
    const auto found = request.context.find("importID");
    if (found == request.context.end()) {
        // Requests without an import share this one name, which does not go through the validity
        // check. None therefore means that the key was there with an unusable name.
        return "unknown";
    }
    return isValidImportID(found->second) ? std::optional(found->second) : std::nullopt;
}

// Folds a decoding exception into none, so that callers answer a malformed target with a single
// failure message.
std::optional<StoreExtensionLocalStorageStaticPayload> payload(const std::string& target) {
    try {
        return decodedLocalStorageStaticPayload(target);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

ExtensionRuntimeResult invalidImport(const ExtensionRuntimeRequest& request) {
    // `at` would throw without the key; callers come here only after `importName` gave none, which
    // requires the key to be present.
    return failure("Invalid import id: " + request.context.at("importID"));
}

} // namespace

bool RaycastLocalStorageRuntimeHandler::handles(const std::string& kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Checks the payload, then the import, then reads; the first step that fails decides the message.
// A repository exception becomes a failure result here, so callers need no handler for it.
RaycastLocalStorageRuntimeHandler::StoredValue
RaycastLocalStorageRuntimeHandler::storedValue(const std::string& target,
                                               const ExtensionRuntimeRequest& request) const {
    const auto decoded = payload(target);
    if (!decoded) {
        return failure("Invalid LocalStorage payload");
    }
    const auto importID = importName(request);
    if (!importID) {
        return invalidImport(request);
    }
    std::optional<std::string> value;
    try {
        value = localStorageRepository->value(decoded->key, *importID);
    } catch (const std::exception& error) {
        return failure(std::string("Could not read LocalStorage value: ") + error.what());
    }
    // Only an absent value fails; a stored empty text goes on as a value.
    if (!value) {
        return failure("No LocalStorage value for " + decoded->key);
    }
    return std::pair(decoded->key, std::move(*value));
}

void RaycastLocalStorageRuntimeHandler::run(const std::string& kind, const std::string& target,
                                            const ExtensionRuntimeRequest& request, Completion completion) const {
    if (!handles(kind)) {
        completion(failure("Unsupported static Raycast action: " + kind));
        return;
    }
    const auto importID = importName(request);
    if (!importID) {
        completion(invalidImport(request));
        return;
    }
    const auto& repository = *localStorageRepository;
    // Taken before any decoding, so the target is ignored and a malformed one does not stop the
    // clearing.
    if (kind == "local-storage-clear") {
        try {
            repository.clear(*importID);
            completion(success("Cleared LocalStorage"));
        } catch (const std::exception& error) {
            completion(failure(std::string("Could not clear LocalStorage: ") + error.what()));
        }
        return;
    }
    if (kind == "local-storage-set" || kind == "local-storage-remove") {
        const auto decoded = payload(target);
        if (!decoded) {
            completion(failure("Invalid LocalStorage payload"));
            return;
        }
        const bool sets = kind == "local-storage-set";
        try {
            if (sets) {
                // A payload without a value saves an empty text under the key instead of failing.
                repository.setValue(decoded->value.value_or(""), decoded->key, *importID);
            } else {
                repository.removeValue(decoded->key, *importID);
            }
            // For the key "token" this reads "Saved token" or "Removed token".
            completion(success((sets ? "Saved " : "Removed ") + decoded->key));
        } catch (const std::exception& error) {
            completion(failure(std::string(sets ? "Could not save" : "Could not remove") +
                               " LocalStorage value: " + error.what()));
        }
        return;
    }
    auto stored = storedValue(target, request);
    // The variant holds the failure when the lookup went wrong; it is passed on as it is and no
    // effect starts.
    if (auto* result = std::get_if<ExtensionRuntimeResult>(&stored)) {
        completion(std::move(*result));
        return;
    }
    auto [key, value] = std::get<std::pair<std::string, std::string>>(std::move(stored));
    if (kind == "local-storage-copy-text") {
        // The callback owns the key and the completion, so the answer can come after `run` has
        // returned.
        effects.copy(std::move(value),
                     [key, completion = std::move(completion)]() mutable { completion(success("Copied " + key)); });
    } else if (kind == "local-storage-paste-text") {
        effects.paste(std::move(value), [key, completion = std::move(completion)](bool pasted) mutable {
            completion(success(RaycastStaticEffectRunner::pastedOrCopied(pasted, key)));
        });
    } else if (kind == "local-storage-show-message") {
        completion(RaycastStaticEffectRunner::headsUpMessage(std::move(value)));
    } else {
        // Opening reports a reason only when it failed; none counts as success.
        effects.open(value, [key, completion = std::move(completion)](std::optional<std::string> reason) mutable {
            completion(reason ? failure(std::move(*reason)) : success("Opened " + key));
        });
    }
}

} // namespace kestrovane
