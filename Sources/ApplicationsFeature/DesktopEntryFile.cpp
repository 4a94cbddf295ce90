/*
 * Turns the text of a desktop entry into groups of key and value pairs and answers typed lookups
 * on them. A file is loaded whole, checked as UTF-8, then split line by line into a map of groups.
 * Values are stored with their escapes intact, and each getter resolves them on the way out,
 * because list values need a different treatment from plain strings. The localized getters first
 * settle which key name to use and then go through the same plain lookups. A failed load, a
 * missing group or a missing key comes back as an empty result, not as an exception.
 */
#include "ApplicationsFeature/DesktopEntryFile.hpp"

#include "KestrovaneShared/Text/LossyUTF8.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrovane {
namespace {

// Larger files are not desktop entries anyone wrote by hand; they are skipped.
constexpr off_t maximumFileSize = 1 << 20;

// Returns a view into the caller's text, so it lives no longer than that text. The carriage return
// is in the trailing set only, which strips it from lines that end in CRLF.
std::string_view trimmedBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Resolves \s \n \t \r \\; in list values a "\;" is kept for the list splitter.
std::string unescaped(std::string_view value, bool isListValue) {
    std::string result;
    // The result never outgrows this reservation: an escape pair yields at most the two characters
    // it was written with.
    result.reserve(value.size());
    for (std::size_t index = 0; index < value.size(); ++index) {
        const char character = value[index];
        // A backslash in last place has nothing to escape and is kept, which also keeps the read
        // of the next character in range.
        if (character != '\\' || index + 1 == value.size()) {
            result += character;
            continue;
        }
        const char next = value[++index];
        switch (next) {
        case 's':
            result += ' ';
            break;
        case 'n':
            result += '\n';
            break;
        case 't':
            result += '\t';
            break;
        case 'r':
            result += '\r';
            break;
        case '\\':
            // A list keeps both backslashes so that stringList can tell an escaped backslash from
            // an escaped semicolon. With one backslash left, the text a\\;b would look like a\;b
            // and lose its separator.
            result += isListValue ? "\\\\" : "\\";
            break;
        default:
            // Unknown pairs stay whole. This is also the path by which \; reaches the list
            // splitter untouched.
            result += '\\';
            result += next;
        }
    }
    return result;
}

// The locale keys to try, best first: lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang.
std::vector<std::string> localeCandidates(std::string_view locale) {
    std::string_view modifier;
    // The modifier is cut off before the encoding because it stands last: in sr_RS.UTF-8@latin,
    // cutting at the dot first would throw @latin away. That locale ends up as sr_RS@latin, sr_RS,
    // sr@latin, sr.
    if (const auto at = locale.find('@'); at != std::string_view::npos) {
        modifier = locale.substr(at + 1);
        locale = locale.substr(0, at);
    }
    if (const auto dot = locale.find('.'); dot != std::string_view::npos) {
        locale = locale.substr(0, dot);
    }
    std::string_view language = locale;
    std::string_view country;
    if (const auto underscore = locale.find('_'); underscore != std::string_view::npos) {
        language = locale.substr(0, underscore);
        country = locale.substr(underscore + 1);
    }
    std::vector<std::string> candidates;
    // The C and POSIX locales mean untranslated text, so no candidates are offered and the lookup
    // falls back to the plain key.
    if (language.empty() || language == "C" || language == "POSIX") {
        return candidates;
    }
    const std::string lang(language);
    if (!country.empty() && !modifier.empty()) {
        candidates.push_back(lang + "_" + std::string(country) + "@" + std::string(modifier));
    }
    if (!country.empty()) {
        candidates.push_back(lang + "_" + std::string(country));
    }
    if (!modifier.empty()) {
        candidates.push_back(lang + "@" + std::string(modifier));
    }
    candidates.push_back(lang);
    return candidates;
}

} // namespace

std::string unescapedDesktopEntryString(std::string_view value) {
    return unescaped(value, false);
}

