#pragma once

#include "settingsstore.h"
#include "settingsstores.h"

#include <QString>
#include <QVariantList>

// The names a profile file keeps its values under, shared by the slots that read and
// write them one by one and by the whole-profile send.
namespace profilekeys {

constexpr int kPictures = 5;     // userPicture/0 ... userPicture/4
constexpr int kLedTypeCount = 7; // the lighting record's values

inline QString ledType()
{
    return QStringLiteral("color/ledType");
}

inline QString colors()
{
    return QStringLiteral("color/color");
}

inline QString picture(uchar index)
{
    return QStringLiteral("userPicture/%1").arg(index);
}

// The stored pair of a matrix position, in the group of the layout.
inline QString keydefine(quint8 layout, const QString &position)
{
    return QStringLiteral("keydefine%1/%2").arg(layout).arg(position);
}

// A stored list of `profile`; empty without one.
inline QVariantList storedList(const SettingsStore *profile, const QString &key)
{
    return profile ? listValue(profile->value(key, 0)) : QVariantList{};
}

} // namespace profilekeys
