/*
 * Writes text, an image and files through QtPasteboard and reads the raw formats back from the
 * real Qt clipboard.
 */
#include "Platform/Launcher/QtPasteboard.hpp"

#include "../QtGuiTestApplication.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

QStringList formats() {
    return QGuiApplication::clipboard()->mimeData()->formats();
}

} // namespace

TEST(QtPasteboardTests, OffersTextImagesAndFilesInTheirDesktopFormats) {
    // A clipboard needs a GUI application, which cannot be had once the process runs a non-GUI
    // one.
    if (qtGuiTestApplication() == nullptr) {
        GTEST_SKIP() << "this process already runs a non-GUI application";
    }
    QtPasteboard pasteboard;

    pasteboard.writeString("héllo\nworld");
    EXPECT_EQ(pasteboard.readString(), "héllo\nworld");

    pasteboard.writeImage({0x89, 'P', 'N', 'G'});
    EXPECT_TRUE(formats().contains("image/png"));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("image/png"), QByteArray("\x89PNG"));
    // Each write replaces the one before, so the earlier text must be gone.
    EXPECT_FALSE(pasteboard.readString());

    pasteboard.writeFiles({"/tmp/a b/c.txt", "/tmp/d.txt"});
    const auto* data = QGuiApplication::clipboard()->mimeData();
    // The URI list ends every line with CRLF; the other format starts with the verb "copy",
    // separates with LF and has no final newline.
    EXPECT_EQ(data->data("text/uri-list"), QByteArray("file:///tmp/a%20b/c.txt\r\nfile:///tmp/d.txt\r\n"));
    EXPECT_EQ(data->data("x-special/gnome-copied-files"),
              QByteArray("copy\nfile:///tmp/a%20b/c.txt\nfile:///tmp/d.txt"));
}
