#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kestrovane {

// How a camera image lays out its pixels.
enum class CameraPixelFormat {
    // One 32-bit word per pixel, 0xffRRGGBB in the machine's byte order: what Qt
    // calls RGB32, so the views draw it without converting.
    xrgb32,
};

// A decoded camera picture, ready to draw. Never changed once made, so threads
// share it freely.
struct CameraImage {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    CameraPixelFormat format = CameraPixelFormat::xrgb32;
};

// One preview frame: its picture, already sized for display, and its number in
// the capture service's count.
struct CameraFrame {
    std::shared_ptr<const CameraImage> image;
    std::uint64_t sequence = 0;

    // The same picture object with the same number: a copy of the pixels is a new frame.
    bool operator==(const CameraFrame& other) const { return image == other.image && sequence == other.sequence; }
};

} // namespace kestrovane
