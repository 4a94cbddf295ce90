#pragma once

#include <QVariantList>
#include <QVariantMap>

namespace kestrovane {

struct CommandFormField;

// The form's documents and values as QML holds them, converted in one place.
namespace LauncherCommandFormValues {

// A field from {id, title, kind, placeholder, defaultValue, options: [{title, value,
// systemImage}], error}; an unknown kind reads as text.
[[nodiscard]] CommandFormField field(const QVariantMap& properties);

// One {field, value} per field of `fields`, the value being the effective one
// over `values`.
[[nodiscard]] QVariantList rows(const QVariantList& fields, const QVariantMap& values);

} // namespace LauncherCommandFormValues
} // namespace kestrovane
