/*
 * Builds a settings chooser model from a fixture object and presents a request on it straight
 * away, so that a view bound to it has something to show. Fields left out of the object become
 * false or empty.
 */
#include "SettingsChooserFixture.hpp"

#include "Platform/Setup/Settings/SettingsChooserViewModel.hpp"

#include <QCoreApplication>

namespace kestrovane::SettingsChooserFixture {

std::optional<QVariant> model(const QVariantMap& object) {
    if (!object.contains(QStringLiteral("settingsChooser"))) {
        return std::nullopt;
    }
    const auto fields = object.value(QStringLiteral("settingsChooser")).toMap();
    SettingsChooserRequest request{.choosesFolder = false,
                                   .allowsMultiple = fields.value(QStringLiteral("allowsMultiple")).toBool(),
                                   .title = fields.value(QStringLiteral("title")).toString().toStdString(),
                                   .message = fields.value(QStringLiteral("message")).toString().toStdString(),
                                   .acceptLabel = fields.value(QStringLiteral("acceptLabel")).toString().toStdString()};
    for (const auto& name : fields.value(QStringLiteral("applicationNames")).toStringList()) {
        request.applicationNames.push_back(name.toStdString());
    }
    // The application object is the parent and deletes the model when it is itself destroyed; the
    // returned variant holds just a pointer.
    auto* chooser = new SettingsChooserViewModel(QCoreApplication::instance());
    // The answer is ignored, since nothing in a fixture waits for a choice.
    chooser->present(std::move(request), [](SettingsChooserAnswer) {});
    return QVariant::fromValue(chooser);
}

} // namespace kestrovane::SettingsChooserFixture
