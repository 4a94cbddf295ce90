#include "KestrovaneViewToolkit/Symbols/SymbolProvider.hpp"

#include "KestrovaneImages/TemplateImage.hpp"

#include <QCache>
#include <QFile>
#include <QImageReader>

#include <mutex>

namespace kestrovane::SymbolProvider {
namespace {

QString symbolPath(const std::string& name) {
    return QStringLiteral(":/KestrovaneViewToolkit.bundle/Symbols/%1.svg").arg(QString::fromStdString(name));
}

const QString fallbackPath = QStringLiteral(":/KestrovaneViewToolkit.bundle/SymbolFallback.svg");

// The drawing's coverage: dark ink covers, white strokes cut gaps (the slash through
// the microphone), whatever the drawing's alpha leaves out stays clear.
QImage mask(const QString& path, int pixelSize) {
    QImageReader reader(path);
    reader.setScaledSize(QSize(pixelSize, pixelSize));
    const QImage drawn = reader.read().convertToFormat(QImage::Format_ARGB32);
    QImage coverage(drawn.size(), QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(coverage.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            target[x] = qRgba(0, 0, 0, qAlpha(source[x]) * (255 - qGray(source[x])) / 255);
        }
    }
    return coverage;
}

// Decoding a drawing costs far more than tinting it, and every row of a list draws
// the same few symbols at the same sizes, so the coverages are kept once decoded.
QImage cachedMask(const QString& path, int pixelSize) {
    static std::mutex mutex;
    static QCache<QString, QImage> masks(8 << 20); // cost in bytes
    const auto key = QStringLiteral("%1@%2").arg(path).arg(pixelSize);
    const std::lock_guard lock(mutex);
    if (const auto* found = masks.object(key)) {
        return *found;
    }
    auto made = mask(path, pixelSize);
    const auto bytes = static_cast<qsizetype>(made.sizeInBytes());
    masks.insert(key, new QImage(made), bytes);
    return made;
}

} // namespace

bool contains(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && QFile::exists(symbolPath(name));
}

QImage image(const std::string& name, int pixelSize, const QColor& colour) {
    if (pixelSize <= 0) {
        return {};
    }
    return TemplateImage{cachedMask(contains(name) ? symbolPath(name) : fallbackPath, pixelSize)}.tinted(colour.rgba());
}

} // namespace kestrovane::SymbolProvider
