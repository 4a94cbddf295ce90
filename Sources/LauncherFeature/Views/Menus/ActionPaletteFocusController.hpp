#pragma once

#include "LauncherFeature/ActionPalette/ActionPaletteFocus.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The palette card's keyboard focus for QML: the card reports being shown and removed
// and its field's own focus changes; it reads whether the field should hold the focus
// and whether the open transition has settled. Main thread only.
class ActionPaletteFocusController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the palette's host")
    Q_PROPERTY(bool searchWantsFocus READ searchWantsFocus NOTIFY stateChanged)
    Q_PROPERTY(bool isOpenTransitionSettled READ isOpenTransitionSettled NOTIFY stateChanged)

public:
    // `bridge` is null outside the launcher panel; it must outlive this object.
    ActionPaletteFocusController(MainExecutor& main, LauncherViewLifecycleBridge* bridge, QObject* parent = nullptr);

    [[nodiscard]] bool searchWantsFocus() const { return focus_.state().actionSearchIsFocused; }
    [[nodiscard]] bool isOpenTransitionSettled() const { return focus_.state().isOpenTransitionSettled; }

    // Whether the palette's snapshot says it is open.
    void setSnapshotVisible(bool isVisible) { focus_.setSnapshotVisible(isVisible); }

    Q_INVOKABLE void cardShown() { focus_.registerFocusOwner(); }
    Q_INVOKABLE void cardRemoved() { focus_.unregisterFocusOwner(); }
    Q_INVOKABLE void setSearchFocused(bool isFocused) { focus_.setActionSearchFocused(isFocused); }

Q_SIGNALS:
    void stateChanged();

private:
    ActionPaletteFocus focus_;
    SignalConnection stateConnection_;
};

} // namespace kestrovane
