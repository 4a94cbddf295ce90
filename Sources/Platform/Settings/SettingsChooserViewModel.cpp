/*
 * Holds the request the chooser view shows and turns what the user does there into one answer.
 * present() stores request and callback and signals the view to read them again; the submit
 * functions and cancel() all end in finish(), which does nothing while no callback is set.
 */
#include "Platform/Settings/SettingsChooserViewModel.hpp"

#include <QFile>

#include <algorithm>

namespace kestrovane {

void SettingsChooserViewModel::present(SettingsChooserRequest request, Answer answer) {
    request_ = std::move(request);
    answer_ = std::move(answer);
    Q_EMIT changed();
}

QStringList SettingsChooserViewModel::applicationNames() const {
    QStringList names;
    for (const auto& name : request_.applicationNames) {
        names.append(QString::fromStdString(name));
    }
    return names;
}

void SettingsChooserViewModel::submitFolder(const QUrl& folder) {
    // A URL that names no local file is answered as a cancel.
    if (!folder.isLocalFile()) {
        finish(std::monostate{});
        return;
    }
    // The file system's bytes, which need not be UTF-8.
    finish(QFile::encodeName(folder.toLocalFile()).toStdString());
}

void SettingsChooserViewModel::submitApplications(const QVariantList& rows) {
    std::vector<std::size_t> picked;
    // Rows out of range are skipped and duplicates dropped: with three names, rows 2, 0, 2 and 7
    // give 0 and 2. If only one choice is allowed, the lowest row, 0, is kept.
    for (const auto& row : rows) {
        const auto index = row.toInt();
        if (index >= 0 && static_cast<std::size_t>(index) < request_.applicationNames.size()) {
            picked.push_back(static_cast<std::size_t>(index));
        }
    }
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    if (!request_.allowsMultiple && picked.size() > 1) {
        picked.resize(1);
    }
    finish(std::move(picked));
}

void SettingsChooserViewModel::cancel() {
    finish(std::monostate{});
}

void SettingsChooserViewModel::finish(SettingsChooserAnswer answer) {
    if (answer_) {
        answer_(std::move(answer));
    }
}

} // namespace kestrovane
