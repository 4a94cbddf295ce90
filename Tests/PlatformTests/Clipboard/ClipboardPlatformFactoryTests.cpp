/*
 * Tests the two halves of the clipboard platform layer: the image processor, which turns copied
 * image bytes into a PNG with its size and hash, and the pasteboard client, which turns clipboard
 * formats into one snapshot. The processor tests make their input in memory and need no clipboard.
 * The pasteboard test puts data on the application's real clipboard and waits for the change count
 * before it reads the snapshot.
 */
#include "Platform/Clipboard/ClipboardPlatformFactory.hpp"

#include "KestrovaneShared/Text/SHA256Digest.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// Uses Qt's own image writers, so the large and the JPEG inputs need no files beside the test.
std::vector<std::uint8_t> encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return {bytes.begin(), bytes.end()};
}

QImage filled(int width, int height, QImage::Format format, Qt::GlobalColor color) {
    QImage image(width, height, format);
    image.fill(color);
    return image;
}

std::vector<std::uint8_t> fromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    // Writing index + 1 on the left keeps an empty string from wrapping around, as hex.size() - 1
    // would. A single digit left over at the end is ignored: "abc" gives one byte, 0xab.
    for (std::size_t index = 0; index + 1 < hex.size(); index += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(index, 2)), nullptr, 16)));
    }
    return bytes;
}

// A 3 x 2 GIF of two frames: red, then blue.
const auto animatedGif =
    fromHex("47494638396103000200f10000ff00000000ff00ff00ffffff21ff0b4e45545343415045322e30030100000021f904000a0000002c"
            "0000000003000200000204040810280021f904000a0000002c00000000030002000002044c983029003b");

} // namespace

TEST(ClipboardImageProcessorTests, KeepsTheFirstFrameAsPNGWithinTheSourceBudget) {
    const auto process = ClipboardPlatformFactory::imageProcessor().process;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        // Empty when the processor has to refuse the data.
        std::optional<std::pair<std::int64_t, std::int64_t>> size;
    };
    // The rows sit on both sides of two limits. 8192 pixels of width pass and 8193 x 1 fails by
    // width alone. An area of 6144 x 4096 = 25,165,824 passes and one more row fails, although
    // both sides are under 8192. Format_Mono takes one bit per pixel, so 9000 x 9000 needs about
    // 10 MB in place of 324 MB at 32 bits.
    const std::vector<Case> cases{
        {"widest admitted", encoded(filled(8192, 2, QImage::Format_Mono, Qt::color1), "PNG"),
         std::pair<std::int64_t, std::int64_t>{8192, 2}},
        {"one pixel too wide", encoded(filled(8193, 1, QImage::Format_Mono, Qt::color1), "PNG"), std::nullopt},
        {"largest admitted area", encoded(filled(6144, 4096, QImage::Format_Mono, Qt::color1), "PNG"),
         std::pair<std::int64_t, std::int64_t>{6144, 4096}},
        {"one row past the area", encoded(filled(6144, 4097, QImage::Format_Mono, Qt::color1), "PNG"), std::nullopt},
        {"9000 x 9000", encoded(filled(9000, 9000, QImage::Format_Mono, Qt::color1), "PNG"), std::nullopt},
        {"jpeg", encoded(filled(5, 4, QImage::Format_RGB32, Qt::green), "JPEG"),
         std::pair<std::int64_t, std::int64_t>{5, 4}},
        {"animated gif", animatedGif, std::pair<std::int64_t, std::int64_t>{3, 2}},
        {"not an image", {'n', 'o', 'p', 'e'}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto payload = process({c.data, "https://e.org/x"});
        // Stops the test if a refusal was expected and none came, or the reverse. After this, a
        // missing payload is a correct refusal with nothing more to check.
        ASSERT_EQ(payload.has_value(), c.size.has_value()) << c.name;
        if (!payload) {
            continue;
        }
        EXPECT_EQ(std::pair(*payload->pixelWidth, *payload->pixelHeight), *c.size) << c.name;
        // The hash covers the PNG that comes out, not the bytes that went in.
        EXPECT_EQ(payload->imageHash, SHA256Digest::of(payload->data).hexString()) << c.name;
        EXPECT_EQ(payload->sourceURL, "https://e.org/x");
        // Naming the format makes the decoder accept PNG alone, so a JPEG or GIF handed through
        // unchanged would fail here.
        const auto decoded = QImage::fromData(payload->data.data(), static_cast<int>(payload->data.size()), "PNG");
        EXPECT_FALSE(decoded.isNull()) << c.name;
        // The frames are red and then blue, so a red pixel shows that the first one was kept.
        if (std::string_view(c.name) == "animated gif") {
            EXPECT_EQ(decoded.pixelColor(0, 0), QColor(Qt::red));
        }
    }
}

