/*
 * Turns markdown text into a flat list of styled runs. The text goes through a cmark-gfm parser
 * with the table and strikethrough extensions attached, and RunCollector then walks the finished
 * tree with two stacks, one of open blocks and one of inline attributes. Entering a container node
 * below the document pushes on one stack and leaving it pops the same one, while leaf nodes emit
 * text under whatever is on top. The parser, tree and iterator are C objects held by unique_ptr
 * with their own deleters, so they are released when an exception passes through too.
 */
#include "LauncherFeature/Markdown/LauncherMarkdown.hpp"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <memory>
#include <mutex>
#include <string_view>

namespace kestrovane::LauncherMarkdown {
namespace {

using Component = LauncherMarkdownPresentationComponent;
using Alignment = LauncherMarkdownTable::Column::Alignment;

struct ParserDeleter {
    void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};
struct NodeDeleter {
    void operator()(cmark_node* node) const { cmark_node_free(node); }
};
struct IteratorDeleter {
    void operator()(cmark_iter* iterator) const { cmark_iter_free(iterator); }
};

// Text of a node's literal, empty when it has none.
std::string_view literal(cmark_node* node) {
    // cmark gives a null pointer for node types without a literal, and building a string_view from
    // null is undefined, hence the check.
    const char* text = cmark_node_get_literal(node);
    return text == nullptr ? std::string_view() : std::string_view(text);
}

// Reads one alignment mark per column: 'c' is center, 'r' is trailing, and everything else, a
// column without a mark included, is leading. A delimiter row of :-:, --: and --- gives center,
// trailing, leading.
std::vector<LauncherMarkdownTable::Column> tableColumns(cmark_node* table) {
    const auto count = cmark_gfm_extensions_get_table_columns(table);
    const auto* alignments = cmark_gfm_extensions_get_table_alignments(table);
    std::vector<LauncherMarkdownTable::Column> columns;
    columns.reserve(count);
    for (std::uint16_t index = 0; index < count; ++index) {
        const auto mark = alignments == nullptr ? 0 : alignments[index];
        columns.push_back({mark == 'c' ? Alignment::center : mark == 'r' ? Alignment::trailing : Alignment::leading});
    }
    return columns;
}

// Walks the tree once, keeping the enclosing block components and inline
// attributes, and emits the visible text as runs. Iterative, so deep nesting
// cannot exhaust the stack.
class RunCollector {
public:
    // cmark reports both an enter and an exit event for container nodes but only an enter event
    // for leaf nodes, so the leaf cases in enter() must leave both stacks as they found them. The
    // runs are moved out at the end, so a collector serves one document.
    LauncherMarkdownParsedText collect(cmark_node* document) {
        const std::unique_ptr<cmark_iter, IteratorDeleter> iterator(cmark_iter_new(document));
        for (auto event = cmark_iter_next(iterator.get()); event != CMARK_EVENT_DONE;
             event = cmark_iter_next(iterator.get())) {
            auto* node = cmark_iter_get_node(iterator.get());
            if (event == CMARK_EVENT_ENTER) {
                enter(node);
            } else if (event == CMARK_EVENT_EXIT) {
                exit(node);
            }
        }
        return std::move(runs_);
    }

private:
    // The counter sits beside the component, not in it, so the copies handed to the runs carry no
    // state of the walk.
    struct BlockFrame {
        Component component;
        std::int64_t childCount = 0; // items of a list, rows of a table, cells of a row
    };

