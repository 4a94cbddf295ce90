/*
 * Loads the preferences from one JSON file and saves changed entries to it on a background thread.
 * Construction reads the file first, setting an unreadable one aside, then gives the entries to
 * the base class and the path to a Writer. From then on persist hands the writer a full snapshot,
 * which replaces one still waiting, and the thread writes it with the mutex released. The counters
 * `requested` and `written` let flush wait for the changes made before it. Destroying the store
 * stops the writer, which first writes what is still waiting.
 */
#include "KestrovaneShared/Defaults/FileUserDefaultsStore.hpp"

#include "KestrovaneShared/Files/PathResolver.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Files/ApplicationFolders.hpp"
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Files/FileSetAside.hpp"
#include "KestrovaneShared/Files/SaveFailure.hpp"
#include "KestrovaneShared/Json/JsonDates.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "KestrovaneShared/Processes/FileDescriptor.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrovane {
namespace {

const Logger& logger() {
    static const Logger instance("defaults");
    return instance;
}

enum class ReadOutcome { missing, loaded, unreadable };

// Reads everything left in the open file.
bool readToEnd(int descriptor, std::string& contents) {
    char buffer[65536];
    for (;;) {
        const auto count = ::read(descriptor, buffer, sizeof buffer);
        // A signal can interrupt the read before any byte arrives; that is no error, so the read
        // is tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // Zero is the end of the file and means success. On an error `contents` may hold a
            // part of the file, so the caller must not use it.
            return count == 0;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

// Reads the file's entries; `why` says what was wrong with an unreadable one.
ReadOutcome readEntries(const std::filesystem::path& path, nlohmann::json& entries, std::string& why) {
    // Opened without blocking and checked on the open descriptor, so a FIFO or a
    // device placed at the path is set aside instead of stalling the start.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    // Only ENOENT counts as a missing file. Another failure, such as a denied permission, falls
    // through to "it cannot be read", so an existing file is not mistaken for a first start.
    if (!file.isOpen() && errno == ENOENT) {
        return ReadOutcome::missing;
    }
    struct stat info {};
    if (file.isOpen() && (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))) {
        why = "it is not a regular file";
        return ReadOutcome::unreadable;
    }
    std::string contents;
    if (!file.isOpen() || !readToEnd(file.get(), contents)) {
        why = "it cannot be read";
        return ReadOutcome::unreadable;
    }
    // With exceptions turned off, a syntax error gives a discarded value. Valid JSON of another
    // kind, such as [1], is refused as well, since entries are looked up by key.
    entries = nlohmann::json::parse(contents, nullptr, false);
    if (entries.is_discarded() || !entries.is_object()) {
        why = "it does not hold a JSON object";
        return ReadOutcome::unreadable;
    }
    return ReadOutcome::loaded;
}

} // namespace

// What one reading of the file found, carried to the private constructor, which sets up the base
// class, the writer and the set-aside record from it.
struct FileUserDefaultsStore::Loaded {
    nlohmann::json entries = nlohmann::json::object();
    // Why nothing may be written, when the unreadable file could not be set aside.
    std::optional<std::string> unwritableReason;
    // The unreadable file, where it was kept.
    std::optional<SetAsideFile> setAside;
};

// One thread that writes the newest snapshot; intermediate snapshots are
// skipped, since each holds every entry. A snapshot that failed to reach the
// disk is tried once more when the writer stops, unless a newer one replaced it.
struct FileUserDefaultsStore::Writer {
    Writer(std::filesystem::path path, std::optional<std::string> unwritableReason)
        : path(std::move(path)), unwritableReason(std::move(unwritableReason)), thread([this] { run(); }) {}

