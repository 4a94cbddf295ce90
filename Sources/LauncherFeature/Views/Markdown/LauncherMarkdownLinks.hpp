#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string>

class QJSEngine;
class QQmlEngine;

namespace kestrovane {

// Opens the links of shown markdown through the opener the launcher installs on its
// QML engine; only http, https and mailto addresses reach it. One per engine.
class LauncherMarkdownLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Opener = std::function<void(const std::string& address)>;

    static void install(QQmlEngine& engine, Opener opener);
    static LauncherMarkdownLinks* create(QQmlEngine* engine, QJSEngine*);

    // Returns whether the link was handed to the opener.
    Q_INVOKABLE bool open(const QString& address) const;

private:
    explicit LauncherMarkdownLinks(QObject* parent);
    [[nodiscard]] static LauncherMarkdownLinks& forEngine(QQmlEngine& engine);

    Opener opener_;
};

} // namespace kestrovane
