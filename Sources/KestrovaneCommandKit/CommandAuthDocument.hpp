#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// The account-connection panel that asks the user to sign in to a provider;
// identified by `id`.
struct CommandAuthDocument {
    std::string id{};
    std::string providerName{};
    std::string extensionName{}; // the extension that asks
    std::string commandTitle{};  // the command that needs the account
    std::string description{};
    std::optional<std::string> extensionIconPath{};
    std::optional<std::string> providerIconPath{};
    std::string primaryActionTitle{};
    CommandAction primaryAction;
    std::optional<std::string> secondaryActionTitle{};
    std::optional<CommandAction> secondaryAction{};
    std::optional<std::string> footerText{};

    bool operator==(const CommandAuthDocument&) const = default;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::CommandAuthDocument)
