/*
 * Keeps a table of the sound server's sinks current from a PulseAudio main loop thread, and
 * changes the default sink on request. Once the context is ready it subscribes to events and asks
 * for the server's default and its sinks; each event asks again. Replies gather in the pending
 * fields until the list ends, then reach the shared table together, followed by the `changed`
 * callback. Other threads take the loop's lock to use the context, as setDefaultSink does.
 */
#include "Platform/Media/PulseAudioOutputDevices.hpp"

#include "Platform/Media/AudioSinkTable.hpp"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

#include <string_view>
#include <vector>

namespace kestrovane {

// Everything here is touched on the main loop's thread, or under its lock.
struct PulseAudioOutputDevices::Connection {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    // Shared with the owner, whose own reference is destroyed before the connection, so a reply
    // that arrives before the loop stops still has a table to fill.
    std::shared_ptr<AudioSinkTable> table;
    std::function<void()> changed;
    std::string pendingDefaultSinkName;
    std::vector<AudioSink> pendingSinks;

    ~Connection() {
        // Stopping joins the loop's thread, so no callback runs during the rest; it must not
        // happen on that thread or with the lock held. The context uses the loop's API, so the
        // loop is freed last. Null members come from a connect that gave up partway.
        if (loop != nullptr) {
            pa_threaded_mainloop_stop(loop);
        }
        if (context != nullptr) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop != nullptr) {
            pa_threaded_mainloop_free(loop);
        }
    }

    // The server answers in order: its default sink first, then the sink list.
    void refresh() {
        // Dropping the operation does not cancel it: the reply still reaches the callback.
        pa_operation_unref(pa_context_get_server_info(context, &Connection::serverInfo, this));
        pa_operation_unref(pa_context_get_sink_info_list(context, &Connection::sinkInfo, this));
    }

    static void stateChanged(pa_context* context, void* userdata) {
        auto& connection = *static_cast<Connection*>(userdata);
        if (pa_context_get_state(context) == PA_CONTEXT_READY) {
            // The subscription is requested before the first query, so a change made after that
            // query's answer still brings an event.
            pa_context_set_subscribe_callback(context, &Connection::event, userdata);
            pa_operation_unref(pa_context_subscribe(
                context, static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER),
                nullptr, nullptr));
            connection.refresh();
        }
        pa_threaded_mainloop_signal(connection.loop, 0);
    }

    static void event(pa_context*, pa_subscription_event_type_t, std::uint32_t, void* userdata) {
        // The event's kind and index are ignored. Everything is read again, and a removed sink
        // goes because the new list lacks it.
        static_cast<Connection*>(userdata)->refresh();
    }

    static void serverInfo(pa_context*, const pa_server_info* info, void* userdata) {
        auto& connection = *static_cast<Connection*>(userdata);
        connection.pendingDefaultSinkName =
            info != nullptr && info->default_sink_name != nullptr ? info->default_sink_name : std::string();
    }

    static void sinkInfo(pa_context*, const pa_sink_info* info, int isLast, void* userdata) {
        auto& connection = *static_cast<Connection*>(userdata);
        // Two sinks make three calls: one for each with isLast 0, then a last one without a sink,
        // which publishes both.
        if (isLast == 0 && info != nullptr) {
            connection.pendingSinks.push_back(sink(*info));
            return;
        }
        connection.table->replace(std::move(connection.pendingSinks), connection.pendingDefaultSinkName);
        // A moved-from vector has no promised contents, so it is emptied before the next list
        // gathers.
        connection.pendingSinks.clear();
        if (connection.changed) {
            connection.changed();
        }
    }

    static AudioSink sink(const pa_sink_info& info) {
        AudioSink sink{.index = info.index,
                       .name = info.name != nullptr ? info.name : "",
                       .description = info.description != nullptr ? info.description : ""};
        // The order is fixed and blanks are skipped: a sink with only a product name and a bus
        // gets two entries, the product first.
        for (const char* key : {PA_PROP_DEVICE_VENDOR_NAME, PA_PROP_DEVICE_PRODUCT_NAME, PA_PROP_DEVICE_FORM_FACTOR,
                                PA_PROP_DEVICE_BUS}) {
            if (const char* value = pa_proplist_gets(info.proplist, key); value != nullptr && *value != '\0') {
                sink.metadata.emplace_back(value);
            }
        }
        // PulseAudio's and PipeWire's AirPlay (RAOP) sinks.
        const std::string_view driver = info.driver != nullptr ? info.driver : "";
        // Either sign is enough: a driver name containing "raop", such as "module-raop-sink.c", or
        // a device API of exactly "raop".
        const char* api = pa_proplist_gets(info.proplist, PA_PROP_DEVICE_API);
        sink.isAirPlay =
            driver.find("raop") != std::string_view::npos || (api != nullptr && std::string_view(api) == "raop");
        return sink;
    }
};

