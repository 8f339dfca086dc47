/*
 * Pairs each notice number with a built-in English text and lets a language file replace it. read
 * collects the non-empty "msg/<n>" values for numbers kFirstNotice to kLastNotice. text prefers a
 * translation only when it uses exactly the same placeholder numbers as the English text, and
 * falls back to English otherwise.
 */
#include "noticetexts.h"

#include <QRegularExpression>
#include <QSet>
#include <QSettings>

#include <array>

namespace {

// Entry k is notice number kFirstNotice + k.
constexpr std::array<const char *, kLastNotice - kFirstNotice + 1> kEnglish{
    "%1 exported to %2.",
    "The keyboard is on %1: the window follows it. What %2 holds is sent to the keyboard when %2 is "
    "its profile again.",
    "The keyboard is on %1: the window follows it.",
    "The keyboard does not answer: the change is kept and will be sent when it answers again on %1.",
    "The keyboard is not connected: the change is kept and will be sent when it is back on %1.",
    "Saved in %1 and taken by the keyboard.",
    "The keyboard did not take the change to %1: it is kept and will be sent when the keyboard "
    "answers again.",
    "%1 is on the keyboard.",
    "These macro files are far larger than any macro and could not be read; they are kept out of the "
    "list as: %1",
    "%1 and %2 both used keyboard slot %3",
    "%1: %2 now uses slot %3.",
    "%1 and no slot is free: %2 was moved out of the list to %3, from where LOAD can bring it into a "
    "macro.",
    "%1: %2 could not be moved and still shares it.",
    "Macro opened read-only",
    "The macro %1 has more than %2 steps: only the first %2 are shown, and it cannot be changed here.",
    "Cannot import",
    "This file cannot be imported: %1.\n%2",
    "Could not save",
    "Could not save %1: %2.",
    "Keyboard not changed",
    "The language file %1 is damaged or missing, so the keyboard is not changed. Choose another "
    "language, or install the language files again.",
    "The utility will not start with the desktop: %1 could not be written.",
    "The utility will still start with the desktop: %1 could not be removed.",
    "Nothing is written to or removed from these folders, so changes made in this window are not "
    "kept:",
    "These settings files could not be read and start empty. The originals are kept as:",
    "The language file %1 is missing, so the window is shown in English. Install the language files "
    "again.",
    "The hardware definition %1 cannot be used: %2. Without it the window shows no profiles and "
    "cannot change the keyboard. Install the utility again to restore it.",
};

// The values a text shows: the numbers of its "%1" ... "%9".
QSet<QChar> valuesShown(const QString &text)
{
    // The pattern takes a single digit, so "%10" counts as value 1; it is static so it is compiled
    // once.
    static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
    QSet<QChar> numbers;
    for (auto m = placeholder.globalMatch(text); m.hasNext();)
        numbers.insert(m.next().captured(1).front());
    return numbers;
}

} // namespace

QString englishNotice(Notice notice)
{
    // The index is offset by kFirstNotice: notice 4 is entry 0 and notice 30 is entry 26; at()
    // throws for a value outside that range.
    return QString::fromUtf8(kEnglish.at(std::size_t(int(notice) - kFirstNotice)));
}

NoticeTexts NoticeTexts::read(const QSettings &language)
{
    NoticeTexts texts;
    for (int n = kFirstNotice; n <= kLastNotice; ++n) {
        const QString text = language.value(QStringLiteral("msg/%1").arg(n)).toString();
        // An empty value is treated as absent, so text gives English for it.
        if (!text.isEmpty())
            texts.translated.insert(n, text);
    }
    return texts;
}

QString NoticeTexts::text(Notice notice) const
{
    const QString english = englishNotice(notice);
    // Example: a translation of notice 20 that uses only "%1" gives {1} against English {1,2}, so
    // the English text is returned.
    const QString own = translated.value(int(notice));
    // A text without one of the values would tell the user less than the English one.
    if (own.isEmpty() || valuesShown(own) != valuesShown(english))
        return english;
    return own;
}
