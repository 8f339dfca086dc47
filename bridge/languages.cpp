#include "languages.h"

#include "localfiles.h"
#include "settingfiles.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>

namespace languages {

namespace {
// These two territory numbers name the two Chinese scripts, whatever the locale
// library's numbering of territories.
constexpr int kSimplified = 44;
constexpr int kTraditional = 208;

QString territorySuffix(int territory)
{
    switch (territory) {
    case 0:
        return {};
    case kSimplified:
        return QStringLiteral(" (Simp)");
    case kTraditional:
        return QStringLiteral(" (Trad)");
    default:
        return QStringLiteral(" (%1)").arg(
            QLocale::territoryToString(QLocale::Territory(territory)).toUpper());
    }
}

// The name most locales of `language` in `script` give the language in itself: "English"
// rather than the default locale's "American English". Empty when there is no such locale.
QString commonOwnName(QLocale::Language language, QLocale::Script script)
{
    QHash<QString, int> counts;
    QString common;
    for (const QLocale &locale : QLocale::matchingLocales(language, script, QLocale::AnyTerritory)) {
        const QString name = locale.nativeLanguageName();
        if (++counts[name] > counts.value(common))
            common = name;
    }
    return common;
}

// The codes of the language files in `folder`, by file name ignoring case.
QStringList languageCodes(const QString &folder)
{
    // Exactly the names a language is opened by ("lang_" + six digits + ".ini"): a file
    // listed under another spelling would be opened as a missing file. Whatever stands
    // under such a name is listed, a folder too: the configuration keeps the chosen
    // language as a position in this list, and a gap would move the later positions onto
    // other languages. A language without its file is then shown in English.
    static const QRegularExpression languageFile(QStringLiteral("^lang_(\\d{6})\\.ini$"));
    QStringList codes;
    const QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &file : files) {
        const QRegularExpressionMatch match = languageFile.match(file);
        if (match.hasMatch())
            codes.append(match.captured(1));
    }
    return codes;
}
} // namespace

QString displayName(const QString &code)
{
    const int language = code.left(3).toInt();  // not a number: 0
    const int territory = code.mid(3, 3).toInt();
    return QLocale::languageToString(QLocale::Language(language)).toUpper() + territorySuffix(territory);
}

QString ownName(const QString &code)
{
    const auto language = QLocale::Language(code.left(3).toInt());
    const int territory = code.mid(3, 3).toInt();
    // Any language: the name would be that of every locale there is.
    if (language == QLocale::AnyLanguage)
        return displayName(code);
    // A script marker names the script where the language is written in it ("简体中文").
    const QLocale::Script script = territory == kSimplified    ? QLocale::SimplifiedHanScript
                                   : territory == kTraditional ? QLocale::TraditionalHanScript
                                                               : QLocale::AnyScript;
    if (script != QLocale::AnyScript) {
        if (const QString inScript = commonOwnName(language, script); !inScript.isEmpty())
            return inScript.toUpper();
    }
    const QString name = commonOwnName(language, QLocale::AnyScript);
    if (name.isEmpty())
        return displayName(code);
    if (territory == 0 || script != QLocale::AnyScript)
        return name.toUpper() + territorySuffix(territory);
    // A territory, as the language names it there where the locale library has that locale.
    const QLocale there(language, QLocale::Territory(territory));
    const QString territoryName = there.territory() == QLocale::Territory(territory)
        ? there.nativeTerritoryName()
        : QLocale::territoryToString(QLocale::Territory(territory));
    return QStringLiteral("%1 (%2)").arg(name, territoryName).toUpper();
}

QVariantMap listLanguages(const QString &folder)
{
    QVariantMap map;
    for (const QString &code : languageCodes(folder))
        map.insert(displayName(code), code);
    return map;
}

QVariantMap listOwnNames(const QString &folder)
{
    QVariantMap map;
    for (const QString &code : languageCodes(folder))
        map.insert(code, ownName(code));
    return map;
}

QString checkText(qint64 totalLength)
{
    const qint64 s = totalLength;
    return QString::number((s + 74) & 0xFF) + QString::number((s - 69) & 0xFF)
        + QString::number((70 * s) & 0xFF) + QString::number((s / 70) & 0xFF);
}

LanguageFile readLanguageFile(const QString &file)
{
    const QSettings language(settingsPathToRead(file), QSettings::IniFormat);
    LanguageFile result;
    result.sceneStrings.append(language.value(QStringLiteral("font/family")).toString());
    const int count = qMin(language.value(QStringLiteral("font/total"), 0).toInt(),
                           settingfiles::kMaxListedEntries);
    const QString expected = language.value(QStringLiteral("font/cs")).toString();
    qint64 totalLength = 0;
    for (int k = 1; k <= count; ++k) {
        const QString text = language.value(QStringLiteral("strings/%1").arg(k)).toString();
        result.sceneStrings.append(text);
        totalLength += text.size();
    }
    for (int m = 0; m < 4; ++m)
        result.messages.append(language.value(QStringLiteral("msg/%1").arg(m)).toString());
    result.notices = NoticeTexts::read(language);
    result.checkMatches = checkText(totalLength) == expected;
    return result;
}

ShownLanguage languageToShow(const QString &code)
{
    if (isRegularFile(settingfiles::languageFile(code)))
        return {code, readLanguageFile(settingfiles::languageFile(code)), false};
    if (isRegularFile(settingfiles::languageFile(kEnglish)))
        return {kEnglish, readLanguageFile(settingfiles::languageFile(kEnglish)), true};
    LanguageFile builtIn;
    builtIn.checkMatches = true;
    return {kEnglish, builtIn, true};
}

} // namespace languages
