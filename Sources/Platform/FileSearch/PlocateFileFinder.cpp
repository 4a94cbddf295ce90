/*
 * Answers a file search from the plocate database: it builds a plocate command line and a filter
 * for the printed paths, and hands both to ProcessFileFinder, which runs the program.
 */
#include "Platform/FileSearch/PlocateFileFinder.hpp"

#include "FileSearchFeature/FileSearchPaths.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/FileSearch/ProcessFileFinder.hpp"

#include <sys/stat.h>

namespace kestrovane {

namespace paths = file_search_paths;

bool PlocateFileFinder::isAvailable(const std::string& database) {
    struct stat info {};
    return ::stat(database.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           XdgEnvironment::fromProcessEnvironment().canExecute("plocate");
}

std::string PlocateFileFinder::pattern(const std::string& query) {
    std::string escaped;
    bool hasGlobCharacters = false;
    for (const char character : query) {
        if (character == '*' || character == '?' || character == '[' || character == '\\') {
            escaped += '\\';
            hasGlobCharacters = true;
        }
        escaped += character;
    }
    // plocate looks for plain text anywhere in the name, but a pattern with glob characters has to
    // match the whole name. So `ab` stays `ab`, while `a*b` becomes `*a\*b*`.
    return hasGlobCharacters ? "*" + escaped + "*" : escaped;
}

std::unique_ptr<FileFinder> PlocateFileFinder::make(const std::string& database) {
    auto commandLine = [database](const FileFinderRequest& request) {
        // The `--` keeps a query that begins with a dash from being read as an option.
        return std::vector<std::string>{"plocate", "-d", database, "-i", "-b", "--", pattern(request.query)};
    };
    auto belowScope = [](const FileFinderRequest& request, const std::string& path) {
        const auto scope = paths::standardized(request.scope);
        // The scope itself is dropped too, not just paths outside it.
        if (path == scope || !paths::isWithin(path, scope)) {
            return false;
        }
        return !request.skipsFolder || !request.skipsFolder(paths::parent(path));
    };
    return std::make_unique<ProcessFileFinder>(std::move(commandLine), std::move(belowScope));
}

} // namespace kestrovane
