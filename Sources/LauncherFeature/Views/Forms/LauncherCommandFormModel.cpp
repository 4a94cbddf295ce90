#include "LauncherFeature/Views/Forms/LauncherCommandFormModel.hpp"

#include "LauncherFeature/Views/Forms/LauncherCommandFormValues.hpp"

namespace kestrovane {

LauncherCommandFormModel::LauncherCommandFormModel(QObject* parent) : QObject(parent) {}

void LauncherCommandFormModel::setDocument(const QVariantMap& document) {
    if (document == document_) {
        return;
    }
    document_ = document;
    Q_EMIT documentChanged();
    Q_EMIT rowsChanged();
}

void LauncherCommandFormModel::setValues(const QVariantMap& values) {
    if (values == values_) {
        return;
    }
    values_ = values;
    Q_EMIT valuesChanged();
    Q_EMIT rowsChanged();
}

QVariantList LauncherCommandFormModel::rows() const {
    return LauncherCommandFormValues::rows(document_.value(QStringLiteral("fields")).toList(), values_);
}

} // namespace kestrovane
