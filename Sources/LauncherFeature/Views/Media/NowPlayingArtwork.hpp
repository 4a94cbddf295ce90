#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "LauncherFeature/Views/Media/NowPlayingCardProperties.hpp"

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The now-playing card's artwork state. Each new artwork key of `card` cancels the
// load in flight and starts another through the engine's artwork provider; until it
// ends the previous artwork stays. It ends loaded (image, tint, the key as transition
// id) or back at the placeholder.
class NowPlayingArtwork : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The reading's card; only its artwork key and address are read.
    Q_PROPERTY(kestrovane::NowPlayingCardValue card READ card WRITE setCard NOTIFY cardChanged)
    // The image:// address of the loaded artwork; empty for the placeholder.
    Q_PROPERTY(QString image READ image NOTIFY artworkChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY artworkChanged)
    // The visualizer's tint drawn from the artwork, while `hasTint`.
    Q_PROPERTY(bool hasTint READ hasTint NOTIFY artworkChanged)
    Q_PROPERTY(QColor tint READ tint NOTIFY artworkChanged)
    Q_PROPERTY(QString transitionID READ transitionID NOTIFY artworkChanged)

public:
    explicit NowPlayingArtwork(QObject* parent = nullptr);
    ~NowPlayingArtwork() override;

    [[nodiscard]] NowPlayingCardValue card() const { return card_; }
    void setCard(const NowPlayingCardValue& card);
    [[nodiscard]] QString image() const { return image_.toString(); }
    [[nodiscard]] bool hasImage() const { return !image_.isEmpty(); }
    [[nodiscard]] bool hasTint() const { return tint_.isValid(); }
    [[nodiscard]] QColor tint() const { return tint_; }
    [[nodiscard]] QString transitionID() const { return transitionID_; }

Q_SIGNALS:
    void cardChanged();
    void artworkChanged();

private:
    void load(const QString& artworkKey, const QString& artworkURL);
    void showPlaceholder();

    NowPlayingCardValue card_;
    QString artworkKey_;
    CancellationToken loading_;
    QUrl image_;
    QColor tint_;
    QString transitionID_;
};

} // namespace kestrovane
