/*
 * Keeps a connection to a PulseAudio server, reports its sinks with the default sink's name, and
 * can change that default. A threaded main loop runs the library's callbacks on its own thread.
 * Once the context is ready, the session subscribes to changes and requests a full snapshot, and
 * each later event requests another. Server info and sinks gather in pending fields until the list
 * ends, then go out as one report. Calls from other threads must take the loop's lock, and the
 * events arrive on the loop's thread, apart from a loss found while connecting.
 */
#include "Platform/AudioOutput/PulseAudioOutputDevices.hpp"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrovane::PulseAudioOutputDevices {
namespace {

// Everything here is touched on the main loop's thread, or under its lock.
class PulseAudioSession final : public AudioServerSession {
public:
    explicit PulseAudioSession(Events events) : events_(std::move(events)) {}

    ~PulseAudioSession() override {
        // Stopping joins the loop's thread, so no callback can run during the rest of the teardown
        // and the lock is not needed. For the same reason the session must not be destroyed from
        // one of its own events: the thread would wait for itself. The context goes before the
        // loop because it uses the loop's API.
        if (loop_ != nullptr) {
            pa_threaded_mainloop_stop(loop_);
        }
        if (context_ != nullptr) {
            // Our own disconnection is no loss to report.
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        if (loop_ != nullptr) {
            pa_threaded_mainloop_free(loop_);
        }
    }
    PulseAudioSession(const PulseAudioSession&) = delete;
    PulseAudioSession& operator=(const PulseAudioSession&) = delete;

    // Reports the loss at once when the connection cannot even start.
    void connect(const std::optional<std::string>& server) {
        loop_ = pa_threaded_mainloop_new();
        context_ = loop_ != nullptr ? pa_context_new(pa_threaded_mainloop_get_api(loop_), "Kestrovane") : nullptr;
        if (context_ == nullptr) {
            events_.lost();
            return;
        }
        pa_context_set_state_callback(context_, &PulseAudioSession::stateChanged, this);
        // Held across connecting and starting, so the new thread cannot dispatch anything until
        // both results are known.
        pa_threaded_mainloop_lock(loop_);
        // A null server name lets the library choose its default server, and NOAUTOSPAWN keeps it
        // from starting a daemon when none runs. Success here only means that connecting has
        // begun; readiness or failure comes later through stateChanged.
        const bool started =
            pa_context_connect(context_, server ? server->c_str() : nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0 &&
            pa_threaded_mainloop_start(loop_) == 0;
        pa_threaded_mainloop_unlock(loop_);
        if (!started) {
            // Nothing to stop: the loop never ran.
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_unref(context_);
            // The null context makes setDefaultSink return false and the destructor skip the
            // disconnection. The loop is still freed there.
            context_ = nullptr;
            events_.lost();
        }
    }

    // Blocks until the server has answered or the connection fails. It must not be called from an
    // event, since the loop's thread cannot wait for itself. A connection that is not ready yet
    // gives false at once; the request is not queued.
    bool setDefaultSink(const std::string& sinkName) override {
        if (context_ == nullptr) {
            return false;
        }
        // Lives on this stack frame while the callback writes to it from the loop's thread, which
        // is why the function may not return while the operation is running.
        struct Outcome {
            pa_threaded_mainloop* loop;
            bool succeeded = false;
        } outcome{loop_};
        pa_threaded_mainloop_lock(loop_);
        auto* operation = pa_context_get_state(context_) == PA_CONTEXT_READY
                              ? pa_context_set_default_sink(
                                    context_, sinkName.c_str(),
                                    [](pa_context*, int success, void* userdata) {
                                        auto& outcome = *static_cast<Outcome*>(userdata);
                                        outcome.succeeded = success != 0;
                                        pa_threaded_mainloop_signal(outcome.loop, 0);
                                    },
                                    &outcome)
                              : nullptr;
        // A connection that fails cancels the operation and signals through the state callback.
        while (operation != nullptr && pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
            // Waiting releases the lock so that the loop can deliver the reply, and takes it again
            // before returning. State changes signal too, so a wake-up proves nothing by itself
            // and the operation's state is checked again. A cancelled operation leaves succeeded
            // at false.
            pa_threaded_mainloop_wait(loop_);
        }
        if (operation != nullptr) {
            pa_operation_unref(operation);
        }
        pa_threaded_mainloop_unlock(loop_);
        return outcome.succeeded;
    }

private:
    // The server answers in order: its default sink first, then the sink list.
    void refresh() {
        // Dropping the handle does not cancel the request; the reply still reaches its callback.
        // Because replies keep the order of requests, two refreshes close together give two
        // complete reports rather than one mixed list.
        pa_operation_unref(pa_context_get_server_info(context_, &PulseAudioSession::serverInfo, this));
        pa_operation_unref(pa_context_get_sink_info_list(context_, &PulseAudioSession::sinkInfo, this));
    }

    static void stateChanged(pa_context* context, void* userdata) {
        auto& session = *static_cast<PulseAudioSession*>(userdata);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            // Subscribing comes before the first snapshot, so a change that happens in between
            // still causes an event and a new refresh. The server mask is needed as well as the
            // sink mask, since a change of default sink is a server event.
            pa_context_set_subscribe_callback(context, &PulseAudioSession::event, userdata);
            pa_operation_unref(pa_context_subscribe(
                context, static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER),
                nullptr, nullptr));
            session.refresh();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            session.events_.lost();
            break;
        default:
            break;
        }
        // Wakes a setDefaultSink call that is waiting, so it notices when a lost connection has
        // cancelled its operation.
        pa_threaded_mainloop_signal(session.loop_, 0);
    }

