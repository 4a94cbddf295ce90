/*
 * Describes a file's type by looking its path up in Qt's MIME database.
 */
#include "Platform/LocalSources/MimeFileTypeDescriptions.hpp"

#include <QMimeDatabase>
#include <QString>

namespace kestrovane {

FileTypeDescriptionClient liveFileTypeDescriptionClient() {
    return {[](const std::string& path) -> std::optional<std::string> {
        // QMimeDatabase may be used from several threads at once.
        const QMimeDatabase database;
        const auto type = database.mimeTypeForFile(QString::fromStdString(path));
        // The default type, application/octet-stream, means that nothing more specific matched, so
        // it is reported as no description.
        if (!type.isValid() || type.isDefault()) {
            return std::nullopt;
        }
        const auto comment = type.comment().toStdString();
        return comment.empty() ? std::nullopt : std::optional(comment);
    }};
}

} // namespace kestrovane
