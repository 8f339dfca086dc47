#pragma once

#include <QMetaType>
#include <QString>

// What the utility tells its user, wherever it was found out: every part of the native
// side hands its notices to the view (myQQuickView::tell), which emits them on one
// signal; the shell shows them.
struct UserNotice
{
    enum class Severity { Information, Warning };
    // Where it is shown: over the window (it fades by itself), or in a message box the
    // user closes. Boxes are kept for what the user must acknowledge where it happens.
    enum class Place { Window, Box };

    Severity severity = Severity::Information;
    Place place = Place::Window;
    QString title; // the box's caption; not shown over the window
    QString text;
    QString details; // shown under the text: the files or values concerned

    // A notice over the window, for what the user should know.
    static UserNotice information(const QString &text) { return {Severity::Information, Place::Window, {}, text, {}}; }
    // A notice over the window, for what went wrong or cannot be done.
    static UserNotice warning(const QString &text, const QString &details = {}, const QString &title = {})
    {
        return {Severity::Warning, Place::Window, title, text, details};
    }
    // A warning in a box the user closes.
    static UserNotice warningBox(const QString &title, const QString &text)
    {
        return {Severity::Warning, Place::Box, title, text, {}};
    }

    // The text with its details, as both places show it.
    QString shownText() const { return details.isEmpty() ? text : text + QLatin1Char('\n') + details; }
};

Q_DECLARE_METATYPE(UserNotice)
