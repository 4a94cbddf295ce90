#pragma once

#include <QDBusConnection>
#include <QObject>

#include <cstdint>
#include <optional>

namespace kestrovane {

// The desktop's "reduce motion" wish, read through the settings portal and followed
// as it changes: the freedesktop appearance key where the portal has it, else GNOME's
// animations switch. Motion stays full while neither is known.
class DesktopReduceMotionSetting : public QObject {
    Q_OBJECT

public:
    explicit DesktopReduceMotionSetting(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    [[nodiscard]] bool isReduced() const { return reducesMotion(reducedMotion_, animationsEnabled_); }

    // reduced-motion 1 asks to reduce, 0 not; without it, animations switched off do.
    [[nodiscard]] static bool reducesMotion(std::optional<std::uint32_t> reducedMotion,
                                            std::optional<bool> animationsEnabled);

Q_SIGNALS:
    void reducedChanged();

private:
    void store(const QString& settingNamespace, const QString& key, const QVariant& value);

    std::optional<std::uint32_t> reducedMotion_;
    std::optional<bool> animationsEnabled_;
};

} // namespace kestrovane
