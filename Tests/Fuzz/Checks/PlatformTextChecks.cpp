/*
 * Checks four readers of text that comes from the desktop system: icon theme indexes, MIME glob
 * files, process status lines and the output of a file finder. The first two read from disk, so
 * their input is written to a scratch folder that is kept between runs and partly rewritten each
 * time. The last two work in memory. None of the four entry points depends on another having run.
 */
#include "FuzzChecks.hpp"

#include "FileSearchFeature/FinderOutputLines.hpp"
#include "Platform/Icons/SharedMimeDatabase.hpp"
#include "Platform/Icons/XdgIconTheme.hpp"
#include "Platform/Processes/ProcessTree.hpp"

#include <filesystem>
#include <fstream>

namespace kestrovane::fuzz {
namespace {

void writeFile(const std::filesystem::path& path, std::string_view contents) {
    // The stream is a temporary, so the file is closed by the end of this statement and can be
    // read as soon as the function returns. Truncation keeps the tail of a longer earlier input
    // from staying behind.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

} // namespace

void checkIconTheme(Input input) {
    // A theme whose index is the input, with a few of the usual folders holding one icon.
    const std::filesystem::path base = scratchFolder() + "/icons";
    const auto theme = base / "Fuzz";
    // The folders and icons do not depend on the input, so they are made once; only the index is
    // replaced on each run.
    if (!std::filesystem::exists(theme)) {
        for (const char* folder : {"16x16/apps", "48x48/apps", "scalable/apps", "256x256@2/apps"}) {
            std::filesystem::create_directories(theme / folder);
            writeFile(theme / folder / "fuzz.png", "");
        }
    }
    writeFile(theme / "index.theme", text(input));
    const auto loaded = XdgIconTheme::load("Fuzz", {base.string()});
    if (!loaded) {
        return;
    }
    // The pairs cover a size that has a folder of its own as well as sizes far below and above the
    // folders on disk.
    for (const auto& [size, scale] : {std::pair{16, 1}, {48, 2}, {1, 1}, {512, 3}}) {
        if (const auto file = loaded->iconFile("fuzz", size, scale)) {
            // The closing slash keeps a sibling such as "Fuzz2" from passing as the theme.
            require(file->starts_with(theme.string() + "/"), "an icon file lies inside its theme");
        }
        (void)loaded->iconFile("missing", size, scale);
    }
}

void checkMimeGlobs(Input input) {
    // globs2, icons, generic-icons and file names to look up, apart at NUL bytes.
    const auto parts = fields(input);
    const std::filesystem::path folder = scratchFolder() + "/mime";
    std::filesystem::create_directories(folder);
    const char* files[] = {"globs2", "icons", "generic-icons"};
    for (std::size_t index = 0; index < std::size(files); ++index) {
        // A part the input lacks is written as an empty file, so the file of an earlier run cannot
        // take its place.
        writeFile(folder / files[index], index < parts.size() ? parts[index] : std::string_view());
    }
    const auto database = SharedMimeDatabase::load({folder.string()});
    std::vector<std::string_view> names{"report.PDF", ".bashrc", "archive.tar.gz", ""};
    // The minimum keeps the start within the range when there are fewer than three parts. With
    // five parts, the last two are added as names.
    names.insert(names.end(), parts.begin() + std::min<std::size_t>(parts.size(), 3), parts.end());
    for (const auto name : names) {
        const auto type = database.mimeTypeForFileName(name);
        require(!type.empty(), "every file name has a type");
        require(!database.iconNames(type).empty(), "every type has an icon name to try");
    }
}

void checkProcessStatus(Input input) {
    (void)parseProcessStatus(text(input));
    // The command name may hold any bytes, parentheses and line breaks included.
    const std::string stat = "4242 (" + std::string(text(input)) +
                             ") S 17 4242 4242 0 -1 4194560 100 0 0 0 1 2 0 0 20 0 1 0 987654 1000 200 0\n";
    // A name such as "a) R 1 (" puts a closing parenthesis and plausible fields ahead of the real
    // ones, so the fields have to be counted from the last parenthesis. The start time, 987654, is
    // field 22 of the line.
    const auto status = parseProcessStatus(stat);
    require(status.has_value(), "a stat line parses whatever its command name");
    require(status->parent == 17 && status->processGroup == 4242 && status->state == 'S' && status->startTime == 987654,
            "the fields after the command name are read in place");
}

void checkFinderOutput(Input input) {
    const auto whole = text(input);
    // Without a NUL the whole input is output and the pattern is empty.
    const auto split = whole.find('\0');
    const auto pattern = split == std::string_view::npos ? std::string_view() : whole.substr(0, split);
    const auto output = split == std::string_view::npos ? whole : whole.substr(split + 1);
    constexpr std::size_t limit = 50;
    // Each call builds its own collector, so the run with the output in one go and the run in
    // pieces share nothing but the bytes.
    const auto collect = [&](std::string_view steps) {
        FinderOutputLines lines(limit, [](const std::string& path) { return !path.starts_with("/proc"); });
        inChunks(output, steps, [&](std::string_view piece) { lines.append(piece); });
        lines.finish();
        return lines.takePaths();
    };
    const auto atOnce = collect({});
    require(atOnce == collect(pattern), "how the output arrives does not change the paths");
    require(atOnce.size() <= limit, "no more paths than the limit");
    for (const auto& path : atOnce) {
        require(!path.empty() && path.find('\n') == std::string::npos, "a path is one non-empty line");
        require(output.find(path) != std::string_view::npos, "a path keeps the bytes the finder printed");
        require(!path.starts_with("/proc"), "rejected paths are left out");
    }
}

} // namespace kestrovane::fuzz
