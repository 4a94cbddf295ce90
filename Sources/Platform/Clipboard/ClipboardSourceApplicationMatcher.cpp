#include "Platform/Clipboard/ClipboardSourceApplicationMatcher.hpp"

#include "ApplicationsFeature/DesktopEntryFile.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "Platform/DesktopEntry/DesktopApplication.hpp"
#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

#include <filesystem>

namespace kestrovane {
namespace {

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
        const auto file = DesktopEntryFile::read(application.path);
        candidates.push_back({
            .application = {application.desktopFileID, application.localizedName, application.path},
            .startupWMClass = file ? file->string("Desktop Entry", "StartupWMClass") : std::nullopt,
            .programPath = canonicalProgram(application.exec.program(), environment),
        });
    }
    return ClipboardSourceApplicationMatcher(std::move(candidates));
}

std::optional<ClipboardSourceApplication>
ClipboardSourceApplicationMatcher::match(const std::vector<std::string>& windowClasses,
                                         const std::optional<std::string>& executablePath) const {
    for (const auto& candidate : candidates_) {
        if (candidate.startupWMClass && containsFolded(windowClasses, *candidate.startupWMClass)) {
            return candidate.application;
        }
    }
    for (const auto& candidate : candidates_) {
        for (const auto& windowClass : windowClasses) {
            if (text::lowercased(windowClass + ".desktop") ==
                text::lowercased(candidate.application.bundleIdentifier.value_or(""))) {
                return candidate.application;
            }
        }
    }
    if (executablePath) {
        for (const auto& candidate : candidates_) {
            if (candidate.programPath == executablePath) {
                return candidate.application;
            }
        }
    }
    return std::nullopt;
}

} // namespace kestrovane
