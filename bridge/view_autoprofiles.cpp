// The rules editor's slots: profiles that follow the window in front.

#include "myqquickview.h"

#include "autoprofiles.h"

namespace {
const QString kEnabled = QStringLiteral("enabled");
const QString kOtherWindows = QStringLiteral("otherWindows");
const QString kRules = QStringLiteral("rules");
const QString kClass = QStringLiteral("windowClass");
const QString kProfile = QStringLiteral("profile");

// A profile number from the scene, or `fallback` when it is none of the keyboard's.
int profileOr(const QVariant &value, int profileCount, int fallback)
{
    bool isNumber = false;
    const int profile = value.toInt(&isNumber);
    return isNumber && profile >= 0 && profile < profileCount ? profile : fallback;
}
} // namespace

QVariantMap myQQuickView::autoProfileRules()
{
    if (!autoProfiles)
        return {{kEnabled, false}, {kOtherWindows, ProfileRules::kKeep}, {kRules, QVariantList()},
                {QStringLiteral("candidate"), QString()}, {QStringLiteral("limit"), int(AutoProfiles::Limit::NotTold)}};
    const ProfileRules &rules = autoProfiles->rules();
    QVariantList list;
    for (const ProfileRule &rule : rules.rules)
        list.append(QVariantMap{{kClass, rule.windowClass}, {kProfile, rule.profile}});
    return {{kEnabled, rules.enabled},
            {kOtherWindows, rules.otherWindows},
            {kRules, list},
            {QStringLiteral("candidate"), autoProfiles->candidateClass()},
            {QStringLiteral("limit"), int(autoProfiles->limit())}};
}

bool myQQuickView::setAutoProfileRules(const QVariantMap &map)
{
    if (!autoProfiles)
        return false;
    const int count = autoProfiles->profileCount();
    ProfileRules rules;
    rules.enabled = map.value(kEnabled).toBool();
    rules.otherWindows = profileOr(map.value(kOtherWindows), count, ProfileRules::kKeep);
    for (const QVariant &entry : map.value(kRules).toList()) {
        const QVariantMap rule = entry.toMap();
        const QString windowClass = rule.value(kClass).toString().trimmed();
        const int profile = profileOr(rule.value(kProfile), count, -1);
        if (!windowClass.isEmpty() && profile >= 0)
            rules.setRule(windowClass, profile);
    }
    return kept(autoProfiles->setRules(rules), autoProfiles->rulesFile());
}
