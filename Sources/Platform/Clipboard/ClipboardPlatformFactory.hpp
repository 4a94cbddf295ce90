#pragma once

#include "ClipboardFeature/ClipboardCapture.hpp"
#include "ClipboardFeature/ClipboardImageProcessing.hpp"

class QObject;

namespace kestrovane {

// The live clipboard clients over Qt's clipboard and image codecs.
struct ClipboardPlatformFactory {
    // The CLIPBOARD selection (PRIMARY is not watched). Its change count moves
    // with every change Qt reports, so contents are read only when it moved, and
    // each change is reported to its observers, so nobody needs to poll it. A
    // copy marked secret by a password manager reads as empty. Main thread only;
    // the count stops moving when `context` is destroyed.
    [[nodiscard]] static ClipboardPasteboardClient pasteboard(QObject& context);

    // The first frame as PNG with the SHA-256 of those PNG bytes; an image whose
    // header claims more than the clipboard's source budget is not decoded.
    [[nodiscard]] static ClipboardImageProcessor imageProcessor();
};

} // namespace kestrovane
