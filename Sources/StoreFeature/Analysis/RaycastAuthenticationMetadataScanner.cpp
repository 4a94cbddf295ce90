/*
 * Works out how an import signs in by matching patterns in its source text. scan() joins the
 * readable files that sourceFiles() picks, and metadata() searches the joined text, so a provider
 * name, a client id and a scope may come from different files. A name or icon the text lacks falls
 * back to the installed extension's own. The string constants are collected before
 * authorizationURL() runs, because a client id or scope may be given there only by a constant's
 * name.
 */
#include "StoreFeature/Analysis/RaycastAuthenticationMetadataScanner.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "StoreFeature/Analysis/RaycastSourceSearch.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace kestrovane {
namespace {

constexpr std::array<std::string_view, 3> oauthMarkers = {"OAuthService", "withAccessToken", "OAuth.PKCEClient"};
// Compared after lowercasing and with the dot that path::extension() keeps, so "View.TSX" is
// scanned; a new entry must be lower case and start with a dot.
constexpr std::array<std::string_view, 4> scannedSourceExtensions = {".ts", ".tsx", ".js", ".jsx"};

std::string lowercased(std::string_view text) {
    std::string lower{text};
    // The lambda takes unsigned char because std::tolower is undefined for the negative values
    // that non-ASCII bytes have where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return lower;
}

bool isSourceFile(const std::filesystem::path& path) {
    const auto extension = lowercased(path.extension().string());
    return std::find(scannedSourceExtensions.begin(), scannedSourceExtensions.end(), extension) !=
           scannedSourceExtensions.end();
}

} // namespace

RaycastAuthenticationMetadataScanner::RaycastAuthenticationMetadataScanner(
    StoreInstalledExtension summary, std::shared_ptr<const StoreFileSystem> fileSystem,
    RaycastStoreRedirectHosts storeHosts)
    : summary_(std::move(summary)), fileSystem_(std::move(fileSystem)), storeHosts_(std::move(storeHosts)) {}

std::vector<std::filesystem::path>
RaycastAuthenticationMetadataScanner::sourceFiles(const std::filesystem::path& root) const {
    static const std::set<std::string> skippedFolders = {"node_modules", ".git", "dist", "build"};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : fileSystem_->enumerateItems(root, StoreListingOptions{.skipsHiddenFiles = true},
                                                         std::nullopt, skippedFolders)) {
        // With an error_code these calls report a file that has vanished instead of throwing, so
        // one bad entry does not end the listing.
        std::error_code error;
        if (!isSourceFile(entry) || !std::filesystem::is_regular_file(entry, error)) {
            continue;
        }
        const auto size = std::filesystem::file_size(entry, error);
        // A file whose size cannot be read is kept, and scan() drops it later if reading fails
        // too. The limit is exclusive: 599,999 bytes pass, 600,000 do not.
        if (error || size < fileSizeLimit) {
            files.push_back(entry);
        }
    }
    return files;
}

RaycastAuthenticationMetadata RaycastAuthenticationMetadataScanner::scan() const {
    std::string text;
    bool first = true;
    for (const auto& file : sourceFiles(summary_.sourceDirectory)) {
        const auto contents = readWholeFile(file);
        if (!contents || !isValidUTF8(*contents)) {
            continue;
        }
        // The newline keeps the last word of one file from running into the first word of the
        // next.
        text += first ? "" : "\n";
        text += *contents;
        first = false;
    }
    return metadata(text);
}

RaycastAuthenticationMetadata RaycastAuthenticationMetadataScanner::metadata(std::string_view text) const {
    RaycastAuthenticationMetadata metadata;
    metadata.hasOAuth = std::any_of(oauthMarkers.begin(), oauthMarkers.end(),
                                    [&](std::string_view marker) { return mentions(text, marker); });
    // The most explicit source wins: a providerName property, then the method called on
    // OAuthService, then the extension's title.
    metadata.providerName = propertyValue("providerName", text);
    if (!metadata.providerName) {
        metadata.providerName = oauthServiceProvider(text);
    }
    if (!metadata.providerName) {
        metadata.providerName = summary_.title;
    }
    const auto iconName = propertyValue("providerIcon", text);
    // An icon that is named but not found on disk counts as not named, so the extension's own icon
    // is used.
    metadata.providerIconPath = iconName ? iconPath(*iconName) : std::nullopt;
    if (!metadata.providerIconPath) {
        metadata.providerIconPath = summary_.iconPath;
    }
    metadata.authorizationURL = authorizationURL(text, parser_.stringBindings(text));
    return metadata;
}

