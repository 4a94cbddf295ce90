#pragma once

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "LauncherFeature/Forms/LauncherCommandFormFocus.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrovane {

// The presented form's keyboard focus for QML: the launcher gives it the document,
// the form view reports appearing and going, and reads which field should hold the
// focus. `focusRequest` counts every assignment, a repeated one included, so the
// field takes the focus again each time. Main thread only.
class LauncherCommandFormFocusController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the form's host")
    // Empty while no field should hold the focus.
    Q_PROPERTY(QString focusedFieldID READ focusedFieldID NOTIFY focusAssigned)
    Q_PROPERTY(int focusRequest READ focusRequest NOTIFY focusAssigned)

public:
    // `bridge` is null outside the launcher panel; it must outlive this object.
    LauncherCommandFormFocusController(MainExecutor& main, LauncherViewLifecycleBridge* bridge,
                                       QObject* parent = nullptr);

    [[nodiscard]] QString focusedFieldID() const;
    [[nodiscard]] int focusRequest() const { return focusRequest_; }

    // The presented form's document; none while no form is presented.
    void setDocument(const std::optional<CommandFormDocument>& document);

    // Tab over the form: false when no field can take the focus.
    bool step(bool backward) { return focus_.step(backward); }

    Q_INVOKABLE void formShown();
    Q_INVOKABLE void formGone();
    // A field's control took the focus, from a click or from Tab.
    Q_INVOKABLE void fieldFocused(const QString& fieldID);

Q_SIGNALS:
    void focusAssigned();

private:
    std::optional<CommandFormDocument> document_;
    bool isShown_ = false;
    int focusRequest_ = 0;
    LauncherCommandFormFocus focus_;
    SignalConnection assignments_;
};

} // namespace kestrovane
