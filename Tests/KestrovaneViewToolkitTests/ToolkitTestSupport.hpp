#pragma once

#include <QString>
#include <QVariant>

class QQmlEngine;

namespace kestrovane::ToolkitTestSupport {

// An engine that finds the program's QML modules, as the shell's engine does.
void prepareEngine(QQmlEngine& engine);

// The value of the QML `expression`, evaluated in a file importing QtQuick and
// Kestrovane.Toolkit; invalid, with the errors logged, when it does not evaluate.
QVariant evaluate(QQmlEngine& engine, const QString& expression);

} // namespace kestrovane::ToolkitTestSupport
