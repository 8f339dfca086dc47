#include "throttle.h"

#include <algorithm>

Throttle::Throttle(int intervalMs, std::function<void()> job, QObject *parent)
    : QObject(parent)
    , intervalMs(intervalMs)
    , job(std::move(job))
{
    timer.setSingleShot(true);
    // The interval is a floor, not a period: a coarse timer could run it early.
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &Throttle::run);
}

void Throttle::request()
{
    if (timer.isActive())
        return; // the waiting run takes this request too
    const qint64 sinceLast = sinceRun.isValid() ? sinceRun.elapsed() : intervalMs;
    timer.start(int(std::max<qint64>(0, intervalMs - sinceLast)));
}

void Throttle::runNow()
{
    if (!timer.isActive())
        return;
    timer.stop();
    run();
}

void Throttle::run()
{
    sinceRun.start();
    job();
}
