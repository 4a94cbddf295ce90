// Owns CLIPBOARD for the clipboard capture tests, from a window of its own. Each
// line on standard input is one copy: "text <t>", "secret <t>", "file <path>" or
// "image"; after each it prints its window's id. It quits when input closes.

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSocketNotifier>
#include <QUrl>
#include <QWindow>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

QMimeData* contents(const QString& kind, const QString& value) {
    auto* data = new QMimeData; // the clipboard takes ownership
    if (kind == "text") {
        data->setText(value);
    } else if (kind == "secret") {
        data->setText(value);
        data->setData("x-kde-passwordManagerHint", "secret");
    } else if (kind == "file") {
        data->setUrls({QUrl::fromLocalFile(value)});
    } else if (kind == "image") {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        data->setData("image/png", png);
    }
    return data;
}

} // namespace

int main(int argc, char** argv) {
    // The class part of the window's WM_CLASS.
    QCoreApplication::setApplicationName("KestrovaneClipboardOwner");
    QGuiApplication application(argc, argv);
    QWindow window;
    window.resize(10, 10);
    window.show();

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[256];
        const auto count = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (count <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(chunk, static_cast<std::size_t>(count));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const auto line = QString::fromStdString(pending.substr(0, end));
            pending.erase(0, end + 1);
            const auto space = line.indexOf(' ');
            QGuiApplication::clipboard()->setMimeData(
                contents(line.left(space), space < 0 ? QString() : line.mid(space + 1)), QClipboard::Clipboard);
            std::printf("%llu\n", static_cast<unsigned long long>(window.winId()));
            std::fflush(stdout);
        }
    });
    return QCoreApplication::exec();
}
