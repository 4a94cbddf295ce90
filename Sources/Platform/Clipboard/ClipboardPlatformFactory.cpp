/*
 * Connects Qt's clipboard to the clipboard feature through two sets of closures. The pasteboard
 * client counts changes, reads the current MIME data into a snapshot of file URL, source URL, text
 * and image bytes, and lets observers subscribe until they cancel. The image processor works
 * separately on a snapshot's image bytes: it checks their dimensions against the budget, decodes
 * them and returns PNG data with its hash.
 */
#include "Platform/Clipboard/ClipboardPlatformFactory.hpp"

#include "KestrovaneImages/BoundedImageReader.hpp"
#include "KestrovaneImages/KestrovaneIconNormalization.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "KestrovaneShared/Text/SHA256Digest.hpp"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>

namespace kestrovane {
namespace {

// What password managers (KeePassXC, KDE's) put beside a copied secret.
constexpr auto concealedHintType = "x-kde-passwordManagerHint";

std::string bytesText(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The entries of a text/uri-list: one per line, comments skipped.
std::vector<std::string> uriListEntries(const QByteArray& list) {
    std::vector<std::string> entries;
    for (auto line : list.split('\n')) {
        // Trimming also takes off the carriage return, since the format ends its lines in CRLF and
        // the split is on LF alone.
        line = line.trimmed();
        if (!line.isEmpty() && !line.startsWith('#')) {
            entries.push_back(bytesText(line));
        }
    }
    return entries;
}

// The first line of a text/x-moz-url, which browsers write in UTF-16.
std::optional<std::string> mozillaURL(const QByteArray& data) {
    if (data.isEmpty()) {
        return std::nullopt;
    }
    // The size is in bytes while fromUtf16 counts 16-bit units; an odd trailing byte is left out,
    // so 7 bytes read as 3 units.
    const auto text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2);
    const auto line = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    return line.isEmpty() ? std::nullopt : std::optional(line.toStdString());
}

ClipboardPasteboardSnapshot snapshotOf(const QMimeData* data) {
    ClipboardPasteboardSnapshot snapshot;
    // Checked before anything else is read: a marked secret yields the same empty snapshot as
    // missing data.
    if (data == nullptr || data->data(concealedHintType).trimmed() == "secret") {
        return snapshot;
    }
    std::optional<std::string> urlText;
    // The first file entry and the first other entry win: for file:a, x:b, file:c the snapshot
    // gets file:a and the URL text is x:b.
    for (auto& entry : uriListEntries(data->data("text/uri-list"))) {
        if (entry.starts_with("file:")) {
            if (!snapshot.fileURL) {
                snapshot.fileURL = std::move(entry);
            }
        } else if (!urlText) {
            urlText = std::move(entry);
        }
    }
    if (!urlText) {
        urlText = mozillaURL(data->data("text/x-moz-url"));
    }
    if (data->hasText()) {
        // Bytes that are not UTF-8 (a file's name copied as it is) stay as they
        // are; other text is read in the encoding its owner declared.
        auto plain = bytesText(data->data("text/plain"));
        snapshot.text = isValidUTF8(plain) ? data->text().toStdString() : std::move(plain);
    }
    // With no URL offered the plain text stands in, so this may hold words that are no URL, or
    // nothing.
    snapshot.sourceURLText = urlText ? urlText : snapshot.text;
    // The order is one of preference: the first format on offer is taken and the others are
    // ignored, so PNG wins over JPEG when an owner offers both.
    for (const auto* type : {"image/png", "image/tiff", "image/jpeg", "image/gif"}) {
        if (data->hasFormat(type)) {
            const auto bytes = data->data(type);
            snapshot.imageData = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
            break;
        }
    }
    return snapshot;
}

} // namespace

ClipboardPasteboardClient ClipboardPlatformFactory::pasteboard(QObject& context) {
    // Starts at 0 for each client and is shared by the slot and the closure below, so it tells of
    // changes since this call.
    auto changeCount = std::make_shared<std::int64_t>(0);
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &context,
                     [changeCount](QClipboard::Mode mode) {
                         // X11's primary selection changes as text is selected and signals here
                         // too; just the clipboard proper counts.
                         if (mode == QClipboard::Clipboard) {
                             ++*changeCount;
                         }
                     });
    return {
        .changeCount = [changeCount] { return *changeCount; },
        .snapshot = [] { return snapshotOf(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard)); },
        // Connected after the counter, so the count has moved when `onChange` runs.
        .observeChanges =
            [receiver = QPointer<QObject>(&context)](std::function<void()> onChange) {
                // If the context is already destroyed nothing is connected, and the caller gets a
                // token with no cancel action set here.
                CancellationToken observation;
                if (receiver) {
                    const auto connection =
                        QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, receiver.get(),
                                         [onChange = std::move(onChange)](QClipboard::Mode mode) {
                                             if (mode == QClipboard::Clipboard) {
                                                 onChange();
                                             }
                                         });
                    observation.onCancel([connection] { QObject::disconnect(connection); });
                }
                return observation;
            },
    };
}

// Qt's allocation limit must not refuse what the budget admits (at 4 bytes a pixel).
static_assert(ClipboardImageSourceBudget::maximumDecodedBytes <=
              BoundedImageReader::allocationLimitMegabytes * 1024LL * 1024LL);

ClipboardImageProcessor ClipboardPlatformFactory::imageProcessor() {
    return {[](const ClipboardImageSnapshot& snapshot) -> std::optional<ClipboardImagePayload> {
        // Bounded by the clipboard's own budget, which admits more than the reader's default for icons.
        BoundedImageReader reader(std::span<const std::uint8_t>(snapshot.data),
                                  ClipboardImageSourceBudget::maximumPixelCount);
        const auto size = reader.size();
        // The dimensions are checked ahead of read(), so an image over the budget is refused
        // before its pixels are decoded.
        if (!size || !ClipboardImageSourceBudget::admits(size->width(), size->height())) {
            return std::nullopt;
        }
        const auto image = reader.read();
        if (!image) {
            return std::nullopt;
        }
        auto png = KestrovaneIconNormalization::pngData(*image);
        if (!png) {
            return std::nullopt;
        }
        // Hashed before the bytes are moved out on the next line, and taken over the re-encoded
        // PNG, not the source bytes.
        auto hash = SHA256Digest::of(*png).hexString();
        return ClipboardImagePayload{std::move(*png), std::move(hash), snapshot.sourceURL, image->width(),
                                     image->height()};
    }};
}

} // namespace kestrovane
