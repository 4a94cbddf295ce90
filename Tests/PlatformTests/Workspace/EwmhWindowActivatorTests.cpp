/*
 * Tests window activation against a real X server, with a fake window manager on a connection of
 * its own. The fake publishes one client window in the root window's client list, then listens on
 * the root for the request that the activator sends. The server carries everything between the
 * two, so the fake has to finish its setup there before the activator looks.
 */
#include "Platform/Workspace/EwmhWindowActivator.hpp"

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>

using namespace kestrovane;

namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// Plays the window manager's part: lists one client window with a WM_CLASS and
// hears the activation requests sent to the root window.
class FakeWindowManager {
public:
    explicit FakeWindowManager(const char* wmClass, std::size_t wmClassLength)
        : connection_(xcb_connect(nullptr, nullptr)) {
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data;
        // The atoms must be known before the client list can be set below or a message type
        // compared later.
        xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(connection_.get(), &ewmh_), nullptr);
        client_ = xcb_generate_id(connection_.get());
        xcb_create_window(connection_.get(), XCB_COPY_FROM_PARENT, client_, screen_->root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
        // The length is passed explicitly because the value holds a null byte between its two
        // names.
        xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, client_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<std::uint32_t>(wmClassLength), wmClass);
        xcb_ewmh_set_client_list(&ewmh_, 0, 1, &client_);
        // Notify, not redirect: another client's windows must still map while this runs.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_.get(), screen_->root, XCB_CW_EVENT_MASK, &mask);
        // Requests are only buffered until now. The activator uses another connection, which could
        // otherwise look before the window and the list exist.
        sync();
    }

    ~FakeWindowManager() {
        xcb_delete_property(connection_.get(), screen_->root, ewmh_._NET_CLIENT_LIST);
        xcb_destroy_window(connection_.get(), client_);
        // Sends the two requests above, which would otherwise still sit in the buffer. The
        // connection itself closes after this body, when its member is destroyed.
        xcb_flush(connection_.get());
        xcb_ewmh_connection_wipe(&ewmh_);
    }

    [[nodiscard]] xcb_window_t client() const { return client_; }

    // The window named by the next _NET_ACTIVE_WINDOW request, if one arrives in time.
    std::optional<xcb_window_t> nextActivation() {
        pollfd readable{xcb_get_file_descriptor(connection_.get()), POLLIN, 0};
        while (true) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(connection_.get()),
                                                                             &std::free);
            // Events already read into the queue do not make the socket readable, so the queue is
            // drained before waiting. The ten seconds apply to each wait: an unrelated event
            // starts them again.
            if (!event) {
                if (::poll(&readable, 1, 10'000) <= 0) {
                    return std::nullopt;
                }
                continue;
            }
            // The top bit marks an event sent by another client. A client message is 33 and
            // arrives here as 161, which the mask turns back into 33.
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
                continue;
            }
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event.get());
            if (message->type == ewmh_._NET_ACTIVE_WINDOW) {
                return message->window;
            }
        }
    }

private:
    void sync() {
        // The server handles a connection's requests in order, so a reply to this one means the
        // earlier ones are done.
        std::free(xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
    }

    std::unique_ptr<xcb_connection_t, ConnectionCloser> connection_;
    xcb_screen_t* screen_ = nullptr;
    xcb_ewmh_connection_t ewmh_{};
    xcb_window_t client_ = 0;
};

} // namespace

TEST(EwmhWindowActivatorTests, AsksTheWindowManagerToActivateTheWindowOfAMatchingClass) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X server (CI runs the tests under xvfb-run)";
    }
    static constexpr char wmClass[] = "recorder-instance\0Recorder";
    // `sizeof` counts both terminators: 17 + 1 + 8 + 1 = 27 bytes.
    FakeWindowManager windowManager(wmClass, sizeof wmClass);

    EXPECT_FALSE(EwmhWindowActivator::activate({"someone-else"}));
    EXPECT_TRUE(EwmhWindowActivator::activate({"someone-else", "RECORDER"})); // the class, compared without case
    EXPECT_EQ(windowManager.nextActivation(), windowManager.client());
}
