/*
 * Reads and presses elements of other programs' interfaces through libatspi. isReachable() and
 * applications() open the connection on first use; applications() hands out root elements,
 * children() and parent() walk from them, and the other calls question or press what a walk
 * returned. An element holds a counted library reference behind an opaque handle, which
 * accessible() turns back into a library pointer. Failures are not reported as such: they become
 * an empty element, an absent value, false or a shorter list. Nothing here locks, so calls must
 * come one at a time.
 */
#include "Platform/Accessibility/AtspiAccessibilityTree.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <atspi/atspi.h>

#include <array>
#include <memory>
#include <string_view>

namespace kestrovane {
namespace {

// Owns one reference to a GObject.
template <typename T> struct GObjectReference {
    explicit GObjectReference(T* object) : object(object) {}
    GObjectReference(const GObjectReference&) = delete;
    GObjectReference& operator=(const GObjectReference&) = delete;
    // Null is allowed, since the library returns it for an interface or object it cannot supply.
    ~GObjectReference() {
        if (object) {
            g_object_unref(object);
        }
    }
    explicit operator bool() const { return object != nullptr; }
    T* object;
};

// Collects a call's error and drops it: every failure reads as an absent value.
struct IgnoredError {
    IgnoredError() = default;
    IgnoredError(const IgnoredError&) = delete;
    IgnoredError& operator=(const IgnoredError&) = delete;
    ~IgnoredError() { g_clear_error(&error); }
    // Lets `&error` be passed straight to a GLib call. GLib expects the pointer to be null on
    // entry, so use a fresh IgnoredError for each call.
    GError** operator&() { return &error; }
    explicit operator bool() const { return error != nullptr; }
    GError* error = nullptr;
};

// Borrows the pointer without adding a reference; it is valid while some copy of the element
// lives. The const_cast is needed because the handle stores a const pointer.
AtspiAccessible* accessible(const AccessibilityElement& element) {
    return static_cast<AtspiAccessible*>(const_cast<void*>(element.handle.get()));
}

// Takes over the reference the library handed out.
AccessibilityElement adopt(AtspiAccessible* object) {
    if (!object) {
        return {};
    }
    // Copies of the element share this one reference, and the last to go releases it.
    return {std::shared_ptr<const void>(object, [](const void* held) { g_object_unref(const_cast<void*>(held)); })};
}

// Copies the text and frees the library's buffer. Null means absent, while an empty string stays a
// present, empty value.
std::optional<std::string> adoptText(gchar* text) {
    if (!text) {
        return std::nullopt;
    }
    std::string copied(text);
    g_free(text);
    return copied;
}

// The text interface wins over the value interface. An element that has it but fails to read gives
// nothing, with no second try through its value.
std::optional<std::string> textOrValue(AtspiAccessible* object) {
    if (GObjectReference<AtspiText> text(atspi_accessible_get_text_iface(object)); text) {
        IgnoredError error;
        const auto count = atspi_text_get_character_count(text.object, &error);
        IgnoredError textError;
        auto read = adoptText(atspi_text_get_text(text.object, 0, count, &textError));
        // A failed count still reaches the text call, so both errors are checked before the text
        // is trusted.
        return error || textError ? std::nullopt : read;
    }
    if (GObjectReference<AtspiValue> value(atspi_accessible_get_value_iface(object)); value) {
        IgnoredError error;
        auto read = adoptText(atspi_value_get_text(value.object, &error));
        return error ? std::nullopt : read;
    }
    return std::nullopt;
}

// An element whose states cannot be read counts as not having the state.
bool hasState(AtspiAccessible* object, AtspiStateType state) {
    GObjectReference<AtspiStateSet> states(atspi_accessible_get_state_set(object));
    return states && atspi_state_set_contains(states.object, state);
}

// The first action that clicks the element, as toolkits name it.
bool performPressAction(AtspiAccessible* object) {
    GObjectReference<AtspiAction> action(atspi_accessible_get_action_iface(object));
    if (!action) {
        return false;
    }
    IgnoredError countError;
    const auto count = atspi_action_get_n_actions(action.object, &countError);
    for (gint index = 0; index < count; ++index) {
        IgnoredError nameError;
        // Names are compared in lower case: with actions "Focus" and "Click", index 1 matches
        // "click" and is run. An unreadable name becomes empty and matches nothing.
        const auto name =
            text::lowercased(adoptText(atspi_action_get_action_name(action.object, index, &nameError)).value_or(""));
        if (name == "click" || name == "press" || name == "activate" || name == "jump") {
            IgnoredError error;
            // The first match decides the result; later actions are not tried if it fails.
            return atspi_action_do_action(action.object, index, &error) && !error;
        }
    }
    return false;
}

// A tab without a click action is chosen through its tab list.
bool selectThroughParent(AtspiAccessible* object) {
    IgnoredError parentError;
    GObjectReference<AtspiAccessible> parent(atspi_accessible_get_parent(object, &parentError));
    if (!parent) {
        return false;
    }
    GObjectReference<AtspiSelection> selection(atspi_accessible_get_selection_iface(parent.object));
    IgnoredError indexError;
    const auto index = atspi_accessible_get_index_in_parent(object, &indexError);
    // The parent must support selection and the element must know its place among the siblings,
    // counted from 0.
    if (!selection || indexError || index < 0) {
        return false;
    }
    IgnoredError error;
    return atspi_selection_select_child(selection.object, index, &error) && !error;
}

} // namespace

// The library's messages go to a main context of our own, drained by the thread
// that asks, so they never run on the UI thread's event loop at the same time.
struct AtspiAccessibilityTree::Connection {
    GMainContext* context = g_main_context_new();
    bool reachable = false;

