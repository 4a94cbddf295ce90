/*
 * Runs the input through the manifest decoder and then, as lines of output, through the decoders
 * for an extension's answers. bufferedLines and checkAnswer are handed to checkLinesInAnyPieces as
 * callbacks: the first turns output cut into pieces into completed lines, the second examines a
 * line. Malformed input is expected, so the checks constrain what a successful decode holds and
 * which exceptions may come out.
 */
#include "Checks/FuzzChecks.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "Platform/Processes/CappedLineBuffer.hpp"
#include "StoreFeature/NativeExtensions/ExtensionManifest.hpp"
#include "StoreFeature/NativeExtensions/ExtensionProtocol.hpp"
#include "StoreFeature/NativeExtensions/ExtensionServiceError.hpp"

namespace kestrovane::fuzz {
namespace {

void checkExtensionManifest(std::string_view bytes) {
    const auto manifest = decodeExtensionManifest(bytes);
    if (!manifest) {
        return;
    }
    require(manifest->schemaVersion == 1 && !manifest->id.empty() && !manifest->name.empty() &&
                !manifest->executable.empty(),
            "a decoded manifest is usable");
    require(!manifest->packageURL && !manifest->executableSignature && manifest->argumentSignatures.empty(),
            "the folder and signatures never come from the file");
}

// What the launcher does with one line of an extension's output; only the
// documented failures may come out of it.
void checkAnswer(const std::string& line) {
    require(line.find('\n') == std::string::npos, "a line holds no newline");
    // This call stands outside the try, so an exception from it is not among the accepted failures
    // and leaves the check.
    const auto id = decodeExtensionResponseID(line);
    try {
        // The line is decoded as an answer to listCommands, but the result is offered to all three
        // readers below. They run in order, and the first that throws ends the attempt for this
        // line.
        const auto result = decodeExtensionResponseResult(line, ExtensionMethod::listCommands);
        require(id.has_value(), "an answer that decodes has an id");
        require(result.is_object(), "a result is an object");
        (void)decodeExtensionCommandList(result);
        (void)decodeExtensionActionList(result);
        (void)decodeExtensionRunMessage(result);
    } catch (const JsonDecodingError&) {
    } catch (const ExtensionProtocolError&) {
    } catch (const ExtensionServiceError& error) {
        require(error.kind() == ExtensionServiceError::Kind::missingResult, "only a missing result is the service's");
    }
}

// Returns only the lines the buffer reports as completed; bytes still unfinished after the last
// piece are not part of the result.
std::vector<std::string> bufferedLines(std::string_view output, std::string_view pattern, std::size_t capacity) {
    CappedLineBuffer buffer(capacity);
    std::vector<std::string> all;
    inChunks(output, pattern, [&](std::string_view piece) {
        // The size is taken before the append so that a refusal can be judged. With a capacity of
        // 16 and 10 bytes unfinished, a piece of 7 may be refused because 17 exceeds 16, but a
        // piece of 6 may not. Feeding goes on with the next piece after a refusal.
        const auto before = buffer.unfinishedSize();
        if (auto completed = buffer.append(piece)) {
            all.insert(all.end(), completed->begin(), completed->end());
        } else {
            require(buffer.unfinishedSize() == before, "a refused piece leaves the buffer as it was");
            require(before + piece.size() > capacity, "only what exceeds the capacity is refused");
        }
        require(buffer.unfinishedSize() <= capacity, "never more unfinished bytes than the capacity");
    });
    return all;
}

} // namespace

// The input is any "extension.json"; cut at its first NUL, it is a pattern of
// piece sizes and the output of an extension.
void checkNativeExtensionProtocol(Input input) {
    const auto whole = text(input);
    checkExtensionManifest(whole);
    checkLinesInAnyPieces(whole, 16, bufferedLines, checkAnswer);
}

} // namespace kestrovane::fuzz
