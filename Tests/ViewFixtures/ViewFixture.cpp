/*
 * Draws one QML component, described by a JSON fixture, into an image. parse() checks the JSON and
 * fills a request, engine() supplies a QML engine with image providers that read local files, and
 * render() loads the component through load(), shows it in a window and grabs the picture.
 * Failures travel back as an empty result with the reason in the caller's `error` string. Property
 * values are converted in two steps: parse() swaps special objects for values JSON cannot hold,
 * and load() fits the rest to the types the component declares.
 */
#include "ViewFixture.hpp"

#include "CameraTestCard.hpp"
#include "FixtureValues.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "LauncherFeature/Views/Media/MediaArtworkImageProvider.hpp"
#include "Platform/Confetti/ConfettiPieceImageProvider.hpp"
#include "Platform/QtMainExecutor.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"
#include "SettingsChooserFixture.hpp"
#include "SettingsFeature/Views/SettingsTheme.hpp"
#include "SettingsSidebarFixture.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace kestrovane::ViewFixture {
namespace {

// The modules a fixture may name. The name is pasted into an import statement, so parse() refuses
// anything outside this list.
const QStringList modules = {
    QStringLiteral("Kestrovane.Toolkit"),        QStringLiteral("Kestrovane.Launcher"),
    QStringLiteral("Kestrovane.Platform"),       QStringLiteral("Kestrovane.Platform.Confetti"),
    QStringLiteral("Kestrovane.Platform.Setup"), QStringLiteral("Kestrovane.Onboarding"),
    QStringLiteral("Kestrovane.Settings")};

// Fixtures name their artwork by a path (from the folder the harness runs in) or a qrc:
// address; nothing is fetched from the network.
void installArtwork(QQmlEngine& engine) {
    // Static, so that the executor and the pool are still there for image requests made after this
    // function returns.
    static QtMainExecutor main;
    static ThreadWorkerPool pool(1);
    MediaArtworkDataClient artwork{
        .data = [](const std::string& url, CancellationToken, MediaArtworkDataClient::DataCompletion done) {
            auto path = QString::fromStdString(url);
            if (path.startsWith(QLatin1String("qrc:"))) {
                // Qt's file classes spell resource paths with a leading colon: "qrc:/art/a.png"
                // becomes ":/art/a.png".
                path = path.mid(3);
            }
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                done(std::nullopt);
                return;
            }
            const QByteArray bytes = file.readAll();
            done(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        }};
    MediaArtworkImageProvider::install(engine, {std::move(artwork), pool, main});
}

// The fixture's properties as the component declares them; a name it does not declare
// stays as it is, for the engine to report.
std::optional<QVariantMap> typedProperties(QObject& object, const QVariantMap& properties, QString& error) {
    QVariantMap typed;
    for (auto entry = properties.begin(); entry != properties.end(); ++entry) {
        const QQmlProperty property(&object, entry.key());
        // The declared type is known only from the live object, which is why this runs after the
        // component has begun to be created.
        const auto value = property.isValid()
                               ? FixtureValues::convert(entry.value(), property.propertyMetaType(), error)
                               : std::optional(entry.value());
        if (!value) {
            // Puts the property's name in front of the reason that convert() left in `error`.
            error = QStringLiteral("\"%1\": %2").arg(entry.key(), error);
            return std::nullopt;
        }
        typed.insert(entry.key(), *value);
    }
    return typed;
}

} // namespace

// Checks run in order and stop at the first problem, so `error` describes one fault at a time.
std::optional<Request> parse(const QByteArray& json, QString& error) {
    QJsonParseError parseError{};
    const auto document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject()) {
        error = QStringLiteral("The fixture is not a JSON object: %1").arg(parseError.errorString());
        return std::nullopt;
    }
    const auto object = document.object();
    Request request;
    request.module = object.value(QLatin1String("module")).toString();
    request.component = object.value(QLatin1String("component")).toString();
    if (!modules.contains(request.module)) {
        error = QStringLiteral("\"module\" must be one of %1").arg(modules.join(QLatin1String(", ")));
        return std::nullopt;
    }
    // The name becomes QML source: a type name and nothing else.
    static const QRegularExpression typeName(QStringLiteral("^[A-Z][A-Za-z0-9_]*$"));
    if (!typeName.match(request.component).hasMatch()) {
        error = QStringLiteral("\"component\" must be a QML type name such as \"Symbol\"");
        return std::nullopt;
    }
    // Values no JSON can spell: camera frames, the chooser's model and the settings
    // sidebar's typed extension rows.
    request.properties =
        FixtureValues::replacingObjects(object.value(QLatin1String("properties")).toObject().toVariantMap(),
                                        [](const QVariantMap& value) {
                                            // The first helper that recognises the object wins.
                                            // When none does, the model helper's empty result
                                            // leaves the object in place and its members are
                                            // searched.
                                            if (auto frame = CameraTestCard::frame(value)) {
                                                return frame;
                                            }
                                            if (auto row = SettingsSidebarFixture::extensionRow(value)) {
                                                return row;
                                            }
                                            return SettingsChooserFixture::model(value);
                                        })
            .toMap();
    // A side that is missing or not a whole number keeps its default, so "width": 400 alone gives
    // 400 by 120. Zero or a negative number is taken as given and refused below.
    request.size = QSize(object.value(QLatin1String("width")).toInt(request.size.width()),
                         object.value(QLatin1String("height")).toInt(request.size.height()));
    if (request.size.isEmpty()) {
        error = QStringLiteral("\"width\" and \"height\" must be positive");
        return std::nullopt;
    }
    request.waitMilliseconds = std::max(0, object.value(QLatin1String("waitMilliseconds")).toInt());
    const auto appearance = object.value(QLatin1String("appearance")).toString(QStringLiteral("light"));
    if (appearance != QLatin1String("light") && appearance != QLatin1String("dark")) {
        error = QStringLiteral("\"appearance\" must be \"light\" or \"dark\"");
        return std::nullopt;
    }
    request.isDarkAppearance = appearance == QLatin1String("dark");
    // Looked up only when present, so that leaving it out keeps the request's default colour
    // instead of failing the validity check.
    if (object.contains(QLatin1String("background"))) {
        request.background = QColor(object.value(QLatin1String("background")).toString());
        if (!request.background.isValid()) {
            error = QStringLiteral("\"background\" must be a colour such as \"#1e1e1e\"");
            return std::nullopt;
        }
    }
    return request;
}

