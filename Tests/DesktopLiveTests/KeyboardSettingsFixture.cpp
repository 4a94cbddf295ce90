// A stand-in for GNOME Settings' keyboard shortcuts, named as GNOME Settings is on the
// accessibility bus: the Keyboard page's "View and Customize Shortcuts" row opens the
// "Keyboard Shortcuts" dialog, whose section rows each show their shortcut rows and
// whose title becomes the chosen section's. "Rival launcher" holds Ctrl+Space;
// Backspace on its row disables it, as GNOME Settings' shortcut editor does.
// Whenever a window shows or moves, the screen frames of the controls to act on are
// printed, one "<name>: x y width height" a line, so tests and scripts can compare
// and click them: the last line of a name is current.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace {

const QString heldShortcut = QStringLiteral("Ctrl+Space");

void printFrame(const QString& name, const QRect& frame) {
    std::printf("%s: %d %d %d %d\n", qPrintable(name), frame.x(), frame.y(), frame.width(), frame.height());
    std::fflush(stdout);
}

void printRow(const QListWidget& list, int row) {
    const auto* item = list.item(row);
    const auto rectangle = list.visualItemRect(item);
    printFrame(item->text(), QRect(list.viewport()->mapToGlobal(rectangle.topLeft()), rectangle.size()));
}

QListWidget* listOf(const QStringList& rows) {
    auto* list = new QListWidget;
    list->addItems(rows);
    return list;
}

class KeyboardSettings final : public QObject {
public:
    KeyboardSettings() {
        window_.setWindowTitle(QStringLiteral("Settings"));
        window_.resize(700, 420);
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(new QLabel(QStringLiteral("Keyboard")));
        keyboard_ = listOf({QStringLiteral("Input Sources"), QStringLiteral("Compose Key"),
                            QStringLiteral("View and Customize Shortcuts")});
        layout->addWidget(keyboard_);
        connect(keyboard_, &QListWidget::itemClicked, this, [this](const QListWidgetItem* row) {
            if (row == keyboard_->item(2) && !dialog_) {
                openDialog();
            }
        });
        window_.installEventFilter(this);
        window_.show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Move) {
            printTargets();
        }
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        if (watched == shortcuts_ && key != nullptr && key->key() == Qt::Key_Backspace) {
            auto* row = shortcuts_->item(heldRow);
            row->setText(row->text().replace(heldShortcut, QStringLiteral("Disabled")));
            std::printf("released\n");
            std::fflush(stdout);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int heldRow = 1;

    void openDialog() {
        dialog_ = new QDialog(&window_);
        dialog_->setAttribute(Qt::WA_DeleteOnClose);
        dialog_->setWindowTitle(QStringLiteral("Keyboard Shortcuts"));
        dialog_->resize(590, 470);
        auto* layout = new QVBoxLayout(dialog_);
        close_ = new QPushButton(QStringLiteral("Close"));
        layout->addWidget(close_);
        connect(close_, &QPushButton::clicked, dialog_, &QDialog::close);
        auto* pages = new QStackedWidget;
        layout->addWidget(pages);
        sections_ =
            listOf({QStringLiteral("Accessibility"), QStringLiteral("Launchers"), QStringLiteral("Sound and Media"),
                    QStringLiteral("System"), QStringLiteral("Typing"), QStringLiteral("Custom Shortcuts")});
        pages->addWidget(sections_);
        shortcuts_ =
            listOf({QStringLiteral("Home folder   Disabled"), QStringLiteral("Rival launcher   ") + heldShortcut,
                    QStringLiteral("Lock screen   Super+L")});
        pages->addWidget(shortcuts_);
        shortcuts_->installEventFilter(this);
        connect(sections_, &QListWidget::itemClicked, this, [this, pages](const QListWidgetItem* section) {
            dialog_->setWindowTitle(section->text());
            pages->setCurrentWidget(shortcuts_);
            shortcuts_->setCurrentRow(heldRow);
            shortcuts_->setFocus();
            printTargets();
        });
        dialog_->installEventFilter(this);
        dialog_->show();
    }

    void printTargets() {
        printRow(*keyboard_, 2);
        if (!dialog_ || !dialog_->isVisible()) {
            return;
        }
        printFrame(close_->text(), QRect(close_->mapToGlobal(QPoint(0, 0)), close_->size()));
        if (sections_->isVisible()) {
            printRow(*sections_, sections_->count() - 1);
        } else {
            printRow(*shortcuts_, heldRow);
        }
    }

    QWidget window_;
    QListWidget* keyboard_ = nullptr;
    QPointer<QDialog> dialog_;
    QPushButton* close_ = nullptr;
    QListWidget* sections_ = nullptr;
    QListWidget* shortcuts_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The accessibility bus names the application by it; no display name, so window
    // titles stay as set.
    QApplication::setApplicationName(QStringLiteral("gnome-control-center"));
    KeyboardSettings settings;
    return QApplication::exec();
}
