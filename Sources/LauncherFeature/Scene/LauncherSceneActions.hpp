/*
 * Groups the views' intents into closures by the part of the scene they belong to, so that views
 * depend on this struct and not on the model or its sessions. LauncherSceneAdapter::makeActions
 * fills in every closure. In a default-constructed value they are empty, and an empty
 * std::function must not be called.
 */
#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneCommandKit/LauncherInlineArgument.hpp"
#include "KestrovaneCommandKit/SelectionSource.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

// The one way the launcher's views act on the model. Main thread only; nothing
// here throws, and only the tracking closures answer whether they did anything.
struct LauncherSceneActions {
    // Commands are passed whole, but selecting uses only the id, while executing and loading more
    // hand the command itself to the model.
    struct Search {
        std::function<void(std::string query)> setQuery;
        std::function<void(const LauncherCommand& command, SelectionSource source)> select;
        // Selects the first displayed command other than `excludedID`.
        std::function<void(const std::optional<std::string>& excludedID, SelectionSource source)> selectFirstVisible;
        std::function<void(const LauncherCommand& command)> execute;
        std::function<void()> executeSelected;
        std::function<void(std::string value, const LauncherInlineArgument& argument)> setInlineArgumentValue;
        std::function<void(const LauncherCommand& command)> loadMore;
    };

    struct Presentation {
        std::function<void()> navigateBack;
        std::function<void()> submitAuth;
        std::function<void()> submitForm;
        std::function<void()> executeAuthSecondary;
        std::function<bool(const LauncherCommand& command, SelectionSource source)> openTrackingDetails;
        std::function<bool()> openSelectedTrackingDetails;
        // A false answer sends the footer's primary action on from the carrier page to the
        // tracking details.
        std::function<bool()> openSelectedTrackingPage;
        // The field id comes first here, while setInlineArgumentValue takes the value first. Both
        // are strings, so a swapped call would still compile.
        std::function<void(const std::string& fieldID, std::string value)> setFormValue;
    };

    // Two menus share this group: the action palette and the system menu, whose closures carry
    // System in their names. closeAll closes both.
    struct Menus {
        std::function<void()> closeAll;
        std::function<void()> openActions;
        std::function<void()> closeActions;
        std::function<void(const LauncherAction& action)> selectAction;
        std::function<void(const LauncherAction& action)> executeAction;
        // Does nothing while the palette has no selected action.
        std::function<void()> executeSelectedAction;
        std::function<void()> openSystem;
        std::function<void()> closeSystem;
        std::function<void(const LauncherAction& action)> selectSystemAction;
        std::function<void(const LauncherAction& action)> executeSystemAction;
        std::function<void(std::string query)> setActionQuery;
    };

    struct Media {
        // Ignored when playback is not available as a suggestion at the time of the call.
        std::function<void(SelectionSource source)> select;
    };

    // Camera actions run through a model call of their own, while openActions and navigateBack do
    // the same as their namesakes in Menus and Presentation.
    struct Camera {
        std::function<void(const LauncherAction& action)> executeAction;
        std::function<void()> openActions;
        std::function<void()> navigateBack;
    };

    Search search;
    Presentation presentation;
    Menus menus;
    Media media;
    Camera camera;
};

} // namespace kestrovane
