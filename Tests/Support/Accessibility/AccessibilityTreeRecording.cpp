/*
 * Turns an accessibility tree into JSON and builds an in-memory tree back from it, so that a
 * window captured once can be replayed in tests. Recording walks the source breadth first and
 * writes one object per element; replaying descends recursively and fills one node per object.
 * Both directions share the two name tables, which keeps the written words and the read ones in
 * step.
 */
#include "Support/Accessibility/AccessibilityTreeRecording.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <deque>
#include <fstream>
#include <string_view>
#include <utility>

namespace kestrovane::AccessibilityTreeRecording {
namespace {

// A role without an entry is written as "other" and so comes back as other after a replay.
constexpr std::array<std::pair<AccessibilityRole, std::string_view>, 8> roleNames{{
    {AccessibilityRole::other, "other"},
    {AccessibilityRole::button, "button"},
    {AccessibilityRole::checkBox, "checkBox"},
    {AccessibilityRole::tab, "tab"},
    {AccessibilityRole::window, "window"},
    {AccessibilityRole::row, "row"},
    {AccessibilityRole::label, "label"},
    {AccessibilityRole::dialog, "dialog"},
}};

// Pairs each label with its JSON key, used for writing and for reading alike.
constexpr std::array<std::pair<AccessibilityLabel, std::string_view>, 4> labelNames{{
    {AccessibilityLabel::name, "name"},
    {AccessibilityLabel::description, "description"},
    {AccessibilityLabel::textOrValue, "text"},
    {AccessibilityLabel::accessibleId, "id"},
}};

std::string_view roleName(AccessibilityRole role) {
    for (const auto& [known, name] : roleNames) {
        if (known == role) {
            return name;
        }
    }
    return "other";
}

AccessibilityRole roleNamed(std::string_view name) {
    for (const auto& [role, known] : roleNames) {
        if (known == name) {
            return role;
        }
    }
    return AccessibilityRole::other;
}

nlohmann::json element(AccessibilityTree& tree, const AccessibilityElement& read) {
    auto written = nlohmann::json::object();
    const auto role = tree.role(read);
    written["role"] = roleName(role);
    for (const auto& [which, name] : labelNames) {
        // An empty label is left out just like a missing one, so the two cannot be told apart
        // after a replay.
        if (auto label = tree.label(read, which); label && !label->empty()) {
            written[std::string(name)] = *label;
        }
    }
    if (const auto frame = tree.frame(read)) {
        // Four numbers become a JSON array, read back by position in the same order.
        written["frame"] = {frame->x, frame->y, frame->width, frame->height};
    }
    if (tree.isSelected(read)) {
        written["selected"] = true;
    }
    if (role == AccessibilityRole::checkBox) {
        const auto checked = tree.isChecked(read);
        // Null records a check box whose state could not be told, as distinct from false.
        written["checked"] = checked ? nlohmann::json(*checked) : nlohmann::json();
    }
    if (role == AccessibilityRole::window || role == AccessibilityRole::dialog) {
        written["minimized"] = tree.isMinimized(read);
    }
    // Present even on a leaf; record appends to this array later.
    written["children"] = nlohmann::json::array();
    return written;
}

void add(InMemoryAccessibilityTree& tree, InMemoryAccessibilityTree::NodeId id, const nlohmann::json& recorded) {
    // This reference is last used before the loop adds children, so it does not matter whether
    // adding moves the stored nodes.
    auto& node = tree.node(id);
    node.role = roleNamed(recorded.value("role", "other"));
    for (const auto& [which, name] : labelNames) {
        if (const auto found = recorded.find(name); found != recorded.end()) {
            // The label's enum value is its index in the node's labels.
            node.labels.at(static_cast<std::size_t>(which)) = found->get<std::string>();
        }
    }
    if (const auto frame = recorded.find("frame"); frame != recorded.end()) {
        // A shorter array makes at() throw.
        node.frame = ScreenRect{frame->at(0), frame->at(1), frame->at(2), frame->at(3)};
    }
    node.isSelected = recorded.value("selected", false);
    if (const auto checked = recorded.find("checked"); checked != recorded.end()) {
        node.isChecked = checked->is_null() ? std::nullopt : std::optional<bool>(checked->get<bool>());
    }
    node.isMinimized = recorded.value("minimized", false);
    for (const auto& child : recorded.value("children", nlohmann::json::array())) {
        // The child is added empty first, because its own children need its ID as their parent.
        add(tree, tree.add(id, InMemoryAccessibilityTree::Node{}), child);
    }
}

} // namespace

nlohmann::json record(AccessibilityTree& tree, const AccessibilityElement& root, std::size_t limit) {
    // Breadth first, so a capped recording keeps what a bounded walk would see.
    auto recorded = element(tree, root);
    std::deque<std::pair<AccessibilityElement, nlohmann::json*>> pending{{root, &recorded}};
    // The root counts towards the limit. With a limit of 3, a root with two children is recorded
    // without any grandchildren.
    std::size_t written = 1;
    while (!pending.empty()) {
        auto [parent, json] = pending.front();
        pending.pop_front();
        auto& children = (*json)["children"];
        const auto elements = tree.children(parent);
        for (const auto& child : elements) {
            // Leaves this parent's loop only. Parents still queued are visited but add nothing
            // more.
            if (written == limit) {
                break;
            }
            ++written;
            children.push_back(element(tree, child));
        }
        // Pointers only once the array stopped growing.
        for (std::size_t index = 0; index < children.size(); ++index) {
            // Children were appended in element order from an empty array, so equal indexes match
            // even when the limit cut the list short. Each parent is handled once, so its array
            // does not grow again and the pointers stay valid.
            pending.emplace_back(elements[index], &children[index]);
        }
    }
    return recorded;
}

Replayed replay(InMemoryAccessibilityTree& tree, const nlohmann::json& window, std::string applicationName,
                std::int32_t processIdentifier) {
    const auto application = tree.addApplication(std::move(applicationName), processIdentifier);
    const auto root = tree.add(application, InMemoryAccessibilityTree::Node{});
    // Expects the window's element itself, not the enclosing object that also holds the
    // application name.
    add(tree, root, window);
    tree.setFocusedWindow(application, root);
    return {application, root};
}

nlohmann::json load(const std::filesystem::path& path) {
    std::ifstream file(path);
    // A file that cannot be opened reads as empty input, which makes the parser throw.
    return nlohmann::json::parse(file);
}

} // namespace kestrovane::AccessibilityTreeRecording
