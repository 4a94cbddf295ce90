/*
 * Turns an opener's exit status into a sentence for the user, or into nothing when there is no
 * failure to tell. A target is first described: a local "file:" address is reduced to its path,
 * then the target is classed as address, folder or file and paired with the name of the
 * application registered for it. The sentences are built from that description and the status
 * alone, without another look at the disk or the defaults. The handler they name is therefore the
 * one found when the target was described.
 */
#include "Platform/Workspace/OpenerFailure.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/LastPathComponent.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"
#include "Platform/DesktopEntry/XdgDefaultApplications.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

#include <QMimeDatabase>
#include <QString>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace kestrovane {

namespace {

constexpr std::string_view folderType = "inode/directory";

// "https:…" or "mailto:…"; a path never counts, whatever its colons.
std::optional<std::string> schemeOf(const std::string& target) {
    // The first colon ends the scheme, so "mailto:x:y" gives "mailto". A relative name such as "my
    // notes: draft" is refused because of the space before its colon.
    const auto colon = target.find(':');
    if (target.starts_with('/') || colon == std::string::npos || colon == 0) {
        return std::nullopt;
    }
    const auto scheme = std::string_view(target).substr(0, colon);
    const bool isScheme = std::ranges::all_of(scheme, [](char character) {
        return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
               (character >= '0' && character <= '9') || character == '+' || character == '-' || character == '.';
    });
    return isScheme ? std::optional(std::string(scheme)) : std::nullopt;
}

// Goes from type to desktop entry ID, then from ID to entry. A default whose entry the catalog
// cannot find counts as no handler, so no sentence blames an application that is absent.
std::optional<std::string> handlerName(const std::string& mimeType) {
    const auto environment = XdgEnvironment::fromProcessEnvironment();
    const auto id = XdgDefaultApplications::applicationFor(environment, mimeType);
    if (!id) {
        return std::nullopt;
    }
    const auto application = DesktopApplicationCatalog::find(*id, environment);
    return application ? std::optional(application->localizedName) : std::nullopt;
}

// How a sentence names the target: a file or folder by its name, an address whole.
std::string shownName(const OpenedTarget& target) {
    return target.kind == OpenedTarget::Kind::address ? target.text : lossyUTF8(lastPathComponent(target.text));
}

// "plain text document" reads "plain text files"; "PNG image", "PNG image files".
std::string filesOfType(std::string type) {
    // The leading space belongs to the suffix, so a type that is just "document" keeps its word
    // and reads "document files".
    constexpr std::string_view document = " document";
    if (type.ends_with(document)) {
        type.resize(type.size() - document.size());
    }
    return type + " files";
}

std::string addressesOfScheme(const std::string& scheme) {
    if (scheme == "http" || scheme == "https") {
        return "web addresses";
    }
    if (scheme == "mailto") {
        return "email addresses";
    }
    return scheme + ": addresses";
}

std::string nothingOpens(const OpenedTarget& target) {
    switch (target.kind) {
    case OpenedTarget::Kind::folder:
        return "No file manager is installed to open folders.";
    case OpenedTarget::Kind::address:
        return fmt::format("No application is set to open {}.", addressesOfScheme(target.type));
    case OpenedTarget::Kind::file:
        break;
    }
    // An unknown type has no words of its own, so the file's name stands in for them.
    return target.type.empty() ? fmt::format("No application is set to open {}.", shownName(target))
                               : fmt::format("No application is set to open {}.", filesOfType(target.type));
}

// xdg-open's statuses: 2 the target does not exist, 3 no way to open it was found,
// 4 the way it tried failed.
bool foundNoWay(int exitCode) {
    return exitCode == 3 || exitCode == 4;
}

} // namespace

std::optional<std::string> OpenedTarget::localPath(const std::string& target) {
    const auto scheme = schemeOf(target);
    if (!scheme) {
        // Text without a scheme is already a path and comes back unchanged, which describing()
        // relies on to end its recursion.
        return target;
    }
    const auto url = WebURL::parsed(target);
    const bool isLocalFile =
        url && QString::fromStdString(*scheme).compare(QStringLiteral("file"), Qt::CaseInsensitive) == 0 &&
        (url->host.empty() || url->host == "localhost");
    return isLocalFile ? std::optional(percentDecoded(url->path)) : std::nullopt;
}

OpenedTarget OpenedTarget::describing(const std::string& target) {
    // Starts again with the path, so the description's text is the path and sentences can show a
    // file name. The inequality ends the recursion, as a plain path is returned equal to itself.
    if (const auto path = localPath(target); path && *path != target) {
        return describing(*path);
    }
    if (const auto scheme = schemeOf(target)) {
        // Desktops register address handlers as MIME types under this prefix: "mailto" is looked
        // up as "x-scheme-handler/mailto".
        return {Kind::address, target, *scheme, handlerName("x-scheme-handler/" + *scheme)};
    }
    std::error_code error;
    // The error code overload does not throw: a path that is missing or cannot be read yields
    // false and is described as a file.
    if (std::filesystem::is_directory(target, error)) {
        return {Kind::folder, target, {}, handlerName(std::string(folderType))};
    }
    // QMimeDatabase may be used from several threads at once.
    const QMimeDatabase database;
    const auto mimeType = database.mimeTypeForFile(QString::fromStdString(target));
    // The default type is what the database answers when it recognises nothing. It is treated as
    // unknown, leaving both type and handler empty.
    if (!mimeType.isValid() || mimeType.isDefault()) {
        return {Kind::file, target, {}, std::nullopt};
    }
    return {Kind::file, target, mimeType.comment().toStdString(), handlerName(mimeType.name().toStdString())};
}

namespace OpenerFailure {

std::optional<std::string> opening(const OpenedTarget& target, std::optional<int> exitCode) {
    if (!exitCode || *exitCode == 0) {
        return std::nullopt;
    }
    if (*exitCode == 2) {
        return fmt::format("Could not open {}: it does not exist.", lossyUTF8(target.text));
    }
    // Statuses such as 1 say nothing about the cause, so the sentence gives none.
    if (!foundNoWay(*exitCode)) {
        return fmt::format("Could not open {}.", lossyUTF8(target.text));
    }
    // From here the status is 3 or 4. A known handler is named as what failed; without one, the
    // lack of an application is the reason.
    if (target.handler) {
        return fmt::format("{} could not open {}.", *target.handler, shownName(target));
    }
    return nothingOpens(target);
}

std::optional<std::string> showing(const OpenedTarget& folder, std::optional<int> exitCode) {
    // Only a status of 3 or 4 with no handler for folders means that a file manager is lacking.
    // Success, a running opener and the other failures read as they do for any target.
    if (exitCode && foundNoWay(*exitCode) && !folder.handler) {
        return std::string(noFileManager);
    }
    return opening(folder, exitCode);
}

std::string notInstalled(std::string_view application) {
    return fmt::format("Could not open {0}: it is not installed. Install {0}, then try again.", application);
}

} // namespace OpenerFailure

} // namespace kestrovane
