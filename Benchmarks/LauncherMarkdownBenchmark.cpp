#include "LauncherFeature/Markdown/LauncherMarkdown.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownDocumentBuilder.hpp"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <variant>

namespace {

using namespace kestrovane;

// About 100 KB of markdown with every block kind.
std::string hundredKilobytes() {
    const std::string section =
        "## Section\n\nA paragraph with *emphasis*, **strong** text, `code` and a "
        "[link](https://example.com/docs.md).\n\n- one\n- two\n  1. nested\n\n"
        "> A quote\n\n```swift\nlet value = 1\n```\n\n| A | B |\n|---|:-:|\n| 1 | 2 |\n\n---\n\n";
    std::string markdown;
    while (markdown.size() < 100'000) {
        markdown += section;
    }
    return markdown;
}

// Every text piece of the blocks, as the block views hand them to the document builder.
std::vector<const LauncherMarkdownText*> textPieces(const std::vector<LauncherMarkdownBlock>& blocks) {
    std::vector<const LauncherMarkdownText*> pieces;
    for (const auto& block : blocks) {
        if (const auto* heading = std::get_if<LauncherMarkdownHeading>(&block)) {
            pieces.push_back(&heading->content);
        } else if (const auto* paragraph = std::get_if<LauncherMarkdownTextBlock>(&block)) {
            pieces.push_back(&paragraph->content);
        } else if (const auto* list = std::get_if<LauncherMarkdownList>(&block)) {
            for (const auto& item : list->items) {
                pieces.push_back(&item.content);
            }
        } else if (const auto* quote = std::get_if<LauncherMarkdownQuote>(&block)) {
            for (const auto& quoteParagraph : quote->paragraphs) {
                pieces.push_back(&quoteParagraph.content);
            }
        } else if (const auto* code = std::get_if<LauncherMarkdownCodeBlock>(&block)) {
            pieces.push_back(&code->content);
        } else if (const auto* table = std::get_if<LauncherMarkdownTable>(&block)) {
            for (const auto& row : table->rows) {
                for (const auto& cell : row.cells) {
                    pieces.push_back(&cell.content);
                }
            }
        }
    }
    return pieces;
}

void MarkdownToBlocks(benchmark::State& state) {
    const auto markdown = hundredKilobytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LauncherMarkdown::parseBlocks(markdown));
    }
}
BENCHMARK(MarkdownToBlocks)->Unit(benchmark::kMillisecond);

void MarkdownToDocuments(benchmark::State& state) {
    int argc = 1;
    char name[] = "LauncherMarkdownBenchmark";
    char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const auto markdown = hundredKilobytes();
    const auto look =
        LauncherMarkdownDocumentBuilder::bodyLook(LauncherMarkdownStyle::of(LauncherMarkdownAppearance::document));
    const LauncherMarkdownPalette palette{Qt::black, Qt::darkGray, Qt::gray, Qt::blue};
    {
        // The first document loads the font database, once per process.
        QTextDocument warmUp;
        LauncherMarkdownDocumentBuilder::build(warmUp, LauncherMarkdownText("warm `up`"), look, palette, {});
    }
    for (auto _ : state) {
        const auto blocks = LauncherMarkdown::parseBlocks(markdown);
        const auto pieces = textPieces(blocks);
        std::vector<QTextDocument> documents(pieces.size());
        for (std::size_t index = 0; index < pieces.size(); ++index) {
            LauncherMarkdownDocumentBuilder::build(documents[index], *pieces[index], look, palette, {});
        }
        benchmark::DoNotOptimize(documents.data());
    }
}
BENCHMARK(MarkdownToDocuments)->Unit(benchmark::kMillisecond);

} // namespace
