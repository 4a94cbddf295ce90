/*
 * Boils a host snapshot down to one message, one feedback phase and at most one presentation. The
 * message comes from the effects first and from the snapshot's own message second; the surface
 * then decides whether rows, a detail or a form is presented. For each of these the command mapper
 * first builds the surface's commands, and the detail and form take their actions from what those
 * commands carry. The end of the file wires the mappers together under one runtime id.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeResultMapper.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "StoreFeature/Analysis/RaycastExtensionRuntimeSupportResolver.hpp"

#include <ranges>

namespace kestrovane {

using Phase = CommandExecutionFeedback::Phase;

std::optional<GenericJSRuntimeResultMapper::EffectMessage>
GenericJSRuntimeResultMapper::lastMessageEffect(const GenericJSSnapshot& snapshot) {
    // Walks from the newest effect back, so a toast "Saving" followed by a hud "Saved" gives
    // "Saved". Effects of other kinds are stepped over.
    for (const auto& effect : snapshot.effects | std::views::reverse) {
        if (effect.kind != "toast" && effect.kind != "hud") {
            continue;
        }
        if (!effect.value || effect.value->empty()) {
            return std::nullopt;
        }
        // A missing style compares unequal to "failure", so it counts as success.
        return EffectMessage{*effect.value, effect.style == "failure" ? Phase::failure : Phase::success};
    }
    return std::nullopt;
}

ExtensionRuntimeResult GenericJSRuntimeResultMapper::result(const GenericJSSnapshot& snapshot,
                                                            std::string_view importID, std::string_view commandID,
                                                            const std::string& title) const {
    const auto effectMessage = lastMessageEffect(snapshot);
    // When the last toast or hud has no text, the snapshot's own message is used here, with the
    // success phase below.
    const auto message = effectMessage ? std::optional(effectMessage->text) : snapshot.message;
    const auto phase = effectMessage ? effectMessage->phase : Phase::success;
    std::optional<ExtensionRuntimePresentation> presentation;
    std::visit(Overloaded{
                   [&](const GenericJSList&) {
                       presentation = ExtensionRuntimePresentation::Scope{
                           commandMapper.surfaceCommands(snapshot, importID, commandID, title)};
                   },
                   [&](const GenericJSDetail& shown) {
                       std::vector<LauncherAction> actions;
                       const auto commands = commandMapper.surfaceCommands(snapshot, importID, commandID, title);
                       // The detail's actions are read off the first command; with no commands, or
                       // none mapped from it, the detail is shown with an empty action list.
                       if (!commands.empty()) {
                           actions = commandMapper.actions(commands.front()).value_or(std::vector<LauncherAction>{});
                       }
                       // With runtime "r", import "i", command "c" and a detail titled "Info" the
                       // id is "r:i:c:detail:Info"; an untitled detail uses the command's title in
                       // the last part.
                       const auto id = runtimeID + ":" + std::string(importID) + ":" + std::string(commandID) +
                                       ":detail:" + shown.title.value_or(title);
                       presentation = ExtensionRuntimePresentation::Detail{
                           documentMapper.detailDocument(shown, title, id, std::move(actions))};
                   },
                   [&](const GenericJSForm& shown) {
                       std::vector<LauncherAction> actions;
                       const auto commands = commandMapper.surfaceCommands(snapshot, importID, commandID, title);
                       const auto* request = commands.empty()
                                                 ? nullptr
                                                 : commands.front().execution().action.as<ExtensionRuntimeRequest>();
                       // Each action is mapped with the request of the form's first command and
                       // its own position in the list. A null request stops the loop before its
                       // first turn, so the form is still presented, just without these actions.
                       for (std::size_t position = 0; request && position < shown.actions.size(); ++position) {
                           actions.push_back(commandMapper.launcherAction(shown.actions[position], *request, position));
                       }
                       presentation = ExtensionRuntimePresentation::Form{documentMapper.formDocument(
                           shown, importID, commandID, title, requestFactory, std::move(actions))};
                   },
                   [](const GenericJSSurface::None&) {},
               },
               snapshot.surface.content);
    // The HUD needs both a message taken from an effect and no surface: a plain snapshot message,
    // or a toast beside a list, travels in the result without it.
    const bool showsHUD = effectMessage && snapshot.surface.kind() == GenericJSSurface::Kind::none;
    ExtensionRuntimeResult result{.message = message, .presentation = std::move(presentation), .feedbackPhase = phase};
    if (showsHUD) {
        result.effects.insert(ExtensionRuntimeEffect::showHUD);
    }
    return result;
}

// Built in order of dependence: the command mapper takes the request factory and document mapper,
// and the result mapper takes all three.
GenericJSRuntimeSnapshotMapper GenericJSRuntimeSnapshotMapper::importNative() {
    const std::string runtimeID(RaycastExtensionRuntimeSupportResolver::runtimeID);
    const GenericJSRuntimeRequestFactory requestFactory{runtimeID};
    const GenericJSRuntimeDocumentMapper documentMapper{runtimeID};
    const GenericJSRuntimeCommandMapper commandMapper{runtimeID, requestFactory, documentMapper};
    return {commandMapper, GenericJSRuntimeResultMapper{runtimeID, requestFactory, commandMapper, documentMapper}};
}

} // namespace kestrovane
