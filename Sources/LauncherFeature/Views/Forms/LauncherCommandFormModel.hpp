#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The form view's rows: each field of `document` with its effective value over
// `values`, the launcher's map from field id to value.
class LauncherCommandFormModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QVariantMap values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    explicit LauncherCommandFormModel(QObject* parent = nullptr);

    [[nodiscard]] QVariantMap document() const { return document_; }
    void setDocument(const QVariantMap& document);
    [[nodiscard]] QVariantMap values() const { return values_; }
    void setValues(const QVariantMap& values);
    [[nodiscard]] QVariantList rows() const;

Q_SIGNALS:
    void documentChanged();
    void valuesChanged();
    void rowsChanged();

private:
    QVariantMap document_;
    QVariantMap values_;
};

} // namespace kestrovane
