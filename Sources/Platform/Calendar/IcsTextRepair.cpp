/*
 * Reads iCalendar text line by line and keeps a stack of the components still open, each holding
 * its own lines. A component's lines move into its parent, or into the result when nothing
 * encloses it, only once its END arrives, so dropping an unclosed one means erasing its stack
 * entry. Input lines go through Repairer::line, and finish then closes the calendar and discards
 * what is left.
 */
#include "Platform/Calendar/IcsTextRepair.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace kestrovane {
namespace {

constexpr std::string_view calendarName = "VCALENDAR";
constexpr std::string_view eventName = "VEVENT";

struct OpenComponent {
    std::string name; // upper-cased
    std::string lines;
};

std::string upperCased(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](char character) {
        return character >= 'a' && character <= 'z' ? character - 32 : character;
    });
    return result;
}

// The component a "BEGIN:" or "END:" line names, upper-cased.
std::optional<std::string> componentNamed(std::string_view line, std::string_view keyword) {
    // A keyword with nothing after it names no component, so a bare "BEGIN:" is handled as an
    // ordinary line.
    if (line.size() <= keyword.size() || upperCased(line.substr(0, keyword.size())) != keyword) {
        return std::nullopt;
    }
    auto name = line.substr(keyword.size());
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) {
        name.remove_suffix(1);
    }
    return upperCased(name);
}

class Repairer {
public:
    void line(std::string_view text) {
        if (const auto begun = componentNamed(text, "BEGIN:")) {
            // A component of a kind already open begins: the open one was never closed.
            const auto open = std::ranges::find(stack_, *begun, &OpenComponent::name);
            // Everything opened inside the unclosed one goes with it: with VCALENDAR, VEVENT,
            // VALARM open, a new VEVENT first cuts the stack back to VCALENDAR. A second VCALENDAR
            // drops nothing and nests instead.
            if (open != stack_.end() && *begun != calendarName) {
                dropFrom(open);
            }
            stack_.push_back({*begun, std::string(text) + "\r\n"});
        } else if (const auto ended = componentNamed(text, "END:")) {
            const auto open = std::ranges::find(stack_.rbegin(), stack_.rend(), *ended, &OpenComponent::name);
            if (open == stack_.rend()) {
                ++result_.droppedOther;
                return;
            }
            // base() points one past the match, so just the components nested in it are dropped
            // and the match ends up at the back: END:VEVENT over VCALENDAR, VEVENT, VALARM drops
            // VALARM and closes VEVENT.
            dropFrom(open.base());
            auto closed = std::move(stack_.back());
            stack_.pop_back();
            append(closed.lines + std::string(text) + "\r\n");
        } else if (!stack_.empty()) {
            stack_.back().lines += std::string(text) + "\r\n";
        } else if (!text.empty()) {
            ++result_.droppedOther;
        }
    }

    IcsTextRepair finish() && {
        const auto calendar = std::ranges::find(stack_, std::string(calendarName), &OpenComponent::name);
        if (calendar != stack_.end()) {
            // Unclosed children go first, so that the END fed in below finds the calendar at the
            // top of the stack.
            dropFrom(std::next(calendar));
            line("END:VCALENDAR");
            ++result_.droppedOther; // its missing END
        }
        dropFrom(stack_.begin());
        return std::move(result_);
    }

private:
    void dropFrom(std::vector<OpenComponent>::iterator first) {
        for (auto open = first; open != stack_.end(); ++open) {
            ++(open->name == eventName ? result_.droppedEvents : result_.droppedOther);
        }
        stack_.erase(first, stack_.end());
    }

    void append(const std::string& lines) { (stack_.empty() ? result_.text : stack_.back().lines) += lines; }

    std::vector<OpenComponent> stack_;
    IcsTextRepair result_;
};

} // namespace

IcsTextRepair IcsTextRepair::of(std::string_view text) {
    Repairer repairer;
    while (!text.empty()) {
        // The last line may lack its newline; find then gives npos, and both min calls keep the
        // cut within the text. Line ends are normalised: LF or CRLF in, CRLF out.
        const auto end = std::min(text.find('\n'), text.size());
        auto line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        repairer.line(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return std::move(repairer).finish();
}

} // namespace kestrovane
