// A text field in a window of its own, standing in for the application the user
// pastes into. Each change of its text is printed, so tests can follow it.
#include <QApplication>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLineEdit field;
    field.setWindowTitle(QStringLiteral("Paste target"));
    QObject::connect(&field, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("text: %s\n", qPrintable(text));
        std::fflush(stdout);
    });
    field.show();
    return QApplication::exec();
}
