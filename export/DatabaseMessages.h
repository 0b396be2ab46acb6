#pragma once

#include <QString>

struct ConnectionSettings;

// The suite database's texts that the user reads.

// A failed attachment: the two forms differ in their line breaks and in the
// blank after "Adatbázis:", as the program has always shown them.
QString connectionFailureMessage(const ConnectionSettings &settings, const QString &errorText);

// A row or the rate table held by another user for the whole lock time-out,
// or changed by them meanwhile.
QString lockedMessage();

// A database in Firebird's read-only mode.
QString readOnlyMessage();

// A letter that the suite's code page (WIN1250) has no place for.
QString unwritableLetterMessage(char32_t letter, const QString &text);

// A text longer than the database's parameters hold; the start of it is shown.
QString textTooLongMessage(const QString &text);

// The database's answer to a batch of rates, three outcome letters an entry,
// does not match the entries sent.
QString unexpectedWriteAnswerMessage(const QString &letters);
