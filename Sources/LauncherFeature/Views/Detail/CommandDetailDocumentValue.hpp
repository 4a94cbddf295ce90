#pragma once

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// A metadata item's icon: its symbol, its image's path or address, its tint by name
// and its mask by name. Empty texts stand for none.
struct DetailMetadataIconValue {
    Q_GADGET
    QML_VALUE_TYPE(detailMetadataIconValue)
    Q_PROPERTY(QString systemImage MEMBER systemImage)
    Q_PROPERTY(QString localPath MEMBER localPath)
    Q_PROPERTY(QString remoteURL MEMBER remoteURL)
    Q_PROPERTY(QString tint MEMBER tint)
    // "automatic", "circle" or "roundedRectangle".
    Q_PROPERTY(QString mask MEMBER mask)
    // The tint's colour; invalid without a tint.
    Q_PROPERTY(QColor tintColor READ tintColor)

public:
    QString systemImage{};
    QString localPath{};
    QString remoteURL{};
    QString tint{};
    QString mask = QStringLiteral("automatic");

    [[nodiscard]] QColor tintColor() const;
    [[nodiscard]] LauncherCommandIcon icon() const;
    [[nodiscard]] static DetailMetadataIconValue of(const LauncherCommandIcon& icon);

    friend bool operator==(const DetailMetadataIconValue&, const DetailMetadataIconValue&) = default;
};

// One row of a document's metadata column. A document takes its items in this form,
// and the detail views draw them from it.
struct DetailMetadataItemValue {
    Q_GADGET
    QML_VALUE_TYPE(detailMetadataItemValue)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QStringList values MEMBER values)
    // "text", "tag", "code", "link" or "separator".
    Q_PROPERTY(QString style MEMBER style)
    Q_PROPERTY(kestrovane::DetailMetadataIconValue icon MEMBER icon)
    // The value's tint by name; empty for none.
    Q_PROPERTY(QString tint MEMBER tint)
    // What a link row opens.
    Q_PROPERTY(QString target MEMBER target)
    Q_PROPERTY(bool hasIcon READ hasIcon)
    // The tint's colour; invalid without a tint.
    Q_PROPERTY(QColor tintColor READ tintColor)
    // The target when it parses as an address; empty otherwise.
    Q_PROPERTY(QString linkTarget READ linkTarget)

public:
    QString title{};
    QString value{};
    QStringList values{};
    QString style = QStringLiteral("text");
    DetailMetadataIconValue icon{};
    QString tint{};
    QString target{};

    [[nodiscard]] bool hasIcon() const;
    [[nodiscard]] QColor tintColor() const;
    [[nodiscard]] QString linkTarget() const;
    // An unknown style reads as text, an unknown tint as none.
    [[nodiscard]] CommandDetailMetadataItem item() const;
    [[nodiscard]] static DetailMetadataItemValue of(const CommandDetailMetadataItem& item);

    friend bool operator==(const DetailMetadataItemValue&, const DetailMetadataItemValue&) = default;
};

// One of a document's actions, which the scene runs by id.
struct DetailActionValue {
    Q_GADGET
    QML_VALUE_TYPE(detailActionValue)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)

public:
    QString id{};
    QString title{};

    friend bool operator==(const DetailActionValue&, const DetailActionValue&) = default;
};

// A detail document as the detail views take it. It holds the document itself, so
// what the launcher presents reaches the views' rules unchanged; its fields can be
// set one by one, as a view fixture does, an absent text staying absent.
class CommandDetailDocumentValue {
    Q_GADGET
    QML_VALUE_TYPE(commandDetailDocumentValue)
    Q_PROPERTY(QString id READ id WRITE setID)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString contentText READ contentText WRITE setContentText)
    // Empty without an image.
    Q_PROPERTY(QString imagePath READ imagePath WRITE setImagePath)
    Q_PROPERTY(QList<kestrovane::DetailMetadataItemValue> metadata READ metadata WRITE setMetadata)
    // Set from values, an action keeps only its id and title.
    Q_PROPERTY(QList<kestrovane::DetailActionValue> actions READ actions WRITE setActions)

public:
    CommandDetailDocumentValue() = default;
    explicit CommandDetailDocumentValue(CommandDetailDocument document) : document_(std::move(document)) {}

    [[nodiscard]] const CommandDetailDocument& document() const { return document_; }

    [[nodiscard]] QString id() const;
    void setID(const QString& id);
    [[nodiscard]] QString title() const;
    void setTitle(const QString& title);
    [[nodiscard]] QString subtitle() const;
    void setSubtitle(const QString& subtitle);
    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    [[nodiscard]] QString contentText() const;
    void setContentText(const QString& contentText);
    [[nodiscard]] QString imagePath() const;
    void setImagePath(const QString& imagePath);
    [[nodiscard]] QList<DetailMetadataItemValue> metadata() const;
    void setMetadata(const QList<DetailMetadataItemValue>& metadata);
    [[nodiscard]] QList<DetailActionValue> actions() const;
    void setActions(const QList<DetailActionValue>& actions);

    friend bool operator==(const CommandDetailDocumentValue&, const CommandDetailDocumentValue&) = default;

private:
    CommandDetailDocument document_{};
};

} // namespace kestrovane
