#pragma once

// Counts, while it lives, how often each file of one folder is replaced: a rename onto
// its name, as the kernel reports it (inotify). The settings class and every other
// writer here put a new file in place so.

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

#include <cstddef>

#include <sys/inotify.h>
#include <unistd.h>

class ReplacementWatch
{
public:
    explicit ReplacementWatch(const QString &folder)
        : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // The kernel merges an event into an identical one still unread: the temporary
        // file moved away (a new name every time) keeps two replacements apart.
        valid = fd >= 0
            && inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_MOVED_FROM | IN_MOVED_TO) >= 0;
    }
    ~ReplacementWatch()
    {
        if (fd >= 0)
            ::close(fd);
    }
    ReplacementWatch(const ReplacementWatch &) = delete;
    ReplacementWatch &operator=(const ReplacementWatch &) = delete;

    bool isValid() const { return valid; }

    // The replacements of `name` reported so far.
    int count(const QString &name)
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if ((event->mask & IN_MOVED_TO) && event->len > 0)
                    ++counts[QFile::decodeName(QByteArray(event->name))];
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return counts.value(name);
    }

private:
    int fd = -1;
    bool valid = false;
    QMap<QString, int> counts;
};
