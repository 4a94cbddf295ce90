#pragma once

#include "LauncherFeature/Detail/LauncherCommandDetailFocus.hpp"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;

namespace kestrovane {

// The detail view's focus owner in QML: registers with the lifecycle bridge
// installed on its engine while it exists, and asks the view to take or give up
// focus.
class LauncherCommandDetailFocusOwner : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString documentID READ documentID WRITE setDocumentID NOTIFY documentIDChanged)

public:
    explicit LauncherCommandDetailFocusOwner(QObject* parent = nullptr);
    ~LauncherCommandDetailFocusOwner() override;

    // The bridge the detail views of `engine` register with; none outside the panel.
    static void installLifecycleBridge(QQmlEngine& engine, LauncherViewLifecycleBridge* bridge);

    [[nodiscard]] QString documentID() const { return documentID_; }
    void setDocumentID(const QString& documentID);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void documentIDChanged();
    void focusRequested();
    void focusReleased();

private:
    QString documentID_;
    std::optional<LauncherCommandDetailFocus> focus_;
};

} // namespace kestrovane
