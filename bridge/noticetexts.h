#pragma once

#include <QHash>
#include <QString>

class QSettings;

// What the view tells the user in its own words: notices in the window and the titles
// and texts of its warnings. Each has a number, its key "msg/" + number in a language
// file (numbers 0 to 3 are the four message-box texts read with the scene's strings),
// and an English text built in here. "%1", "%2" ... stand for the values filled in.
enum class Notice {
    ProfileExported = 4,              // profile, file
    FollowingKeyboardKeepingLeft = 5, // profile followed, profile left
    FollowingKeyboard = 6,            // profile followed
    KeptUntilAnswer = 7,              // profile
    KeptUntilConnected = 8,           // profile
    SavedAndTaken = 9,                // profile
    ChangeNotTaken = 10,              // profile
    ProfileOnKeyboard = 11,           // profile
    OversizedMacrosSetAside = 12,     // the names set aside
    MacroSlotShared = 13,             // macro, macro keeping the slot, slot
    MacroSlotMoved = 14,              // MacroSlotShared's text, macro, new slot
    MacroSetAside = 15,               // MacroSlotShared's text, macro, name set aside
    MacroStillShares = 16,            // MacroSlotShared's text, macro
    MacroReadOnlyTitle = 17,
    MacroReadOnly = 18,               // macro, steps shown
    CannotImportTitle = 19,
    CannotImport = 20,                // reason, file
    CouldNotSaveTitle = 21,
    CouldNotSave = 22,                // file name, reason
    KeyboardNotChangedTitle = 23,
    KeyboardNotChanged = 24,          // language file
    AutostartNotWritten = 25,         // the autostart entry's file
    AutostartNotRemoved = 26,         // the autostart entry's file
    SettingsNotSaved = 27,            // (the folders follow)
    SettingsUnreadable = 28,          // (the files kept beside follow)
    LanguageMissing = 29,             // language file
    HardwareUnusable = 30,            // file, what is wrong with it
};

// The first and last notice numbers.
constexpr int kFirstNotice = int(Notice::ProfileExported);
constexpr int kLastNotice = int(Notice::HardwareUnusable);

// The built-in English text of a notice.
QString englishNotice(Notice notice);

// The notices in one language: its own texts where its file has them, English elsewhere.
class NoticeTexts
{
public:
    // The notices of a language file ("msg/4" and on); none when `language` has none.
    static NoticeTexts read(const QSettings &language);

    // The language's text of `notice`, or the English one when the language lacks it
    // or leaves out one of the values the English text shows.
    QString text(Notice notice) const;

private:
    QHash<int, QString> translated;
};
