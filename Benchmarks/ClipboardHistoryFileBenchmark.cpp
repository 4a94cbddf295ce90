// Writing and reading the clipboard history file: 10,000 entries must each take
// well under 50 ms; 50,000 are reported to show how it grows.
#include "ClipboardFeature/ClipboardHistoryFile.hpp"
#include "KestrovaneShared/Json/JsonDates.hpp"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

using namespace kestrovane;

namespace {

// A realistic mix: mostly texts and links, some files and images with their sources.
std::vector<ClipboardHistoryEntry> history(std::int64_t count) {
    std::vector<ClipboardHistoryEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (std::int64_t index = 0; index < count; ++index) {
        // The index, as twelve hex digits, ends each id and keeps it unique: 255 gives
        // 0000000000FF. Copy times lie 1.5 seconds apart, so entry 10 is 15 seconds later than
        // entry 0.
        ClipboardHistoryEntry entry{
            .id = fmt::format("8C3A1D5E-0F4B-4E59-A2D7-{:012X}", index),
            .text = fmt::format("Copied text number {} with a link https://example.com/page/{}", index, index),
            .copiedAt = referenceDate + std::chrono::milliseconds(725760000000 + index * 1500),
            .sourceApplicationIdentifier = "org.gnome.TextEditor.desktop",
            .sourceApplicationName = "Text Editor",
            .sourceApplicationPath = "/usr/share/applications/org.gnome.TextEditor.desktop",
        };
        // Of every ten entries one becomes an image, one a file and eight keep the kind they were
        // made with: 1,000, 1,000 and 8,000 out of 10,000. Images and files keep the text set
        // above.
        if (index % 10 == 0) {
            entry.kind = ClipboardHistoryEntryKind::image;
            entry.imageFilename = entry.id + ".png";
            // Every image carries the same 64-character hash; only the filename, taken from the
            // id, differs.
            entry.imageHash = std::string(64, 'a');
            entry.pixelWidth = 1280;
            entry.pixelHeight = 800;
        } else if (index % 10 == 1) {
            entry.kind = ClipboardHistoryEntryKind::file;
            entry.filePath = fmt::format("/home/user/Documents/report-{}.pdf", index);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void BM_ClipboardHistoryEncode(benchmark::State& state) {
    // The entries are built before the loop, so only the encoding is timed.
    const auto entries = history(state.range(0));
    for (auto _ : state) {
        auto encoded = ClipboardHistoryFile::encoded(entries);
        benchmark::DoNotOptimize(encoded);
    }
}
BENCHMARK(BM_ClipboardHistoryEncode)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

void BM_ClipboardHistoryDecode(benchmark::State& state) {
    // Encoded once, outside the timing; each pass then decodes the same data.
    const auto encoded = *ClipboardHistoryFile::encoded(history(state.range(0)));
    for (auto _ : state) {
        auto decoded = ClipboardHistoryFile::decoded(encoded);
        if (!decoded) {
            // A failed decode ends the run, so the time of an early failure is never reported as a
            // result.
            state.SkipWithError("the history did not read back");
            break;
        }
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_ClipboardHistoryDecode)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

} // namespace