std::optional<DesktopEntryFile> DesktopEntryFile::parse(std::string_view text) {
    if (!isValidUTF8(text)) {
        return std::nullopt;
    }
    DesktopEntryFile file;
    // Points into file.groups_. Map nodes stay where they are when other groups are added, so the
    // pointer remains valid during the loop. It is null until the first header, and key lines
    // before that are dropped.
    std::map<std::string, std::string>* group = nullptr;
    std::size_t start = 0;
    // The last line may lack a newline: end then becomes text.size() and start moves one past it,
    // which ends the loop. A start equal to text.size() is still valid for substr and gives an
    // empty line.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const auto line = trimmedBlanks(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // The two brackets differ, so a matching line has at least two characters and size() - 2
        // cannot wrap around.
        if (line.front() == '[' && line.back() == ']') {
            // A repeated group keeps its first definition, as the first key does.
            group = &file.groups_[std::string(line.substr(1, line.size() - 2))];
            continue;
        }
        // The first equals sign splits the line, so a value may hold more of them: Exec=env A=1
        // app gives the key Exec and the value env A=1 app.
        const auto equals = line.find('=');
        if (group == nullptr || equals == std::string_view::npos) {
            continue;
        }
        const auto key = trimmedBlanks(line.substr(0, equals));
        const auto value = trimmedBlanks(line.substr(equals + 1));
        // emplace leaves an existing key alone, so the first value of a repeated key wins, also
        // when its group is opened a second time.
        group->emplace(std::string(key), std::string(value));
    }
    if (file.groups_.empty()) {
        return std::nullopt;
    }
    return file;
}

std::optional<DesktopEntryFile> DesktopEntryFile::read(const std::string& path) {
    // One read of the whole file: catalogues read thousands of these per scan.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    // The size limit and the regular-file check come before the buffer is sized, so a directory or
    // an oversized file costs no allocation.
    bool complete = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maximumFileSize;
    if (complete) {
        text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t filled = 0;
        while (filled < text.size()) {
            const auto count = ::read(descriptor, text.data() + filled, text.size() - filled);
            // Zero means the file ended before the size fstat gave, and the shorter text is
            // accepted. A negative count is a read error and discards everything.
            if (count <= 0) {
                complete = count == 0;
                break;
            }
            filled += static_cast<std::size_t>(count);
        }
        // Cuts off the zero bytes left by the first resize when fewer bytes arrived than expected.
        text.resize(filled);
    }
    ::close(descriptor);
    if (!complete) {
        return std::nullopt;
    }
    return parse(text);
}

std::optional<std::string> DesktopEntryFile::rawValue(const std::string& group, const std::string& key) const {
    const auto found = groups_.find(group);
    if (found == groups_.end()) {
        return std::nullopt;
    }
    const auto value = found->second.find(key);
    if (value == found->second.end()) {
        return std::nullopt;
    }
    return value->second;
}

std::optional<std::string> DesktopEntryFile::string(const std::string& group, const std::string& key) const {
    auto value = rawValue(group, key);
    if (!value) {
        return std::nullopt;
    }
    return unescapedDesktopEntryString(*value);
}

// Returns a key name instead of a value, so that string and stringList can share the choice and
// each apply its own unescaping.
std::string DesktopEntryFile::localizedKey(const std::string& group, const std::string& key,
                                           std::string_view locale) const {
    for (const auto& candidate : localeCandidates(locale)) {
        auto localized = key + "[" + candidate + "]";
        if (rawValue(group, localized)) {
            return localized;
        }
    }
    return key;
}

std::optional<std::string> DesktopEntryFile::localeString(const std::string& group, const std::string& key,
                                                          std::string_view locale) const {
    return string(group, localizedKey(group, key, locale));
}

std::vector<std::string> DesktopEntryFile::localeStringList(const std::string& group, const std::string& key,
                                                            std::string_view locale) const {
    return stringList(group, localizedKey(group, key, locale));
}

bool DesktopEntryFile::boolean(const std::string& group, const std::string& key) const {
    // Compares the raw text exactly: True or 1 gives false, and an absent key compares unequal as
    // well.
    return rawValue(group, key) == std::optional<std::string>("true");
}

std::vector<std::string> DesktopEntryFile::stringList(const std::string& group, const std::string& key) const {
    std::vector<std::string> entries;
    const auto value = rawValue(group, key);
    if (!value) {
        return entries;
    }
    const auto text = unescaped(*value, true);
    std::string entry;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The character after a backslash is taken literally and cannot separate. So a\;b;c gives
        // the entries a;b and c.
        if (text[index] == '\\' && index + 1 < text.size()) {
            entry += text[++index];
        } else if (text[index] == ';') {
            if (!entry.empty()) {
                entries.push_back(std::move(entry));
            }
            // A moved-from string has an unspecified value, so it is cleared before the next entry
            // is collected.
            entry.clear();
        } else {
            entry += text[index];
        }
    }
    // The closing semicolon is optional, so a last entry without one is added here.
    if (!entry.empty()) {
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace kestrovane
