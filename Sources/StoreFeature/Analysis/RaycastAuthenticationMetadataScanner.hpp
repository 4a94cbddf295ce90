#pragma once

#include "StoreFeature/Analysis/RaycastJavaScriptSourceParser.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class StoreFileSystem;

// What an import's sources say about the service it signs in to.
struct RaycastAuthenticationMetadata {
    bool hasOAuth = false;
    std::optional<std::string> providerName{};
    std::optional<std::string> providerIconPath{};
    std::optional<std::string> authorizationURL{};

    bool operator==(const RaycastAuthenticationMetadata&) const = default;
};

// The store's own hosts: an authorization address on them is the store's
// redirect, which only the store itself can complete.
struct RaycastStoreRedirectHosts {
    std::string webHost = "raycast.com";
    std::string oauthDomain = "oauth.raycast.com"; // and every host under it

    bool operator==(const RaycastStoreRedirectHosts&) const = default;
};

// Reads every JavaScript and TypeScript source of an import as text, never
// running it, for the provider's name and icon and its authorization address
// completed with the client id and scope the sources declare.
class RaycastAuthenticationMetadataScanner {
public:
    static constexpr std::uintmax_t fileSizeLimit = 600'000;

    RaycastAuthenticationMetadataScanner(StoreInstalledExtension summary,
                                         std::shared_ptr<const StoreFileSystem> fileSystem,
                                         RaycastStoreRedirectHosts storeHosts = {});

    [[nodiscard]] RaycastAuthenticationMetadata scan() const;

    // The source files below `root`, outside dependency and build folders.
    [[nodiscard]] std::vector<std::filesystem::path> sourceFiles(const std::filesystem::path& root) const;
    // The metadata of the joined source text, icons looked up under the import's folder.
    [[nodiscard]] RaycastAuthenticationMetadata metadata(std::string_view text) const;

    [[nodiscard]] std::optional<std::string> propertyValue(std::string_view name, std::string_view text) const;
    [[nodiscard]] std::optional<std::string> configValue(std::string_view name, std::string_view text,
                                                         const RaycastStringBindings& constants) const;
    [[nodiscard]] std::optional<std::string> oauthServiceProvider(std::string_view text) const;
    [[nodiscard]] std::optional<std::string> iconPath(std::string_view name) const;
    [[nodiscard]] std::optional<std::string> authorizationURL(std::string_view text,
                                                              const RaycastStringBindings& constants) const;
    [[nodiscard]] bool isStoreRedirect(std::string_view address) const;

private:
    StoreInstalledExtension summary_;
    std::shared_ptr<const StoreFileSystem> fileSystem_;
    RaycastStoreRedirectHosts storeHosts_;
    RaycastJavaScriptSourceParser parser_;
};

} // namespace kestrovane
