/*
 * Creates a SettingsAppPicker from inline QML, hands it two option rows and triggers the entries
 * of its menu through Qt's meta-object calls. The QML side copies the id carried by `chosen` into
 * a `written` property, so the C++ side reads a plain property instead of connecting to the
 * signal. The options have to be set before the menu is asked for its entries.
 */
#include "SettingsFeature/Views/SettingsOptionRows.hpp"

#include "Support/Qt/QtGuiTest.hpp"
#include "Support/Qt/QuickTestScene.hpp"

#include <QQmlComponent>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using SettingsAppPickerTests = QtGuiTest;

} // namespace

// Each menu entry hands `chosen` the desktop-file id it stands for, empty for the desktop's default.
TEST_F(SettingsAppPickerTests, ChoosingAnEntryWritesItsDesktopFileID) {
    QuickTestScene scene;
    QQmlComponent component(&scene.engine());
    // `written` starts as "nothing" so that an empty id that was sent can be told from no signal
    // at all.
    component.setData("import Kestrovane.Settings\n"
                      "SettingsAppPicker { property string written: \"nothing\"; onChosen: (id) => written = id }",
                      QUrl(QStringLiteral("qrc:/app-picker-test.qml")));
    std::unique_ptr<QQuickItem> picker(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(picker, nullptr) << component.errorString().toStdString();
    const QList<SettingsApplicationOptionRow> options{
        {.id = "default", .title = "System Default", .bundleIdentifier = "", .iconPath = ""},
        {.id = "firefox", .title = "Firefox", .bundleIdentifier = "firefox.desktop", .iconPath = ""}};
    picker->setProperty("options", QVariant::fromValue(options));
    auto* menu = picker->property("menu").value<QObject*>();
    ASSERT_NE(menu, nullptr);

    // Firefox comes first on purpose: when entry 0 is triggered, `written` holds
    // "firefox.desktop", so the expected empty string can only come from a new signal.
    for (const auto& [index, written] : {std::pair{1, "firefox.desktop"}, std::pair{0, ""}}) {
        QQuickItem* entry = nullptr;
        ASSERT_TRUE(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index)));
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(QMetaObject::invokeMethod(entry, "triggered"));
        EXPECT_EQ(picker->property("written").toString(), QString::fromLatin1(written)) << "entry " << index;
    }
}
