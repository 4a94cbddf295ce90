#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

// One chooser the settings show: a folder, through a path field over a list of
// subfolders, or installed applications (one or several may be picked).
struct SettingsChooserRequest {
    bool choosesFolder = true;
    bool allowsMultiple = false;
    std::string title{};
    std::string message{};
    std::string acceptLabel{};
    std::vector<std::string> applicationNames{};
};

// Nothing (cancelled), the folder's path as bytes, or the picked rows in list order.
using SettingsChooserAnswer = std::variant<std::monostate, std::string, std::vector<std::size_t>>;

// What the chooser view binds to. Each request is answered once; later answers are ignored.
class SettingsChooserViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The chooser's model is made by the settings picker.")
    Q_PROPERTY(bool choosesFolder READ choosesFolder NOTIFY changed)
    Q_PROPERTY(bool allowsMultiple READ allowsMultiple NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString acceptLabel READ acceptLabel NOTIFY changed)
    Q_PROPERTY(QStringList applicationNames READ applicationNames NOTIFY changed)
    // The path field's first text: the home folder, ending in "/".
    Q_PROPERTY(QString startPath READ startPath NOTIFY changed)
    // Why the typed folder was not taken; empty until it was not.
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)

public:
    using Answer = OnceCallable<void(SettingsChooserAnswer)>;

    explicit SettingsChooserViewModel(QObject* parent = nullptr) : QObject(parent) {}

    void present(SettingsChooserRequest request, Answer answer);

    [[nodiscard]] bool choosesFolder() const { return request_.choosesFolder; }
    [[nodiscard]] bool allowsMultiple() const { return request_.allowsMultiple; }
    [[nodiscard]] QString title() const { return QString::fromStdString(request_.title); }
    [[nodiscard]] QString message() const { return QString::fromStdString(request_.message); }
    [[nodiscard]] QString acceptLabel() const { return QString::fromStdString(request_.acceptLabel); }
    [[nodiscard]] QStringList applicationNames() const;
    [[nodiscard]] QString startPath() const;
    [[nodiscard]] QString problem() const { return problem_; }

    // The path field's reading: the folder whose subfolders are listed, as a file URL
    // (empty for none), the start of a name typed after it, and the text that opens one.
    Q_INVOKABLE QString listedFolder(const QString& text) const;
    Q_INVOKABLE QString typedName(const QString& text) const;
    Q_INVOKABLE QString entering(const QString& text, const QString& name) const;
    // Answers the folder the text names, or says why not.
    Q_INVOKABLE void submitTypedFolder(const QString& text);
    Q_INVOKABLE void clearProblem();

    // Row numbers of `applicationNames`; others are ignored.
    Q_INVOKABLE void submitApplications(const QVariantList& rows);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();
    void problemChanged();

private:
    void finish(SettingsChooserAnswer answer);

    void setProblem(QString problem);

    SettingsChooserRequest request_;
    Answer answer_;
    QString problem_;
};

} // namespace kestrovane
