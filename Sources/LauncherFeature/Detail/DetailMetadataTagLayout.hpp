#pragma once

#include <vector>

namespace kestrovane {

struct DetailMetadataSize {
    double width = 0;
    double height = 0;

    bool operator==(const DetailMetadataSize&) const = default;
};

struct DetailMetadataOffset {
    double x = 0;
    double y = 0;

    bool operator==(const DetailMetadataOffset&) const = default;
};

// The flow layout of a metadata item's tags: left to right, breaking onto a new
// line when a tag would pass the width (a tag that starts a line never breaks).
struct DetailMetadataTagLayout {
    struct Arrangement {
        std::vector<DetailMetadataOffset> offsets; // top-left corner of each tag, in order
        DetailMetadataSize size;

        bool operator==(const Arrangement&) const = default;
    };

    double spacing = 5;

    // `tagSizes` are the tags' ideal sizes; pass infinity as the width for a
    // proposal that leaves it open.
    [[nodiscard]] Arrangement arrangement(double maximumWidth, const std::vector<DetailMetadataSize>& tagSizes) const;
};

} // namespace kestrovane
