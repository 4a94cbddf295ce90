#include "Platform/Windows/PlatformQmlEngine.hpp"

#include "Support/Qt/QtGuiTest.hpp"

#include <QDirIterator>
#include <QFileInfo>
#include <QQmlComponent>

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace kestrovane;
using kestrovane::test::QtGuiTest;

// Every component of every QML module the program ships compiles in the application's
// engine, so a Qt Quick module that Debian packages apart and is missing shows here
// rather than when a view is first needed.
using ShippedQmlComponentsTests = QtGuiTest;

TEST_F(ShippedQmlComponentsTests, EveryComponentOfEveryModuleLoads) {
    std::set<std::string> modules; // by their folders below Kestrovane's
    const QDir kestrovane(QStringLiteral(":/qt/qml/Kestrovane"));
    QDirIterator files(kestrovane.path(), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const auto path = files.next();
        modules.insert(kestrovane.relativeFilePath(QFileInfo(path).path()).toStdString());
        QQmlComponent component(&platformQmlEngine(), QUrl(QStringLiteral("qrc") + path));
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
    }
    EXPECT_EQ(modules, (std::set<std::string>{"Launcher", "Onboarding", "Platform", "Platform/Confetti",
                                              "Platform/Setup", "Settings", "Toolkit"}));
}
