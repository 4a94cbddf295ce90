#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

class QQmlEngine;
class QQuickItem;
class QUrl;

namespace kestrovane {

// The root item of the component at `url`, made with its required `properties`; null,
// with the component's errors in `error`, when it does not load or is not an item.
[[nodiscard]] std::unique_ptr<QQuickItem> createQmlItem(QQmlEngine& engine, const QUrl& url,
                                                        const QVariantMap& properties, QString& error);

} // namespace kestrovane
