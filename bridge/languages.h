#pragma once

#include "noticetexts.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The language files "lang_" + code + ".ini": code is three digits of a QLocale language
// number and three of a territory number.
namespace languages {

// "ENGLISH", "CHINESE (Simp)", "GERMAN (SWITZERLAND)" ...
QString displayName(const QString &code);

// Display name -> code of every language file in the folder, by file name ignoring case;
// a later file with the same display name replaces the earlier one.
QVariantMap listLanguages(const QString &folder);

// The language's name in itself, upper case, for showing it to those who read it:
// "ENGLISH", "DEUTSCH", "简体中文" (058044), "繁體中文" (058208), "DEUTSCH (SCHWEIZ)".
// The display name where the locale library knows no such name.
QString ownName(const QString &code);

// Code -> own name of every language file in the folder.
QVariantMap listOwnNames(const QString &folder);

// The check text a language file carries over its strings, S being the total number of
// UTF-16 characters of all scene strings.
QString checkText(qint64 totalLength);

struct LanguageFile {
    QStringList sceneStrings; // [font family, string 1, ..., string n]
    QStringList messages;     // the four message-box texts
    NoticeTexts notices;      // the view's other notices, English where the file lacks them
    bool checkMatches = false;
};

// A missing or unreadable file gives empty texts (and a check text that cannot match
// an empty one).
LanguageFile readLanguageFile(const QString &file);

// English, which stands in for a language whose file is missing.
inline const QString kEnglish = QStringLiteral("075000");

struct ShownLanguage {
    QString code;          // the language chosen, or kEnglish standing in for it
    LanguageFile file;     // no texts at all: the scene's built-in English ones are shown
    bool stoodIn = false;  // English is shown because the chosen language's file is missing
};

// The language shown for `code`, from the language folder. A language whose file is
// missing (a folder, a FIFO or a link that leads nowhere in its place) is shown in English:
// from the English file, or, when that is missing too, from the scene's built-in strings,
// which need no check.
ShownLanguage languageToShow(const QString &code);

} // namespace languages
