/*
 * Turns a JSON tree into UTF-8 text by walking it recursively and appending to one output string.
 * write picks the form by value type, and the object and array writers call it again for what they
 * hold, one depth further in. Layout differences hang on pretty_: line breaks, indentation, the
 * spaces around a colon and the escaping of slashes. A value that JSON cannot express throws, and
 * the text built so far is lost with the Writer, which writeJson makes anew for each call.
 */
#include "KestrovaneShared/Json/JsonWriter.hpp"

#include "KestrovaneShared/Text/NumberText.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unicode/utf8.h>

#include <cmath>
#include <stdexcept>

namespace kestrovane {
namespace {

class Writer {
public:
    explicit Writer(JsonLayout layout) : pretty_(layout == JsonLayout::pretty) {}

    // depth is the nesting level of value itself, 0 at the root; it affects only indentation.
    void write(const nlohmann::json& value, int depth) {
        switch (value.type()) {
        case nlohmann::json::value_t::object:
            writeObject(value, depth);
            break;
        case nlohmann::json::value_t::array:
            writeArray(value, depth);
            break;
        case nlohmann::json::value_t::string:
            writeString(value.get_ref<const std::string&>());
            break;
        case nlohmann::json::value_t::boolean:
            output_ += value.get<bool>() ? "true" : "false";
            break;
        case nlohmann::json::value_t::number_integer:
            output_ += std::to_string(value.get<std::int64_t>());
            break;
        case nlohmann::json::value_t::number_unsigned:
            output_ += std::to_string(value.get<std::uint64_t>());
            break;
        case nlohmann::json::value_t::number_float:
            writeDouble(value.get<double>());
            break;
        case nlohmann::json::value_t::null:
            output_ += "null";
            break;
        case nlohmann::json::value_t::binary:
        case nlohmann::json::value_t::discarded:
            throw std::invalid_argument("JSON cannot hold binary values.");
        }
    }

    // Moves the text out, so a Writer is finished after this call.
    std::string take() { return std::move(output_); }

private:
    void writeObject(const nlohmann::json& object, int depth) {
        // Empty containers stay on one line even in pretty layout, where separate and close would
        // add line breaks.
        if (object.empty()) {
            output_ += "{}";
            return;
        }
        output_ += '{';
        bool first = true;
        for (const auto& [key, member] : object.items()) { // std::map: already in byte order
            separate(first, depth + 1);
            writeString(key);
            output_ += pretty_ ? " : " : ":";
            write(member, depth + 1);
        }
        // The bracket lines up with the line that opened the object, two spaces left of its
        // members.
        close(depth, '}');
    }

    void writeArray(const nlohmann::json& array, int depth) {
        if (array.empty()) {
            output_ += "[]";
            return;
        }
        output_ += '[';
        bool first = true;
        for (const auto& element : array) {
            separate(first, depth + 1);
            write(element, depth + 1);
        }
        close(depth, ']');
    }

    // Runs before each member, so no comma follows the last one; first is the caller's flag and is
    // cleared here.
    void separate(bool& first, int depth) {
        if (!first) {
            output_ += ',';
        }
        first = false;
        newline(depth);
    }

    void close(int depth, char bracket) {
        newline(depth);
        output_ += bracket;
    }

    void newline(int depth) {
        if (pretty_) {
            output_ += '\n';
            // Two spaces a level: an element of an array inside the root object has depth 2 and
            // gets four.
            output_.append(static_cast<std::size_t>(depth) * 2, ' ');
        }
    }

    void writeDouble(double number) {
        if (!std::isfinite(number)) {
            throw std::invalid_argument(fmt::format("JSON cannot hold the number {}.", doubleText(number)));
        }
        output_ += doubleText(number);
    }

    void writeString(const std::string& text) {
        output_ += '"';
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        const auto length = static_cast<std::int32_t>(text.size());
        for (std::int32_t index = 0; index < length;) {
            // Plain ASCII needs no escaping: copy it in runs.
            auto run = index;
            // Quotes, backslashes and slashes end a run, as do control characters and non-ASCII
            // bytes; in "a/b" the first run is "a", then the slash goes to the switch.
            while (run < length && bytes[run] >= 0x20 && bytes[run] < 0x80 && bytes[run] != '"' && bytes[run] != '\\' &&
                   bytes[run] != '/') {
                ++run;
            }
            if (run > index) {
                output_.append(text, static_cast<std::size_t>(index), static_cast<std::size_t>(run - index));
                index = run;
                continue;
            }
            // Kept for the copy in the default case, because U8_NEXT moves index past the code
            // point, or past an ill-formed sequence, for which scalar is negative.
            const auto start = index;
            UChar32 scalar = 0;
            U8_NEXT(bytes, index, length, scalar);
            if (scalar < 0) {
                output_ += "\uFFFD";
                continue;
            }
            switch (scalar) {
            case '"':
                output_ += "\\\"";
                break;
            case '\\':
                output_ += "\\\\";
                break;
            case '/':
                output_ += pretty_ ? "/" : "\\/";
                break;
            case '\b':
                output_ += "\\b";
                break;
            case '\f':
                output_ += "\\f";
                break;
            case '\n':
                output_ += "\\n";
                break;
            case '\r':
                output_ += "\\r";
                break;
            case '\t':
                output_ += "\\t";
                break;
            default:
                if (scalar < 0x20) {
                    output_ += fmt::format("\\u{:04x}", scalar);
                } else {
                    output_.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(index - start));
                }
            }
        }
        output_ += '"';
    }

    bool pretty_;
    std::string output_;
};

} // namespace

std::string writeJson(const nlohmann::json& value, JsonLayout layout) {
    Writer writer(layout);
    writer.write(value, 0);
    return writer.take();
}

} // namespace kestrovane
