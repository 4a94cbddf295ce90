/*
 * Turns the setup's current state into a plain value that holds the texts, buttons and step badges
 * of one page. Control runs from the model overload of `of` to the overload that takes the single
 * values, then through `fillStage`, which picks the texts by stage and hands guide pages to
 * `fillGuide` or `fillUnguided` by route. The helpers share no state except the page passed by
 * reference, and they append to its buttons, so the order of calls is the order of the buttons.
 * Nothing here changes the model: a button carries only an action value.
 */
#include "OnboardingFeature/ShortcutSetupPage.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "OnboardingFeature/ShortcutSetupModel.hpp"

namespace kestrovane {
namespace {

using Stage = ShortcutSetupStage;
using Instruction = ShortcutSetupInstruction;
using Style = ShortcutSetupButtonStyle;
using Action = ShortcutSetupAction;

// Holds bare pointers, which stay valid because `card` fills them with string literals only. A
// text built at run time would need an owning string here.
struct Card {
    const char* title;
    const char* body;
};

// `std::visit` needs a handler for each alternative, so a new instruction does not compile until
// it has a card here. The handlers must also agree on one return type, which is why each one names
// `Card`.
Card card(const Instruction& instruction) {
    return std::visit(Overloaded{
                          [](const Instruction::ReleaseShortcut&) {
                              return Card{"Turn off this shortcut",
                                          "It uses Ctrl+Space. Turn it off so Kestrovane can use your shortcut."};
                          },
                          [](const Instruction::KeyboardSettings&) {
                              return Card{"Open the keyboard shortcuts",
                                          "Follow the arrow to the shortcuts in the Keyboard settings."};
                          },
                          [](const Instruction::Spotlight&) {
                              return Card{"Select the highlighted section", "Click the highlighted row in the list."};
                          },
                          [](const Instruction::ApplyChanges&) {
                              return Card{
                                  "Finish in Settings",
                                  "Ctrl+Space is free now. Close or apply the shortcut settings, then we’ll test it."};
                          },
                      },
                      instruction.value);
}

// Where the desktop's Settings cannot be read: who holds the key and where to turn it
// off. A refused key grab does not say who holds the key; a program is named only
// where its own configuration binds it.
std::string holderText(const Instruction::ReleaseShortcut& release) {
    // A named holder wins over the reservation, since program and configuration tell the user
    // exactly where to look. With program "fcitx", for example, the text starts "fcitx uses
    // Ctrl+Space" and the switch below is not reached.
    if (release.holder) {
        return release.holder->program + " uses Ctrl+Space: a key binding in " + release.holder->configuration +
               ". Remove it there and reload " + release.holder->program +
               "’s configuration. This page goes on by itself once the key is free.";
    }
    switch (release.reservation) {
    case ShortcutReservation::spotlightSearch:
        return "Your desktop’s search or launcher uses Ctrl+Space. Turn that shortcut off in your desktop’s keyboard "
               "settings. This page goes on by itself once the key is free.";
    case ShortcutReservation::spotlightFinder:
        return "Your desktop’s file search uses Ctrl+Space. Turn that shortcut off in your desktop’s keyboard "
               "settings. This page goes on by itself once the key is free.";
    // These three name no particular desktop feature, so they share the general text after the
    // switch. They are listed instead of using a default, so that a compiler can warn when a new
    // enumerator is left out.
    case ShortcutReservation::system:
    case ShortcutReservation::none:
    case ShortcutReservation::unknown:
        break;
    }
    return "Another program uses Ctrl+Space, such as a shortcut of your desktop or an input-method switcher (fcitx, "
           "IBus). Turn it off there. This page goes on by itself once the key is free.";
}

// Takes no pointing flag, because this route has no arrow to follow. Only a release instruction
// gets its own text; the other instructions share the general card at the end.
void fillUnguided(ShortcutSetupPage& page, const Instruction& instruction, bool hasKeyboardSettings) {
    page.kind = "guide";
    page.cardCaption = "KEYBOARD SHORTCUTS";
    if (const auto* release = instruction.as<Instruction::ReleaseShortcut>()) {
        page.cardTitle = "Free up Ctrl+Space";
        page.cardBody = holderText(*release);
        // The check button is offered either way, and its style depends on what stands beside it.
        // With keyboard settings it is plain below the primary button that opens them; without, it
        // is the stage's only button and becomes primary.
        if (hasKeyboardSettings) {
            page.buttons.push_back({"Open keyboard settings", Action::showSystemSettings, Style::primary});
            page.buttons.push_back({"I’m done — check shortcut", Action::check, Style::plain});
        } else {
            page.buttons.push_back({"I’m done — check shortcut", Action::check, Style::primary});
        }
        return;
    }
    // Reached for instructions that name no holder, so the card can only suggest likely programs
    // and offer another check.
    page.cardTitle = "Check your shortcuts";
    page.cardBody = "If Ctrl+Space does not open Kestrovane, another program may take it first, often an "
                    "input-method switcher such as fcitx or IBus. Turn its Ctrl+Space off, then check again.";
    page.buttons.push_back({"Check again", Action::check, Style::primary});
}

void fillGuide(ShortcutSetupPage& page, const Instruction& instruction, bool isPointing) {
    page.kind = "guide";
    const auto [title, body] = card(instruction);
    page.cardCaption = "IN SETTINGS";
    page.cardTitle = title;
    page.cardBody = body;
    // The hint depends on the flag alone, so an apply-changes card shows it too while the arrow
    // does not point.
    if (!isPointing) {
        page.cardHint = "Bring Settings forward to see the arrow.";
    }
    // The key is already free at this instruction, so the user gets the check and not a way back
    // to Settings, whatever the pointing flag says. For the other instructions, "Show Settings"
    // appears only while the arrow does not point; while it does, this function adds no button.
    if (instruction.is<Instruction::ApplyChanges>()) {
        page.buttons.push_back({"I’m done — check shortcut", Action::check, Style::plain});
    } else if (!isPointing) {
        page.buttons.push_back({"Show Settings", Action::showSystemSettings, Style::primary});
    }
}

std::string introductionBody(ShortcutSetupRoute route) {
    switch (route) {
    case ShortcutSetupRoute::desktopShortcut:
        return "We’ll add Ctrl+Space to your desktop’s keyboard shortcuts to open Kestrovane. Then try your "
               "shortcut.";
    case ShortcutSetupRoute::unguidedHotKey:
        return "We’ll check that Ctrl+Space is free and set it to open Kestrovane. Then try your shortcut.";
    // Leaves the switch for the return below it, which also gives the function a result for a
    // value outside the enumerators.
    case ShortcutSetupRoute::launcherHotKey:
        break;
    }
    return "We’ll open your desktop’s Settings and point to each control. Follow the arrow, then try your shortcut.";
}

// Fills only the fields its stage uses; the rest keep their empty defaults. `route` matters to the
// guide and introduction pages alone, and `isPointing` and `hasKeyboardSettings` to guide pages
// alone.
void fillStage(ShortcutSetupPage& page, const Stage& stage, bool isPointing, ShortcutSetupRoute route,
               bool hasKeyboardSettings) {
    std::visit(Overloaded{
                   [&](const Stage::Guide& guide) {
                       // Only the unguided route gets the written instructions. The desktop
                       // shortcut route shares the guided card with the launcher route.
                       if (route == ShortcutSetupRoute::unguidedHotKey) {
                           fillUnguided(page, guide.instruction, hasKeyboardSettings);
                       } else {
                           fillGuide(page, guide.instruction, isPointing);
                       }
                   },
                   [&](const Stage::Introduction&) {
                       page.kind = "introduction";
                       page.titleFirstLine = "Let’s set up";
                       page.titleSecondLine = "your shortcut.";
                       page.lead = "Open Kestrovane from anywhere with Ctrl+Space.";
                       page.body = introductionBody(route);
                       page.buttons.push_back({"Set up keyboard shortcut", Action::showSystemSettings, Style::primary});
                   },
                   [&](const Stage::PermissionRequired&) {
                       page.kind = "permissionRequired";
                       page.titleFirstLine = "Let us point";
                       page.titleSecondLine = "the way.";
                       page.body = "Allow Accessibility access so Kestrovane can locate the buttons in Settings and "
                                   "point to them.";
                       page.note = "Turn on the desktop’s accessibility support. This guide will continue "
                                   "automatically.";
                       page.buttons.push_back({"Enable guided setup", Action::enableGuidedSetup, Style::primary});
                   },
                   [&](const Stage::Checking&) {
                       page.kind = "checking";
                       page.lead = "Checking Ctrl+Space…";
                   },
                   [&](const Stage::Unavailable&) {
                       page.kind = "unavailable";
                       page.titleFirstLine = "Almost there.";
                       page.titleSecondLine = "Free up Ctrl+Space.";
                       page.body = "Another app may be using this shortcut. Change its shortcut or quit that app, "
                                   "then check again.";
                       page.buttons.push_back({"Check again", Action::check, Style::primary});
                       page.buttons.push_back({"Show setup instructions", Action::showSystemSettings, Style::plain});
                   },
                   [&](const Stage::Ready&) {
                       page.kind = "ready";
                       page.titleFirstLine = "Press Ctrl+Space.";
                       page.titleSecondLine = "Give it a try.";
                       page.body = "Hold the Ctrl key and tap the space bar. Kestrovane will open and this guide "
                                   "will close.";
                       page.buttons.push_back(
                           {"Not opening? Show setup instructions", Action::showSystemSettings, Style::bordered});
                   },
                   [&](const Stage::Confirmed&) { page.kind = "confirmed"; },
               },
               stage.value);
}

} // namespace

ShortcutSetupPage ShortcutSetupPage::of(const ShortcutSetupStage& stage,
                                        const std::optional<std::string>& settingsError, bool isPointing,
                                        ShortcutSetupRoute route, bool hasKeyboardSettings) {
    ShortcutSetupPage page;
    fillStage(page, stage, isPointing, route, hasKeyboardSettings);
    // Runs after `fillStage` so that the closing button comes last, below the stage's own buttons.
    if (!stage.is<Stage::Confirmed>()) {
        page.buttons.push_back({"I’ll do this later", Action::close, Style::later});
    }
    // Copied for each stage without a filter, so an error shows for as long as the caller passes
    // one.
    page.error = settingsError;
    // Zero-based index of the active step. Guide, permission, checking and unavailable pages all
    // still belong to step 0, "Set up".
    const int current = stage.is<Stage::Ready>() || stage.is<Stage::Confirmed>() ? 1 : 0;
    const std::vector<std::string> titles = {"Set up", "Try it"};
    // With `current` 0 the badges are "1" and "2", and the second step is upcoming. With `current`
    // 1 they are "✓" and "2", and none is upcoming; a confirmed setup therefore still shows "2"
    // for the last step.
    for (int index = 0; index < static_cast<int>(titles.size()); ++index) {
        page.steps.push_back({titles[static_cast<std::size_t>(index)],
                              index < current ? "✓" : std::to_string(index + 1), index > current});
    }
    // Spoken steps count from one, hence the added 1. The total is written out, so it must change
    // together with `titles`.
    page.stepAccessibilityLabel = "Shortcut setup, step " + std::to_string(current + 1) + " of 2";
    page.size = preferredSize(stage);
    return page;
}

// Passes route and settings flag explicitly, so the default arguments of the other overload do not
// apply. The page owns copies of its strings and does not follow later changes of the model; a new
// one must be built after each change.
ShortcutSetupPage ShortcutSetupPage::of(const ShortcutSetupModel& model) {
    return of(model.stage(), model.settingsError(), model.isPointingAtSettings(), model.route(),
              model.hasKeyboardSettings());
}

} // namespace kestrovane
