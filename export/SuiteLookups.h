#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class SuiteConnection;

// What the program reads from the suite's database. Each throws
// DatabaseError when its statement fails. Codes lose the blanks a CHAR
// column pads them with.

// The bank-code list of the Welcome page: "SELECT KOD, NEV FROM VHELY ORDER
// BY KOD", each item the trimmed code padded to five characters, " - " and
// the trimmed name.
QStringList bankCodeItems(SuiteConnection &connection);

// The currencies of the history page, in code order: upper-cased, without
// HUF, only codes three characters long.
QStringList historyCurrencies(SuiteConnection &connection);

// The suite's bank code an item of bankCodeItems() stands for: its first
// five characters, blanks removed.
QString bankCodeOfItem(const QString &item);

// "SELECT KOD FROM DEVIZA": the codes in the order returned.
QStringList existingCurrencies(SuiteConnection &connection);

// KONYVDEV of the first CNFKOZOS row, blanks removed, in capitals; "HUF"
// when it is empty or there is no row.
QString bookCurrency(SuiteConnection &connection);

// Inserts the bank unless VHELY already holds its code; true when it did.
bool ensureBank(SuiteConnection &connection, const QString &code, const QString &name);

// INSERT INTO DEVIZA with TIZ 2.
void insertCurrency(SuiteConnection &connection, const QString &code, const QString &name);

// A rate row's middle rate, as the table holds it.
struct StoredRate {
    QString code;
    QDateTime at;
    double middle = 0;
};

// The middle rates of the bank's rate rows (priced in forint) dated from
// from up to, not including, to.
QList<StoredRate> storedMiddles(SuiteConnection &connection, const QString &bank, const QDateTime &from,
                                const QDateTime &to);
