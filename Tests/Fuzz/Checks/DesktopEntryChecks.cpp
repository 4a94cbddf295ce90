/*
 * Checks Exec lines and whole desktop entries. An Exec line is parsed, expanded to arguments,
 * written back as text and parsed again, and both argument vectors must be equal. The input is
 * tried as a bare Exec line first, then as an entry file whose own Exec value takes the same round
 * trip. Lookups without a require only have to return.
 */
#include "FuzzChecks.hpp"

#include "ApplicationsFeature/DesktopEntryExec.hpp"
#include "ApplicationsFeature/DesktopEntryFile.hpp"
#include "Platform/DesktopEntry/DesktopApplication.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

namespace kestrovane::fuzz {
namespace {

// One argument written back as an `Exec` value would hold it: quoted, with the
// quoting escapes (a "%" inside quotes is literal), then the key-file escapes on top.
std::string execArgument(std::string_view argument) {
    // The two escaping passes must stay in this order, because parsing undoes the key-file layer
    // first. For a$b the first pass gives "a\$b" and the second doubles the backslash to "a\\$b";
    // a single backslash in the argument ends up as four.
    std::string quoted = "\"";
    for (const char character : argument) {
        if (character == '"' || character == '`' || character == '$' || character == '\\') {
            quoted += '\\';
        }
        quoted += character;
    }
    quoted += '"';
    std::string escaped;
    for (const char character : quoted) {
        switch (character) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

void checkExec(std::string_view line) {
    const auto exec = DesktopEntryExec::parse(line);
    if (!exec) {
        return;
    }
    // The values hold spaces, quotes and a percent sign, so expanded arguments need the quoting
    // that the rebuild applies.
    const DesktopEntryExecContext context{
        {"/tmp/a b.txt", "file:///tmp/%41"}, "icon-name", "Name \"quoted\"", "/usr/share/applications/x.desktop"};
    const auto arguments = exec->arguments(context);
    require(!arguments.empty() && arguments.front() == exec->program(), "the program comes first");
    std::string rebuilt;
    for (const auto& argument : arguments) {
        // `rebuilt` is empty only before the first argument, since even an empty argument is
        // written as two quotes.
        rebuilt += (rebuilt.empty() ? "" : " ") + execArgument(argument);
    }
    const auto reparsed = DesktopEntryExec::parse(rebuilt);
    require(reparsed.has_value(), "a rebuilt Exec line parses");
    // The context is empty this time: the expanded values are already in the text, and a field
    // code surviving there would make the vectors differ.
    require(reparsed->arguments({}) == arguments, "a rebuilt Exec line gives the same argument vector");
}

} // namespace

void checkDesktopEntry(Input input) {
    const auto whole = text(input);
    checkExec(whole);
    const auto file = DesktopEntryFile::parse(whole);
    if (!file) {
        return;
    }
    const std::string group = "Desktop Entry";
    for (const std::string_view locale : {"de_DE.UTF-8@euro", "sr@latin", "pt_BR", "C", ""}) {
        (void)file->localeString(group, "Name", locale);
        (void)file->localeStringList(group, "Keywords", locale);
    }
    (void)file->boolean(group, "Terminal");
    (void)file->stringList(group, "OnlyShowIn");
    if (const auto exec = file->rawValue(group, "Exec")) {
        checkExec(*exec);
    }
    // Locale and search path are set here, so these two do not vary with the machine running the
    // check.
    XdgEnvironment environment;
    environment.messagesLocale = "de_DE.UTF-8";
    environment.executableSearchPath = {"/usr/bin"};
    if (const auto application =
            DesktopApplication::fromEntry(*file, "/usr/share/applications/x.desktop", "x.desktop", environment)) {
        (void)application->executableName();
        (void)application->fileStem();
        require(!application->commandLine({"/tmp/x"}).empty(), "an application's command line names a program");
    }
}

} // namespace kestrovane::fuzz
