/*
 * Checks how a key intent and a snapshot of what is on screen are turned into a route. A table of
 * named cases fixes individual results, and three sweeps over flag combinations check the
 * precedence between them. The camera decides first, then an uncovered detail document, then a
 * general order running from the action palette down to the command scope. Routing is called with
 * just the intent and the snapshot, so each check stands alone and can run in any order.
 */
#include "LauncherFeature/Interaction/LauncherKeyIntentRouter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
namespace Intent = LauncherKeyIntents;
namespace Route = LauncherKeyIntentRoutes;

namespace {

// Spreads the low nine bits over the nine flags, so counting from 0 to 511 visits each combination
// once. For example, 5 is 1 + 4: a detail document with the action palette over it. The camera has
// the highest bit, so counting to 255 leaves it out. A further flag needs a new bit here and a
// larger bound in the sweeps.
LauncherKeyIntentRoutingSnapshot snapshotFromBits(unsigned bits) {
    LauncherKeyIntentRoutingSnapshot snapshot;
    snapshot.hasDetailDocument = bits & 1u;
    snapshot.canHandleMediaKeyEvent = bits & 2u;
    snapshot.isActionPaletteVisible = bits & 4u;
    snapshot.isSystemMenuVisible = bits & 8u;
    snapshot.hasAuthDocument = bits & 16u;
    snapshot.hasFormDocument = bits & 32u;
    snapshot.hasOpenedTrackingCommand = bits & 64u;
    snapshot.hasCommandScope = bits & 128u;
    snapshot.hasCamera = bits & 256u;
    return snapshot;
}

// The sweeps go through exactly this list, so an intent missing from it is not covered by them.
// The steps and indexes are nonzero, which keeps a route that carries its value apart from one
// holding zero.
std::vector<LauncherKeyIntent> allIntents() {
    return {Intent::MoveSelection{-5},
            Intent::MoveFocus{true},
            Intent::ExecuteVisibleCommand{3},
            Intent::MediaSeek{-30},
            Intent::MediaTrack{MediaPlaybackTrackChangeDirection::previous},
            Intent::Confirm{},
            Intent::InsertLineBreak{},
            Intent::Cancel{},
            Intent::Copy{},
            Intent::Remove{},
            Intent::OpenActions{},
            Intent::OpenSettings{},
            Intent::MediaPlayPause{}};
}

LauncherKeyIntentRoute route(const LauncherKeyIntent& intent, const LauncherKeyIntentRoutingSnapshot& snapshot) {
    return LauncherKeyIntentRouter::route(intent, snapshot);
}

// One row of the table. The name is printed when the row fails, since the flags alone would not
// tell which case it was.
struct RoutingCase {
    std::string name;
    LauncherKeyIntent intent;
    LauncherKeyIntentRoutingSnapshot snapshot;
    LauncherKeyIntentRoute expected;
};

// Starts from a default snapshot and lets the caller change it. The parameter is a plain function
// pointer, so the lambdas passed here can't capture anything; their auto parameter is deduced from
// the pointer's type.
LauncherKeyIntentRoutingSnapshot with(void (*edit)(LauncherKeyIntentRoutingSnapshot&)) {
    LauncherKeyIntentRoutingSnapshot snapshot;
    edit(snapshot);
    return snapshot;
}

} // namespace

