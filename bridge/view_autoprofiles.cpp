// The rules editor's slots: profiles that follow the window in front.

#include "myqquickview.h"

#include "autoprofiles.h"

namespace {

// A profile number from the scene, or `fallback` when it is none of the keyboard's.
int profileOr(const QVariant &value, int profileCount, int fallback)
{
    bool isNumber = false;
    const int profile = value.toInt(&isNumber);
    // Both texts and numbers convert: with 4 profiles, "2" gives 2, while 4, -1 or "x" give the
    // fallback.
    return isNumber && profile >= 0 && profile < profileCount ? profile : fallback;
}
} // namespace

QVariantMap myQQuickView::autoProfileRules()
{
    // Without the auto-profile object the scene still gets every key it reads: rules off, other
    // windows kept, no rules, no candidate and the limit NotTold.
    if (!autoProfiles)
        return {{rulekeys::enabled, false}, {rulekeys::otherWindows, ProfileRules::kKeep}, {rulekeys::rules, QVariantList()},
                {QStringLiteral("candidate"), QString()}, {QStringLiteral("limit"), int(AutoProfiles::Limit::NotTold)}};
    const ProfileRules &rules = autoProfiles->rules();
    QVariantList list;
    for (const ProfileRule &rule : rules.rules)
        list.append(QVariantMap{{rulekeys::windowClass, rule.windowClass}, {rulekeys::profile, rule.profile}});
    return {{rulekeys::enabled, rules.enabled},
            {rulekeys::otherWindows, rules.otherWindows},
            {rulekeys::rules, list},
            {QStringLiteral("candidate"), autoProfiles->candidateClass()},
            {QStringLiteral("limit"), int(autoProfiles->limit())}};
}

bool myQQuickView::setAutoProfileRules(const QVariantMap &map)
{
    if (!autoProfiles)
        return false;
    const int count = autoProfiles->profileCount();
    // The rules are rebuilt from the map alone, and a missing enabled key reads as false.
    ProfileRules rules;
    rules.enabled = map.value(rulekeys::enabled).toBool();
    // An otherWindows value that names no profile becomes kKeep instead of rejecting the whole
    // map.
    rules.otherWindows = profileOr(map.value(rulekeys::otherWindows), count, ProfileRules::kKeep);
    for (const QVariant &entry : map.value(rulekeys::rules).toList()) {
        const QVariantMap rule = entry.toMap();
        const QString windowClass = rule.value(rulekeys::windowClass).toString().trimmed();
        const int profile = profileOr(rule.value(rulekeys::profile), count, -1);
        // A rule whose class is empty after trimming, or whose profile is invalid, is dropped
        // silently; the others go to setRule in list order.
        if (!windowClass.isEmpty() && profile >= 0)
            rules.setRule(windowClass, profile);
    }
    return kept(autoProfiles->setRules(rules), autoProfiles->rulesFile());
}
