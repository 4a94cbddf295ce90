/*
 * Reads and toggles the microphone of Slack huddles and of Google Meet calls in browsers, working
 * on other applications' accessibility trees. Both public operations first check access, then look
 * at Slack and at each browser in turn, and hand their results to `report`. A toggle sends the
 * shortcut and then polls until the control reads the opposite of its earlier state, so success
 * means an observed change rather than a delivered key. Meet controls are remembered per browser
 * and checked again before reuse, because tabs, pages and processes can change between calls.
 */
#include "CallsFeature/AccessibilityCallMuteController.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

// With the default limits, the polls of the first 250 ms read only the known control or search
// below its verification root; searches of the whole application then start at least 500 ms apart,
// except for the last one at the deadline.
constexpr auto firstFullSearchDelay = 250ms;
constexpr auto fullSearchInterval = 500ms;
// Time for a tab brought forward to show its page to the accessibility bus.
constexpr auto tabSettleDelay = 120ms;

const CallMuteDeviceReport permissionDevice{
    "accessibility-permission", "Slack and Google Meet", std::nullopt,
    CallMuteDeviceState{CallMuteDeviceState::Unsupported{
        "Turn on the desktop's accessibility support, restart Slack and the browser, then use the shortcut again."}}};

CallMuteDeviceState failed(std::string reason) {
    return {CallMuteDeviceState::Failed{std::move(reason)}};
}

CallMuteDeviceState deviceState(CallMicrophoneState state) {
    return state == CallMicrophoneState::muted ? CallMuteDeviceState{CallMuteDeviceState::Muted{}}
                                               : CallMuteDeviceState{CallMuteDeviceState::Ready{}};
}

std::string meetDeviceID(const CallApplications::Browser& browser) {
    return browser.id + "-google-meet";
}

std::string meetDeviceName(const CallApplications::Browser& browser) {
    return "Google Meet (" + browser.displayName + ")";
}

const std::string slackDeviceID = "slack-huddle";
const std::string slackDeviceName = "Slack Huddle";

} // namespace

// `discovery_` is built from `environment_`, not from the parameter, which has already been moved
// from. This needs `environment_` to be declared before `discovery_` in the class, as members are
// initialised in declaration order.
AccessibilityCallMuteController::AccessibilityCallMuteController(Environment environment)
    : environment_(std::move(environment)), discovery_(*environment_.tree, environment_.limits.maximumNodes) {}

CallMuteReport AccessibilityCallMuteController::report(const std::vector<CallMuteControlResult>& results) {
    CallMuteReport assembled;
    for (const auto& result : results) {
        const bool controllable = !result.state.isUnsupported() && !result.state.isFailed();
        assembled.devices.push_back({result.id, result.name,
                                     controllable ? std::optional(CallMuteMethod::applicationMute) : std::nullopt,
                                     result.state});
    }
    const auto& devices = assembled.devices;
    const auto hasMethod = [](const CallMuteDeviceReport& device) { return device.method.has_value(); };
    // The any_of is needed because all_of holds when every device is skipped: with no controllable
    // device the report would otherwise say muted. A muted Slack beside a failed Meet gives true,
    // since the failed one has no method; a muted one beside a ready one gives false.
    assembled.isMuted = std::any_of(devices.begin(), devices.end(), hasMethod) &&
                        std::all_of(devices.begin(), devices.end(),
                                    [&](const auto& device) { return !hasMethod(device) || device.state.isMuted(); });
    return assembled;
}

bool AccessibilityCallMuteController::isTrusted() {
    return environment_.isAccessibilityEnabled() && environment_.tree->isReachable();
}

std::optional<AccessibilityApplication>
AccessibilityCallMuteController::runningApplication(const std::vector<std::string>& names) {
    for (auto& application : environment_.tree->applications()) {
        const auto name = text::lowercased(application.name);
        // The whole name must match apart from case, so "slack" finds "Slack" but "Slack Beta"
        // does not. The first match wins.
        if (std::any_of(names.begin(), names.end(),
                        [&](const auto& wanted) { return text::lowercased(wanted) == name; })) {
            return std::move(application);
        }
    }
    return std::nullopt;
}

CallMuteReport AccessibilityCallMuteController::currentReport() {
    if (!isTrusted()) {
        return {false, {permissionDevice}};
    }
    std::vector<CallMuteControlResult> results;
    if (const auto slack = runningApplication(environment_.applications.slackApplicationNames)) {
        if (const auto control = discovery_.findSlackMicrophoneControl(slack->root)) {
            results.push_back({slackDeviceID, slackDeviceName, deviceState(control->state)});
        }
    }
    for (const auto& browser : environment_.applications.browsers) {
        if (const auto application = runningApplication(browser.applicationNames)) {
            if (const auto control = meetControl(browser, *application)) {
                results.push_back({meetDeviceID(browser), meetDeviceName(browser), deviceState(control->state)});
            }
        }
    }
    return report(results);
}

