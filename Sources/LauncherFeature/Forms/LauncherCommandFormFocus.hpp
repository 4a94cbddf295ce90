#pragma once

#include "KestrovaneShared/CancellationToken.hpp"
#include "KestrovaneShared/Signal.hpp"
#include "KestrovaneShared/WeakReferenceFactory.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace kestrovane {

struct CommandFormDocument;
class MainExecutor;

// Places the keyboard focus of a shown form: on the first field that is not a
// dropdown when the form is shown, when the panel is presented again and when
// another document replaces the shown one. Each request clears the focus, sets
// the target one turn later and again a moment after, for controls that are not
// ready on the first turn; a newer request or a dismissal cancels a pending one.
// Main thread only.
class LauncherCommandFormFocus {
public:
    static constexpr std::chrono::milliseconds repeatDelay{50};

    // `bridge` is absent outside the panel.
    LauncherCommandFormFocus(MainExecutor& main, LauncherViewLifecycleBridge* bridge);
    LauncherCommandFormFocus(const LauncherCommandFormFocus&) = delete;
    LauncherCommandFormFocus& operator=(const LauncherCommandFormFocus&) = delete;
    ~LauncherCommandFormFocus();

    // The form became visible with `document`.
    void shown(const CommandFormDocument& document);
    // The scene gave the form a document; only a new id asks for focus again.
    void documentChanged(const CommandFormDocument& document);
    // The form went away.
    void gone();

    [[nodiscard]] const std::optional<std::string>& focusedFieldID() const { return focusedFieldID_; }
    // Emits on every assignment, a repeated one included: each asks the
    // control to take the focus again.
    Signal<std::optional<std::string>> focusedFieldIDAssigned;

private:
    void requestInitialFocus();
    // The two steps of a request, one turn later and a moment after that.
    void placeFocus(const CancellationToken& token, const std::optional<std::string>& target);
    void placeFocusAgain(const CancellationToken& token, const std::optional<std::string>& target);
    void releaseFocus();
    void cancelPending();
    void assignFocus(std::optional<std::string> fieldID);

    MainExecutor& main_;
    LauncherViewLifecycleBridge* bridge_;
    const LauncherViewLifecycleBridge::FocusOwnerID ownerID_ = LauncherViewLifecycleBridge::FocusOwnerID::make();
    SignalConnection registration_;
    std::optional<std::string> documentID_;
    std::optional<std::string> target_;
    std::optional<std::string> focusedFieldID_;
    bool allowsFocus_ = true;
    // Cancelled by a newer request or a dismissal.
    ScopedCancellation pending_;
    WeakReferenceFactory<LauncherCommandFormFocus> weak_{*this};
};

} // namespace kestrovane
