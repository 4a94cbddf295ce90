/*
 * Turns file matches into launcher commands and later builds the actions for those commands. The
 * two halves meet in the command itself: command stores the raw path in its content and execution,
 * and the action functions read it back from there. The category is the gate, since both action
 * functions return nothing for a command outside file search.
 */
#include "FileSearchFeature/LauncherFileSearchResultMapper.hpp"

#include "FileSearchFeature/FileSearchPaths.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Defaults/StoredPath.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane::LauncherFileSearchResultMapper {
// The label falls back in steps: the desktop's type description, then the extension in upper case,
// then "File". A file with extension "pdf" and no description shows "PDF".
KindPresentation kindPresentation(const FileSearchMatch& match) {
    if (std::holds_alternative<FileSearchFolderKind>(match.kind)) {
        return {"folder.fill", "Folder"};
    }
    const auto& type = std::get<FileSearchFileKind>(match.kind).localizedType;
    // An empty description counts as none, so the row does not end up with a blank label.
    if (type && !type->empty()) {
        return {"doc.fill", *type};
    }
    if (!match.pathExtension.empty()) {
        return {"doc.fill", text::uppercased(lossyUTF8(match.pathExtension))};
    }
    return {"doc.fill", "File"};
}

// A path's bytes are kept wherever it is acted on (content, actions, icon) and
// decoded only where it is shown or searched, with U+FFFD for bytes that are not
// UTF-8. The id, which the usage history stores, is the path itself when it is
// UTF-8, as it always was, and else its lossless file URL.
LauncherCommand command(const FileSearchMatch& match, std::string_view query, std::size_t index) {
    const auto kind = kindPresentation(match);
    std::vector<std::string> keywords;
    // Empty strings are left out, so a file without an extension adds no blank keyword. The query
    // itself is among the keywords, next to the extension, the folder and the full path.
    for (const auto& keyword :
         {std::string(query), lossyUTF8(match.pathExtension), lossyUTF8(match.parentPath), lossyUTF8(match.path)}) {
        if (!keyword.empty()) {
            keywords.push_back(keyword);
        }
    }
    const auto id = isValidUTF8(match.path) ? "file:" + match.path : stored_path::encoded(match.path);
    // The number in the search metadata follows the match's place: index 0 gives 30 and index 7
    // gives 37. Callers must therefore pass the indexes in result order.
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::fileSearch),
                           LauncherCommandPresentation{
                               .title = lossyUTF8(match.name),
                               .subtitle = lossyUTF8(match.parentPath),
                               .icon = {.systemImage = kind.systemImage, .localPath = match.path},
                               .accessory = {.text = kind.label},
                           },
                           LauncherCommandContent::File{match.path}, std::nullopt,
                           LauncherCommandSearchMetadata(std::move(keywords), 30 + static_cast<std::int64_t>(index)),
                           LauncherCommandExecution{CommandAction::OpenPath{match.path}, true});
}

std::optional<std::vector<LauncherAction>> defaultActions(const LauncherCommand& command) {
    if (command.identity().category != CommandCategory::fileSearch) {
        return std::nullopt;
    }
    // The action and its dismiss flag are copied from the command's own execution, so Return does
    // exactly what the command was built to do.
    return std::vector<LauncherAction>{LauncherAction::symbol(
        "default:open-file", "Open File", command.presentation().title, "doc", LauncherKeyboardShortcut("Return"),
        command.execution().action, command.execution().dismissesLauncher)};
}

std::optional<std::vector<LauncherAction>> contextualActions(const LauncherCommand& command,
                                                             std::string_view homeDirectory) {
    if (command.identity().category != CommandCategory::fileSearch) {
        return std::nullopt;
    }
    // Points into the command's content and copies nothing, so it is valid only while the command
    // lives. The actions below take their own copies.
    const std::string* path = nullptr;
    if (const auto* file = command.content().as<LauncherCommandContent::File>()) {
        path = &file->path;
    } else if (const auto* clipboard = command.content().as<LauncherClipboardContent>();
               clipboard && clipboard->filePath) {
        path = &*clipboard->filePath;
    }
    // The category alone does not guarantee a path: clipboard content may carry none, and then
    // there is nothing to act on.
    if (path == nullptr) {
        return std::nullopt;
    }
    const auto& title = command.presentation().title;
    const auto abbreviated = lossyUTF8(file_search_paths::abbreviatingHome(*path, homeDirectory));
    // The last argument of each action is the dismiss flag, as in defaultActions: revealing and
    // trashing close the launcher, while the preview and the two copies leave it open. The
    // abbreviated path serves as a subtitle; the actions carry the full one.
    return std::vector<LauncherAction>{
        LauncherAction::symbol("file:quick-look", "Quick Look", title, "eye", LauncherKeyboardShortcut("Space"),
                               CommandAction::QuickLook{*path}, false),
        LauncherAction::symbol("file:show-in-finder", "Show in File Manager", abbreviated, "folder",
                               LauncherKeyboardShortcut("Cmd Return"), CommandAction::RevealInFinder{*path}, true),
        LauncherAction::symbol("file:copy-path", "Copy Path", abbreviated, "doc.on.doc",
                               LauncherKeyboardShortcut("Cmd C"), CommandAction::CopyToClipboard{*path}, false),
        LauncherAction::symbol("file:copy-file", "Copy File", title, "doc.on.clipboard", std::nullopt,
                               CommandAction::CopyFile{*path}, false),
        LauncherAction::symbol("file:move-to-trash", "Move to Trash", title, "trash",
                               LauncherKeyboardShortcut("Cmd Delete"), CommandAction::MoveToTrash{*path}, true),
    };
}

} // namespace kestrovane::LauncherFileSearchResultMapper