TEST(LauncherKeyIntentRouterTests, RoutesTheListedEdgeCases) {
    // No flag is changed: this is the plain root list with no overlay, document or scope.
    const auto nothing = LauncherKeyIntentRoutingSnapshot{};
    const auto palette = with([](auto& s) { s.isActionPaletteVisible = true; });
    const auto detail = with([](auto& s) { s.hasDetailDocument = true; });
    // The palette lies over the document here, so Escape and the arrows belong to the palette. The
    // detail snapshot above has no overlay and gives the same keys to the document.
    const auto detailUnderPalette = with([](auto& s) {
        s.hasDetailDocument = true;
        s.isActionPaletteVisible = true;
    });
    // Both ways of going back are possible at once. The tracked command is nearer than the scope
    // it was opened from, so Escape takes NavigateBack first.
    const auto trackingInScope = with([](auto& s) {
        s.hasOpenedTrackingCommand = true;
        s.hasCommandScope = true;
    });
    const auto scope = with([](auto& s) { s.hasCommandScope = true; });
    const auto media = with([](auto& s) { s.canHandleMediaKeyEvent = true; });
    const auto form = with([](auto& s) { s.hasFormDocument = true; });
    const auto auth = with([](auto& s) { s.hasAuthDocument = true; });
    const auto camera = with([](auto& s) { s.hasCamera = true; });
    const auto systemMenu = with([](auto& s) { s.isSystemMenuVisible = true; });

    // MoveFocus carries true for Shift+Tab, which becomes step -1, and false for Tab, which
    // becomes +1. MoveSelection passes its own step on, so -5 stays -5. Handled means the key is
    // swallowed, while Unhandled lets it travel on to the query field or the form's field.
    const std::vector<RoutingCase> cases = {
        {"tab opens the palette", Intent::MoveFocus{false}, nothing, Route::OpenActions{}},
        {"tab moves the palette", Intent::MoveFocus{false}, palette, Route::MoveActionSelection{1}},
        {"shift tab moves the palette back", Intent::MoveFocus{true}, palette, Route::MoveActionSelection{-1}},
        {"tab moves the system menu", Intent::MoveFocus{true}, systemMenu, Route::MoveSystemMenuSelection{-1}},
        {"page down keeps its step", Intent::MoveSelection{5}, nothing, Route::MoveCommandSelection{5}},
        {"page up in the palette", Intent::MoveSelection{-5}, palette, Route::MoveActionSelection{-5}},
        {"arrows scroll a detail", Intent::MoveSelection{1}, detail, Route::Unhandled{}},
        {"escape closes a detail", Intent::Cancel{}, detail, Route::CloseDetail{}},
        {"copy copies a detail", Intent::Copy{}, detail, Route::CopyDetail{}},
        {"escape over a detail closes the palette", Intent::Cancel{}, detailUnderPalette, Route::CloseActions{}},
        {"arrows over a detail move the palette", Intent::MoveSelection{-1}, detailUnderPalette,
         Route::MoveActionSelection{-1}},
        {"escape at the root dismisses", Intent::Cancel{}, nothing, Route::Dismiss{}},
        {"escape in tracking goes back even in a scope", Intent::Cancel{}, trackingInScope, Route::NavigateBack{}},
        {"escape in a scope leaves it", Intent::Cancel{}, scope, Route::NavigateBackFromCommandScope{}},
        {"space goes to the query field", Intent::MediaPlayPause{}, nothing, Route::Unhandled{}},
        {"left goes to the query field", Intent::MediaSeek{-10}, nothing, Route::Unhandled{}},
        {"cmd right goes to the query field", Intent::MediaTrack{MediaPlaybackTrackChangeDirection::next}, nothing,
         Route::Unhandled{}},
        {"space plays on the media row", Intent::MediaPlayPause{}, media, Route::MediaPlayPause{}},
        {"shift right seeks on the media row", Intent::MediaSeek{30}, media, Route::MediaSeek{30}},
        {"cmd left changes track on the media row", Intent::MediaTrack{MediaPlaybackTrackChangeDirection::previous},
         media, Route::MediaTrack{MediaPlaybackTrackChangeDirection::previous}},
        {"cmd k over a form opens its actions", Intent::OpenActions{}, form, Route::OpenActions{}},
        {"tab over a form is the scene's", Intent::MoveFocus{false}, form, Route::Handled{}},
        {"arrows stay in a form's field", Intent::MoveSelection{-1}, form, Route::Unhandled{}},
        {"space reaches a form's field on the media row", Intent::MediaPlayPause{}, with([](auto& s) {
             // A media row is active as well, but the form wins: Space must stay Unhandled to be
             // typed into the field instead of pausing playback.
             s.hasFormDocument = true;
             s.canHandleMediaKeyEvent = true;
         }),
         Route::Unhandled{}},
        {"left reaches a form's field", Intent::MediaSeek{-10}, form, Route::Unhandled{}},
        {"arrows over a form move the palette", Intent::MoveSelection{1}, with([](auto& s) {
             // With the form alone, arrows are Unhandled and stay in the field. Adding the palette
             // turns the same key into a palette move.
             s.hasFormDocument = true;
             s.isActionPaletteVisible = true;
         }),
         Route::MoveActionSelection{1}},
        {"cmd k over an account panel is swallowed", Intent::OpenActions{}, auth, Route::Handled{}},
        {"cmd k in the palette reopens it", Intent::OpenActions{}, palette, Route::OpenActions{}},
        {"cmd k over the camera", Intent::OpenActions{}, camera, Route::OpenActions{}},
        {"return in the camera", Intent::Confirm{}, camera, Route::PerformCameraPrimaryAction{}},
        {"escape in the camera", Intent::Cancel{}, camera, Route::NavigateBack{}},
        {"copy in the camera", Intent::Copy{}, camera, Route::Handled{}},
        {"delete in the camera", Intent::Remove{}, camera, Route::Handled{}},
        {"cmd digit in the camera", Intent::ExecuteVisibleCommand{2}, camera, Route::Handled{}},
        {"cmd comma in the camera", Intent::OpenSettings{}, camera, Route::Handled{}},
        {"arrows in the camera", Intent::MoveSelection{1}, camera, Route::Handled{}},
        {"return submits a form", Intent::Confirm{}, form, Route::SubmitForm{}},
        {"return submits an account panel", Intent::Confirm{}, auth, Route::SubmitAuth{}},
        {"return confirms the palette before a form", Intent::Confirm{}, with([](auto& s) {
             // Both could take Return. The palette is on top, so its action is confirmed and the
             // form is not submitted.
             s.isActionPaletteVisible = true;
             s.hasFormDocument = true;
         }),
         Route::ConfirmAction{}},
        {"return confirms the system menu", Intent::Confirm{}, systemMenu, Route::ConfirmSystemMenuAction{}},
        {"return on the list", Intent::Confirm{}, nothing, Route::ConfirmSelection{}},
        {"cmd digit", Intent::ExecuteVisibleCommand{8}, palette, Route::ExecuteVisibleCommand{8}},
        {"cmd delete whatever the overlay", Intent::Remove{}, palette, Route::RemoveSelectedClipboardHistoryItem{}},
        {"cmd comma", Intent::OpenSettings{}, form, Route::OpenSettings{}},
        {"copy outside a detail", Intent::Copy{}, nothing, Route::Unhandled{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(route(c.intent, c.snapshot), c.expected) << c.name;
    }
}

TEST(LauncherKeyIntentRouterTests, CameraDecidesEveryIntentFromTheOverlaysAndPanelsAlone) {
    for (const auto& intent : allIntents()) {
        // 512 is two to the ninth, one pass for each combination of the nine flags. Half of them
        // have the camera and are compared.
        for (unsigned bits = 0; bits < 512; ++bits) {
            auto snapshot = snapshotFromBits(bits);
            if (!snapshot.hasCamera) {
                continue;
            }
            // Detail, media, tracking and scope flags are never consulted under the camera.
            auto bare = snapshot;
            // Clears the four flags and keeps both menus, the account panel and the form. Equal
            // routes for both snapshots show that the cleared flags have no effect: bits 257,
            // camera and detail, must route like 256, the camera alone.
            bare.hasDetailDocument = bare.canHandleMediaKeyEvent = false;
            bare.hasOpenedTrackingCommand = bare.hasCommandScope = false;
            EXPECT_EQ(route(intent, snapshot), route(intent, bare)) << bits;
        }
    }
}

TEST(LauncherKeyIntentRouterTests, DetailDocumentComesBeforeTheGeneralTable) {
    for (const auto& intent : allIntents()) {
        for (unsigned bits = 0; bits < 512; ++bits) {
            const auto snapshot = snapshotFromBits(bits);
            // The camera takes precedence over the detail document and has its own sweep, so its
            // snapshots would not fit the expectations below.
            if (snapshot.hasCamera) {
                continue;
            }
            // The same snapshot with just the detail flag cleared. It is the yardstick for intents
            // that the document doesn't claim.
            auto withoutDetail = snapshot;
            withoutDetail.hasDetailDocument = false;
            // An open palette or system menu covers the document and takes its keys away. Bits 1
            // apply; bits 5 and 9, with the palette or the system menu on top, do not.
            const bool detailApplies =
                snapshot.hasDetailDocument && !snapshot.isActionPaletteVisible && !snapshot.isSystemMenuVisible;
            const auto routed = route(intent, snapshot);
            // Three intents belong to an uncovered document: moving, Escape and copy. At bits 1
            // Escape gives CloseDetail. At bits 5 it falls through to the last branch and must
            // match bits 4, which closes the palette.
            if (detailApplies && std::holds_alternative<Intent::MoveSelection>(intent)) {
                EXPECT_EQ(routed, LauncherKeyIntentRoute{Route::Unhandled{}}) << bits;
            } else if (detailApplies && std::holds_alternative<Intent::Cancel>(intent)) {
                EXPECT_EQ(routed, LauncherKeyIntentRoute{Route::CloseDetail{}}) << bits;
            } else if (detailApplies && std::holds_alternative<Intent::Copy>(intent)) {
                EXPECT_EQ(routed, LauncherKeyIntentRoute{Route::CopyDetail{}}) << bits;
            } else {
                // Otherwise the detail flag plays no part at all.
                EXPECT_EQ(routed, route(intent, withoutDetail)) << bits;
            }
        }
    }
}

TEST(LauncherKeyIntentRouterTests, GeneralTableOrdersPaletteSystemMenuAccountFormTrackingScope) {
    // Stopping below 256 keeps the camera bit clear.
    for (unsigned bits = 0; bits < 256; ++bits) {
        const auto s = snapshotFromBits(bits);
        // An uncovered document would take Escape ahead of this order. Skipping the flag leaves
        // 128 snapshots.
        if (s.hasDetailDocument) {
            continue;
        }
        // Builds the expected Escape route from the topmost layer down, and the first flag found
        // wins. Bits 36 are palette plus form and close the palette; bits 192 are tracking plus
        // scope and go back from tracking. With none of the six flags, Escape dismisses the
        // launcher. The media flag is swept too but appears in no branch, so it must not change
        // the result.
        LauncherKeyIntentRoute cancel = Route::Dismiss{};
        if (s.isActionPaletteVisible) {
            cancel = Route::CloseActions{};
        } else if (s.isSystemMenuVisible) {
            cancel = Route::CloseSystemMenu{};
        } else if (s.hasAuthDocument) {
            cancel = Route::CloseAuth{};
        } else if (s.hasFormDocument) {
            cancel = Route::CloseForm{};
        } else if (s.hasOpenedTrackingCommand) {
            cancel = Route::NavigateBack{};
        } else if (s.hasCommandScope) {
            cancel = Route::NavigateBackFromCommandScope{};
        }
        EXPECT_EQ(route(Intent::Cancel{}, s), cancel) << bits;
        // Nothing but the camera ever takes a line break.
        EXPECT_EQ(route(Intent::InsertLineBreak{}, s), LauncherKeyIntentRoute{Route::Unhandled{}}) << bits;
        // The index must come through unchanged whatever is open, so Cmd+5 style digits work over
        // menus, panels and forms alike.
        EXPECT_EQ(route(Intent::ExecuteVisibleCommand{4}, s), LauncherKeyIntentRoute{Route::ExecuteVisibleCommand{4}})
            << bits;
    }
}
