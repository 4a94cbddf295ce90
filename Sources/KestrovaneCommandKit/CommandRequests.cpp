/*
 * Gives the command requests standard hashes, so that they can key unordered containers. Each
 * operator passes the members of its value to the shared hashing helpers, covering the same
 * members as the type's defaulted equality. A member added to a request joins the equality by
 * itself but has to be added here by hand; left out, requests that differ only in it would
 * collide.
 */
#include "KestrovaneCommandKit/CommandRequests.hpp"

using kestrovane::hashing::of;

std::size_t std::hash<kestrovane::TerminalLaunch>::operator()(const kestrovane::TerminalLaunch& value) const noexcept {
    return of(value.command, value.workingDirectory);
}

std::size_t std::hash<kestrovane::URLLaunch>::operator()(const kestrovane::URLLaunch& value) const noexcept {
    return of(value.url, value.applicationBundleIdentifier);
}

std::size_t std::hash<kestrovane::ExtensionCommandRequest>::operator()(
    const kestrovane::ExtensionCommandRequest& value) const noexcept {
    return of(value.extensionID, value.commandID, value.actionID);
}

std::size_t std::hash<kestrovane::StoreExtensionCommandRequest>::operator()(
    const kestrovane::StoreExtensionCommandRequest& value) const noexcept {
    return of(value.importID, value.commandID, value.reportPath, value.sourceURL, value.query, value.context);
}

std::size_t std::hash<kestrovane::ExtensionRuntimeRequest>::operator()(
    const kestrovane::ExtensionRuntimeRequest& value) const noexcept {
    return of(value.runtimeID, value.itemKind, value.itemID, value.displayName, value.action, value.context);
}

std::size_t std::hash<kestrovane::ExtensionImportRequest>::operator()(
    const kestrovane::ExtensionImportRequest& value) const noexcept {
    // The source feeds 0 and the text for input, 1 for the pasteboard.
    std::size_t seed = 0;
    // The tag goes in before the text, so an input with empty text still feeds something other
    // than the pasteboard does.
    if (const auto* input = std::get_if<kestrovane::ExtensionImportRequest::Input>(&value.source)) {
        kestrovane::hashing::append(seed, 0);
        kestrovane::hashing::append(seed, input->text);
    } else {
        // The pasteboard carries no text, so its tag is all it feeds. A third kind of source would
        // also land in this branch and need a tag of its own.
        kestrovane::hashing::append(seed, 1);
    }
    kestrovane::hashing::append(seed, value.purpose);
    kestrovane::hashing::append(seed, value.displayTitle);
    return seed;
}

std::size_t std::hash<kestrovane::CommandSemanticIntent>::operator()(
    const kestrovane::CommandSemanticIntent& value) const noexcept {
    return of(value.id, value.arguments);
}
