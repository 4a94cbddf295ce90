#pragma once

#include <QVariantList>
#include <QVariantMap>

namespace kestrovane {

struct CommandFormDocument;
struct CommandFormField;

// The form's documents and values as QML holds them, converted in one place.
namespace LauncherCommandFormValues {

// A field from {id, title, kind, placeholder, defaultValue, options: [{title, value,
// systemImage}], error, info}; an unknown kind reads as text.
[[nodiscard]] CommandFormField field(const QVariantMap& properties);
// A form document as the form view reads it: "id", "title", "description" and
// "fields", each in the form `field` reads back.
[[nodiscard]] QVariantMap documentProperties(const CommandFormDocument& document);

} // namespace LauncherCommandFormValues
} // namespace kestrovane
