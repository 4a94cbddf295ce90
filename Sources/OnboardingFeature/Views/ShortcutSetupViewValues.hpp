/*
 * Defines the value types through which QML sees a shortcut setup page: the page itself, its
 * buttons and its steps. They are copies with no tie to the model, filled by from() and compared
 * member by member. A button carries no action, just a title and a style; what it does is found
 * from its position.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// from() takes a reference, so this declaration is enough and users of the values need not include
// the page's header.
struct ShortcutSetupPage;

// A button of the action area; `action` is its place in the page's list.
struct ShortcutSetupButtonValue {
    // Q_GADGET ends in a private section, so the `public:` below keeps the members open and the
    // struct an aggregate.
    Q_GADGET
    QML_VALUE_TYPE(shortcutSetupButtonValue)
    Q_PROPERTY(QString title MEMBER title)
    // "primary", "bordered", "plain" or "later".
    Q_PROPERTY(QString style MEMBER style)

public:
    // from() fills these by position, title then style. Both are strings, so a swap would compile
    // unnoticed.
    QString title{};
    QString style = QStringLiteral("primary");

    friend bool operator==(const ShortcutSetupButtonValue&, const ShortcutSetupButtonValue&) = default;
};

// One entry of the page's step list, filled by position like a button: title, badge, then whether
// it is still upcoming.
struct ShortcutSetupStepValue {
    Q_GADGET
    QML_VALUE_TYPE(shortcutSetupStepValue)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString badge MEMBER badge)
    Q_PROPERTY(bool isUpcoming MEMBER isUpcoming)

public:
    QString title{};
    QString badge{};
    bool isUpcoming = false;

    // The page's defaulted comparison needs this to compare its step lists.
    friend bool operator==(const ShortcutSetupStepValue&, const ShortcutSetupStepValue&) = default;
};

// Everything one page of the shortcut setup shows.
struct ShortcutSetupPageValue {
    Q_GADGET
    QML_VALUE_TYPE(shortcutSetupPageValue)
    // "introduction", "permissionRequired", "checking", "unavailable", "ready", "confirmed" or "guide".
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString titleFirstLine MEMBER titleFirstLine)
    Q_PROPERTY(QString titleSecondLine MEMBER titleSecondLine)
    Q_PROPERTY(QString lead MEMBER lead)
    Q_PROPERTY(QString body MEMBER body)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QString cardCaption MEMBER cardCaption)
    Q_PROPERTY(QString cardTitle MEMBER cardTitle)
    Q_PROPERTY(QString cardBody MEMBER cardBody)
    // Empty while the arrow points.
    Q_PROPERTY(QString cardHint MEMBER cardHint)
    // Empty when there is none.
    Q_PROPERTY(QString error MEMBER error)
    Q_PROPERTY(QList<kestrovane::ShortcutSetupButtonValue> buttons MEMBER buttons)
    Q_PROPERTY(QList<kestrovane::ShortcutSetupStepValue> steps MEMBER steps)
    Q_PROPERTY(QString stepLabel MEMBER stepLabel)
    Q_PROPERTY(int width MEMBER width)
    Q_PROPERTY(int height MEMBER height)

public:
    QString kind = QStringLiteral("introduction");
    QString titleFirstLine{};
    QString titleSecondLine{};
    QString lead{};
    QString body{};
    QString note{};
    QString cardCaption{};
    QString cardTitle{};
    QString cardBody{};
    QString cardHint{};
    QString error{};
    QList<ShortcutSetupButtonValue> buttons{};
    QList<ShortcutSetupStepValue> steps{};
    QString stepLabel{};
    // These sizes hold for a default-made value; from() overwrites both with the page's own.
    int width = 360;
    int height = 520;

    friend bool operator==(const ShortcutSetupPageValue&, const ShortcutSetupPageValue&) = default;

    [[nodiscard]] static ShortcutSetupPageValue from(const ShortcutSetupPage& page);
};

} // namespace kestrovane
