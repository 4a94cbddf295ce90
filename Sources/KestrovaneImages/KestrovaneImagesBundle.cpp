/*
 * Builds ":/KestrovaneImages.bundle/<resource>.<extension>" and answers it only if Qt finds
 * something there, so a wrong name gives nothing instead of a dead path.
 */
#include "KestrovaneImages/KestrovaneImagesBundle.hpp"

#include <QFile>
#include <QString>

namespace kestrovane::KestrovaneImagesBundle {

std::optional<std::string> resourcePath(const std::string& resource, const std::string& extension) {
    const std::string path = std::string(":/") + name + "/" + resource + "." + extension;
    if (!QFile::exists(QString::fromStdString(path))) {
        return std::nullopt;
    }
    return path;
}

} // namespace kestrovane::KestrovaneImagesBundle
