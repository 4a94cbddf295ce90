/*
 * Joins the form's document with the launcher's values into list rows. Either setter ignores an
 * equal map; otherwise it stores the new one and rebuilds the whole row list from both, and
 * `setRows` takes it from there.
 */
#include "LauncherFeature/Views/Forms/LauncherCommandFormModel.hpp"

#include "LauncherFeature/Forms/LauncherCommandFormFields.hpp"
#include "LauncherFeature/Forms/LauncherFormScroll.hpp"
#include "LauncherFeature/Views/Forms/LauncherCommandFormValues.hpp"
#include "LauncherFeature/Views/Forms/LauncherFormFieldValue.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneListModel.hpp"

#include <map>

namespace kestrovane {

namespace {

// Space around a field revealed by scrolling, so its focus ring shows whole.
constexpr double revealMargin = 24;

} // namespace

LauncherCommandFormModel::LauncherCommandFormModel(QObject* parent)
    : QObject(parent),
      rows_(new LauncherSceneListModel({QByteArrayLiteral("field"), QByteArrayLiteral("value")}, this)) {}

void LauncherCommandFormModel::setDocument(const QVariantMap& document) {
    if (document == document_) {
        return;
    }
    document_ = document;
    // The rows are brought up to date before the signal, so its listeners find them matching the
    // new document.
    refreshRows();
    Q_EMIT documentChanged();
}

void LauncherCommandFormModel::setValues(const QVariantMap& values) {
    if (values == values_) {
        return;
    }
    values_ = values;
    refreshRows();
    Q_EMIT valuesChanged();
}

double LauncherCommandFormModel::contentYRevealing(double contentY, double height, double contentHeight,
                                                   double coveredBottom, double top, double bottom) {
    return LauncherFormScroll::contentYRevealing(
        {.contentY = contentY, .height = height, .contentHeight = contentHeight, .coveredBottom = coveredBottom}, top,
        bottom, revealMargin);
}

void LauncherCommandFormModel::refreshRows() {
    // `effectiveValue` looks values up by standard strings, so the map is converted once here
    // rather than for each field.
    std::map<std::string, std::string> stored;
    for (auto entry = values_.begin(); entry != values_.end(); ++entry) {
        stored.emplace(entry.key().toStdString(), entry.value().toString().toStdString());
    }
    std::vector<LauncherSceneListModel::Row> rows;
    for (const auto& entry : document_.value(QStringLiteral("fields")).toList()) {
        auto field = LauncherCommandFormValues::field(entry.toMap());
        // The value and the id must be taken before the field is moved into its row below, which
        // leaves `field` unusable.
        const auto value = QString::fromStdString(LauncherCommandFormFields::effectiveValue(field, stored));
        auto id = QString::fromStdString(field.id);
        rows.push_back({std::move(id), {QVariant::fromValue(LauncherFormFieldValue{std::move(field)}), value}});
    }
    rows_->setRows(std::move(rows));
}

} // namespace kestrovane
