/*
 * Turns plain JSON-like variants into the typed values that properties declare, and swaps chosen
 * objects inside such a tree for other values. Conversion is mutually recursive: convert() hands
 * objects to record() and arrays to list(), these pass their members to field(), and field() goes
 * back to convert() for nested records and lists. The first failure sets `error` and ends the
 * whole conversion with no value.
 */
#include "FixtureValues.hpp"

#include <QMetaProperty>
#include <QSequentialIterable>
#include <QVariantList>
#include <QVariantMap>

namespace kestrovane::FixtureValues {
namespace {

bool isRecord(QMetaType type) {
    return (type.flags() & QMetaType::IsGadget) && type.metaObject() != nullptr;
}

bool isList(QMetaType type) {
    return QMetaType::canView(type, QMetaType::fromType<QSequentialIterable>());
}

// Inside a record every field takes its declared type.
std::optional<QVariant> field(const QVariant& value, QMetaType type, QString& error) {
    if (isRecord(type) || isList(type)) {
        return convert(value, type, error);
    }
    QVariant converted = value;
    // convert() changes the variant in place, so it works on a copy and the message can still
    // quote the original `value`. A field declared as QVariant takes whatever it is given.
    if (type != QMetaType::fromType<QVariant>() && !converted.convert(type)) {
        error = QStringLiteral("%1 does not convert to %2").arg(value.toString(), QString::fromLatin1(type.name()));
        return std::nullopt;
    }
    return converted;
}

std::optional<QVariant> record(const QVariantMap& fields, QMetaType type, QString& error) {
    // Starts as a default-constructed record, so fields that the fixture leaves out keep their
    // defaults.
    QVariant result(type);
    const QMetaObject* metaObject = type.metaObject();
    for (auto entry = fields.begin(); entry != fields.end(); ++entry) {
        const int index = metaObject->indexOfProperty(entry.key().toUtf8().constData());
        if (index < 0) {
            error = QStringLiteral("%1 has no field \"%2\"").arg(QString::fromLatin1(type.name()), entry.key());
            return std::nullopt;
        }
        const QMetaProperty property = metaObject->property(index);
        const auto value = field(entry.value(), property.metaType(), error);
        if (!value) {
            return std::nullopt;
        }
        property.writeOnGadget(result.data(), *value);
    }
    return result;
}

std::optional<QVariant> list(const QVariantList& elements, QMetaType type, QString& error) {
    QVariant result(type);
    // The view refers to the container inside `result`, so adding to it fills the value that is
    // returned.
    auto sequence = result.view<QSequentialIterable>();
    const QMetaType elementType = sequence.metaContainer().valueMetaType();
    for (const auto& element : elements) {
        const auto value = field(element, elementType, error);
        if (!value) {
            return std::nullopt;
        }
        sequence.addValue(*value);
    }
    return result;
}

} // namespace

std::optional<QVariant> convert(const QVariant& value, QMetaType type, QString& error) {
    // Only a plain map is unpacked. A value that already has its type, such as one put in by
    // replacingObjects(), falls through to the end unchanged.
    if (isRecord(type) && value.metaType() == QMetaType::fromType<QVariantMap>()) {
        return record(value.toMap(), type, error);
    }
    if (isList(type) && value.metaType() == QMetaType::fromType<QVariantList>()) {
        return list(value.toList(), type, error);
    }
    return value;
}

QVariant replacingObjects(const QVariant& value, const Replacement& replacement) {
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList list;
        for (const auto& item : value.toList()) {
            list.append(replacingObjects(item, replacement));
        }
        return list;
    }
    if (value.typeId() != QMetaType::QVariantMap) {
        return value;
    }
    auto map = value.toMap();
    // The replacement is asked before the children are visited, so the outermost object it answers
    // for wins and nothing inside that object is searched.
    if (auto replaced = replacement(map)) {
        return std::move(*replaced);
    }
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        entry.value() = replacingObjects(entry.value(), replacement);
    }
    return map;
}

} // namespace kestrovane::FixtureValues
