#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// One option of a dropdown or tag field as its menu shows it: what choosing it writes,
// its title and the symbol beside the title.
struct LauncherFormOptionValue {
    Q_GADGET
    QML_VALUE_TYPE(formOptionValue)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString symbol MEMBER symbol)

public:
    QString title{};
    QString value{};
    QString symbol{};

    friend bool operator==(const LauncherFormOptionValue&, const LauncherFormOptionValue&) = default;
};

} // namespace kestrovane

Q_DECLARE_METATYPE(kestrovane::LauncherFormOptionValue)
