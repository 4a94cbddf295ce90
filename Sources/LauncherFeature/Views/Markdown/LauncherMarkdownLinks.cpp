/*
 * Keeps one link object for each QML engine as a named direct child of that engine. Installing the
 * opener and creating the QML singleton both go through the same lookup, so they reach one object
 * whichever happens first.
 */
#include "LauncherFeature/Views/Markdown/LauncherMarkdownLinks.hpp"

#include "LauncherFeature/Views/Markdown/LauncherMarkdownLinkActivation.hpp"

#include <QQmlEngine>

namespace kestrovane {
namespace {

const char* const linksName = "LauncherMarkdownLinks";

} // namespace

LauncherMarkdownLinks::LauncherMarkdownLinks(QObject* parent) : QObject(parent) {
    setObjectName(QLatin1String(linksName));
}

void LauncherMarkdownLinks::install(QQmlEngine& engine, Opener opener) {
    forEngine(engine).opener_ = std::move(opener);
}

LauncherMarkdownLinks& LauncherMarkdownLinks::forEngine(QQmlEngine& engine) {
    // A direct child with this name is the one made earlier; a second would leave QML without the
    // installed opener.
    if (auto* made = engine.findChild<LauncherMarkdownLinks*>(QLatin1String(linksName), Qt::FindDirectChildrenOnly)) {
        return *made;
    }
    auto* links = new LauncherMarkdownLinks(&engine);
    // The engine's child, not the QML singleton's to delete.
    QJSEngine::setObjectOwnership(links, QJSEngine::CppOwnership);
    return *links;
}

LauncherMarkdownLinks* LauncherMarkdownLinks::create(QQmlEngine* engine, QJSEngine*) {
    return &forEngine(*engine);
}

bool LauncherMarkdownLinks::open(const QString& address) const {
    // Until an opener is installed `opener_` is empty, and this answers false.
    return activateMarkdownLink(address.toStdString(), opener_);
}

} // namespace kestrovane
