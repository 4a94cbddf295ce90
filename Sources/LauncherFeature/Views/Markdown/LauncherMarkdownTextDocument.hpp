#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownText.hpp"

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

Q_DECLARE_METATYPE(kestrovane::LauncherMarkdownText)

namespace kestrovane {

class LauncherMarkdownRemoteIcons;
struct LauncherMarkdownTextLook;

// Fills a TextEdit's document with one piece of markdown text in the look of its
// place (heading, paragraph, quote, code, table cell) and appearance, built run by
// run so outside text never passes through a rich-text importer. Where links show
// icons, the favicons they name come through the engine's icon client and the
// document is built again as each one arrives.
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

    explicit LauncherMarkdownTextDocument(QObject* parent = nullptr);
    ~LauncherMarkdownTextDocument() override;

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
    [[nodiscard]] LauncherMarkdownTextLook look() const;
    void loadRemoteIcons(const LauncherMarkdownTextLook& look);
    void buildDocument();

    QPointer<QQuickTextDocument> target_;
    QVariant content_;
    Place place_ = Place::Paragraph;
    int appearance_ = 0;
    int headingLevel_ = 1;
    // Made on the first text whose links name a favicon.
    std::unique_ptr<LauncherMarkdownRemoteIcons> remoteIcons_;
    // Icons found in memory while a load starts are built with the document that follows.
    bool isStartingRemoteIcons_ = false;
};

} // namespace kestrovane
