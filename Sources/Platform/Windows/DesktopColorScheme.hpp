#pragma once

#include <QDBusConnection>
#include <QObject>

#include <cstdint>
#include <optional>

namespace kestrovane {

// Whether the desktop asks for dark windows: the portal's freedesktop colour scheme,
// followed as it changes. Light while it is unknown.
class DesktopColorScheme : public QObject {
    Q_OBJECT

public:
    explicit DesktopColorScheme(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    [[nodiscard]] bool isDark() const { return isDark(colorScheme_); }

    // 1 asks for dark; 0 (no preference), 2 (light) and no value give light.
    [[nodiscard]] static bool isDark(std::optional<std::uint32_t> colorScheme);

Q_SIGNALS:
    void darkChanged();

private:
    void store(const QString& settingNamespace, const QString& key, const QVariant& value);

    std::optional<std::uint32_t> colorScheme_;
};

} // namespace kestrovane