    // Each case that pushes must have its pop in exit(), on the same stack. Leaf cases finish
    // within the call.
    void enter(cmark_node* node) {
        const std::string_view type = cmark_node_get_type_string(node);
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_DOCUMENT:
            return;
        case CMARK_NODE_PARAGRAPH:
            return pushBlock({.kind = Component::Kind::paragraph});
        case CMARK_NODE_HEADING:
            return pushBlock({.kind = Component::Kind::header, .value = cmark_node_get_heading_level(node)});
        case CMARK_NODE_BLOCK_QUOTE:
            return pushBlock({.kind = Component::Kind::blockQuote});
        case CMARK_NODE_LIST:
            return pushBlock(
                {.kind = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST ? Component::Kind::orderedList
                                                                              : Component::Kind::unorderedList,
                 .value = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST ? cmark_node_get_list_start(node) : 1});
        case CMARK_NODE_ITEM:
            // The ordinal is taken before the item is pushed, while the list is still the
            // innermost block, so the count lands on the list's frame.
            return pushBlock({.kind = Component::Kind::listItem, .value = nextChildOrdinal()});
        case CMARK_NODE_CODE_BLOCK: {
            const std::string_view info = cmark_node_get_fence_info(node);
            int fenceLength = 0;
            int fenceOffset = 0;
            char fenceCharacter = 0;
            std::optional<std::string> language;
            // Only a fenced block with a non-empty info string gets a language, and the whole info
            // string is kept, so "cpp title" stays as it is. Indented code has none.
            if (cmark_node_get_fenced(node, &fenceLength, &fenceOffset, &fenceCharacter) != 0 && !info.empty()) {
                language = std::string(info);
            }
            return leafBlock({.kind = Component::Kind::codeBlock, .language = std::move(language)}, literal(node));
        }
        case CMARK_NODE_HTML_BLOCK:
            // Raw HTML is shown as the text of a paragraph. A block that is nothing but line feeds
            // trims to empty and leaves no run.
            return leafBlock({.kind = Component::Kind::paragraph}, trimmingTrailingLineFeeds(literal(node)));
        case CMARK_NODE_THEMATIC_BREAK:
            // A divider has no text of its own, and emit() drops empty text, so a line feed is
            // emitted to give it a run that carries its component.
            return leafBlock({.kind = Component::Kind::thematicBreak}, "\n");
        case CMARK_NODE_TEXT:
        case CMARK_NODE_HTML_INLINE:
            return emit(literal(node), attributes_.back());
        case CMARK_NODE_CODE: {
            auto attributes = attributes_.back();
            // Code spans are leaves with no exit event to pop anything, so the flag goes on a
            // local copy instead of the stack.
            attributes.intent = attributes.intent | InlinePresentationIntent::code;
            return emit(literal(node), attributes);
        }
        case CMARK_NODE_SOFTBREAK:
            // A soft break is only a line wrap in the source, so "one" and "two" on two lines read
            // as "one two".
            return emit(" ", attributes_.back());
        case CMARK_NODE_LINEBREAK:
            return emit("\n", attributes_.back());
        case CMARK_NODE_EMPH:
            return pushIntent(InlinePresentationIntent::emphasized);
        case CMARK_NODE_STRONG:
            return pushIntent(InlinePresentationIntent::stronglyEmphasized);
        case CMARK_NODE_LINK: {
            // Starting from the enclosing attributes keeps, for instance, the emphasis around a
            // link on the link's text.
            auto attributes = attributes_.back();
            attributes.link = std::string(cmark_node_get_url(node));
            attributes_.push_back(std::move(attributes));
            return;
        }
        case CMARK_NODE_IMAGE: // its children are the alt text
            // The unchanged copy is there only so that exit() has an entry to pop.
            attributes_.push_back(attributes_.back());
            return;
        default:
            break;
        }
        if (type == "table") {
            pushBlock({.kind = Component::Kind::table, .columns = tableColumns(node)});
        } else if (type == "table_row" || type == "table_header") {
            // Header and body rows share the table's counter, and the ordinal is made zero-based:
            // the header row gets 0 and the first body row 1.
            const bool isHeader = cmark_gfm_extensions_get_table_row_is_header(node) != 0;
            pushBlock({.kind = isHeader ? Component::Kind::tableHeaderRow : Component::Kind::tableRow,
                       .value = nextChildOrdinal() - 1});
        } else if (type == "table_cell") {
            // Zero-based as well, so the value matches the cell's position in the table's columns.
            pushBlock({.kind = Component::Kind::tableCell, .value = nextChildOrdinal() - 1});
        } else if (type == "strikethrough") {
            pushIntent(InlinePresentationIntent::strikethrough);
        } else {
            // A node of an extension we do not draw: its text stays, unstyled.
            attributes_.push_back(attributes_.back());
        }
    }

    // Undoes the push made by enter() for the same node. Code blocks, HTML blocks and dividers are
    // not listed because they are leaves and get no exit event.
    void exit(cmark_node* node) {
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_DOCUMENT:
            return;
        case CMARK_NODE_PARAGRAPH:
        case CMARK_NODE_HEADING:
        case CMARK_NODE_BLOCK_QUOTE:
        case CMARK_NODE_LIST:
        case CMARK_NODE_ITEM:
            return popBlock();
        case CMARK_NODE_EMPH:
        case CMARK_NODE_STRONG:
        case CMARK_NODE_LINK:
        case CMARK_NODE_IMAGE:
            attributes_.pop_back();
            return;
        default:
            break;
        }
        const std::string_view type = cmark_node_get_type_string(node);
        // These names must stay the same as the ones that push a block in enter(). A name missing
        // here would pop the attributes instead and leave the block open.
        if (type == "table" || type == "table_row" || type == "table_header" || type == "table_cell") {
            popBlock();
        } else {
            attributes_.pop_back();
        }
    }

    static std::string_view trimmingTrailingLineFeeds(std::string_view text) {
        while (!text.empty() && text.back() == '\n') {
            text.remove_suffix(1);
        }
        return text;
    }

