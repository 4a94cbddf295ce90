/*
 * Reads text from the system clipboard and writes text, PNG images or file lists to it through Qt.
 * Each write fills a fresh QMimeData and passes it to replaceContents, so it replaces whatever the
 * clipboard held. A QGuiApplication must exist first.
 */
#include "Platform/Launcher/QtPasteboard.hpp"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <memory>

namespace kestrovane {

namespace {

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
    return data->text().toStdString();
}

void QtPasteboard::writeString(const std::string& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromStdString(text));
    replaceContents(std::move(data));
}

void QtPasteboard::writeImage(const std::vector<std::uint8_t>& png) {
    auto data = std::make_unique<QMimeData>();
    // This QByteArray constructor copies the bytes, so the clipboard does not depend on the
    // caller's vector.
    data->setData(QStringLiteral("image/png"),
                  QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size())));
    replaceContents(std::move(data));
}

void QtPasteboard::writeFiles(const std::vector<std::string>& paths) {
    QByteArray uriList;
    QByteArray copiedFiles("copy");
    for (const auto& path : paths) {
        const auto absolute = QString::fromStdString(std::filesystem::absolute(path).lexically_normal().string());
        const auto uri = QUrl::fromLocalFile(absolute).toEncoded();
        uriList += uri + "\r\n";
        copiedFiles += "\n" + uri;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/uri-list"), uriList);
    data->setData(QStringLiteral("x-special/gnome-copied-files"), copiedFiles);
    replaceContents(std::move(data));
}

} // namespace kestrovane
