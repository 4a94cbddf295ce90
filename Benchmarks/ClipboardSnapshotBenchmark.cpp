// Filtering the clipboard history for the launcher: over 10,000 entries a query
// must fit in one frame (16 ms), whether it matches nothing (every entry is
// folded and searched) or everything (the walk stops at the launcher's 80);
// 50,000 are reported to show how it grows.
#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "ClipboardFeature/ClipboardHistorySnapshotResolver.hpp"
#include "ClipboardFeature/ClipboardPreviewResolver.hpp"
#include "Support/ManualExecutor.hpp"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <filesystem>

using namespace kestrovane;

namespace {

constexpr std::size_t launcherLimit = 80;

// Mostly texts, some with accents, links, files and images.
std::vector<ClipboardHistoryEntry> history(std::int64_t count) {
    std::vector<ClipboardHistoryEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (std::int64_t index = 0; index < count; ++index) {
        ClipboardHistoryEntry entry{
            .id = fmt::format("8C3A1D5E-0F4B-4E59-A2D7-{:012X}", index),
            .text = fmt::format("Copié le texte numéro {} pour la réunion de l'équipe, voir les notes", index),
            .kind = ClipboardHistoryEntryKind::text,
            .sourceApplicationIdentifier = "org.gnome.TextEditor.desktop",
            .sourceApplicationName = "Text Editor",
        };
        // Each ten entries hold one image, one file, one link and seven accented texts. The image
        // and the file keep their accented text as well, so nine in ten still carry characters
        // that need folding.
        if (index % 10 == 0) {
            entry.kind = ClipboardHistoryEntryKind::image;
            entry.imageFilename = entry.id + ".png";
            entry.pixelWidth = 1280;
            entry.pixelHeight = 800;
        } else if (index % 10 == 1) {
            entry.kind = ClipboardHistoryEntryKind::file;
            entry.filePath = fmt::format("/home/user/Documents/report-{}.pdf", index);
        } else if (index % 10 == 2) {
            // The link replaces the accented sentence, while the entry's kind stays text.
            entry.text = fmt::format("https://example.com/articles/{}", index);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The resolver over the real preview resolver; nothing is ever fetched.
struct ResolverFixture {
    // Members are built in the order they are declared, and the later ones take the earlier ones:
    // the executor needs the clock, the repository needs the locations, pool, executor and clock,
    // and the resolver needs the previews. Moving one above something it uses would hand over an
    // object that is not built yet.
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool pool;
    // The path is only named here; the fixture itself creates no folder.
    ClipboardHistoryStorageLocations locations{std::filesystem::temp_directory_path() / "kestrovane-bench-none"};
    ClipboardHistoryRepository repository{locations, pool, main, clock};
    // No sources are given and every file is reported as absent, so the disk does not sway the
    // timing.
    ClipboardPreviewResolver previews{{
        .remoteImagePreviewsDirectory = locations.remotePreviewsFolder(),
        .persistence = repository,
        .sources = {},
        .fileExists = [](const std::string&) { return false; },
        .pool = pool,
        .main = main,
    }};
    // The application lookups answer with nothing, which keeps the desktop's installed
    // applications out of the measurement and makes runs comparable between machines.
    ClipboardHistorySnapshotResolver resolver{{
        .previewResolver = previews,
        .workspace = {.applicationPath = [](const std::string&) { return std::optional<std::string>(); },
                      .applicationPathToOpen = [](const URL&) { return std::optional<std::string>(); },
                      .fileExists = [](const std::string&) { return false; }},
        .imagesDirectory = locations.imagesFolder(),
        .capturesSourceApplicationIcons = [] { return true; },
    }};
};

// The fixture and the entries are made once, and the same resolver answers every pass; only the
// call to snapshots is timed.
void run(benchmark::State& state, std::string_view query) {
    ResolverFixture fixture;
    const auto entries = history(state.range(0));
    for (auto _ : state) {
        auto snapshots = fixture.resolver.snapshots(entries, query, launcherLimit);
        benchmark::DoNotOptimize(snapshots);
    }
}

void BM_ClipboardSnapshotsMatchingNone(benchmark::State& state) {
    // No generated text, path or link contains these words, so the limit of 80 is never reached
    // and the walk goes through the whole history.
    run(state, "Zèbre introuvable");
}
BENCHMARK(BM_ClipboardSnapshotsMatchingNone)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

void BM_ClipboardSnapshotsMatchingAll(benchmark::State& state) {
    run(state, "");
}
BENCHMARK(BM_ClipboardSnapshotsMatchingAll)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

} // namespace
