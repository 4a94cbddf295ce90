#pragma once

#include "LauncherFeature/Scene/LauncherSceneActions.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace kestrovane {

class LauncherSceneSurfaceOperations;
struct LauncherSceneSnapshot;

// The scene's actions as the views call them: each forwards to one closure of the
// actions record, or to one operation of the scene surface. Commands and actions
// are named by id and looked up in the snapshot shown now; an id that is no longer
// there does nothing. Selections made here are the pointer's. Main thread only.
class LauncherSceneViewActions final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The scene's actions are made by the launcher.")

public:
    LauncherSceneViewActions(LauncherSceneActions actions,
                             std::function<const LauncherSceneSnapshot&()> currentSnapshot,
                             LauncherSceneSurfaceOperations& operations, QObject* parent = nullptr);

    // Search.
    // Each run of line breaks in the edited text is stored as one space.
    Q_INVOKABLE void setQuery(const QString& query);
    Q_INVOKABLE void select(const QString& commandID);
    Q_INVOKABLE void execute(const QString& commandID);
    Q_INVOKABLE void executeSelected();
    Q_INVOKABLE void setInlineArgumentValue(const QString& argumentID, const QString& value);
    Q_INVOKABLE void loadMore(const QString& commandID);
    // The inline answer's card: selects its command by the pointer, then runs it.
    Q_INVOKABLE void openInlineResult(const QString& commandID);

    // Presentation.
    Q_INVOKABLE void navigateBack();
    Q_INVOKABLE void submitAuth();
    Q_INVOKABLE void submitForm();
    Q_INVOKABLE void executeAuthSecondary();
    Q_INVOKABLE bool openTrackingDetails(const QString& commandID);
    Q_INVOKABLE bool openSelectedTrackingDetails();
    Q_INVOKABLE bool openSelectedTrackingPage();
    Q_INVOKABLE void setFormValue(const QString& fieldID, const QString& value);

    // Menus.
    Q_INVOKABLE void closeAll();
    Q_INVOKABLE void openActions();
    Q_INVOKABLE void closeActions();
    Q_INVOKABLE void selectAction(const QString& actionID);
    Q_INVOKABLE void executeAction(const QString& actionID);
    Q_INVOKABLE void executeSelectedAction();
    Q_INVOKABLE void openSystem();
    Q_INVOKABLE void closeSystem();
    Q_INVOKABLE void selectSystemAction(const QString& actionID);
    Q_INVOKABLE void executeSystemAction(const QString& actionID);
    Q_INVOKABLE void setActionQuery(const QString& query);
    // The footer's actions capsule: what Return does in the current situation.
    Q_INVOKABLE void performPrimaryAction();
    // The system menu's closed capsule: a tracking command's details, else the menu.
    Q_INVOKABLE void pressSystemMenu();
    // A clicked system-menu row: highlighted, then run.
    Q_INVOKABLE void openSystemAction(const QString& actionID);

    // Media and camera.
    Q_INVOKABLE void selectMedia();
    Q_INVOKABLE void executeCameraAction(const QString& actionID);
    Q_INVOKABLE void openCameraActions();
    Q_INVOKABLE void navigateBackFromCamera();

    // The scene surface.
    Q_INVOKABLE void focusSearch(bool force);
    Q_INVOKABLE void revealInlineResults();
    Q_INVOKABLE void setShowResultsSelected(bool selected);

private:
    template <typename Found> void withCommand(const QString& commandID, Found&& found) const;

    LauncherSceneActions actions_;
    std::function<const LauncherSceneSnapshot&()> currentSnapshot_;
    LauncherSceneSurfaceOperations& operations_;
};

} // namespace kestrovane
