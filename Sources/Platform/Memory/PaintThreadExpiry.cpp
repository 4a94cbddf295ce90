/*
 * Sets the expiry on Qt's global pool, so it covers that pool's other users too.
 */
#include "Platform/Memory/PaintThreadExpiry.hpp"

#include <QThreadPool>

namespace kestrovane {

void endIdlePaintThreadsSoon() {
    QThreadPool::globalInstance()->setExpiryTimeout(static_cast<int>(paintThreadIdleLifetime.count()));
}

} // namespace kestrovane
