#pragma once

#include "LauncherFeature/Views/Cards/ResultCardProperties.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

class LauncherCommand;

// One pane of a paired answer: its value over a badge, loading or failed.
struct PairedResultPaneValue {
    Q_GADGET
    QML_VALUE_TYPE(pairedResultPaneValue)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString badge MEMBER badge)
    Q_PROPERTY(bool isLoading MEMBER isLoading)
    Q_PROPERTY(bool isError MEMBER isError)

public:
    QString value{};
    QString badge{};
    bool isLoading = false;
    bool isError = false;

    friend bool operator==(const PairedResultPaneValue&, const PairedResultPaneValue&) = default;
};

// The paired translation card: the source on the left, the translation on the right.
struct TranslationResultCardValue {
    Q_GADGET
    QML_VALUE_TYPE(translationResultCardValue)
    Q_PROPERTY(kestrovane::PairedResultPaneValue left MEMBER left)
    Q_PROPERTY(kestrovane::PairedResultPaneValue right MEMBER right)

public:
    PairedResultPaneValue left{};
    PairedResultPaneValue right{};

    friend bool operator==(const TranslationResultCardValue&, const TranslationResultCardValue&) = default;
};

[[nodiscard]] TranslationResultCardValue translationResultCardProperties(const LauncherCommand& command);

// The compact card: "hola → Spanish" over the translation, with its action's title.
[[nodiscard]] CompactResultCardValue translationCompactResultCardProperties(const LauncherCommand& command);

} // namespace kestrovane
