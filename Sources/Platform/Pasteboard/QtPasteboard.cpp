#include "Platform/Pasteboard/QtPasteboard.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <filesystem>
#include <memory>

namespace kestrovane {

namespace {

QByteArray bytes(std::string_view text) {
    return {text.data(), static_cast<qsizetype>(text.size())};
}

void replaceContents(std::unique_ptr<QMimeData> data) {
    // The clipboard takes ownership of the data.
    QGuiApplication::clipboard()->setMimeData(data.release(), QClipboard::Clipboard);
}

} // namespace

std::optional<std::string> QtPasteboard::readString() {
    const auto* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText()) {
        return std::nullopt;
    }
    if (const auto plain = data->data(QStringLiteral("text/plain")); !plain.isEmpty()) {
        return plain.toStdString();
    }
    return data->text().toStdString();
}

// Text that is not UTF-8 (a file's name) goes on as its bytes: as a string it
// would reach the receiver with U+FFFD in place of them.
void QtPasteboard::writeString(const std::string& text) {
    auto data = std::make_unique<QMimeData>();
    if (isValidUTF8(text)) {
        data->setText(QString::fromStdString(text));
    } else {
        data->setData(QStringLiteral("text/plain"), bytes(text));
    }
    replaceContents(std::move(data));
}

void QtPasteboard::writeImage(const std::vector<std::uint8_t>& png) {
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("image/png"),
                  QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size())));
    replaceContents(std::move(data));
}

void QtPasteboard::writeFiles(const std::vector<std::string>& paths) {
    QByteArray uriList;
    QByteArray copiedFiles("copy");
    for (const auto& path : paths) {
        // From the path's bytes, so a name that is not UTF-8 stays exact.
        const auto uri = bytes(fileURL(std::filesystem::absolute(path).lexically_normal().string()));
        uriList += uri + "\r\n";
        copiedFiles += "\n" + uri;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/uri-list"), uriList);
    data->setData(QStringLiteral("x-special/gnome-copied-files"), copiedFiles);
    replaceContents(std::move(data));
}

} // namespace kestrovane