    ~Writer() {
        {
            // The flag is set under the mutex so that the thread cannot miss it between testing
            // its condition and going to sleep. The join then lasts as long as the remaining
            // writes.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }

    void submit(const nlohmann::json& entries) {
        {
            std::lock_guard lock(mutex);
            // Nothing is queued and `requested` stays as it is, so a later flush returns at once.
            // The report runs on the thread that made the change.
            if (unwritableReason) {
                report({{}, *unwritableReason});
                return;
            }
            // Replaces a snapshot the thread has not taken yet. Three changes during one slow
            // write raise `requested` by three, but only the third snapshot is written next.
            pending = entries;
            ++requested;
        }
        wake.notify_all();
    }

    void flush() {
        std::unique_lock lock(mutex);
        // Fixes the goal at the time of the call, so later changes cannot prolong the wait. With
        // `requested` at 5 and `written` at 3, it returns once `written` reaches 5, which a failed
        // write also brings about.
        const auto target = requested;
        done.wait(lock, [&] { return written >= target; });
    }

    void setHandler(SaveFailureHandler handler) {
        std::lock_guard lock(mutex);
        failureHandler = std::move(handler);
    }

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || pending.has_value(); });
            // Without a pending snapshot the wait ends only when stopping. The exchange empties
            // `unsaved`, and a failure while stopping does not fill it again, so the loop ends
            // after this try.
            if (!pending && unsaved) {
                pending = std::exchange(unsaved, std::nullopt); // the last try, at quit
            }
            if (!pending) {
                return;
            }
            auto snapshot = std::move(*pending);
            pending.reset();
            // Read under the same lock that took the snapshot, so it counts just the changes the
            // snapshot holds. Changes submitted during the write raise `requested` further and
            // wait for the next round.
            const auto generation = requested;
            // The disk is slow, and submit takes this mutex on the thread that changes a
            // preference.
            lock.unlock();
            const auto failure = write(snapshot);
            lock.lock();
            if (failure) {
                if (!stopping && !pending) {
                    unsaved = std::move(snapshot);
                }
                report(*failure);
            } else {
                unsaved.reset();
                told.saveSucceeded();
            }
            // Advanced after a failure too, or flush would wait forever on a full disk.
            written = generation;
            done.notify_all();
        }
    }

    // Called with the mutex held.
    void report(const SaveFailure& failure) {
        // The mutex stays held while the handler runs. Since submit, flush and setHandler all lock
        // it, a handler that called back into the store would deadlock.
        if (told.markTold(failure) && failureHandler) {
            failureHandler(failure.reason);
        }
    }

    // Runs without the mutex, so it reads only the constant path and the thread's own snapshot.
    // Failures are returned, because an exception leaving the thread's function would end the
    // program.
    [[nodiscard]] std::optional<SaveFailure> write(const nlohmann::json& entries) const {
        try {
            writeFileAtomically(path, writeJson(entries, JsonLayout::pretty) + "\n");
            return std::nullopt;
        } catch (const std::exception& error) {
            logger().error(fmt::format("Could not save the preferences: {}", error.what()));
            return SaveFailure::of(error);
        }
    }

    const std::filesystem::path path;
    const std::optional<std::string> unwritableReason;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    // The newest snapshot the thread has not taken yet.
    std::optional<nlohmann::json> pending;
    // A snapshot whose write failed with nothing newer waiting.
    std::optional<nlohmann::json> unsaved;
    // Changes accepted so far, and how many of them the last finished attempt covered; `written`
    // never passes `requested`.
    std::uint64_t requested = 0;
    std::uint64_t written = 0;
    bool stopping = false;
    SaveFailureHandler failureHandler;
    ToldSaveFailures told;
    std::thread thread; // last: starts once everything above exists
};

FileUserDefaultsStore::Loaded FileUserDefaultsStore::load(const std::filesystem::path& path, const Clock& clock) {
    Loaded loaded;
    std::string why;
    switch (readEntries(path, loaded.entries, why)) {
    case ReadOutcome::missing:
        loaded.entries = nlohmann::json::object();
        break;
    case ReadOutcome::loaded:
        break;
    case ReadOutcome::unreadable:
        // The failed reading may have left a discarded value or an array here, so it is replaced
        // by an empty object.
        loaded.entries = nlohmann::json::object();
        if (!setUnreadableFileAside(path, why, clock.wallNow(), {.logger = logger(), .what = "the preferences"},
                                    [&loaded](const SetAsideFile& kept) { loaded.setAside = kept; })) {
            // With a reason set, the writer refuses every snapshot and the file stays as the user
            // left it.
            loaded.unwritableReason = "its unreadable file could not be moved aside";
        }
        break;
    }
    return loaded;
}

// Both arguments copy or read `path` and neither moves from it, so their order of evaluation does
// not matter.
FileUserDefaultsStore::FileUserDefaultsStore(std::filesystem::path path, const Clock& clock)
    : FileUserDefaultsStore(path, load(path, clock)) {}

// The writer is built from `path_`, as the parameter has been moved from by then; `path_` must
// therefore stay declared before `writer_`.
FileUserDefaultsStore::FileUserDefaultsStore(std::filesystem::path path, Loaded loaded)
    : UserDefaultsStore(loaded.entries), path_(std::move(path)),
      writer_(std::make_unique<Writer>(path_, loaded.unwritableReason)),
      setAsideWhenLoaded_(std::move(loaded.setAside)) {
    if (loaded.unwritableReason) {
        logger().error("Preference changes are kept for this session only.");
    }
}

FileUserDefaultsStore::~FileUserDefaultsStore() = default;

std::filesystem::path FileUserDefaultsStore::defaultPath() {
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    // An empty variable fails the test for a leading slash as well and falls back to ~/.config.
    const std::filesystem::path configHome = configured != nullptr && configured[0] == '/'
                                                 ? std::filesystem::path(configured)
                                                 : std::filesystem::path(PathResolver::homeDirectory()) / ".config";
    return configHome / "kestrovane" / "defaults.json";
}

void FileUserDefaultsStore::flush() {
    writer_->flush();
}

void FileUserDefaultsStore::setSaveFailureHandler(SaveFailureHandler handler) {
    writer_->setHandler(std::move(handler));
}

void FileUserDefaultsStore::setSetAsideHandler(const SetAsideFileHandler& handler) {
    // The exchange comes last, so an empty handler does not use up the single telling.
    if (handler && setAsideWhenLoaded_ && !std::exchange(setAsideTold_, true)) {
        handler(*setAsideWhenLoaded_);
    }
}

// The base class calls this with its own mutex held, so it only queues a copy and leaves the disk
// to the writer's thread.
void FileUserDefaultsStore::persist(const nlohmann::json& entries) {
    writer_->submit(entries);
}

} // namespace kestrovane
