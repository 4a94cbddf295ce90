#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownText.hpp"

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

Q_DECLARE_METATYPE(kestrovane::LauncherMarkdownText)

namespace kestrovane {

// Fills a TextEdit's document with one piece of markdown text in the look of its
// place (heading, paragraph, quote, code, table cell) and appearance, built run by
// run so outside text never passes through a rich-text importer.
class LauncherMarkdownTextDocument : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* target READ target WRITE setTarget NOTIFY lookChanged)
    Q_PROPERTY(QVariant content READ content WRITE setContent NOTIFY lookChanged)
    Q_PROPERTY(Place place READ place WRITE setPlace NOTIFY lookChanged)
    Q_PROPERTY(int appearance READ appearance WRITE setAppearance NOTIFY lookChanged)
    Q_PROPERTY(int headingLevel READ headingLevel WRITE setHeadingLevel NOTIFY lookChanged)

public:
    enum class Place { Heading, Paragraph, Quote, Code, TableHeader, TableCell };
    Q_ENUM(Place)

    using QObject::QObject;

    [[nodiscard]] QQuickTextDocument* target() const { return target_; }
    void setTarget(QQuickTextDocument* target);
    [[nodiscard]] QVariant content() const { return content_; }
    void setContent(const QVariant& content);
    [[nodiscard]] Place place() const { return place_; }
    void setPlace(Place place);
    [[nodiscard]] int appearance() const { return appearance_; }
    void setAppearance(int appearance);
    [[nodiscard]] int headingLevel() const { return headingLevel_; }
    void setHeadingLevel(int level);

Q_SIGNALS:
    void lookChanged();

private:
    template <typename Value> void update(Value& field, const Value& value);
    void rebuild();

    QPointer<QQuickTextDocument> target_;
    QVariant content_;
    Place place_ = Place::Paragraph;
    int appearance_ = 0;
    int headingLevel_ = 1;
};

} // namespace kestrovane
