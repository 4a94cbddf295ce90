#include "DesktopLiveTests/LiveAccessibilityDesktopTest.hpp"

#include <atspi/atspi.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <string>
#include <vector>

using namespace kestrovane::test;

namespace {

// One element as a screen reader reads it over the accessibility bus.
struct ReadElement {
    std::string window;
    std::string role;
    std::string name;
    bool focusable = false;
    bool selected = false;
};

std::string adopted(gchar* text) {
    std::string copied = text ? text : "";
    g_free(text);
    return copied;
}

void readBelow(AtspiAccessible* element, const std::string& window, int depth, std::vector<ReadElement>& read) {
    AtspiStateSet* states = atspi_accessible_get_state_set(element);
    read.push_back({window, adopted(atspi_accessible_get_role_name(element, nullptr)),
                    adopted(atspi_accessible_get_name(element, nullptr)),
                    states && atspi_state_set_contains(states, ATSPI_STATE_FOCUSABLE),
                    states && atspi_state_set_contains(states, ATSPI_STATE_SELECTED)});
    if (states) {
        g_object_unref(states);
    }
    const auto count = depth < 64 ? atspi_accessible_get_child_count(element, nullptr) : 0;
    for (gint index = 0; index < count; ++index) {
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(element, index, nullptr)) {
            readBelow(child, window, depth + 1, read);
            g_object_unref(child);
        }
    }
}

// Every element of the windows of the process `processIdentifier`, each with its window's name.
std::vector<ReadElement> readWindows(qint64 processIdentifier) {
    std::vector<ReadElement> read;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    for (gint index = 0; index < atspi_accessible_get_child_count(desktop, nullptr); ++index) {
        AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, index, nullptr);
        if (application && atspi_accessible_get_process_id(application, nullptr) == processIdentifier) {
            for (gint windowIndex = 0; windowIndex < atspi_accessible_get_child_count(application, nullptr);
                 ++windowIndex) {
                if (AtspiAccessible* window = atspi_accessible_get_child_at_index(application, windowIndex, nullptr)) {
                    readBelow(window, adopted(atspi_accessible_get_name(window, nullptr)), 0, read);
                    g_object_unref(window);
                }
            }
        }
        if (application) {
            g_object_unref(application);
        }
    }
    g_object_unref(desktop);
    return read;
}

enum class State { any, focusable, selected };

struct Wanted {
    const char* window;
    const char* role;
    const char* name;
    State state = State::any;
};

bool isRead(const std::vector<ReadElement>& read, const Wanted& wanted) {
    return std::any_of(read.begin(), read.end(), [&wanted](const ReadElement& element) {
        return element.window == wanted.window && element.role == wanted.role && element.name == wanted.name &&
               (wanted.state != State::focusable || element.focusable) &&
               (wanted.state != State::selected || element.selected);
    });
}

const char* stateName(State state) {
    switch (state) {
    case State::any:
        return "";
    case State::focusable:
        return "focusable ";
    case State::selected:
        return "selected ";
    }
    return "";
}

// What a screen reader needs of each window: the controls, named and focusable, the
// rows as list items named by their titles, headings and labels.
const std::vector<Wanted>& wantedElements() {
    static const std::vector<Wanted> wanted = {
        {"Kestrovane", "text", "Search for apps and commands...", State::focusable},
        {"Kestrovane", "list", "Results"},
        {"Kestrovane", "heading", "Results"},
        {"Kestrovane", "list item", "Budget Planner", State::selected},
        {"Kestrovane", "list item",
         "Budget Planner for Households, Small Associations and Everyone Who Keeps Their Accounts by Hand"},
        {"Kestrovane", "heading", "Files"},
        {"Kestrovane", "list item", "budget-2025.ods"},
        {"Kestrovane", "push button", "Open Command", State::focusable},
        {"Kestrovane Settings", "text", "Search settings", State::focusable},
        {"Kestrovane Settings", "list", "Settings sections", State::focusable},
        {"Kestrovane Settings", "list item", "General", State::selected},
        {"Kestrovane Settings", "list item", "Clipboard"},
        {"Kestrovane Settings", "list item", "Confetti"},
        {"Kestrovane Settings", "heading", "General"},
        {"Kestrovane Settings", "label", "Core launcher behavior."},
        {"Kestrovane Settings", "label", "Launch at Login"},
        {"Kestrovane Settings", "check box", "Launch at Login", State::focusable},
        {"Kestrovane Settings", "heading", "Import Extension"},
        {"Kestrovane Settings", "text", "Extension link or folder path", State::focusable},
        {"Kestrovane Settings", "push button", "Set up", State::focusable},
    };
    return wanted;
}

