#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace kestrovane::FixtureValues {

// A fixture's JSON value as a property of `type` holds it: a typed record (a gadget)
// from an object by its field names, a list of records element by element, anything
// else unchanged for the engine to convert as it converts any property value. None,
// with the reason in `error`, for a field the record does not have or a value that
// does not convert.
[[nodiscard]] std::optional<QVariant> convert(const QVariant& value, QMetaType type, QString& error);

} // namespace kestrovane::FixtureValues
