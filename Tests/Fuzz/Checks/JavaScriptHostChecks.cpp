#include "Checks/FuzzChecks.hpp"

#include "Platform/Store/JavaScript/GenericJSHostProtocol.hpp"
#include "Platform/Store/JavaScript/GenericJSRuntimeError.hpp"
#include "Platform/Store/JavaScript/GenericJSRuntimeTransport.hpp"

#include <nlohmann/json.hpp>

#include <limits>

namespace kestrovane::fuzz {
namespace {

std::vector<std::string> lines(std::string_view output, std::string_view pattern, std::size_t limit) {
    GenericJSOutputReader reader(limit);
    std::vector<std::string> all;
    inChunks(output, pattern, [&](std::string_view piece) {
        if (!reader.append(piece)) {
            require(!reader.takeLine(), "a reader over its limit holds nothing");
            return;
        }
        while (auto line = reader.takeLine()) {
            require(line->size() < limit, "a line and its newline fit the limit");
            all.push_back(std::move(*line));
        }
    });
    return all;
}

// The id a response line names, so that its answer is decoded as one.
std::string responseID(const std::string& line) {
    const auto document = parseGenericJSDocument(line);
    if (document && document->is_object() && document->contains("id") && (*document)["id"].is_string()) {
        return (*document)["id"].get<std::string>();
    }
    return "00000000-0000-0000-0000-000000000000";
}

// What the launcher does with one line of the host's output: only the runtime's
// own failures come out, and a snapshot read back from its text is the same.
void checkLine(const std::string& line) {
    require(line.find('\n') == std::string::npos, "a line holds no newline");
    try {
        const auto snapshot = decodeGenericJSResponse(line, responseID(line));
        const auto written = writeGenericJSSnapshot(snapshot);
        require(written.has_value(), "a snapshot that was read can be written");
        require(readGenericJSSnapshot(*written) == snapshot, "a written snapshot reads back the same");
    } catch (const GenericJSRuntimeError& error) {
        require(error.kind() == GenericJSRuntimeError::Kind::remote ||
                    error.kind() == GenericJSRuntimeError::Kind::invalidResponse,
                "a line fails only as a remote error or an invalid response");
    }
    (void)readGenericJSItem(line);
    (void)readGenericJSActions(line);
}

} // namespace

// The input is a pattern of piece sizes, a NUL, then the host's output; without
// a NUL it is the output, arriving at once.
void checkJavaScriptHostOutput(Input input) {
    const auto whole = text(input);
    const auto split = whole.find('\0');
    const auto pattern = split == std::string_view::npos ? std::string_view() : whole.substr(0, split);
    const auto output = split == std::string_view::npos ? whole : whole.substr(split + 1);

    constexpr auto unlimited = std::numeric_limits<std::size_t>::max();
    const auto atOnce = lines(output, {}, unlimited);
    require(atOnce == lines(output, pattern, unlimited), "how the output arrives does not change the lines");
    (void)lines(output, pattern, 32);
    for (const auto& line : atOnce) {
        checkLine(line);
    }
}

} // namespace kestrovane::fuzz
