/*
 * Exposes a fixed set of colours to QML as a singleton's properties. Each property reads a static
 * getter, which names one SystemColor and passes it to systemColor for conversion to a QColor. The
 * object holds no state of its own, so C++ can call the same getters without an instance. A new
 * colour needs both a getter and a property line to be visible in QML.
 */
#pragma once

#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The launcher's fixed dark palette for QML: the levels of text, the accent and the
// system colours, as CommandIconColors resolves them in the dark appearance.
class LauncherPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    Q_PROPERTY(QColor quaternary READ quaternary CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor white READ white CONSTANT)
    Q_PROPERTY(QColor black READ black CONSTANT)
    Q_PROPERTY(QColor gray READ gray CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor yellow READ yellow CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor teal READ teal CONSTANT)
    Q_PROPERTY(QColor cyan READ cyan CONSTANT)
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor indigo READ indigo CONSTANT)
    Q_PROPERTY(QColor purple READ purple CONSTANT)
    Q_PROPERTY(QColor pink READ pink CONSTANT)

public:
    using QObject::QObject;

    // The properties over these getters are CONSTANT and have no change signal, so QML bindings
    // would not notice a getter whose result changed while the program runs. The getters must
    // therefore keep giving the same colour.
    [[nodiscard]] static QColor primary() { return systemColor(SystemColor::primary); }
    [[nodiscard]] static QColor secondary() { return systemColor(SystemColor::secondary); }
    [[nodiscard]] static QColor tertiary() { return systemColor(SystemColor::tertiary); }
    [[nodiscard]] static QColor quaternary() { return systemColor(SystemColor::quaternary); }
    [[nodiscard]] static QColor accent() { return systemColor(SystemColor::accent); }
    [[nodiscard]] static QColor white() { return systemColor(SystemColor::white); }
    [[nodiscard]] static QColor black() { return systemColor(SystemColor::black); }
    [[nodiscard]] static QColor gray() { return systemColor(SystemColor::gray); }
    [[nodiscard]] static QColor red() { return systemColor(SystemColor::red); }
    [[nodiscard]] static QColor orange() { return systemColor(SystemColor::orange); }
    [[nodiscard]] static QColor yellow() { return systemColor(SystemColor::yellow); }
    [[nodiscard]] static QColor green() { return systemColor(SystemColor::green); }
    [[nodiscard]] static QColor teal() { return systemColor(SystemColor::teal); }
    [[nodiscard]] static QColor cyan() { return systemColor(SystemColor::cyan); }
    [[nodiscard]] static QColor blue() { return systemColor(SystemColor::blue); }
    [[nodiscard]] static QColor indigo() { return systemColor(SystemColor::indigo); }
    [[nodiscard]] static QColor purple() { return systemColor(SystemColor::purple); }
    [[nodiscard]] static QColor pink() { return systemColor(SystemColor::pink); }

private:
    // The one place where a palette entry becomes a QColor: the enumerator is wrapped in an
    // IconColor because qColor takes that type. A change here reaches all the getters above, and
    // with them each QML property.
    [[nodiscard]] static QColor systemColor(SystemColor colour) { return qColor(IconColor{colour}); }
};

} // namespace kestrovane