// The remembered control while its tab is still the selected Meet tab of the
// same browser process; refreshed in the cache when it still reads.
std::optional<CallMicrophoneControl>
AccessibilityCallMuteController::cachedMeetControl(const CallApplications::Browser& browser,
                                                   const AccessibilityApplication& application) {
    const auto cached = cachedMeetControls_.find(browser.id);
    if (cached == cachedMeetControls_.end()) {
        return std::nullopt;
    }
    auto& entry = cached->second;
    // An entry found through a window title has no tab and is turned down here, so such a call is
    // searched for afresh on each request. The selection check matters because the shortcut goes
    // to the process and not to a particular tab.
    if (entry.processIdentifier != application.processIdentifier || !entry.tab || !discovery_.isSelected(entry.tab) ||
        !discovery_.isMeetTab(entry.tab)) {
        return std::nullopt;
    }
    auto control = entry.control;
    // The label is read again even for a remembered control, since the microphone may have been
    // switched in the call itself; a stale state would make sendAndVerify wait for the wrong
    // outcome. If the element no longer reads, a search below its verification root may find a
    // replacement.
    if (const auto state = discovery_.microphoneState(control.element, CallMuteSurface::meet)) {
        control.state = *state;
    } else if (auto found = discovery_.findMicrophoneControl(control.verificationRoot, CallMuteSurface::meet)) {
        control = std::move(*found);
    } else {
        return std::nullopt;
    }
    entry.control = control;
    return control;
}

std::optional<CallMicrophoneControl>
AccessibilityCallMuteController::meetControl(const CallApplications::Browser& browser,
                                             const AccessibilityApplication& application) {
    if (auto control = cachedMeetControl(browser, application)) {
        return control;
    }
    const auto cached = cachedMeetControls_.find(browser.id);
    if (cached != cachedMeetControls_.end() && cached->second.processIdentifier != application.processIdentifier) {
        cachedMeetControls_.erase(cached);
    }
    const auto [tabs, selectedTab] = discovery_.meetTabs(application.root);
    const auto selectedMeetTab =
        std::find_if(tabs.begin(), tabs.end(), [&](const auto& tab) { return discovery_.isSelected(tab); });
    // The application-wide search runs only when a Meet tab is selected or a Meet window exists,
    // so that a microphone control on some unrelated page is not taken for a call.
    if (selectedMeetTab != tabs.end() || discovery_.hasMeetWindow(application.root)) {
        if (auto control = discovery_.findMicrophoneControl(application.root, CallMuteSurface::meet)) {
            const auto tab = selectedMeetTab != tabs.end() ? *selectedMeetTab : AccessibilityElement{};
            cachedMeetControls_[browser.id] = {application.processIdentifier, tab, *control};
            return control;
        }
    }
    cachedMeetControls_.erase(browser.id);
    return std::nullopt;
}

// Each call is switched relative to its own state, so a muted Slack and an unmuted Meet swap
// rather than end up alike. Calls are handled one after another, each waiting for its own
// confirmation, so the waits add up.
CallMuteReport AccessibilityCallMuteController::toggle() {
    if (!isTrusted()) {
        return {false, {permissionDevice}};
    }
    std::vector<CallMuteControlResult> results;
    if (const auto slack = runningApplication(environment_.applications.slackApplicationNames)) {
        if (const auto control = discovery_.findSlackMicrophoneControl(slack->root)) {
            results.push_back(sendAndVerify(*control, *slack, {slackDeviceID, slackDeviceName}));
        }
    }
    for (const auto& browser : environment_.applications.browsers) {
        auto meetResults = toggleMeet(browser);
        results.insert(results.end(), meetResults.begin(), meetResults.end());
    }
    return report(results);
}

