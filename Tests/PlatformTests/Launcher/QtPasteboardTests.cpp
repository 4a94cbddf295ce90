#include "Platform/Launcher/QtPasteboard.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// The clipboard needs a GUI application; a process that already runs a plain
// core application (another test of this program) cannot have one.
QGuiApplication* guiApplication() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        static QGuiApplication instance(argc, argv);
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

QStringList formats() {
    return QGuiApplication::clipboard()->mimeData()->formats();
}

} // namespace

TEST(QtPasteboardTests, OffersTextImagesAndFilesInTheirDesktopFormats) {
    if (!guiApplication()) {
        GTEST_SKIP() << "this process already runs a non-GUI application";
    }
    QtPasteboard pasteboard;

    pasteboard.writeString("héllo\nworld");
    EXPECT_EQ(pasteboard.readString(), "héllo\nworld");

    pasteboard.writeImage({0x89, 'P', 'N', 'G'});
    EXPECT_TRUE(formats().contains("image/png"));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("image/png"), QByteArray("\x89PNG"));
    EXPECT_FALSE(pasteboard.readString());

    pasteboard.writeFiles({"/tmp/a b/c.txt", "/tmp/d.txt"});
    const auto* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data->data("text/uri-list"), QByteArray("file:///tmp/a%20b/c.txt\r\nfile:///tmp/d.txt\r\n"));
    EXPECT_EQ(data->data("x-special/gnome-copied-files"),
              QByteArray("copy\nfile:///tmp/a%20b/c.txt\nfile:///tmp/d.txt"));
}
