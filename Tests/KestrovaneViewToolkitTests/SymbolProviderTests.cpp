#include "KestrovaneViewToolkit/Symbols/SymbolProvider.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

using namespace kestrovane;

namespace {

const QString sourceRoot = QStringLiteral(KESTROVANE_FIXTURES_DIR "/../..");

// Symbol names the code writes as literals: assigned to a `…systemImage` field (both
// arms of a choice included, comparisons left out) or given to a QML `Symbol`.
std::set<std::string> literalSymbolNames() {
    const QRegularExpression assignment(QStringLiteral(R"((?i)systemimage\w*\s*(?:=(?!=)|:)\s*([^,;}]*))"));
    const QRegularExpression qmlSymbol(QStringLiteral(R"(Symbol\s*\{[^}]*?\bname:\s*"([^"]+)\")"));
    const QRegularExpression literal(QStringLiteral(R"("([^"]+)\")"));
    std::set<std::string> names;
    for (const auto* folder : {"Sources", "Resources"}) {
        QDirIterator files(sourceRoot + QLatin1Char('/') + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.qml")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QString text = QString::fromUtf8(file.readAll());
            for (const auto& pattern : {assignment, qmlSymbol}) {
                for (auto match = pattern.globalMatch(text); match.hasNext();) {
                    for (auto quoted = literal.globalMatch(match.next().captured(0)); quoted.hasNext();) {
                        names.insert(quoted.next().captured(1).toStdString());
                    }
                }
            }
        }
    }
    return names;
}

// Names that reach a symbol field through a variable or a helper's parameter. Every
// name a mapper or a table computes is checked by that mapper's own test, which
// enumerates them (test::symbolsWithoutDrawing).
const std::set<std::string> passedSymbolNames = {
    "folder.fill",
    "doc.fill",
    "doc.on.doc",
    "exclamationmark.triangle.fill",
    "mic.fill",
    "mic.slash.fill",
    "checkmark",
    // the default "Open Command" action
    "return",
    // the markdown link icons
    "sparkles",
    "link",
    "shippingbox",
    "document",
    "gearshape",
    // the clipboard rows and their colour and history actions
    "circle.fill",
    "doc.text",
    "number",
    "circle.lefthalf.filled",
    "slider.horizontal.3",
    "dial.medium",
    "dial.high",
    "chevron.left.forwardslash.chevron.right",
    "tag",
    "trash",
    "doc.on.clipboard",
    // imported commands: their conversion report, static lists, details and forms
    "doc.text.magnifyingglass",
    "list.bullet.rectangle",
    "rectangle.and.pencil.and.ellipsis",
};

class SymbolProviderTests : public ::testing::Test {
protected:
    QApplication* application = kestrovane::test::qtGuiTestApplication();
};

TEST_F(SymbolProviderTests, EverySymbolNameTheCodeUsesShipsWithTheProgram) {
    auto names = literalSymbolNames();
    ASSERT_GT(names.size(), 30U) << "the scan no longer finds the code's symbol names";
    names.insert(passedSymbolNames.begin(), passedSymbolNames.end());
    const QImage fallback = SymbolProvider::image("no.such.symbol", 24, Qt::black);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SymbolProvider::contains(name));
        const QImage drawn = SymbolProvider::image(name, 24, Qt::black);
        EXPECT_EQ(drawn.size(), QSize(24, 24));
        EXPECT_NE(drawn, fallback);
    }
}

TEST_F(SymbolProviderTests, UnknownNamesAndPathsDrawTheNeutralFallback) {
    const QImage fallback = SymbolProvider::image("gear", 18, Qt::white);
    ASSERT_FALSE(fallback.isNull());
    for (const auto* name : {"gear", "", "../KestrovaneHUDView.qml", "../SymbolFallback", "Symbols/mic.fill"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SymbolProvider::contains(name));
        EXPECT_EQ(SymbolProvider::image(name, 18, Qt::white), fallback);
    }
}

TEST_F(SymbolProviderTests, InkTakesTheColourAndGapsStayClear) {
    const QImage drawn = SymbolProvider::image("mic.slash.fill", 48, QColor(255, 149, 0));
    int inked = 0;
    int clear = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            if (pixel.alpha() == 255) {
                ++inked;
                EXPECT_EQ(pixel.rgb(), qRgb(255, 149, 0));
            } else if (pixel.alpha() == 0) {
                ++clear;
            }
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_GT(clear, 1000);
    EXPECT_TRUE(SymbolProvider::image("mic.fill", 0, Qt::white).isNull());
}

} // namespace
