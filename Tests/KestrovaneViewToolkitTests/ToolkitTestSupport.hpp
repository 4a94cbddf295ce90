#pragma once

#include <QString>
#include <QVariant>

class QGuiApplication;
class QQmlEngine;

namespace kestrovane::ToolkitTestSupport {

// The GUI application the toolkit tests need, made once per process.
QGuiApplication& toolkitTestApplication();

// An engine that finds the program's QML modules, as the shell's engine does.
void prepareEngine(QQmlEngine& engine);

// The value of the QML `expression`, evaluated in a file importing QtQuick and
// Kestrovane.Toolkit; invalid, with the errors logged, when it does not evaluate.
QVariant evaluate(QQmlEngine& engine, const QString& expression);

} // namespace kestrovane::ToolkitTestSupport
