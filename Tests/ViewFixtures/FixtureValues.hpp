#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace kestrovane::FixtureValues {

// A fixture's JSON value as a property of `type` holds it: a typed record (a gadget)
// from an object by its field names, a list of records element by element, anything
// else unchanged for the engine to convert as it converts any property value. None,
// with the reason in `error`, for a field the record does not have or a value that
// does not convert.
[[nodiscard]] std::optional<QVariant> convert(const QVariant& value, QMetaType type, QString& error);

// `value` with every object inside it, at any depth, that `replacement` answers for
// replaced by that answer; the objects it leaves are searched further.
using Replacement = std::function<std::optional<QVariant>(const QVariantMap& object)>;
[[nodiscard]] QVariant replacingObjects(const QVariant& value, const Replacement& replacement);

} // namespace kestrovane::FixtureValues
