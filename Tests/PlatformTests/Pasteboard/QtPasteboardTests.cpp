/*
 * Writes through QtPasteboard and reads the result back from the Qt clipboard, to pin down the
 * exact formats and bytes that other desktop programs get to see.
 */
#include "Platform/Pasteboard/QtPasteboard.hpp"

#include "Support/Qt/QtGuiTest.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace kestrovane;
using kestrovane::test::QtGuiTest;

namespace {

using QtPasteboardTests = QtGuiTest;

QStringList formats() {
    return QGuiApplication::clipboard()->mimeData()->formats();
}

} // namespace

TEST_F(QtPasteboardTests, OffersTextImagesAndFilesInTheirDesktopFormats) {
    QtPasteboard pasteboard;

    pasteboard.writeString("héllo\nworld");
    EXPECT_EQ(pasteboard.readString(), "héllo\nworld");

    pasteboard.writeImage({0x89, 'P', 'N', 'G'});
    EXPECT_TRUE(formats().contains("image/png"));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("image/png"), QByteArray("\x89PNG"));
    // Each write replaces the whole content, so the earlier text is gone once the image is there.
    EXPECT_FALSE(pasteboard.readString());

    pasteboard.writeFiles({"/tmp/a b/c.txt", "/tmp/d.txt"});
    const auto* data = QGuiApplication::clipboard()->mimeData();
    // The two file formats differ in detail: the URI list ends each line with CRLF, while the
    // GNOME one starts with the word "copy" and puts a bare newline between entries, with none at
    // the end.
    EXPECT_EQ(data->data("text/uri-list"), QByteArray("file:///tmp/a%20b/c.txt\r\nfile:///tmp/d.txt\r\n"));
    EXPECT_EQ(data->data("x-special/gnome-copied-files"),
              QByteArray("copy\nfile:///tmp/a%20b/c.txt\nfile:///tmp/d.txt"));
}

TEST_F(QtPasteboardTests, ANameThatIsNotUTF8GoesOnTheClipboardAsItsBytes) {
    QtPasteboard pasteboard;
    // A lone 0xE9 is "é" in Latin-1 but invalid UTF-8, so a detour through Unicode text would lose
    // it. In a URI it becomes %E9.
    const std::string path = "/tmp/caf\xe9-latin1.txt";

    pasteboard.writeString(path);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("text/plain"), QByteArray("/tmp/caf\xe9-latin1.txt"));
    EXPECT_EQ(pasteboard.readString(), path);

    pasteboard.writeFiles({path});
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("text/uri-list"),
              QByteArray("file:///tmp/caf%E9-latin1.txt\r\n"));
}
