#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The launcher's filled mark drawn in the onboarding gradient, pink on the leading
// edge to orange on the trailing one, stretched to the item. Painted, so it draws on
// every scene-graph backend; empty when the mark's resource cannot be read.
class OnboardingBrandMarkItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(OnboardingBrandMarkImage)

public:
    explicit OnboardingBrandMarkItem(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;
};

} // namespace kestrovane