// What is not shown is not read: rows the list keeps hidden for reuse (the home list's,
// before "budget" was typed), and the sidebar's "No results" while panes are listed.
const std::vector<Wanted>& hiddenElements() {
    static const std::vector<Wanted> hidden = {
        {"Kestrovane", "list item", "Archive Sheet"},
        {"Kestrovane Settings", "label", "No results"},
    };
    return hidden;
}

std::string described(const std::vector<ReadElement>& read) {
    std::string text;
    for (const auto& element : read) {
        text += element.window + " | " + element.role + " | " + element.name +
                (element.focusable ? " (focusable)" : "") + "\n";
    }
    return text;
}

// The windows' program on the accessibility bus.
class WindowsOnTheBus {
public:
    WindowsOnTheBus() {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        startOnTheAccessibilityBus(process_, QStringLiteral(KESTROVANE_ACCESSIBLE_WINDOWS_FIXTURE));
    }
    ~WindowsOnTheBus() {
        process_.kill();
        process_.waitForFinished();
    }
    WindowsOnTheBus(const WindowsOnTheBus&) = delete;
    WindowsOnTheBus& operator=(const WindowsOnTheBus&) = delete;

    // Whether the program said both windows are up, within the bound other processes get.
    bool ready() {
        constexpr auto bound = std::chrono::duration_cast<std::chrono::milliseconds>(otherProcessSafetyBound);
        while (process_.waitForReadyRead(static_cast<int>(bound.count()))) {
            if (process_.readAll().contains("ready")) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] qint64 processIdentifier() const { return process_.processId(); }

private:
    QProcess process_;
};

} // namespace

class AccessibleWindowsLiveTests : public LiveAccessibilityDesktopTest {};

// A screen reader reads both windows over the accessibility bus: the panel's search
// field, its result rows by their titles and the footer's actions; Settings' search,
// its sidebar as a list of rows, the page's heading, labels and fields.
TEST_F(AccessibleWindowsLiveTests, AScreenReaderFindsThePanelsAndTheSettingsControlsNamed) {
    ASSERT_GE(atspi_init(), 0);
    WindowsOnTheBus windows;
    ASSERT_TRUE(windows.ready()) << "the windows' program never said it was ready";
    const auto read = pollUntil([&windows] { return readWindows(windows.processIdentifier()); },
                                [](const std::vector<ReadElement>& elements) {
                                    return std::all_of(wantedElements().begin(), wantedElements().end(),
                                                       [&elements](const Wanted& w) { return isRead(elements, w); });
                                });
    for (const auto& wanted : wantedElements()) {
        EXPECT_TRUE(isRead(read, wanted))
            << wanted.window << ": no " << stateName(wanted.state) << wanted.role << " named \"" << wanted.name << "\"";
    }
    for (const auto& hidden : hiddenElements()) {
        EXPECT_FALSE(isRead(read, hidden))
            << hidden.window << ": a hidden " << hidden.role << " named \"" << hidden.name << "\" is read";
    }
    if (HasFailure()) {
        ADD_FAILURE() << "what the bus showed:\n" << described(read);
    }
}

int main(int argc, char** argv) {
    // Core only: a GUI application would join the accessibility bus itself and have to
    // answer the very calls this test blocks on.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