std::optional<std::string> RaycastAuthenticationMetadataScanner::propertyValue(std::string_view name,
                                                                               std::string_view text) const {
    // Each quote style searches the whole text before the next is tried, so the style outranks the
    // position: with scope: 'a' followed by scope: "b", the answer is b.
    for (const char quote : {'"', '\'', '`'}) {
        const auto match =
            parser_.search().firstMatch(escapedPatternLiteral(name) + R"(\s*:\s*)" + quotedLiteralPattern(quote), text);
        if (match) {
            return RaycastJavaScriptSourceParser::decodeStringLiteral(match->groups[1].value_or(""));
        }
    }
    return std::nullopt;
}

std::optional<std::string>
RaycastAuthenticationMetadataScanner::configValue(std::string_view name, std::string_view text,
                                                  const RaycastStringBindings& constants) const {
    if (auto value = propertyValue(name, text)) {
        return value;
    }
    const auto escaped = escapedPatternLiteral(name);
    // Shorthand use: with clientId bound to "abc", the entry in `{ clientId, scope }` has no colon
    // and resolves to abc through the constant of the same name.
    if (const auto constant = constants.find(name);
        constant != constants.end() && parser_.search().firstMatch(R"(\b)" + escaped + R"(\s*[,}])", text)) {
        return constant->second;
    }
    // A value given by name: `clientId: CLIENT_ID` looks up CLIENT_ID among the constants. A name
    // with no string bound to it gives none.
    const auto identifier = parser_.firstCapture(text, escaped + R"(\s*:\s*([A-Za-z_$][A-Za-z0-9_$]*))");
    if (identifier) {
        if (const auto constant = constants.find(*identifier); constant != constants.end()) {
            return constant->second;
        }
    }
    return std::nullopt;
}

std::optional<std::string> RaycastAuthenticationMetadataScanner::oauthServiceProvider(std::string_view text) const {
    auto name = parser_.firstCapture(text, R"(OAuthService\s*\.\s*([A-Za-z0-9_]+)\s*\()");
    // `OAuthService.linear(` gives "Linear". The pattern captures at least one character, so index
    // 0 exists.
    if (name) {
        (*name)[0] = static_cast<char>(std::toupper(static_cast<unsigned char>((*name)[0])));
    }
    return name;
}

std::optional<std::string> RaycastAuthenticationMetadataScanner::iconPath(std::string_view name) const {
    const std::filesystem::path root{summary_.sourceDirectory};
    // The assets folder comes first, so it wins when both places hold a file of that name.
    for (const auto& candidate : {root / "assets" / name, root / name}) {
        if (fileSystem_->fileExists(candidate)) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

std::optional<std::string>
RaycastAuthenticationMetadataScanner::authorizationURL(std::string_view text,
                                                       const RaycastStringBindings& constants) const {
    auto address = propertyValue("authorizeUrl", text);
    if (!address || isStoreRedirect(*address)) {
        return std::nullopt;
    }
    const auto url = URL::parsed(*address);
    // An address that cannot be parsed is returned as written, without the added query items.
    if (!url) {
        return address;
    }
    auto items = url->queryItems().value_or(std::vector<URLQueryItem>{});
    // Adds an item only if the address lacks that name and the value is not empty: an address
    // already carrying scope=read keeps it whatever scope the sources declare.
    const auto add = [&](std::string name, std::optional<std::string> value) {
        const bool present =
            std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.name == name; });
        if (!present && value && !value->empty()) {
            items.push_back({std::move(name), std::move(value)});
        }
    };
    add("response_type", "code");
    add("client_id", configValue("clientId", text, constants));
    add("scope", configValue("scope", text, constants));
    auto components = url->components();
    components.setQueryItems(items.empty() ? std::nullopt : std::optional{items});
    const auto completed = components.url();
    return completed ? completed->absoluteString() : *address;
}

bool RaycastAuthenticationMetadataScanner::isStoreRedirect(std::string_view address) const {
    const auto url = URL::parsed(address);
    if (const auto host = url ? url->host() : std::nullopt) {
        const auto lower = lowercased(*host);
        if (lower == storeHosts_.webHost || lower == "www." + storeHosts_.webHost ||
            isHostOrSubdomain(lower, storeHosts_.oauthDomain)) {
            return true;
        }
    }
    // Also catches an address that yields no host, such as one without a scheme, and one that
    // holds the store's redirect further inside it.
    return lowercased(address).find(lowercased(storeHosts_.webHost) + "/redirect") != std::string::npos;
}

} // namespace kestrovane
