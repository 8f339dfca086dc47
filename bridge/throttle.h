#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// Runs a job at most once per interval, and always after the last request: a request
// after a quiet interval runs the job on the next pass of the event loop; requests
// within the interval after a run are taken together into one run when it is over.
// Used where a burst of reports would otherwise cost the whole work once per report.
class Throttle : public QObject
{
public:
    Throttle(int intervalMs, std::function<void()> job, QObject *parent = nullptr);

    void request();
    // A run that waits happens now (the program ends, or newer work replaces it).
    void runNow();
    void cancel() { timer.stop(); }
    bool isWaiting() const { return timer.isActive(); }

private:
    void run();

    int intervalMs;
    std::function<void()> job;
    QTimer timer;
    QElapsedTimer sinceRun; // invalid before the first run
};
