#pragma once

#include "KestrovaneCommandKit/CommandFormDocument.hpp"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// One field of a shown form as its row reads it.
struct LauncherFormFieldValue {
    Q_GADGET
    QML_VALUE_TYPE(formFieldValue)
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString title READ title)
    // The kind's name: "text", "secureText", "textArea", … "description", "separator".
    Q_PROPERTY(QString kind READ kind)
    Q_PROPERTY(QString placeholder READ placeholder)
    // The hint beside the field; empty for none.
    Q_PROPERTY(QString info READ info)

public:
    CommandFormField field{};

    [[nodiscard]] QString id() const { return QString::fromStdString(field.id); }
    [[nodiscard]] QString title() const { return QString::fromStdString(field.title); }
    [[nodiscard]] QString kind() const { return QString::fromUtf8(name(field.kind)); }
    [[nodiscard]] QString placeholder() const { return QString::fromStdString(field.placeholder); }
    [[nodiscard]] QString info() const { return QString::fromStdString(field.info.value_or("")); }

    friend bool operator==(const LauncherFormFieldValue&, const LauncherFormFieldValue&) = default;
};

} // namespace kestrovane

Q_DECLARE_METATYPE(kestrovane::LauncherFormFieldValue)
