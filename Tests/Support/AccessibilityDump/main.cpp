// kestrovane-accessibility-dump NAME [--limit N] [--press LABEL]...: prints the focused
// window of the application NAME on the accessibility bus as a recording, waiting up to
// 20 s for it to appear. Each --press first clicks the first element (breadth first)
// of the focused window whose name is LABEL and waits a second, so one run can record
// a step further into the program. --locate LABEL prints the centre of that element's
// frame instead ("x y"), for controls that only a pointer can click. Exits 1 when the
// window or an element is missing.
#include "Platform/Accessibility/AtspiAccessibilityTree.hpp"
#include "Support/Accessibility/AccessibilityTreeRecording.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace kestrovane;

AccessibilityElement focusedWindow(AtspiAccessibilityTree& tree, const std::string& wanted) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        for (const auto& application : tree.applications()) {
            if (application.name == wanted) {
                if (auto window = tree.focusedWindow(application)) {
                    return window;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    for (const auto& application : tree.applications()) {
        if (application.name == wanted) {
            for (const auto& window : tree.children(application.root)) {
                std::cerr << "kestrovane-accessibility-dump: unfocused window \""
                          << tree.label(window, AccessibilityLabel::name).value_or("") << "\"\n";
            }
        }
    }
    return {};
}

AccessibilityElement named(AtspiAccessibilityTree& tree, const AccessibilityElement& window, const std::string& label) {
    std::deque<AccessibilityElement> pending{window};
    for (std::size_t visited = 0; !pending.empty() && visited < 4000; ++visited) {
        auto element = pending.front();
        pending.pop_front();
        if (tree.label(element, AccessibilityLabel::name) == label) {
            return element;
        }
        for (auto& child : tree.children(element)) {
            pending.push_back(std::move(child));
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: kestrovane-accessibility-dump NAME [--limit N] [--press LABEL]...\n";
        return 2;
    }
    const std::string wanted = argv[1];
    std::size_t limit = 4000;
    std::vector<std::string> presses;
    std::string located;
    for (int index = 2; index + 1 < argc; index += 2) {
        const std::string option = argv[index];
        if (option == "--limit") {
            limit = std::stoul(argv[index + 1]);
        } else if (option == "--locate") {
            located = argv[index + 1];
        } else if (option == "--press") {
            presses.emplace_back(argv[index + 1]);
        }
    }
    AtspiAccessibilityTree tree;
    for (const auto& label : presses) {
        const auto element = named(tree, focusedWindow(tree, wanted), label);
        if (!element || !tree.press(element)) {
            std::cerr << "kestrovane-accessibility-dump: cannot press \"" << label << "\"\n";
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    const auto window = focusedWindow(tree, wanted);
    if (!window) {
        std::cerr << "kestrovane-accessibility-dump: no focused window of " << wanted << " on the accessibility bus\n";
        return 1;
    }
    if (!located.empty()) {
        const auto frame = tree.frame(named(tree, window, located));
        if (!frame) {
            std::cerr << "kestrovane-accessibility-dump: \"" << located << "\" is not on screen\n";
            return 1;
        }
        std::cout << static_cast<int>(frame->midX()) << ' ' << static_cast<int>(frame->midY()) << '\n';
        return 0;
    }
    const nlohmann::json recording{{"application", wanted},
                                   {"window", AccessibilityTreeRecording::record(tree, window, limit)}};
    std::cout << recording.dump(1) << '\n';
    return 0;
}
