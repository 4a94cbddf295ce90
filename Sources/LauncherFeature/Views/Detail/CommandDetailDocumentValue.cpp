/*
 * Converts a command's detail document between its standard C++ form and Qt values. The document
 * value keeps the C++ document as its only state, and each getter or setter converts at the moment
 * of the call. Metadata items and their icons convert both ways through a pair of functions, of()
 * towards Qt and item() or icon() back. Where the C++ side has an optional, the Qt side uses an
 * empty string or a default value to mean absent.
 */
#include "LauncherFeature/Views/Detail/CommandDetailDocumentValue.hpp"

#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"
#include "KestrovaneViewToolkit/QtStrings.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"

#include <QUrl>

namespace kestrovane {
namespace {

// Empty text stands for no value, so an optional that holds an empty string does not survive a
// round trip: it comes back as nullopt.
std::optional<std::string> optionalText(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
}

// Two cases give no tint: an empty name, and one that fromName does not recognise.
std::optional<CommandIconTint> tintNamed(const QString& name) {
    return name.isEmpty() ? std::nullopt : fromName<CommandIconTint>(name.toStdString());
}

// The inverse of tintNamed(): no tint becomes an empty string, which tintNamed() reads back as no
// tint.
QString tintName(const std::optional<CommandIconTint>& tint) {
    return tint ? QString::fromUtf8(name(*tint)) : QString();
}

// Without a known tint the result is an invalid QColor, which callers can tell from a real colour
// with isValid().
QColor colorOfTintNamed(const QString& name) {
    const auto tint = tintNamed(name);
    return tint ? qColor(color(*tint)) : QColor();
}

} // namespace

QColor DetailMetadataIconValue::tintColor() const {
    return colorOfTintNamed(tint);
}

LauncherCommandIcon DetailMetadataIconValue::icon() const {
    LauncherCommandIcon icon;
    icon.systemImage = systemImage.toStdString();
    icon.localPath = optionalText(localPath);
    icon.remoteURL = optionalText(remoteURL);
    icon.tint = tintNamed(tint);
    // An empty or unknown mask name falls back to automatic instead of failing, since the mask,
    // unlike the tint, is not optional.
    icon.mask = fromName<CommandIconMask>(mask.toStdString()).value_or(CommandIconMask::automatic);
    return icon;
}

DetailMetadataIconValue DetailMetadataIconValue::of(const LauncherCommandIcon& icon) {
    return {.systemImage = qString(icon.systemImage),
            .localPath = qString(icon.localPath),
            .remoteURL = qString(icon.remoteURL),
            .tint = tintName(icon.tint),
            .mask = QString::fromUtf8(name(icon.mask))};
}

// An icon counts as present once any of its fields differs from the default, so there is no
// separate flag to keep in step.
bool DetailMetadataItemValue::hasIcon() const {
    return icon != DetailMetadataIconValue{};
}

QColor DetailMetadataItemValue::tintColor() const {
    return colorOfTintNamed(tint);
}

// A link item opens only an address that parses.
QString DetailMetadataItemValue::linkTarget() const {
    // Strict mode rejects malformed text instead of repairing it. The scheme check is needed as
    // well: a bare word such as "notes" parses as a valid relative URL but has no scheme, so it
    // gives an empty result.
    const QUrl url(target, QUrl::StrictMode);
    return !target.isEmpty() && url.isValid() && !url.scheme().isEmpty() ? url.toString() : QString();
}

CommandDetailMetadataItem DetailMetadataItemValue::item() const {
    std::vector<std::string> texts;
    for (const auto& text : values) {
        texts.push_back(text.toStdString());
    }
    // These values are positional, so their order must match the fields of
    // CommandDetailMetadataItem. Title and value are both strings, and swapping them would still
    // compile.
    return {title.toStdString(),
            value.toStdString(),
            std::move(texts),
            fromName<CommandDetailMetadataItem::Style>(style.toStdString())
                .value_or(CommandDetailMetadataItem::Style::text),
            hasIcon() ? std::optional(icon.icon()) : std::nullopt,
            tintNamed(tint),
            optionalText(target)};
}

DetailMetadataItemValue DetailMetadataItemValue::of(const CommandDetailMetadataItem& item) {
    QStringList values;
    for (const auto& value : item.values) {
        values.append(qString(value));
    }
    // A missing icon becomes a default icon value, which hasIcon() reports as absent and item()
    // turns back into nullopt.
    return {.title = qString(item.title),
            .value = qString(item.value),
            .values = values,
            .style = QString::fromUtf8(name(item.style)),
            .icon = item.icon ? DetailMetadataIconValue::of(*item.icon) : DetailMetadataIconValue{},
            .tint = tintName(item.tint),
            .target = qString(item.target)};
}

// Converted afresh from the document on each call, as in the getters below, so no cached Qt copy
// can fall out of step with it.
QString CommandDetailDocumentValue::id() const {
    return qString(document_.id);
}

void CommandDetailDocumentValue::setID(const QString& id) {
    document_.id = id.toStdString();
}

QString CommandDetailDocumentValue::title() const {
    return qString(document_.title);
}

void CommandDetailDocumentValue::setTitle(const QString& title) {
    document_.title = title.toStdString();
}

QString CommandDetailDocumentValue::subtitle() const {
    return qString(document_.subtitle);
}

void CommandDetailDocumentValue::setSubtitle(const QString& subtitle) {
    document_.subtitle = subtitle.toStdString();
}

QString CommandDetailDocumentValue::text() const {
    return qString(document_.text);
}

void CommandDetailDocumentValue::setText(const QString& text) {
    document_.text = text.toStdString();
}

QString CommandDetailDocumentValue::contentText() const {
    return qString(document_.contentText);
}

void CommandDetailDocumentValue::setContentText(const QString& contentText) {
    document_.contentText = contentText.toStdString();
}

QString CommandDetailDocumentValue::imagePath() const {
    return qString(document_.imagePath);
}

void CommandDetailDocumentValue::setImagePath(const QString& imagePath) {
    document_.imagePath = imagePath.toStdString();
}

// Returns a new list. Changing it does not touch the document until it is passed to setMetadata().
QList<DetailMetadataItemValue> CommandDetailDocumentValue::metadata() const {
    QList<DetailMetadataItemValue> items;
    for (const auto& item : document_.metadata) {
        items.append(DetailMetadataItemValue::of(item));
    }
    return items;
}

void CommandDetailDocumentValue::setMetadata(const QList<DetailMetadataItemValue>& metadata) {
    // The new list replaces the old one, so clearing first keeps earlier items from staying in
    // front. An empty list removes all metadata.
    document_.metadata.clear();
    for (const auto& item : metadata) {
        document_.metadata.push_back(item.item());
    }
}

// Only the id and title cross to Qt; the command action behind each entry stays in the document.
QList<DetailActionValue> CommandDetailDocumentValue::actions() const {
    QList<DetailActionValue> actions;
    for (const auto& action : document_.actions) {
        actions.append({.id = qString(action.id), .title = qString(action.title)});
    }
    return actions;
}

// Replaces all actions. The Qt value carries no command action, so each entry gets a Noop. Writing
// back a list read from actions() therefore keeps ids and titles but not the command actions the
// document held before.
void CommandDetailDocumentValue::setActions(const QList<DetailActionValue>& actions) {
    document_.actions.clear();
    for (const auto& action : actions) {
        document_.actions.push_back({.id = action.id.toStdString(),
                                     .title = action.title.toStdString(),
                                     .commandAction = CommandAction::Noop{}});
    }
}

} // namespace kestrovane
