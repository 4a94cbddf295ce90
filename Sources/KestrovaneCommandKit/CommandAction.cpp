/*
 * Reads a value from the request context of an extension-runtime action, and hashes actions so
 * that they can key unordered containers. The hash takes the variant's index first and then visits
 * the held payload, where overload resolution prefers a plain function for a case struct with
 * fields and falls back to the template for the rest. For those structs the seed receives exactly
 * the fields that the defaulted equality compares, so equal actions hash equally.
 */
#include "KestrovaneCommandKit/CommandAction.hpp"

std::optional<std::string> kestrovane::runtimeContextValue(const CommandAction& action, const std::string& key) {
    const auto* request = action.as<ExtensionRuntimeRequest>();
    if (!request) {
        return std::nullopt;
    }
    const auto found = request->context.find(key);
    // The text is copied out, so the result does not depend on the action's lifetime. A key stored
    // with empty text still gives a value, unlike a missing key.
    return found == request->context.end() ? std::nullopt : std::optional(found->second);
}

namespace {

using kestrovane::CommandAction;
using kestrovane::hashing::append;

// Request records hash as themselves; cases without payload add nothing.
template <typename Record> void appendPayload(std::size_t& seed, const Record& record) {
    // Decided at compile time, so a case such as OpenStore needs no hash of its own. A new case
    // with fields needs an overload below or a type that append accepts.
    if constexpr (!std::is_empty_v<Record>) {
        append(seed, record);
    }
}
void appendPayload(std::size_t& seed, const CommandAction::LaunchApplication& payload) {
    append(seed, payload.path);
}
void appendPayload(std::size_t& seed, const CommandAction::OpenPath& payload) {
    append(seed, payload.path);
}
void appendPayload(std::size_t& seed, const CommandAction::RemoveSuggestion& payload) {
    append(seed, payload.usageKey);
}
void appendPayload(std::size_t& seed, const CommandAction::SaveTracking& payload) {
    append(seed, payload.trackingNumber);
    append(seed, payload.defaultName);
}
void appendPayload(std::size_t& seed, const CommandAction::RenameSavedTracking& payload) {
    append(seed, payload.id);
}
void appendPayload(std::size_t& seed, const CommandAction::RemoveSavedTracking& payload) {
    append(seed, payload.id);
}
void appendPayload(std::size_t& seed, const CommandAction::OpenTrackingDetails& payload) {
    append(seed, payload.trackingNumber);
}
void appendPayload(std::size_t& seed, const CommandAction::RemoveClipboardHistoryItem& payload) {
    append(seed, payload.id);
}
void appendPayload(std::size_t& seed, const CommandAction::CopyToClipboard& payload) {
    append(seed, payload.text);
}
void appendPayload(std::size_t& seed, const CommandAction::CopyImage& payload) {
    append(seed, payload.path);
}
void appendPayload(std::size_t& seed, const CommandAction::CopyFile& payload) {
    append(seed, payload.path);
}
void appendPayload(std::size_t& seed, const CommandAction::QuickLook& payload) {
    append(seed, payload.path);
}
void appendPayload(std::size_t& seed, const CommandAction::RevealInFinder& payload) {
    append(seed, payload.path);
}
void appendPayload(std::size_t& seed, const CommandAction::MoveToTrash& payload) {
    append(seed, payload.path);
}
void appendPayload(std::size_t& seed, const CommandAction::Noop& payload) {
    append(seed, payload.message);
}

} // namespace

std::size_t std::hash<CommandAction>::operator()(const CommandAction& action) const noexcept {
    std::size_t seed = 0;
    // The index keeps cases with the same payload apart: LaunchApplication and OpenPath for one
    // path append 0 and 1 before it. For a case without fields it is the whole contribution.
    append(seed, action.value.index());
    std::visit([&seed](const auto& payload) { appendPayload(seed, payload); }, action.value);
    return seed;
}
