#include "../ViewsTestSupport.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace kestrovane;

namespace {

// Log lines written while the capture lives.
class LogCapture {
public:
    LogCapture() {
        lines().clear();
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            lines().push_back(message.toStdString());
        });
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }

    static std::vector<std::string>& lines() {
        static std::vector<std::string> captured;
        return captured;
    }

private:
    QtMessageHandler previous_;
};

// The form in a window, with the launcher's side played in QML: each edit is
// recorded and stored in `values`, unless it is longer than the launcher keeps.
class LauncherCommandFormViewTests : public ::testing::Test {
protected:
    void SetUp() override { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    QQuickItem* show(const QString& fields, const QString& values, const QString& focusedFieldID) {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral(R"(
import Kestrovane.Launcher
LauncherCommandFormView {
    property var edits: []
    property int submits: 0
    document: ({id: "form", title: "Parcel", description: "Track a parcel", fields: %1})
    values: (%2)
    focusedFieldID: "%3"
    onSetValue: (fieldID, value) => {
        edits = edits.concat([fieldID + "=" + value])
        if (value.length > 65536)
            return
        const next = Object.assign({}, values)
        next[fieldID] = value
        values = next
    }
    onSubmit: submits += 1
})")
                              .arg(fields, values, focusedFieldID)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/form.qml")));
        view.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!view) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        view->setParentItem(window.contentItem());
        view->setSize(QSizeF(800, 600));
        window.resize(800, 600);
        window.show();
        window.requestActivate();
        QCoreApplication::processEvents();
        return view.get();
    }

    QQuickItem* child(const char* name) const { return itemNamed(window.contentItem(), QString::fromUtf8(name)); }

    // Searched along the visual tree: loaded and repeated controls are not QObject children.
    static QQuickItem* itemNamed(QQuickItem* item, const QString& name) {
        if (item->objectName() == name) {
            return item;
        }
        for (auto* childItem : item->childItems()) {
            if (auto* found = itemNamed(childItem, name)) {
                return found;
            }
        }
        return nullptr;
    }

    std::vector<std::string> edits() const {
        std::vector<std::string> edits;
        for (const auto& edit : view->property("edits").toStringList()) {
            edits.push_back(edit.toStdString());
        }
        return edits;
    }

    void type(const QString& text) {
        for (const auto character : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(&window, &press);
        }
    }

    void press(Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }

    QGuiApplication& application = ViewsTestSupport::viewsTestApplication(); // before the engine
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

} // namespace

TEST_F(LauncherCommandFormViewTests, TypingSendsTheWholeValueOnceAChangeAndReturnSubmitsFromSingleLineFieldsOnly) {
    struct Case {
        const char* kind;
        const char* control;
        int submits;
    };
    const Case cases[] = {
        {"text", "formTextField", 1},
        {"secureText", "formSecureField", 1},
        {"dropdown", "formTextField", 1}, // without options it is a text field
        {"textArea", "formTextArea", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(show(QStringLiteral(R"([{id: "note", title: "Note", kind: "%1"}])").arg(QLatin1String(c.kind)),
                       QStringLiteral("{note: \"a\"}"), QStringLiteral("note")),
                  nullptr);
        auto* control = child(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->hasActiveFocus());
        press(Qt::Key_End);
        type(QStringLiteral("bc"));
        press(Qt::Key_Return);
        const auto expected = c.submits ? std::vector<std::string>{"note=ab", "note=abc"}
                                        : std::vector<std::string>{"note=ab", "note=abc", "note=abc\n"};
        EXPECT_EQ(edits(), expected);
        EXPECT_EQ(view->property("submits").toInt(), c.submits);
    }
}

TEST_F(LauncherCommandFormViewTests, AnEditTheLauncherRefusesShowsTheStoredValueAgain) {
    const auto stored = QString(65536, QLatin1Char('a'));
    ASSERT_NE(show(QStringLiteral(R"([{id: "note", title: "Note", kind: "text"}])"),
                   QStringLiteral("{note: \"%1\"}").arg(stored), QStringLiteral("note")),
              nullptr);
    auto* field = child("formTextField");
    ASSERT_NE(field, nullptr);
    press(Qt::Key_End);
    type(QStringLiteral("b"));
    EXPECT_EQ(edits().size(), 1u);
    EXPECT_EQ(field->property("text").toString(), stored);
}

TEST_F(LauncherCommandFormViewTests, APasswordNeverReachesTheLog) {
    const QString secret = QStringLiteral("hunter2-secret");
    ASSERT_NE(show(QStringLiteral(R"([{id: "token", title: "Token", kind: "secureText", placeholder: "Token"}])"),
                   QStringLiteral("{}"), QStringLiteral("token")),
              nullptr);
    auto* field = child("formSecureField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("echoMode").toInt(), 2); // TextInput.Password
    {
        const LogCapture capture;
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        type(secret);
        press(Qt::Key_Return);
        QLoggingCategory::setFilterRules({});
        for (const auto& line : LogCapture::lines()) {
            for (int length = 4; length <= secret.size(); ++length) {
                EXPECT_EQ(line.find(secret.left(length).toStdString()), std::string::npos) << line;
            }
        }
    }
    EXPECT_EQ(edits().back(), "token=" + secret.toStdString());
}
