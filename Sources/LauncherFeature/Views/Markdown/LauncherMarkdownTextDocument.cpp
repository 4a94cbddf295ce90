#include "LauncherFeature/Views/Markdown/LauncherMarkdownTextDocument.hpp"

#include "LauncherFeature/Views/Markdown/LauncherMarkdownBlockProperties.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownDocumentBuilder.hpp"
#include "LauncherFeature/Views/Toolkit/Symbols/SymbolProvider.hpp"

#include <QTextDocument>

namespace kestrovane {
namespace {

LauncherMarkdownTextLook look(LauncherMarkdownTextDocument::Place place, const LauncherMarkdownStyle& style,
                              int headingLevel) {
    using Place = LauncherMarkdownTextDocument::Place;
    switch (place) {
    case Place::Heading:
        return LauncherMarkdownDocumentBuilder::headingLook(style, headingLevel);
    case Place::Paragraph:
        return LauncherMarkdownDocumentBuilder::bodyLook(style);
    case Place::Quote:
        return LauncherMarkdownDocumentBuilder::quoteLook(style);
    case Place::Code:
        return LauncherMarkdownDocumentBuilder::codeLook(style);
    case Place::TableHeader:
        return LauncherMarkdownDocumentBuilder::tableCellLook(true);
    case Place::TableCell:
        return LauncherMarkdownDocumentBuilder::tableCellLook(false);
    }
    return LauncherMarkdownDocumentBuilder::bodyLook(style);
}

} // namespace

void LauncherMarkdownTextDocument::setTarget(QQuickTextDocument* target) {
    if (target_ == target) {
        return;
    }
    target_ = target;
    rebuild();
    Q_EMIT lookChanged();
}

void LauncherMarkdownTextDocument::setContent(const QVariant& content) {
    content_ = content;
    rebuild();
    Q_EMIT lookChanged();
}

void LauncherMarkdownTextDocument::setPlace(Place place) {
    update(place_, place);
}

void LauncherMarkdownTextDocument::setAppearance(int appearance) {
    update(appearance_, appearance);
}

void LauncherMarkdownTextDocument::setHeadingLevel(int level) {
    update(headingLevel_, level);
}

template <typename Value> void LauncherMarkdownTextDocument::update(Value& field, const Value& value) {
    if (field == value) {
        return;
    }
    field = value;
    rebuild();
    Q_EMIT lookChanged();
}

void LauncherMarkdownTextDocument::rebuild() {
    if (!target_ || !target_->textDocument()) {
        return;
    }
    const auto style = LauncherMarkdownStyle::of(markdownAppearance(appearance_));
    const LauncherMarkdownIconImages icons{.symbol = [](const QString& name, int side) {
        return SymbolProvider::image(name.toStdString(), side, Qt::black);
    }};
    LauncherMarkdownDocumentBuilder::build(*target_->textDocument(), content_.value<LauncherMarkdownText>(),
                                           look(place_, style, headingLevel_), launcherMarkdownPalette(), icons);
}

} // namespace kestrovane