TEST(ClipboardImageProcessorTests, TheSamePictureGetsTheSameHash) {
    const auto process = ClipboardPlatformFactory::imageProcessor().process;
    const auto png = encoded(filled(7, 3, QImage::Format_ARGB32, Qt::blue), "PNG");
    // As the hash is taken over the encoded output, this holds only if encoding the same picture
    // twice gives the same bytes.
    EXPECT_EQ(process({png, std::nullopt})->imageHash, process({png, std::nullopt})->imageHash);
    EXPECT_NE(process({png, std::nullopt})->imageHash,
              process({encoded(filled(7, 3, QImage::Format_ARGB32, Qt::red), "PNG"), std::nullopt})->imageHash);
}

TEST(ClipboardPasteboardClientTests, ReadsTheClipboardTypesInOrderAndConcealsSecrets) {
    // The clipboard belongs to the Qt application object, so that has to exist before anything
    // below asks for it.
    ASSERT_NE(kestrovane::test::qtGuiTestApplication(), nullptr);
    QObject context;
    const auto pasteboard = ClipboardPlatformFactory::pasteboard(context);
    auto* clipboard = QGuiApplication::clipboard();
    // The address stands on the first line and the page title on the second; the snapshot is
    // expected to keep the address alone.
    const auto mozURL = QString("https://moz.example/\nTitle");

    struct Case {
        const char* name;
        std::function<void(QMimeData&)> fill;
        // Compared as a whole, so a field that a row leaves out has to be empty in the snapshot.
        ClipboardPasteboardSnapshot expected;
    };
    // Plain text also fills sourceURLText when no format offers a link. In the second row the byte
    // 0xe9 is not valid UTF-8 there and has to come through unchanged, as decoding it would lose
    // the file's real name.
    const std::vector<Case> cases{
        {"text", [](QMimeData& data) { data.setText("héllo"); }, {.sourceURLText = "héllo", .text = "héllo"}},
        {"a file's name that is not UTF-8, by its bytes",
         [](QMimeData& data) { data.setData("text/plain", "/tmp/caf\xe9-latin1.txt"); },
         {.sourceURLText = "/tmp/caf\xe9-latin1.txt", .text = "/tmp/caf\xe9-latin1.txt"}},
        {"file and link",
         [](QMimeData& data) {
             // The comment line is passed over, the web address becomes the source link, and the
             // first of the two file URLs is taken with its %20 still in place.
             data.setData("text/uri-list", "# comment\r\nhttps://a.example/\r\nfile:///tmp/a%20b\r\nfile:///tmp/c\r\n");
             data.setText("a b");
         },
         {.fileURL = "file:///tmp/a%20b", .sourceURLText = "https://a.example/", .text = "a b"}},
        {"image with browser link",
         [&](QMimeData& data) {
             // This format holds UTF-16, two bytes for each QChar, hence the doubled size.
             data.setData("text/x-moz-url", QByteArray(reinterpret_cast<const char*>(mozURL.utf16()),
                                                       static_cast<int>(mozURL.size() * 2)));
             // JPEG is added first, yet PNG is expected, so the choice does not follow the order
             // of the formats. The bytes are no real image: the snapshot passes them on without
             // decoding.
             data.setData("image/jpeg", "jpeg");
             data.setData("image/png", "png");
         },
         {.imageData = std::vector<std::uint8_t>{'p', 'n', 'g'}, .sourceURLText = "https://moz.example/"}},
        {"concealed secret",
         [](QMimeData& data) {
             // The text is really on the clipboard; the hint beside it has to empty the whole
             // snapshot, while the change count still rises.
             data.setText("hunter2");
             data.setData("x-kde-passwordManagerHint", "secret");
         },
         {}},
    };
    for (const auto& c : cases) {
        const auto before = pasteboard.changeCount();
        auto* data = new QMimeData; // the clipboard takes ownership
        c.fill(*data);
        clipboard->setMimeData(data, QClipboard::Clipboard);
        // The snapshot is read once the change has been counted, so a row cannot be compared with
        // the content of the row before it.
        ASSERT_TRUE(kestrovane::test::processEventsUntil([&] { return pasteboard.changeCount() > before; })) << c.name;
        EXPECT_EQ(pasteboard.snapshot(), c.expected) << c.name;
    }

    const auto before = pasteboard.changeCount();
    clipboard->setText("selection only", QClipboard::Selection);
    // Gives a notice of the selection change the chance to arrive. Text that is merely selected
    // must not count as a copy.
    QCoreApplication::processEvents();
    EXPECT_EQ(pasteboard.changeCount(), before);
}