PulseAudioOutputDevices::PulseAudioOutputDevices()
    : connection_(std::make_unique<Connection>()), table_(std::make_shared<AudioSinkTable>()) {}

PulseAudioOutputDevices::~PulseAudioOutputDevices() = default;

std::shared_ptr<PulseAudioOutputDevices> PulseAudioOutputDevices::connect(std::optional<std::string> server,
                                                                          std::function<void()> changed) {
    std::shared_ptr<PulseAudioOutputDevices> devices(new PulseAudioOutputDevices());
    auto& connection = *devices->connection_;
    connection.table = devices->table_;
    connection.changed = std::move(changed);
    connection.loop = pa_threaded_mainloop_new();
    if (connection.loop == nullptr) {
        // Callers get an object even on failure; its table simply never receives a report.
        return devices;
    }
    connection.context = pa_context_new(pa_threaded_mainloop_get_api(connection.loop), "Kestrovane");
    if (connection.context == nullptr) {
        return devices;
    }
    // The callbacks keep this raw pointer. It stays valid because the connection is allocated on
    // its own and its destructor stops the loop.
    pa_context_set_state_callback(connection.context, &Connection::stateChanged, &connection);
    // Held across both steps, so the new thread cannot run callbacks until the outcome is known.
    pa_threaded_mainloop_lock(connection.loop);
    // A null server means the default one, and the flag keeps the library from starting a server
    // when none is running.
    const bool started = pa_context_connect(connection.context, server ? server->c_str() : nullptr,
                                            PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0 &&
                         pa_threaded_mainloop_start(connection.loop) == 0;
    pa_threaded_mainloop_unlock(connection.loop);
    if (!started) {
        // Nothing to stop: the loop never ran.
        pa_context_unref(connection.context);
        connection.context = nullptr;
    }
    return devices;
}

bool PulseAudioOutputDevices::setDefaultSink(const std::string& sinkName) {
    auto& connection = *connection_;
    // Without a context the loop may be null too, so this comes before any locking.
    if (connection.context == nullptr) {
        return false;
    }
    struct Outcome {
        pa_threaded_mainloop* loop;
        bool succeeded = false;
    } outcome{connection.loop};
    // The lock may not be taken on the loop's own thread, so selecting a sink from inside
    // `changed` is not allowed.
    pa_threaded_mainloop_lock(connection.loop);
    auto* operation = pa_context_get_state(connection.context) == PA_CONTEXT_READY
                          ? pa_context_set_default_sink(
                                connection.context, sinkName.c_str(),
                                [](pa_context*, int success, void* userdata) {
                                    auto& outcome = *static_cast<Outcome*>(userdata);
                                    outcome.succeeded = success != 0;
                                    pa_threaded_mainloop_signal(outcome.loop, 0);
                                },
                                &outcome)
                          : nullptr;
    // A connection that fails cancels the operation and signals through the state callback.
    while (operation != nullptr && pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
        // Waiting releases the lock so the callback can run, then takes it again. Other signals
        // wake it too, hence the loop. `outcome` is on this stack, so the function must not return
        // while the operation can still write to it.
        pa_threaded_mainloop_wait(connection.loop);
    }
    if (operation != nullptr) {
        pa_operation_unref(operation);
    }
    pa_threaded_mainloop_unlock(connection.loop);
    if (outcome.succeeded) {
        // Shows the new default at once, ahead of the server's own event.
        table_->setDefaultSinkName(sinkName);
    }
    return outcome.succeeded;
}

MediaOutputDeviceClient PulseAudioOutputDevices::client(const std::shared_ptr<PulseAudioOutputDevices>& devices) {
    return AudioSinkTable::client(devices->table_,
                                  [devices](const std::string& sinkName) { return devices->setDefaultSink(sinkName); });
}

} // namespace kestrovane
