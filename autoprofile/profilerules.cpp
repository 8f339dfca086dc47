/*
 * Maps a window class to a 0-based profile through rules looked up without regard to case, with
 * otherWindows as the fallback, and converts the rules to and from JSON. In the file, profiles are
 * shifted up by one so that 0 means keep. Reading shifts them back and drops entries that name no
 * profile the keyboard has.
 */
#include "profilerules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Profiles are written as the user sees them, 1 ... N; 0 keeps the profile.
int fileProfile(int profile) { return profile + 1; }

// The rule for `windowClass`, or -1.
qsizetype ruleFor(const QList<ProfileRule> &rules, const QString &windowClass)
{
    // Linear scan with the first match winning. setRule and removeRule use the same lookup, so
    // "Firefox" and "firefox" share one rule.
    for (qsizetype i = 0; i < rules.size(); ++i) {
        if (rules[i].windowClass.compare(windowClass, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
} // namespace

int ProfileRules::profileFor(const QString &windowClass) const
{
    const qsizetype i = ruleFor(rules, windowClass);
    // With no rule, otherWindows is returned, which may be kKeep.
    return i >= 0 ? rules[i].profile : otherWindows;
}

void ProfileRules::setRule(const QString &windowClass, int profile)
{
    const qsizetype i = ruleFor(rules, windowClass);
    if (i >= 0)
        rules[i].profile = profile;
    else
        rules.append({windowClass, profile});
}

void ProfileRules::removeRule(const QString &windowClass)
{
    const qsizetype i = ruleFor(rules, windowClass);
    if (i >= 0)
        rules.removeAt(i);
}

QByteArray rulesToJson(const ProfileRules &rules)
{
    QJsonArray list;
    for (const ProfileRule &rule : rules.rules)
        list.append(QJsonObject{{rulekeys::windowClass, rule.windowClass}, {rulekeys::profile, fileProfile(rule.profile)}});
    const QJsonObject root{{rulekeys::enabled, rules.enabled},
                           {rulekeys::otherWindows, fileProfile(rules.otherWindows)},
                           {rulekeys::rules, list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

ProfileRules rulesFromJson(const QByteArray &bytes, int profileCount, bool *readable)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (readable)
        *readable = error.error == QJsonParseError::NoError && document.isObject();
    ProfileRules rules;
    if (!document.isObject())
        return rules;
    const QJsonObject root = document.object();
    // A profile from the file, 0-based, or -2 when the keyboard has no such profile.
    const auto profileOf = [profileCount](const QJsonValue &value) {
        const int n = value.toInt(-1);
        // With profileCount 4: 0 gives -1 (keep), 2 gives 1, 4 gives 3, and 5 or a value that is
        // not a number gives -2.
        return n >= 0 && n <= profileCount ? n - 1 : -2;
    };
    rules.enabled = root.value(rulekeys::enabled).toBool(false);
    const int other = profileOf(root.value(rulekeys::otherWindows));
    // Both -1 and -2 become kKeep, so a bad fallback keeps the profile instead of dropping the
    // file.
    rules.otherWindows = other >= 0 ? other : ProfileRules::kKeep;
    for (const QJsonValue &entry : root.value(rulekeys::rules).toArray()) {
        const QString windowClass = entry.toObject().value(rulekeys::windowClass).toString().trimmed();
        const int profile = profileOf(entry.toObject().value(rulekeys::profile));
        // profile >= 0 also drops a rule whose file profile is 0, and the first rule for a class
        // wins over later ones.
        if (!windowClass.isEmpty() && profile >= 0 && ruleFor(rules.rules, windowClass) < 0)
            rules.rules.append({windowClass, profile});
    }
    return rules;
}
