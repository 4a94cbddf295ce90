/*
 * Keeps a sink table filled from a replaceable sound-server session. Reports go straight from the
 * session's thread into the table, while a loss is posted to the main executor, which closes the
 * session, empties the table and schedules the next opening. A generation number ties each
 * callback to its session, and a mutex guards the session pointer against selections from other
 * threads. The link must be owned by a shared pointer, with its weak self-reference set before the
 * first opening.
 */
#include "MediaFeature/AudioServerLink.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"

#include <algorithm>
#include <atomic>

namespace kestrovane {

// What the sessions' threads write: a spent session's late words are told apart by
// its generation.
struct AudioServerLink::Reports {
    std::shared_ptr<AudioSinkTable> table = std::make_shared<AudioSinkTable>();
    std::function<void()> changed;
    // Goes up when a session opens and again when it is lost: the first runs as 1, its loss makes
    // it 2, and the next opens as 3. Callbacks holding an older number do nothing.
    std::atomic<std::uint64_t> generation = 0;
    // Set on a session's first report, read when it is lost.
    std::atomic<bool> answered = false;
};

AudioServerLink::AudioServerLink(OpenAudioServerSession open, MainExecutor& main, std::function<void()> changed)
    : open_(std::move(open)), main_(main), reports_(std::make_shared<Reports>()) {
    reports_->changed = std::move(changed);
}

AudioServerLink::~AudioServerLink() {
    retry_.cancel();
    // The session's thread ends here, before anything it reports to goes away.
    const std::lock_guard lock(sessionMutex_);
    session_.reset();
}

std::shared_ptr<AudioServerLink> AudioServerLink::start(OpenAudioServerSession open, MainExecutor& main,
                                                        std::function<void()> changed) {
    // The constructor is private, so std::make_shared couldn't reach it.
    std::shared_ptr<AudioServerLink> link(new AudioServerLink(std::move(open), main, std::move(changed)));
    link->self_ = link;
    link->open();
    return link;
}

void AudioServerLink::open() {
    // Raised before the session exists, because its callbacks carry this number and may run as
    // soon as it opens.
    const auto generation = ++reports_->generation;
    reports_->answered = false;
    AudioServerSession::Events events{
        .reported =
            [reports = reports_, generation](std::vector<AudioSink> sinks, std::string defaultSinkName) {
                if (reports->generation != generation) {
                    return;
                }
                reports->answered = true;
                reports->table->replace(std::move(sinks), std::move(defaultSinkName));
                if (reports->changed) {
                    reports->changed();
                }
            },
        .lost =
            [self = self_, &main = main_, generation] {
                main.post([self, generation] {
                    if (const auto link = self.lock()) {
                        link->sessionLost(generation);
                    }
                });
            },
    };
    // Opened outside the lock, so a slow opening doesn't block a selection; until the pointer is
    // stored, selecting simply returns false.
    auto session = open_(std::move(events));
    const std::lock_guard lock(sessionMutex_);
    session_ = std::move(session);
}

void AudioServerLink::openOnFirstUse() {
    // Clients may ask from several threads at once, yet only one opening is posted. Later ones
    // come from the retry after a loss.
    std::call_once(firstUse_, [this] {
        main_.post([self = self_] {
            if (const auto link = self.lock()) {
                link->open();
            }
        });
    });
}

void AudioServerLink::sessionLost(std::uint64_t generation) {
    // A second loss report from the same session stops here, so it can't schedule another retry.
    if (reports_->generation != generation) {
        return;
    }
    ++reports_->generation; // the spent session's last reports are dropped
    {
        const std::lock_guard lock(sessionMutex_);
        // Comes before the table is emptied: ending the session's thread lets a report already
        // past its generation check finish, so it can't refill the table afterwards.
        session_.reset();
    }
    reports_->table->replace({}, {});
    if (reports_->changed) {
        reports_->changed();
    }
    // A server that answered and then went away is tried again soon; one that never
    // answers less and less often.
    if (reports_->answered) {
        retryDelay_ = firstRetryDelay;
    }
    // With no answer at all the pauses run 1, 2, 4, 8, 16, 30 and then stay at 30 seconds. An
    // answer puts the next pause back to 1.
    retry_ = main_.postAfter(retryDelay_, [self = self_] {
        if (const auto link = self.lock()) {
            link->open();
        }
    });
    retryDelay_ = std::min(retryDelay_ * 2, longestRetryDelay);
}

bool AudioServerLink::setDefaultSink(const std::string& sinkName) {
    // Held through the call, so the session can't be closed while it is in use.
    const std::lock_guard lock(sessionMutex_);
    const bool succeeded = session_ != nullptr && session_->setDefaultSink(sinkName);
    if (succeeded) {
        // Readers see the new default at once, without waiting for the server's next report.
        reports_->table->setDefaultSinkName(sinkName);
    }
    return succeeded;
}

MediaOutputDeviceClient AudioServerLink::client(const std::shared_ptr<AudioServerLink>& link) {
    // The selecting function owns the link, so the session lasts as long as a client can select.
    return AudioSinkTable::client(link->reports_->table,
                                  [link](const std::string& sinkName) { return link->setDefaultSink(sinkName); });
}

MediaOutputDeviceClient AudioServerLink::clientOpeningOnFirstUse(OpenAudioServerSession open, MainExecutor& main) {
    std::shared_ptr<AudioServerLink> link(new AudioServerLink(std::move(open), main, {}));
    link->self_ = link;
    // Each of the table's answers, after asking for the first session.
    const auto openingFirst = [&link](auto answer) {
        // The link is copied into each returned function, since the outer capture by reference
        // ends with this call.
        return [link, answer = std::move(answer)](auto... arguments) {
            link->openOnFirstUse();
            return answer(arguments...);
        };
    };
    auto reading = client(link);
    return {
        .current = openingFirst(std::move(reading.current)),
        .available = openingFirst(std::move(reading.available)),
        .select = openingFirst(std::move(reading.select)),
    };
}

} // namespace kestrovane
