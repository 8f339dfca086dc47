#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Which profile the keyboard takes for the window in front: rules "window class ->
// profile" and one profile for every other window, switched on or off as a whole.
// Profiles are 0-based here (P01 is 0).
struct ProfileRule
{
    QString windowClass;
    int profile = 0;

    bool operator==(const ProfileRule &other) const = default;
};

struct ProfileRules
{
    static constexpr int kKeep = -1; // the profile stays as it is

    bool enabled = false;
    int otherWindows = kKeep; // for a window no rule names
    QList<ProfileRule> rules;

    // The profile for a window of `windowClass`, or kKeep. Classes are compared without
    // regard to case, as programs are not consistent about it.
    int profileFor(const QString &windowClass) const;
    // Adds a rule for `windowClass`, or gives the existing one the new profile.
    void setRule(const QString &windowClass, int profile);
    void removeRule(const QString &windowClass);

    bool operator==(const ProfileRules &other) const = default;
};

// The names of the rules' parts, in their file and in what the window is handed.
namespace rulekeys {
inline const QString enabled = QStringLiteral("enabled");
inline const QString otherWindows = QStringLiteral("otherWindows");
inline const QString rules = QStringLiteral("rules");
inline const QString windowClass = QStringLiteral("windowClass");
inline const QString profile = QStringLiteral("profile");
} // namespace rulekeys

// The rules as kept in their file (JSON).
QByteArray rulesToJson(const ProfileRules &rules);
// The rules of a file's bytes, for a keyboard of `profileCount` profiles. `readable` is
// false when the bytes are no rules file at all; a rule that cannot be used (no class, a
// profile the keyboard does not have, a second rule for a class) is left out.
ProfileRules rulesFromJson(const QByteArray &bytes, int profileCount, bool *readable = nullptr);
