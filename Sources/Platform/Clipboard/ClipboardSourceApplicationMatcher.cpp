/*
 * Links a window to a desktop entry by comparing what the window reports with a list of candidates
 * built beforehand. The scan resolves each entry's program to a canonical path, and matching then
 * works on that list alone, so entries installed later are not seen until another scan. A match
 * also gathers the other entries that run the same executable.
 */
#include "Platform/Clipboard/ClipboardSourceApplicationMatcher.hpp"

#include "ApplicationsFeature/DesktopEntryFile.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "Platform/DesktopEntry/DesktopApplication.hpp"
#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

#include <filesystem>

namespace kestrovane {
namespace {

// Links are resolved so that the result can equal a /proc exe target. A program with a slash is
// taken as a path; a bare name is tried in the search folders in order, and the first that
// resolves wins.
std::optional<std::string> canonicalProgram(const std::string& program, const XdgEnvironment& environment) {
    std::error_code error;
    if (program.find('/') != std::string::npos) {
        const auto path = std::filesystem::canonical(program, error);
        return error ? std::nullopt : std::optional(path.string());
    }
    for (const auto& folder : environment.executableSearchPath) {
        const auto path = std::filesystem::canonical(std::filesystem::path(folder) / program, error);
        if (!error) {
            return path.string();
        }
    }
    return std::nullopt;
}

bool containsFolded(const std::vector<std::string>& names, const std::string& wanted) {
    const auto folded = text::lowercased(wanted);
    for (const auto& name : names) {
        if (text::lowercased(name) == folded) {
            return true;
        }
    }
    return false;
}

} // namespace

ClipboardSourceApplicationMatcher::ClipboardSourceApplicationMatcher(std::vector<Candidate> candidates)
    : candidates_(std::move(candidates)) {}

ClipboardSourceApplicationMatcher ClipboardSourceApplicationMatcher::scan(const XdgEnvironment& environment) {
    std::vector<Candidate> candidates;
    for (const auto& application : DesktopApplicationCatalog::scan(environment)) {
        // An entry file that cannot be read only loses its StartupWMClass; the candidate can still
        // match by id or by program.
        const auto file = DesktopEntryFile::read(application.path);
        candidates.push_back({
            .application = {application.desktopFileID, application.localizedName, application.path},
            .startupWMClass = file ? file->string("Desktop Entry", "StartupWMClass") : std::nullopt,
            .programPath = canonicalProgram(application.exec.program(), environment),
        });
    }
    return ClipboardSourceApplicationMatcher(std::move(candidates));
}

const ClipboardSourceApplicationMatcher::Candidate*
ClipboardSourceApplicationMatcher::matchingCandidate(const Window& window) const {
    // Case is ignored: "org.xfce.Mousepad" matches "org.xfce.mousepad.desktop". A candidate
    // without an identifier compares as an empty string and never matches, because the wanted name
    // always ends in ".desktop".
    const auto hasID = [](const Candidate& candidate, const std::string& name) {
        return text::lowercased(name + ".desktop") ==
               text::lowercased(candidate.application.bundleIdentifier.value_or(""));
    };
    if (window.gtkApplicationID) {
        for (const auto& candidate : candidates_) {
            if (hasID(candidate, *window.gtkApplicationID)) {
                return &candidate;
            }
        }
    }
    // Each test covers the whole list before the next one starts, so a late entry with the right
    // StartupWMClass beats an earlier one that matches only by id.
    for (const auto& candidate : candidates_) {
        if (candidate.startupWMClass && containsFolded(window.classes, *candidate.startupWMClass)) {
            return &candidate;
        }
    }
    for (const auto& candidate : candidates_) {
        for (const auto& windowClass : window.classes) {
            if (hasID(candidate, windowClass)) {
                return &candidate;
            }
        }
    }
    if (window.executablePath) {
        for (const auto& candidate : candidates_) {
            // The window's path is known to be set here, so a candidate whose program did not
            // resolve compares unequal.
            if (candidate.programPath == window.executablePath) {
                return &candidate;
            }
        }
    }
    return nullptr;
}

std::optional<ClipboardSourceApplication> ClipboardSourceApplicationMatcher::match(const Window& window) const {
    const auto* found = matchingCandidate(window);
    if (!found) {
        return std::nullopt;
    }
    auto application = found->application;
    // Only the program the window runs counts: entries that start it through a
    // launcher (flatpak, env) share that launcher's path, not the window's.
    if (window.executablePath) {
        for (const auto& candidate : candidates_) {
            // The match points into candidates_, so comparing addresses leaves out exactly that
            // entry, even if another one has equal fields.
            if (&candidate != found && candidate.programPath == window.executablePath) {
                application.otherEntriesOfProgram.push_back(candidate.application);
            }
        }
    }
    return application;
}

} // namespace kestrovane
