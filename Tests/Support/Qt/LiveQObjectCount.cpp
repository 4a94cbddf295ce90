#include "Support/Qt/LiveQObjectCount.hpp"

#include <QObject>
#include <QThread>

#include <algorithm>
#include <mutex>
#include <unordered_set>

// Qt's table of hooks for object inspectors; its layout is versioned and stable.
QT_BEGIN_NAMESPACE
extern Q_CORE_EXPORT quintptr qtHookData[];
QT_END_NAMESPACE

namespace kestrovane::test {

namespace {

// Where the table keeps the hooks called as a QObject is made and as it is destroyed.
constexpr int addQObjectHook = 3;
constexpr int removeQObjectHook = 4;
using ObjectHook = void (*)(QObject*);

// Objects are made and destroyed in every thread.
std::mutex liveMutex;
std::unordered_set<QObject*> live;
quintptr previousAdd = 0;
quintptr previousRemove = 0;

void objectMade(QObject* object) {
    {
        const std::lock_guard lock(liveMutex);
        live.insert(object);
    }
    if (previousAdd != 0) {
        reinterpret_cast<ObjectHook>(previousAdd)(object);
    }
}

void objectDestroyed(QObject* object) {
    {
        const std::lock_guard lock(liveMutex);
        live.erase(object);
    }
    if (previousRemove != 0) {
        reinterpret_cast<ObjectHook>(previousRemove)(object);
    }
}

} // namespace

LiveQObjectCount::LiveQObjectCount() {
    const std::lock_guard lock(liveMutex);
    live.clear();
    previousAdd = qtHookData[addQObjectHook];
    previousRemove = qtHookData[removeQObjectHook];
    qtHookData[addQObjectHook] = reinterpret_cast<quintptr>(&objectMade);
    qtHookData[removeQObjectHook] = reinterpret_cast<quintptr>(&objectDestroyed);
}

LiveQObjectCount::~LiveQObjectCount() {
    qtHookData[addQObjectHook] = previousAdd;
    qtHookData[removeQObjectHook] = previousRemove;
    const std::lock_guard lock(liveMutex);
    live.clear();
}

int LiveQObjectCount::count() const {
    const auto* here = QThread::currentThread();
    // Another thread's objects are only asked where they live: they may be half made.
    const std::lock_guard lock(liveMutex);
    return static_cast<int>(std::count_if(live.begin(), live.end(), [here](const QObject* object) {
        return object->thread() == here && !object->inherits("QThread");
    }));
}

} // namespace kestrovane::test
