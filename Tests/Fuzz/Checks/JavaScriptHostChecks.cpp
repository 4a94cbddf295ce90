#include "Checks/FuzzChecks.hpp"

#include "Platform/Store/JavaScript/GenericJSRuntimeTransport.hpp"
#include "StoreFeature/JavaScript/GenericJSHostProtocol.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeError.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane::fuzz {
namespace {

std::vector<std::string> hostOutputLines(std::string_view output, std::string_view pattern, std::size_t limit) {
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
    checkLinesInAnyPieces(text(input), 32, hostOutputLines, checkLine);
}

} // namespace kestrovane::fuzz
