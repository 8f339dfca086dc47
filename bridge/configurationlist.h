#pragma once

#include "settingsstores.h"

#include <QVariantList>

class SettingsStore;

// The scene's configuration list kept in the configuration file: "common/total" entries
// stored as "common/0", "common/1", ...
// The entry that holds the custom background picture.
constexpr int kBackgroundPictureEntry = 6;

QVariantList readConfigurationList(const SettingsStore &store);
// The values that keep the entries unchanged; keys beyond the new count stay in the file
// unread.
SettingValues configurationValues(const QVariantList &entries);
