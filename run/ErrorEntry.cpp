/*
 * Builds the lines of one numbered error: the number line, the message split at CRLF, then a line
 * holding one space.
 */
#include "run/ErrorEntry.h"

#include "run/RunMessages.h"

using namespace Qt::StringLiterals;

QStringList errorEntryLines(int number, const QString &message)
{
    QStringList lines{errorNumberLine(number)};
    lines += message.split(u"\r\n"_s);
    lines << u" "_s;
    return lines;
}
