#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Looks for the keyboard again while it cannot be reached. An interface that could not
// be opened for a moment (a node busy or not yet ready) gives no plug-in event to wait
// for: without another look the keyboard would stay lost until it is replugged. The
// looks come 250 ms after it was lost, then twice as far apart each time, at most 4 s,
// until it is reached again.
class KeyboardRetry : public QObject
{
public:
    static constexpr int kFirstLookMs = 250;
    static constexpr int kLongestWaitMs = 4000;

    explicit KeyboardRetry(std::function<void()> look, QObject *parent = nullptr);

    void setReached(bool reached);
    bool isLooking() const { return timer.isActive(); }

private:
    std::function<void()> look;
    QTimer timer;
    int waitMs = kFirstLookMs;
};
