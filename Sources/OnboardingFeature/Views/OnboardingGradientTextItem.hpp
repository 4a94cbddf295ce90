#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// One line of bold text filled with the onboarding gradient from its leading to its
// trailing edge. Painted, so it draws on every scene-graph backend.
class OnboardingGradientTextItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(OnboardingGradientText)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY layoutChanged)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal letterSpacing READ letterSpacing WRITE setLetterSpacing NOTIFY layoutChanged)

public:
    explicit OnboardingGradientTextItem(QQuickItem* parent = nullptr);

    [[nodiscard]] const QString& text() const { return text_; }
    void setText(const QString& text);
    [[nodiscard]] int pixelSize() const { return pixelSize_; }
    void setPixelSize(int size);
    [[nodiscard]] qreal letterSpacing() const { return letterSpacing_; }
    void setLetterSpacing(qreal spacing);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void layoutChanged();

private:
    [[nodiscard]] QFont font() const;
    void relayout();

    QString text_;
    int pixelSize_ = 48;
    qreal letterSpacing_ = 0;
};

} // namespace kestrovane