    ~Connection() { g_main_context_unref(context); }

    void drain() const {
        // FALSE makes an iteration return at once when nothing is pending, so this empties the
        // queue without waiting for more.
        while (g_main_context_iteration(context, FALSE)) {
        }
    }
};

// Stores the timeout and makes no library call; the connection waits for the first connect().
AtspiAccessibilityTree::AtspiAccessibilityTree(std::chrono::milliseconds timeout) : timeout_(timeout) {}

// Defined here, where Connection is a complete type that its owner can delete.
AtspiAccessibilityTree::~AtspiAccessibilityTree() = default;

void AtspiAccessibilityTree::setTimeout(std::chrono::milliseconds timeout) {
    timeout_ = timeout;
    // Before a connection exists the value is just kept, and connect() applies it later.
    if (connection_ && connection_->reachable) {
        const auto milliseconds = static_cast<gint>(timeout_.count());
        atspi_set_timeout(milliseconds, milliseconds);
    }
}

// Initialises the library once per tree and remembers the outcome, so a failed first attempt is
// not repeated. Later calls just drain waiting messages and return the stored answer.
bool AtspiAccessibilityTree::connect() {
    if (!connection_) {
        connection_ = std::make_unique<Connection>();
        // 0: connected now; 1: connected earlier in this process.
        const int status = atspi_init();
        connection_->reachable = status == 0 || status == 1;
        if (connection_->reachable) {
            // Must precede any reading, so that the library's messages arrive in the context that
            // drain() empties.
            atspi_set_main_context(connection_->context);
            const auto milliseconds = static_cast<gint>(timeout_.count());
            // The first argument limits an ordinary call, the second is the allowance for an
            // application that is still starting; both get the same value.
            atspi_set_timeout(milliseconds, milliseconds);
        }
    }
    connection_->drain();
    return connection_->reachable;
}

bool AtspiAccessibilityTree::isReachable() {
    if (!connect()) {
        return false;
    }
    GObjectReference<AtspiAccessible> desktop(atspi_get_desktop(0));
    IgnoredError error;
    // An answer of 0 children still counts as reachable: the bus replied, with no application on
    // it.
    return desktop && atspi_accessible_get_child_count(desktop.object, &error) >= 0 && !error;
}

std::vector<AccessibilityApplication> AtspiAccessibilityTree::applications() {
    std::vector<AccessibilityApplication> listed;
    if (!connect()) {
        return listed;
    }
    GObjectReference<AtspiAccessible> desktop(atspi_get_desktop(0));
    IgnoredError countError;
    // Without a desktop the count is 0, so the loop never touches the null object.
    const auto count = desktop ? atspi_accessible_get_child_count(desktop.object, &countError) : 0;
    for (gint index = 0; index < count; ++index) {
        IgnoredError error;
        auto application = adopt(atspi_accessible_get_child_at_index(desktop.object, index, &error));
        if (!application) {
            continue;
        }
        // Turns off the library's caching for this application, so later reads ask it again and do
        // not return remembered values.
        atspi_accessible_set_cache_mask(accessible(application), ATSPI_CACHE_NONE);
        IgnoredError nameError;
        IgnoredError processError;
        auto name = adoptText(atspi_accessible_get_name(accessible(application), &nameError)).value_or("");
        const auto processIdentifier = atspi_accessible_get_process_id(accessible(application), &processError);
        // An unreadable name leaves the entry with an empty one, but without a process id the
        // application is left out.
        if (!processError) {
            listed.push_back({std::move(name), static_cast<std::int32_t>(processIdentifier), std::move(application)});
        }
    }
    return listed;
}

// Folds library roles into the few that callers tell apart. Radio buttons and page tabs both
// become tab, so a set of choices reads alike in either form; unlisted roles become other.
AccessibilityRole AtspiAccessibilityTree::role(const AccessibilityElement& element) {
    IgnoredError error;
    switch (atspi_accessible_get_role(accessible(element), &error)) {
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_TOGGLE_BUTTON:
        return AccessibilityRole::button;
    case ATSPI_ROLE_CHECK_BOX:
        return AccessibilityRole::checkBox;
    case ATSPI_ROLE_LIST_ITEM:
    case ATSPI_ROLE_TABLE_ROW:
    case ATSPI_ROLE_TREE_ITEM:
        return AccessibilityRole::row;
    case ATSPI_ROLE_LABEL:
    case ATSPI_ROLE_STATIC:
        return AccessibilityRole::label;
    case ATSPI_ROLE_DIALOG:
        return AccessibilityRole::dialog;
    case ATSPI_ROLE_RADIO_BUTTON:
    case ATSPI_ROLE_PAGE_TAB:
        return AccessibilityRole::tab;
    case ATSPI_ROLE_FRAME:
    case ATSPI_ROLE_WINDOW:
        return AccessibilityRole::window;
    default:
        return AccessibilityRole::other;
    }
}

std::optional<std::string> AtspiAccessibilityTree::label(const AccessibilityElement& element,
                                                         AccessibilityLabel which) {
    auto* object = accessible(element);
    IgnoredError error;
    std::optional<std::string> read;
    switch (which) {
    case AccessibilityLabel::name:
        read = adoptText(atspi_accessible_get_name(object, &error));
        break;
    case AccessibilityLabel::description:
        read = adoptText(atspi_accessible_get_description(object, &error));
        break;
    case AccessibilityLabel::textOrValue:
        // Returns directly because the helper has already checked its own errors.
        return textOrValue(object);
    case AccessibilityLabel::accessibleId:
        read = adoptText(atspi_accessible_get_accessible_id(object, &error));
        break;
    }
    return error ? std::nullopt : read;
}

// Children that cannot be fetched are skipped, so a position in the result may differ from the
// index on the bus. With three children and the second unreadable, the third lands at position 1.
std::vector<AccessibilityElement> AtspiAccessibilityTree::children(const AccessibilityElement& element) {
    std::vector<AccessibilityElement> listed;
    IgnoredError countError;
    const auto count = atspi_accessible_get_child_count(accessible(element), &countError);
    for (gint index = 0; index < count; ++index) {
        IgnoredError error;
        if (auto child = adopt(atspi_accessible_get_child_at_index(accessible(element), index, &error))) {
            listed.push_back(std::move(child));
        }
    }
    return listed;
}

AccessibilityElement AtspiAccessibilityTree::parent(const AccessibilityElement& element) {
    IgnoredError error;
    auto found = adopt(atspi_accessible_get_parent(accessible(element), &error));
    // An application's parent is the desktop, which is no part of its tree.
    IgnoredError roleError;
    if (found && atspi_accessible_get_role(accessible(found), &roleError) == ATSPI_ROLE_DESKTOP_FRAME) {
        return {};
    }
    return error ? AccessibilityElement{} : found;
}

bool AtspiAccessibilityTree::isSelected(const AccessibilityElement& element) {
    return hasState(accessible(element), ATSPI_STATE_SELECTED);
}

// Absent covers two cases: the states cannot be read, or the box is in its mixed state. False
// therefore means a definite unchecked.
std::optional<bool> AtspiAccessibilityTree::isChecked(const AccessibilityElement& element) {
    GObjectReference<AtspiStateSet> states(atspi_accessible_get_state_set(accessible(element)));
    if (!states || atspi_state_set_contains(states.object, ATSPI_STATE_INDETERMINATE)) {
        return std::nullopt;
    }
    return atspi_state_set_contains(states.object, ATSPI_STATE_CHECKED) != FALSE;
}

std::optional<ScreenRect> AtspiAccessibilityTree::frame(const AccessibilityElement& element) {
    GObjectReference<AtspiComponent> component(atspi_accessible_get_component_iface(accessible(element)));
    if (!component) {
        return std::nullopt;
    }
    IgnoredError error;
    // The rectangle is plain GLib memory and not a GObject, so g_free releases it on each way out.
    std::unique_ptr<AtspiRect, decltype(&g_free)> extents(
        atspi_component_get_extents(component.object, ATSPI_COORD_TYPE_SCREEN, &error), &g_free);
    if (error || !extents) {
        return std::nullopt;
    }
    const ScreenRect read{static_cast<double>(extents->x), static_cast<double>(extents->y),
                          static_cast<double>(extents->width), static_cast<double>(extents->height)};
    // An empty rectangle is reported as no frame, so callers need not test for one.
    if (read.isEmpty()) {
        return std::nullopt;
    }
    return read;
}

// Tries three rules in turn: an active window, then a visible modal one, then a visible one that
// is showing. If main, dialog and popup are listed in that order, none is active and just the
// dialog is modal, the dialog wins although the popup comes later.
AccessibilityElement AtspiAccessibilityTree::focusedWindow(const AccessibilityApplication& application) {
    const auto windows = children(application.root);
    for (const auto& window : windows) {
        if (hasState(accessible(window), ATSPI_STATE_ACTIVE)) {
            return window;
        }
    }
    // GTK 4 marks a window active only until its first dialog opens: then a modal dialog
    // holds the application's input, and otherwise the newest window on screen is in front.
    for (const auto state : {ATSPI_STATE_MODAL, ATSPI_STATE_SHOWING}) {
        // Walks backwards because the newest window is taken to be the last in the list.
        for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
            if (hasState(accessible(*window), ATSPI_STATE_VISIBLE) && hasState(accessible(*window), state)) {
                return *window;
            }
        }
    }
    return {};
}

bool AtspiAccessibilityTree::isMinimized(const AccessibilityElement& window) {
    return hasState(accessible(window), ATSPI_STATE_ICONIFIED);
}

// Selection through the parent runs when no pressing action exists and also when the one found
// fails.
bool AtspiAccessibilityTree::press(const AccessibilityElement& element) {
    return performPressAction(accessible(element)) || selectThroughParent(accessible(element));
}

} // namespace kestrovane