    // The ordinal of a new child of the innermost block: a list's start plus the
    // item's position, or the 1-based position of a row or cell.
    std::int64_t nextChildOrdinal() {
        if (blocks_.empty()) {
            return 1;
        }
        auto& parent = blocks_.back();
        // Only an ordered list brings its own start: one starting at 3 numbers its items 3, 4, 5.
        // Any other parent counts from 1.
        const auto start = parent.component.kind == Component::Kind::orderedList ? parent.component.value : 1;
        return start + parent.childCount++;
    }

    // Gives the component a fresh identity, so two neighbouring paragraphs differ even when all
    // else is equal. The generation changes with each push and pop, which tells emit() that later
    // text belongs to another place.
    void pushBlock(Component component) {
        component.identity = nextIdentity_++;
        blocks_.push_back({std::move(component)});
        ++structureGeneration_;
    }

    void popBlock() {
        blocks_.pop_back();
        // Without this step, text that follows a closed child block could be joined to the child's
        // last run.
        ++structureGeneration_;
    }

    // Opens, fills and closes the block in one call, as a leaf gets no exit event. With empty
    // text, as from an empty code block, no run is made and the block leaves no trace.
    void leafBlock(Component component, std::string_view text) {
        pushBlock(std::move(component));
        emit(text, attributes_.back());
        popBlock();
    }

    void pushIntent(InlinePresentationIntent intent) {
        auto attributes = attributes_.back();
        // Flags add up with nesting: strong text within emphasis carries 1 | 2 = 3.
        attributes.intent = attributes.intent | intent;
        attributes_.push_back(std::move(attributes));
    }

    void emit(std::string_view text, const LauncherMarkdownInlineAttributes& attributes) {
        if (text.empty()) {
            return;
        }
        // An unchanged generation means no block was opened or closed since the last run, which
        // saves comparing the components. Text, soft break and text in one paragraph thus end as a
        // single run.
        if (!runs_.empty() && lastRunGeneration_ == structureGeneration_ && runs_.back().attributes == attributes) {
            runs_.back().text += text;
            return;
        }
        LauncherMarkdownParsedRun run{.text = std::string(text), .attributes = attributes};
        run.components.reserve(blocks_.size());
        // The stack holds the outermost block first, and the reverse walk gives runs the innermost
        // first: a quote holding a paragraph is listed as paragraph, quote.
        for (auto frame = blocks_.rbegin(); frame != blocks_.rend(); ++frame) {
            run.components.push_back(frame->component);
        }
        runs_.push_back(std::move(run));
        lastRunGeneration_ = structureGeneration_;
    }

    std::vector<BlockFrame> blocks_;
    // The plain entry at the bottom is pushed by no node and so popped by none, which keeps back()
    // valid throughout the walk.
    std::vector<LauncherMarkdownInlineAttributes> attributes_{LauncherMarkdownInlineAttributes{}};
    LauncherMarkdownParsedText runs_;
    std::int64_t nextIdentity_ = 1;
    std::uint64_t structureGeneration_ = 0;
    std::uint64_t lastRunGeneration_ = 0;
};

// Extensions can be found by name only after registration, which call_once runs a single time even
// when several threads parse at once. The result is null for an unknown name.
cmark_syntax_extension* registeredExtension(const char* name) {
    static std::once_flag registration;
    std::call_once(registration, [] { cmark_gfm_core_extensions_ensure_registered(); });
    return cmark_find_syntax_extension(name);
}

} // namespace

LauncherMarkdownParsedText parseOptions(std::string_view markdown) {
    // Makes cmark replace invalid UTF-8 sequences with U+FFFD instead of passing them on.
    const int options = CMARK_OPT_VALIDATE_UTF8;
    const std::unique_ptr<cmark_parser, ParserDeleter> parser(cmark_parser_new(options));
    if (!parser) {
        throw LauncherMarkdownParseError("The markdown parser could not start.");
    }
    for (const char* name : {"table", "strikethrough"}) {
        // An extension that is not found is skipped, and its syntax then stays in the output as
        // ordinary text. Attaching has to come before the text is fed.
        if (auto* extension = registeredExtension(name)) {
            cmark_parser_attach_syntax_extension(parser.get(), extension);
        }
    }
    cmark_parser_feed(parser.get(), markdown.data(), markdown.size());
    const std::unique_ptr<cmark_node, NodeDeleter> document(cmark_parser_finish(parser.get()));
    if (!document) {
        throw LauncherMarkdownParseError("The markdown text could not be parsed.");
    }
    // The runs own copies of their text, links and columns, so they outlive the tree, which is
    // freed on return.
    return RunCollector().collect(document.get());
}

} // namespace kestrovane::LauncherMarkdown
