/*
 * Small text helpers: a case fold limited to A to Z, a prefix search over lines, and adding or
 * removing one trailing character.
 */
#include "startup/TextHelpers.h"

namespace {
char16_t foldAscii(char16_t c)
{
    // Only a to z are raised; any other character, such as "é", compares as it is.
    return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
}
} // namespace

bool asciiEqualsIgnoreCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i].unicode()) != foldAscii(b[i].unicode()))
            return false;
    }
    return true;
}

int indexOfPrefix(const QStringList &lines, const QString &prefix)
{
    if (prefix.isEmpty())
        return -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(prefix, Qt::CaseSensitive))
            return i;
    }
    return -1;
}

QString withTrailingChar(const QString &text, QChar ch)
{
    // An empty text stays empty rather than becoming the character alone.
    if (text.isEmpty() || text.endsWith(ch))
        return text;
    return text + ch;
}

QString withoutTrailingChar(const QString &text, QChar ch)
{
    // Removes one character only: "a//" becomes "a/".
    if (text.endsWith(ch))
        return text.chopped(1);
    return text;
}
