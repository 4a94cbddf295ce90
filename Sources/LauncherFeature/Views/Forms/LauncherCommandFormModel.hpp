#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

class LauncherSceneListModel;

// The form view's rows: one per field of `document`, keyed by the field's id, with
// the field (a formFieldValue) and its effective value over `values`, the
// launcher's map from field id to value. A new document or new values update the
// rows in place: a field that stays keeps its row, and so its control, its caret
// and its focus; fields that come and go insert and remove only their own rows.
class LauncherCommandFormModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("LauncherFeature/Views/Publication/LauncherSceneListModel.hpp")
    Q_PROPERTY(QVariantMap document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QVariantMap values READ values WRITE setValues NOTIFY valuesChanged)
    // The document's title and description, as the form's header shows them.
    Q_PROPERTY(QString title READ title NOTIFY documentChanged)
    Q_PROPERTY(QString description READ description NOTIFY documentChanged)
    // Roles "field" and "value".
    Q_PROPERTY(kestrovane::LauncherSceneListModel* rows READ rows CONSTANT)

public:
    explicit LauncherCommandFormModel(QObject* parent = nullptr);

    [[nodiscard]] QVariantMap document() const { return document_; }
    void setDocument(const QVariantMap& document);
    [[nodiscard]] QVariantMap values() const { return values_; }
    void setValues(const QVariantMap& values);
    [[nodiscard]] QString title() const { return document_.value(QStringLiteral("title")).toString(); }
    [[nodiscard]] QString description() const { return document_.value(QStringLiteral("description")).toString(); }
    [[nodiscard]] LauncherSceneListModel* rows() const { return rows_; }

    // The scroll offset that shows the content span `top`…`bottom` of a field taking
    // the focus, in a viewport at `contentY` of `height` over content of `contentHeight`,
    // above the `coveredBottom` of the viewport that the footer hides.
    [[nodiscard]] Q_INVOKABLE static double contentYRevealing(double contentY, double height, double contentHeight,
                                                              double coveredBottom, double top, double bottom);

Q_SIGNALS:
    void documentChanged();
    void valuesChanged();

private:
    void refreshRows();

    QVariantMap document_;
    QVariantMap values_;
    LauncherSceneListModel* rows_;
};

} // namespace kestrovane
