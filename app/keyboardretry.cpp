#include "keyboardretry.h"

#include <algorithm>

KeyboardRetry::KeyboardRetry(std::function<void()> look, QObject *parent)
    : QObject(parent)
    , look(std::move(look))
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [this] {
        waitMs = std::min(waitMs * 2, kLongestWaitMs);
        timer.start(waitMs); // before the look: a look that finds it stops the timer
        this->look();
    });
}

void KeyboardRetry::setReached(bool reached)
{
    if (reached) {
        timer.stop();
        waitMs = kFirstLookMs;
    } else if (!timer.isActive()) {
        timer.start(waitMs);
    }
}
