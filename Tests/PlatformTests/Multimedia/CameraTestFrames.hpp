#pragma once

#include <QColor>
#include <QSize>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <cstdint>
#include <cstring>

namespace kestrovane::camera_test {

// A camera frame whose left half is `left` and right half `right`, started at
// `startTime` microseconds (-1 for none).
inline QVideoFrame syntheticFrame(QSize size, QColor left, QColor right, qint64 startTime) {
    QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_BGRX8888));
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0));
        for (int x = 0; x < size.width(); ++x) {
            row[x] = (x < size.width() / 2 ? left : right).rgb();
        }
    }
    frame.unmap();
    frame.setStartTime(startTime);
    return frame;
}

} // namespace kestrovane::camera_test
