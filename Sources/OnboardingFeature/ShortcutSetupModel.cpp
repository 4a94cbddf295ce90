/*
 * Drives the shortcut setup as a state machine whose stage moves from the introduction through
 * checking or guiding to ready and confirmed. An inspection finds out who holds the key; a held
 * key leads to guidance for releasing it, a free one to binding or registration, and a press at
 * the ready stage completes the setup. Client callbacks carry the session or revision numbers they
 * were bound with and are dropped once those have moved on. The work lies between start and stop,
 * and the public steps assert the main thread.
 */
#include "OnboardingFeature/ShortcutSetupModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Callables/Overloaded.hpp"

namespace kestrovane {
namespace {

using Stage = ShortcutSetupStage;
using Guidance = ShortcutSettingsGuidance;

template <typename Instruction> bool isGuide(const Stage& stage) {
    const auto* guide = stage.as<Stage::Guide>();
    // The null test must come first, since a stage other than Guide has no instruction to look at.
    return guide != nullptr && guide->instruction.is<Instruction>();
}

} // namespace

ShortcutSetupModel::ShortcutSetupModel(ShortcutSetupClient client, std::function<void()> onComplete)
    : client_(std::move(client)), onComplete_(std::move(onComplete)) {}

ShortcutSetupModel::~ShortcutSetupModel() {
    if (refreshTask_) {
        refreshTask_->cancel();
    }
}

ShortcutSetupRoute ShortcutSetupModel::route() const {
    assertMainThread();
    // A client that can bind on the desktop takes this route whatever guidesInDesktopSettings
    // says.
    if (client_.bindShortcutOnDesktop) {
        return ShortcutSetupRoute::desktopShortcut;
    }
    return client_.guidesInDesktopSettings ? ShortcutSetupRoute::launcherHotKey : ShortcutSetupRoute::unguidedHotKey;
}

void ShortcutSetupModel::start() {
    assertMainThread();
    if (isStarted_) {
        return;
    }
    isStarted_ = true;
    // A new number separates this run from earlier ones: if a run had session 5, stop makes it 6
    // and the next start 7, so a late callback bound with 5 is ignored although isStarted_ is true
    // again.
    const auto session = ++session_;
    setSettingsError(std::nullopt);
    setStage(Stage::Introduction{});
    setPointing(false);
    cancelActivationObservation_ =
        client_.observeLauncherActivation(weakFactory_.bind(&ShortcutSetupModel::handleActivation, session));
    cancelReturnObservation_ =
        client_.observeReturnToApp(weakFactory_.bind(&ShortcutSetupModel::handleReturnToApp, session));
}

void ShortcutSetupModel::handleActivation(std::int64_t session) {
    // A press counts only while Ready. The stage changes before the celebration and onComplete_,
    // so a second press finds Confirmed and does not complete the setup again.
    if (!isStarted_ || session_ != session || !stage_.is<Stage::Ready>()) {
        return;
    }
    setStage(Stage::Confirmed{});
    client_.celebrateActivation();
    onComplete_();
}

void ShortcutSetupModel::handleReturnToApp(std::int64_t session) {
    // The key may have changed hands while the user was elsewhere, so Ready is verified again.
    // When the key is free this ends in another registration, so registerLauncherShortcut can run
    // several times in one run.
    if (isStarted_ && session_ == session && stage_.is<Stage::Ready>()) {
        check();
    }
}

// Introduction, PermissionRequired and Confirmed refuse a check. Checking admits one, and the new
// inspection then replaces the one under way.
bool ShortcutSetupModel::admitsCheck() const {
    if (isGuide<ShortcutSetupInstruction::ReleaseShortcut>(stage_) ||
        isGuide<ShortcutSetupInstruction::ApplyChanges>(stage_)) {
        return true;
    }
    // Without a guide, the keyboard settings page is instructions that end in a check.
    if (isGuide<ShortcutSetupInstruction::KeyboardSettings>(stage_)) {
        return route() == ShortcutSetupRoute::unguidedHotKey;
    }
    return stage_.is<Stage::Checking>() || stage_.is<Stage::Unavailable>() || stage_.is<Stage::Ready>();
}

void ShortcutSetupModel::check() {
    assertMainThread();
    if (!isStarted_ || !admitsCheck()) {
        return;
    }
    inspect();
}

void ShortcutSetupModel::inspect() {
    // This must come before revision_ is copied below, because it raises the number; a copy taken
    // earlier would make handleInspection drop the new answer.
    cancelRefresh();
    setSettingsError(std::nullopt);
    stopGuidance();
    const auto revision = revision_;
    setStage(Stage::Checking{});
    const CancellationToken token;
    // Stored before the client is called, so that an answer delivered during the call finds the
    // token to clear and leaves no stale one behind.
    refreshTask_ = token;
    client_.inspectSystemShortcut(
        token, weakFactory_.bind([token, revision](ShortcutSetupModel& self, const ShortcutHolding& holding) {
            if (!token.isCancelled()) {
                self.handleInspection(revision, holding);
            }
        }));
}

void ShortcutSetupModel::handleInspection(std::int64_t revision, const ShortcutHolding& holding) {
    // An answer belongs to the inspection that asked for it: if revision 4 is overtaken by 5, the
    // answer carrying 4 is dropped.
    if (!isStarted_ || revision_ != revision) {
        return;
    }
    refreshTask_.reset();
    if (isReserved(holding.reservation)) {
        guideToRelease(holding);
        return;
    }
    if (route() == ShortcutSetupRoute::desktopShortcut) {
        bindOnDesktop();
        return;
    }
    registerShortcut();
}

void ShortcutSetupModel::guideToRelease(const ShortcutHolding& holding) {
    // The stage is set first because handleGuidance ignores reports that arrive outside a Guide or
    // PermissionRequired stage.
    setStage(Stage::Guide{ShortcutSetupInstruction::ReleaseShortcut{holding.reservation, holding.holder}});
    startGuidance();
}

void ShortcutSetupModel::registerShortcut() {
    setStage(client_.registerLauncherShortcut() ? Stage{Stage::Ready{}} : Stage{Stage::Unavailable{}});
}

void ShortcutSetupModel::bindOnDesktop() {
    // Both callers have confirmed the desktopShortcut route, which means this function is set;
    // calling an empty std::function would throw.
    const auto binding = client_.bindShortcutOnDesktop();
    switch (binding.outcome) {
    case DesktopShortcutBinding::Outcome::bound:
        // A desktop binding alone does not make the setup Ready: registration follows and can
        // still end in Unavailable.
        registerShortcut();
        return;
    case DesktopShortcutBinding::Outcome::heldElsewhere:
        guideToRelease({binding.holder});
        return;
    case DesktopShortcutBinding::Outcome::failed:
        break;
    }
    setStage(Stage::Unavailable{});
}

void ShortcutSetupModel::showSystemSettings() {
    assertMainThread();
    if (!isStarted_) {
        return;
    }
    cancelRefresh();
    setSettingsError(std::nullopt);
    // Where the desktop runs the launcher's shortcut itself, setting up is making it, and
    // where its Settings cannot be read, checking the key and taking it; only a key held
    // elsewhere sends the user to the desktop's Settings.
    if (stage_.is<Stage::Introduction>()) {
        switch (route()) {
        case ShortcutSetupRoute::desktopShortcut:
            bindOnDesktop();
            return;
        case ShortcutSetupRoute::unguidedHotKey:
            inspect();
            return;
        case ShortcutSetupRoute::launcherHotKey:
            break;
        }
    }
    if (route() == ShortcutSetupRoute::unguidedHotKey) {
        showKeyboardShortcuts();
        return;
    }
    // Started before the permission is tested, so that observation also runs on the
    // PermissionRequired page; a later report that permission is there brings handleGuidance back
    // to this method.
    startGuidance();
    if (!client_.guidancePermissionGranted()) {
        setStage(Stage::PermissionRequired{});
        return;
    }
    setStage(Stage::Guide{ShortcutSetupInstruction::KeyboardSettings{}});
    if (!client_.openKeyboardSettings()) {
        setSettingsError(std::string(keyboardSettingsError));
    }
}

void ShortcutSetupModel::showKeyboardShortcuts() {
    // A page naming who holds the key stays; any other shows what to look for.
    if (!isGuide<ShortcutSetupInstruction::ReleaseShortcut>(stage_)) {
        setStage(Stage::Guide{ShortcutSetupInstruction::KeyboardSettings{}});
    }
    startGuidance();
    // Without keyboard settings on this desktop the page's own words are the way.
    if (client_.hasKeyboardSettings && !client_.openKeyboardSettings()) {
        setSettingsError(std::string(unguidedKeyboardSettingsError));
    }
}

void ShortcutSetupModel::enableGuidedSetup() {
    assertMainThread();
    if (!isStarted_ || !stage_.is<Stage::PermissionRequired>()) {
        return;
    }
    const bool asked = client_.requestGuidancePermission();
    // The permission itself decides, not the result of asking. If the request went through but
    // nothing is granted yet, the page stays without an error and waits for a guidance report.
    if (client_.guidancePermissionGranted()) {
        showSystemSettings();
    } else if (!asked) {
        setSettingsError(std::string(accessibilitySettingsError));
    }
}

void ShortcutSetupModel::startGuidance() {
    // The stored closure doubles as the mark that observation is running, so repeated calls keep
    // the existing one.
    if (cancelGuidanceObservation_) {
        return;
    }
    const auto session = session_;
    const auto guidanceRevision = ++guidanceRevision_;
    cancelGuidanceObservation_ = client_.observeSettingsGuidance(
        weakFactory_.bind(&ShortcutSetupModel::handleGuidance, session, guidanceRevision));
}

void ShortcutSetupModel::stopGuidance() {
    // Raising the number first makes reports that arrive during cancel() stale. The exchange
    // empties the member before the call, so a nested stopGuidance does not cancel twice.
    ++guidanceRevision_;
    if (auto cancel = std::exchange(cancelGuidanceObservation_, nullptr)) {
        cancel();
    }
    setPointing(false);
}

void ShortcutSetupModel::cancelRefresh() {
    // Outdates the running inspection even if its answer is already on the way; the token then
    // tells the client to stop.
    ++revision_;
    if (auto task = std::exchange(refreshTask_, std::nullopt)) {
        task->cancel();
    }
}

void ShortcutSetupModel::handleGuidance(std::int64_t session, std::int64_t guidanceRevision,
                                        const ShortcutSettingsGuidance& guidance) {
    if (!isStarted_ || session_ != session || guidanceRevision_ != guidanceRevision) {
        return;
    }
    const bool isGuiding = stage_.is<Stage::Guide>();
    if (!isGuiding && !stage_.is<Stage::PermissionRequired>()) {
        return;
    }
    if (route() == ShortcutSetupRoute::unguidedHotKey) {
        followHolder(guidance);
        return;
    }
    // NotVisible turns pointing off but leaves the current page in place, so the instructions do
    // not flicker away when the settings window is briefly hidden.
    setPointing(!guidance.is<Guidance::PermissionRequired>() && !guidance.is<Guidance::NotVisible>());
    if (guidance.is<Guidance::PermissionRequired>()) {
        setStage(Stage::PermissionRequired{});
        return;
    }
    // On the PermissionRequired page, any report other than PermissionRequired shows that the
    // settings can be read, even NotVisible.
    if (!isGuiding) { // the permission arrived meanwhile
        showSystemSettings();
        return;
    }
    std::visit(Overloaded{
                   [](const Guidance::NotVisible&) {},
                   [](const Guidance::PermissionRequired&) {},
                   [this](const Guidance::KeyboardSettings& keyboard) {
                       // Not null here, because the return above leaves only the Guide stage. A
                       // typical run reports ReleaseShortcut, ApplyChanges and then
                       // KeyboardSettings, and that last step back starts the check.
                       const auto* guide = stage_.as<Stage::Guide>();
                       if (guide->instruction.is<ShortcutSetupInstruction::ApplyChanges>()) {
                           check(); // the user finished and the shortcut settings closed
                       } else {
                           setStage(Stage::Guide{keyboard});
                       }
                   },
                   [this](const auto& instruction) { setStage(Stage::Guide{instruction}); },
               },
               guidance.value);
}

// Without a guide the looks only tell who holds the key: a holder's page follows the
// holder, and once the key is free it is checked and taken at once, since there is
// nothing to apply. The instructions page stays until the user checks.
void ShortcutSetupModel::followHolder(const ShortcutSettingsGuidance& guidance) {
    // A reported holder replaces the instructions page as well, whereas ApplyChanges, which on
    // this route tells that the key is free, counts only on a holder's page.
    if (const auto* held = guidance.as<Guidance::ReleaseShortcut>()) {
        setStage(Stage::Guide{*held});
    } else if (guidance.is<Guidance::ApplyChanges>() && isGuide<ShortcutSetupInstruction::ReleaseShortcut>(stage_)) {
        check();
    }
}

void ShortcutSetupModel::stop() {
    assertMainThread();
    // Cleared before anything is cancelled, so callbacks fired by the cancelling are ignored. The
    // stage stays as it was until the next start resets it, and a second stop finds no closures
    // left to call.
    isStarted_ = false;
    ++session_;
    cancelRefresh();
    stopGuidance();
    if (auto cancel = std::exchange(cancelActivationObservation_, nullptr)) {
        cancel();
    }
    if (auto cancel = std::exchange(cancelReturnObservation_, nullptr)) {
        cancel();
    }
}

// Stage changes after construction go through here, so that changed_ is emitted with them;
// assigning stage_ directly would leave listeners showing the old page.
void ShortcutSetupModel::setStage(ShortcutSetupStage stage) {
    setIfChanged(stage_, std::move(stage), [this] { changed_.emit(); });
}

void ShortcutSetupModel::setSettingsError(std::optional<std::string> error) {
    setIfChanged(settingsError_, std::move(error), [this] { changed_.emit(); });
}

void ShortcutSetupModel::setPointing(bool isPointing) {
    setIfChanged(isPointingAtSettings_, isPointing, [this] { changed_.emit(); });
}

} // namespace kestrovane