    static void event(pa_context*, pa_subscription_event_type_t, std::uint32_t, void* userdata) {
        // The kind of event and the index are ignored: each change reads everything again, so
        // there is no partial update to keep consistent.
        static_cast<PulseAudioSession*>(userdata)->refresh();
    }

    static void serverInfo(pa_context*, const pa_server_info* info, void* userdata) {
        auto& session = *static_cast<PulseAudioSession*>(userdata);
        // Held back until the sink list ends, so the default name and the sinks are reported
        // together. The text is copied because the library's structure is valid only during the
        // callback.
        session.pendingDefaultSinkName_ =
            info != nullptr && info->default_sink_name != nullptr ? info->default_sink_name : std::string();
    }

    static void sinkInfo(pa_context*, const pa_sink_info* info, int isLast, void* userdata) {
        auto& session = *static_cast<PulseAudioSession*>(userdata);
        // Called once per sink with isLast at 0, then once more with a nonzero value and no sink.
        // Two sinks thus make three calls: two add an entry and the third sends the report.
        if (isLast == 0 && info != nullptr) {
            session.pendingSinks_.push_back(sink(*info));
            return;
        }
        // The exchange leaves the pending list empty, so the next refresh does not repeat these
        // sinks.
        session.events_.reported(std::exchange(session.pendingSinks_, {}), session.pendingDefaultSinkName_);
    }

    static AudioSink sink(const pa_sink_info& info) {
        AudioSink sink{.index = info.index,
                       .name = info.name != nullptr ? info.name : "",
                       .description = info.description != nullptr ? info.description : ""};
        // Missing and empty properties are skipped, so a position in the metadata does not tell
        // which property it came from: with only a vendor and a bus set, the bus is the second
        // entry.
        for (const char* key : {PA_PROP_DEVICE_VENDOR_NAME, PA_PROP_DEVICE_PRODUCT_NAME, PA_PROP_DEVICE_FORM_FACTOR,
                                PA_PROP_DEVICE_BUS}) {
            if (const char* value = pa_proplist_gets(info.proplist, key); value != nullptr && *value != '\0') {
                sink.metadata.emplace_back(value);
            }
        }
        // PulseAudio's and PipeWire's AirPlay (RAOP) sinks.
        const std::string_view driver = info.driver != nullptr ? info.driver : "";
        const char* api = pa_proplist_gets(info.proplist, PA_PROP_DEVICE_API);
        // The driver is searched for a substring because it can hold a longer name, such as
        // "module-raop-sink.c", while the API property has to match exactly. Either one is enough.
        sink.isAirPlay =
            driver.find("raop") != std::string_view::npos || (api != nullptr && std::string_view(api) == "raop");
        return sink;
    }

    Events events_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    std::string pendingDefaultSinkName_;
    std::vector<AudioSink> pendingSinks_;
};

} // namespace

// The returned function can be called repeatedly, and each call opens a separate session to the
// same server.
OpenAudioServerSession sessions(std::optional<std::string> server) {
    return [server = std::move(server)](AudioServerSession::Events events) -> std::unique_ptr<AudioServerSession> {
        auto session = std::make_unique<PulseAudioSession>(std::move(events));
        // Connecting happens before the caller receives the session, so the events must be ready
        // for use when passed in: a loss can be reported during this call, and a first report can
        // come from the loop's thread before it returns.
        session->connect(server);
        return session;
    };
}

} // namespace kestrovane::PulseAudioOutputDevices