std::vector<CallMuteControlResult>
AccessibilityCallMuteController::toggleMeet(const CallApplications::Browser& browser) {
    const auto application = runningApplication(browser.applicationNames);
    if (!application) {
        cachedMeetControls_.erase(browser.id);
        return {};
    }
    const CallIdentity identity{meetDeviceID(browser), meetDeviceName(browser)};
    // A remembered control spares the walk through the tabs below; while it is valid, only that
    // call is toggled and its device ID carries no tab number.
    if (const auto control = cachedMeetControl(browser, *application)) {
        return {sendAndVerify(*control, *application, identity)};
    }
    const auto [tabs, selectedBefore] = discovery_.meetTabs(application->root);
    if (tabs.empty()) {
        if (discovery_.hasMeetWindow(application->root)) {
            if (const auto control = discovery_.findMicrophoneControl(application->root, CallMuteSurface::meet)) {
                cachedMeetControls_[browser.id] = {application->processIdentifier, {}, *control};
                return {sendAndVerify(*control, *application, identity)};
            }
        }
        cachedMeetControls_.erase(browser.id);
        return {};
    }
    // Each Meet tab is brought forward in turn, since browsers expose only the
    // selected tab's page; the tab that was selected comes back afterwards.
    std::vector<CallMuteControlResult> results;
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        const auto& tab = tabs[index];
        // The number is the tab's position in this listing: the second Meet tab in Firefox gets
        // "firefox-google-meet-1". The tabs of one browser share the same display name.
        const CallIdentity tabIdentity{identity.id + "-" + std::to_string(index), identity.name};
        if (!discovery_.isSelected(tab)) {
            if (!environment_.tree->press(tab)) {
                results.push_back(
                    {tabIdentity.id, tabIdentity.name, failed("The Meet tab could not be selected temporarily.")});
                continue;
            }
            environment_.sleep(tabSettleDelay);
        }
        // The search covers the whole application, so it must come after the selection and the
        // settling delay: it finds the control of whichever page is exposed now. A tab without one
        // adds no result.
        const auto control = discovery_.findMicrophoneControl(application->root, CallMuteSurface::meet);
        if (!control) {
            continue;
        }
        // Each tab overwrites the entry before it, so the one kept belongs to the last tab that
        // had a control. If a different tab is selected again below, cachedMeetControl rejects
        // this entry until its tab is back in front.
        cachedMeetControls_[browser.id] = {application->processIdentifier, tab, *control};
        results.push_back(sendAndVerify(*control, *application, tabIdentity));
    }
    if (selectedBefore && !discovery_.isSelected(selectedBefore)) {
        (void)environment_.tree->press(selectedBefore);
    }
    return results;
}

CallMuteControlResult AccessibilityCallMuteController::sendAndVerify(const CallMicrophoneControl& control,
                                                                     const AccessibilityApplication& application,
                                                                     const CallIdentity& identity) {
    const bool isSlack = control.surface == CallMuteSurface::slack;
    if (!environment_.postShortcut(application.processIdentifier, isSlack ? slackShortcut : meetShortcut)) {
        return {
            identity.id, identity.name,
            failed(isSlack ? "Could not send Slack's mute shortcut." : "Could not send Google Meet's mute shortcut.")};
    }
    // The state read before the key was sent sets the goal: a control that was unmuted must now
    // read muted, and the reverse.
    return verifyToggle(control.state == CallMicrophoneState::unmuted, control, application.root, identity);
}

// Polls the control's own label, which is cheap; searches the whole application
// now and then in case the control was replaced, and once more at the deadline.
CallMuteControlResult AccessibilityCallMuteController::verifyToggle(bool expectMuted,
                                                                    const CallMicrophoneControl& control,
                                                                    const AccessibilityElement& searchRoot,
                                                                    const CallIdentity& identity) {
    const auto& clock = *environment_.clock;
    const auto start = clock.monotonicNow();
    const auto deadline = start + environment_.limits.verificationTimeout;
    auto nextFullSearch = start + firstFullSearchDelay;
    // An unreadable state never counts as confirmation, whichever way the toggle goes.
    const auto matches = [expectMuted](std::optional<CallMicrophoneState> state) {
        return state && (*state == CallMicrophoneState::muted) == expectMuted;
    };
    const auto searchedState = [&](const AccessibilityElement& root) -> std::optional<CallMicrophoneState> {
        const auto found = discovery_.findMicrophoneControl(root, control.surface);
        return found ? std::optional(found->state) : std::nullopt;
    };
    std::optional<CallMicrophoneState> confirmed;
    while (!confirmed) {
        // Sleeping first gives the application one interval to handle the shortcut before the
        // first read.
        environment_.sleep(environment_.limits.verificationInterval);
        auto state = discovery_.microphoneState(control.element, control.surface);
        if (!state) {
            state = searchedState(control.verificationRoot);
        }
        if (matches(state)) {
            confirmed = state;
            break;
        }
        const auto now = clock.monotonicNow();
        if (now >= nextFullSearch) {
            if (const auto searched = searchedState(searchRoot); matches(searched)) {
                confirmed = searched;
                break;
            }
            // The next search is counted from this poll and not from the planned time: one due at
            // 250 ms but run at 260 ms makes the next due at 760 ms, so late polls do not cause a
            // burst of searches.
            nextFullSearch = now + fullSearchInterval;
        }
        // The deadline is checked only after a read, so even a timeout of zero gets one attempt,
        // and the total wait can overrun the timeout by a poll and its searches.
        if (now >= deadline) {
            if (const auto searched = searchedState(searchRoot); matches(searched)) {
                confirmed = searched;
                break;
            }
            return {identity.id, identity.name, failed("The call did not confirm the microphone change.")};
        }
    }
    return {identity.id, identity.name, deviceState(*confirmed)};
}

} // namespace kestrovane
