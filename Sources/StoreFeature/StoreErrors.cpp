/*
 * Builds the store's exceptions, with their user-facing sentences fixed at construction and a kind
 * kept where callers need to tell cases apart.
 */
#include "StoreFeature/StoreErrors.hpp"

#include "KestrovaneShared/Text/LossyUTF8.hpp"

namespace kestrovane {
namespace {

// Returns literals, which std::runtime_error copies. The switch has no default, so a compiler can
// warn when a new kind lacks a sentence.
const char* message(StoreImportError::Kind kind) {
    switch (kind) {
    case StoreImportError::Kind::unsupportedClipboard:
        return "Clipboard does not contain a supported Store URL, repository URL, or local extension path.";
    case StoreImportError::Kind::importInProgress:
        return "Another extension is being imported. Wait for it to finish before trying again.";
    case StoreImportError::Kind::cancelled:
        return "Import cancelled.";
    }
    return "";
}

} // namespace

StoreClientError::StoreClientError(Kind kind) : std::runtime_error(""), kind_(kind) {}

StoreImportError::StoreImportError(Kind kind) : std::runtime_error(message(kind)), kind_(kind) {}

StoreCommandDisabledError::StoreCommandDisabledError(const std::string& displayName)
    : std::runtime_error(displayName + " is disabled in Settings.") {}

// The id goes through lossyUTF8 first, as it may come from outside the store and ends up in
// displayed text.
StoreImportNotFoundError::StoreImportNotFoundError(const std::string& importID)
    : std::runtime_error("No imported extension is named \"" + lossyUTF8(importID) +
                         "\". Import the extension again from Settings.") {}

} // namespace kestrovane
