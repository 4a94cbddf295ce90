/*
 * Hashes an account panel from the same fields its defaulted equality compares, both actions
 * included, so equal panels hash equally and must not change while used as keys.
 */
#include "KestrovaneCommandKit/CommandAuthDocument.hpp"

std::size_t
std::hash<kestrovane::CommandAuthDocument>::operator()(const kestrovane::CommandAuthDocument& value) const noexcept {
    return kestrovane::hashing::of(value.id, value.providerName, value.extensionName, value.commandTitle,
                                   value.description, value.extensionIconPath, value.providerIconPath,
                                   value.primaryActionTitle, value.primaryAction, value.secondaryActionTitle,
                                   value.secondaryAction, value.footerText);
}