QQmlEngine& engine() {
    auto& shell = platformQmlEngine();
    // An icon provider on the engine marks it as already set up, so calling this again does not
    // install the clients twice.
    if (IconImageProvider::of(shell) == nullptr) {
        // Fixtures name their local images by path; nothing is fetched from the network.
        KestrovaneIconClient client;
        client.localAssetFileIcon = [](const std::string& path, CancellationToken,
                                       KestrovaneIconClient::Completion done) {
            // QImage is null when the file cannot be read or decoded; the client then answers with
            // no icon.
            QImage image(QString::fromStdString(path));
            done(image.isNull() ? std::nullopt : std::optional(image));
        };
        IconImageProvider::install(shell, std::move(client));
        installArtwork(shell);
    }
    ConfettiPieceImageProvider::installUnlessPresent(shell);
    return shell;
}

std::unique_ptr<QQuickItem> load(QQmlEngine& engine, const Request& request, QString& error) {
    QQmlComponent component(&engine);
    // For "Symbol" in "Kestrovane.Toolkit" the source is the two imports and then "Symbol {}". The
    // properties are not written into it but set on the object below.
    component.setData(
        QStringLiteral("import QtQuick\nimport %1\n%2 {}\n").arg(request.module, request.component).toUtf8(),
        QUrl(QStringLiteral("qrc:/fixture.qml")));
    // Qt 6.4 crashes when a component that failed to load is asked to create.
    std::unique_ptr<QObject> created(component.isReady() ? component.beginCreate(engine.rootContext()) : nullptr);
    // Creation is split in two so that the properties are in place before the component completes:
    // required properties count as set, and completion handlers see the fixture's values.
    if (created) {
        const auto properties = typedProperties(*created, request.properties, error);
        // Once begun, a creation has to be completed even when the properties did not convert. An
        // empty map stands in for them, and the object is dropped just after.
        component.setInitialProperties(created.get(), properties.value_or(QVariantMap()));
        component.completeCreate();
        if (!properties) {
            return nullptr;
        }
        if (component.isError()) {
            error = component.errorString();
            return nullptr;
        }
    }
    // Ownership moves only after the cast succeeds; an object that is not a visual item stays with
    // `created` and is deleted on return.
    if (auto* item = qobject_cast<QQuickItem*>(created.get())) {
        created.release();
        return std::unique_ptr<QQuickItem>(item);
    }
    error = component.isError()
                ? component.errorString()
                : QStringLiteral("%1 is not a visual item or needs other properties").arg(request.component);
    return nullptr;
}

QImage render(QQmlEngine& engine, const Request& request, QString& error) {
    // Set before the component loads, so that its bindings read the right colour scheme from the
    // start.
    SettingsTheme::of(engine).setDark(request.isDarkAppearance);
    // Declared before the item, so that on an early return too the item is destroyed first.
    QQuickWindow window;
    window.setColor(request.background);
    window.resize(request.size);
    auto item = load(engine, request, error);
    if (!item) {
        return {};
    }
    // This sets the visual parent only; `item` still owns the object.
    item->setParentItem(window.contentItem());
    item->setSize(request.size);
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    window.show();
    // A few frames let asynchronous images arrive and animations take their first step.
    QElapsedTimer waited;
    waited.start();
    // Goes on until three frames are drawn and the requested wait is over, but at most about five
    // seconds beyond that wait. With a wait of 400 ms it ends at 400 ms if three frames have come
    // by then, and otherwise gives up near 5400 ms.
    while ((frames < 3 || waited.elapsed() < request.waitMilliseconds) &&
           waited.elapsed() < 5000 + request.waitMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Asks for another frame, because a scene in which nothing changes would not be redrawn
        // and the count would stand still.
        window.update();
    }
    // One or two frames by the time limit are enough to take the picture; only none at all is an
    // error.
    if (frames == 0) {
        error = QStringLiteral("The window drew no frame: is a display there?");
        return {};
    }
    QImage image = window.grabWindow();
    item.reset(); // before the window it sits in
    return image;
}

} // namespace kestrovane::ViewFixture
