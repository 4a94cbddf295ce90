/*
 * Hides the application's icon at once and schedules its reveal on the main executor. Showing the
 * panel restarts that sequence even for the same id, while a document change does so only for a
 * different one.
 */
#include "LauncherFeature/Forms/LauncherCommandAuthReveal.hpp"

#include "KestrovaneCommandKit/CommandAuthDocument.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"

namespace kestrovane {

LauncherCommandAuthReveal::LauncherCommandAuthReveal(MainExecutor& main) : main_(main) {}

LauncherCommandAuthReveal::~LauncherCommandAuthReveal() = default;

void LauncherCommandAuthReveal::shown(const CommandAuthDocument& document) {
    documentID_ = document.id;
    scheduleReveal();
}

void LauncherCommandAuthReveal::documentChanged(const CommandAuthDocument& document) {
    // Before the panel is shown no id is held, so any document counts as new here and starts the
    // sequence.
    if (documentID_ == document.id) {
        return;
    }
    documentID_ = document.id;
    scheduleReveal();
}

void LauncherCommandAuthReveal::scheduleReveal() {
    setRevealed(false);
    // Cancelled when this object goes, before `this` could dangle.
    pendingReveal_.reset(main_.postAfter(revealDelay, [this] { setRevealed(true); }));
}

void LauncherCommandAuthReveal::setRevealed(bool revealed) {
    setIfChanged(didRevealKestrovane_, revealed, [this] { didRevealKestrovaneChanged.emit(didRevealKestrovane_); });
}

} // namespace kestrovane
