/*
 * Gives each form field kind its text key and hashes options, fields and whole forms. The hashes
 * nest: a form's hash covers its fields, and a field's hash covers its options, so a change deep
 * inside feeds into the outer hash.
 */
#include "KestrovaneCommandKit/CommandFormDocument.hpp"

namespace kestrovane {

std::string_view name(CommandFormFieldKind kind) {
    switch (kind) {
    case CommandFormFieldKind::text:
        return "text";
    case CommandFormFieldKind::secureText:
        return "secureText";
    case CommandFormFieldKind::textArea:
        return "textArea";
    case CommandFormFieldKind::dropdown:
        return "dropdown";
    case CommandFormFieldKind::checkbox:
        return "checkbox";
    case CommandFormFieldKind::date:
        return "date";
    case CommandFormFieldKind::dateTime:
        return "dateTime";
    case CommandFormFieldKind::tags:
        return "tags";
    case CommandFormFieldKind::files:
        return "files";
    case CommandFormFieldKind::description:
        return "description";
    case CommandFormFieldKind::separator:
        return "separator";
    }
    // Only a value outside the enumerators gets here, and it yields an empty name.
    return {};
}

} // namespace kestrovane

using kestrovane::hashing::of;

std::size_t
std::hash<kestrovane::CommandFormOption>::operator()(const kestrovane::CommandFormOption& value) const noexcept {
    return of(value.title, value.value, value.systemImage);
}

std::size_t
std::hash<kestrovane::CommandFormField>::operator()(const kestrovane::CommandFormField& value) const noexcept {
    // The error and hint count as well as the id, because equality compares them: a field that
    // gains an error is no longer equal to its earlier self.
    return of(value.id, value.title, value.kind, value.placeholder, value.defaultValue, value.options, value.error,
              value.info);
}

std::size_t
std::hash<kestrovane::CommandFormDocument>::operator()(const kestrovane::CommandFormDocument& value) const noexcept {
    // Must never take in anything that equality ignores, or equal forms could hash differently.
    // Leaving a field out would only cost more collisions.
    return of(value.id, value.title, value.description, value.fields, value.submitTitle, value.systemImage,
              value.submitAction, value.changeAction, value.actions, value.isLoading);
}
