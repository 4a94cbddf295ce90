/*
 * Registers actions with the desktop's shortcut daemon, asks for their keys and passes reported
 * presses to one handler. Binding follows a fixed order: register the action, subscribe to the
 * component's press signal, then set the key. Daemon calls go through one blocking helper with a
 * time limit, and errors come back as messages that the callers check. The subscription is made
 * once and serves every action, since the signal carries the action's id.
 */
#include "Platform/HotKeys/KGlobalAccelShortcuts.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "Platform/HotKeys/QtKeyCombination.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace kestrovane {
namespace {

const QString kglobalaccelService = QStringLiteral("org.kde.kglobalaccel");
const QString daemonPath = QStringLiteral("/kglobalaccel");
const QString daemonInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString component = QStringLiteral("kestrovane");
constexpr int callTimeoutMilliseconds = 2000;
// The daemon's flags: the action is present now, and our keys are set as given
// rather than replaced by ones it remembers.
constexpr uint setPresent = 2;
constexpr uint noAutoloading = 4;

const Logger& globalShortcutsLogger() {
    static const Logger instance("GlobalShortcuts");
    return instance;
}

// Component, action, and the names the desktop's shortcut settings show for both.
QStringList actionID(const std::string& id, const std::string& description = {}) {
    return {component, QString::fromStdString(id), QStringLiteral("Kestrovane"), QString::fromStdString(description)};
}

QDBusMessage call(const QString& method, const QVariantList& arguments) {
    auto message = QDBusMessage::createMethodCall(kglobalaccelService, daemonPath, daemonInterface, method);
    message.setArguments(arguments);
    // A timeout or a missing daemon also ends in an error message rather than an exception, so
    // callers test the reply's type or validity.
    return QDBusConnection::sessionBus().call(message, QDBus::Block, callTimeoutMilliseconds);
}

} // namespace

std::shared_ptr<KGlobalAccelShortcuts> KGlobalAccelShortcuts::connect() {
    auto* bus = QDBusConnection::sessionBus().interface();
    // A failed query reads as false here, so it ends in null just like an absent service.
    if (bus == nullptr || !bus->isServiceRegistered(kglobalaccelService).value()) {
        return nullptr;
    }
    return std::shared_ptr<KGlobalAccelShortcuts>(new KGlobalAccelShortcuts());
}

bool KGlobalAccelShortcuts::bind(const std::string& id, const std::string& description,
                                 const KeyboardShortcutDescriptor& shortcut) {
    const auto key = qtKeyCombination(shortcut);
    // A shortcut without a Qt equivalent fails before the daemon is told about the action.
    if (!key) {
        return false;
    }
    const auto action = actionID(id, description);
    if (call(QStringLiteral("doRegister"), {action}).type() == QDBusMessage::ErrorMessage) {
        globalShortcutsLogger().error("the desktop's global shortcuts did not take the action " + id);
        return false;
    }
    listenForPresses();
    // The reply lists the keys the daemon really assigned, so a call that succeeds can still mean
    // failure: if the wanted key is not in the list, the result is false. The key list is wrapped
    // as QList<int> and the flags stay unsigned (2 | 4 = 6), because D-Bus matches methods by
    // exact argument types.
    const QDBusReply<QList<int>> assigned = call(
        QStringLiteral("setShortcut"), {action, QVariant::fromValue(QList<int>{*key}), setPresent | noAutoloading});
    return assigned.isValid() && assigned.value().contains(*key);
}

void KGlobalAccelShortcuts::release(const std::string& id) {
    (void)call(QStringLiteral("setInactive"), {actionID(id)});
}

void KGlobalAccelShortcuts::onPress(std::function<void(const std::string& id)> handler) {
    pressHandler_ = std::move(handler);
}

// The daemon makes the component's object with the first action registered.
void KGlobalAccelShortcuts::listenForPresses() {
    // The flag is set only by a successful connect, so a failed attempt is repeated at the next
    // bind, while later binds do not connect twice and receive each press double.
    if (isListening_) {
        return;
    }
    const QDBusReply<QDBusObjectPath> path = call(QStringLiteral("getComponent"), {component});
    if (!path.isValid()) {
        return;
    }
    isListening_ = QDBusConnection::sessionBus().connect(
        kglobalaccelService, path.value().path(), QStringLiteral("org.kde.kglobalaccel.Component"),
        QStringLiteral("globalShortcutPressed"), this, SLOT(handlePress(QString, QString, qlonglong)));
}

void KGlobalAccelShortcuts::handlePress(const QString& pressedComponent, const QString& action, qlonglong) {
    // Presses that arrive before a handler is set are dropped, not queued.
    if (pressedComponent == component && pressHandler_) {
        pressHandler_(action.toStdString());
    }
}

} // namespace kestrovane
