#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class SuiteConnection;

// The rows of ARFOLYAM that rates make, each replaced by its key (DAT,
// BANK, DKOD, DKKOD): deleted, then inserted again. Entries go to the
// database a batch at a time, in one round trip each; every value is bound,
// never built into the text. Each call throws DatabaseError when the
// database refuses; a key that another user's row holds is told as a
// locked row.

enum class RowOutcome {
    // A new key.
    Added,
    // The key's earlier row was deleted and written again.
    Replaced,
    // The same calendar day already holds a row of that bank and pair with
    // the same three rates, at another time of day: nothing was added.
    Kept,
};

// One rate and the rows it makes.
struct RateEntry {
    QDateTime writeDate;
    QString code;
    double sale = 0;
    double buy = 0;
    double middle = 0;
    // The currency priced in the book-keeping currency; none for no row.
    std::optional<double> crossRate;
    // Forint priced in the currency; none for no row.
    std::optional<double> reversedRate;
};

struct EntryOutcome {
    RowOutcome rate = RowOutcome::Added;
    std::optional<RowOutcome> cross;
    std::optional<RowOutcome> reversed;
};

// A row of ARFOLYAM under the run's bank: its key (DAT, DKOD, DKKOD) and
// its rates.
struct RateRow {
    QDateTime date;
    QString code;
    QString against;
    double sale = 0;
    double buy = 0;
    double middle = 0;
};

// How the rate row (the currency priced in forint) is keyed.
enum class RateRowKey {
    // At the write date, and kept when its day already holds the same rates.
    Timestamp,
    // At the write date's midnight, with no look at the day: a history run.
    Day,
};

class RateRows {
public:
    // Entries per round trip, and per commit of a history run.
    static constexpr int BatchSize = 100;

    // bank: the code the rows are written under; sourceBank: the fixed code
    // of the bank the rates come from, which the set-up made sure of.
    RateRows(SuiteConnection &connection, RateRowKey key, const QString &bank, const QString &sourceBank,
             const QString &bookCurrency);

    // Starts the transaction of the rows. Imports that might write the same
    // keys go one after the other: each holds the bank's VHELY rows until
    // its commit, so that even a table without a unique key index never
    // gets a key twice. Waits at most the lock time-out for another import
    // or user.
    void beginTransaction();

    // Writes the entries in order, in the open transaction.
    QList<EntryOutcome> write(const QList<RateEntry> &entries);

    // The rows an entry makes, in the order write gives their outcomes: the
    // rate row, then the cross and the reversed row when their rates are
    // given.
    QList<RateRow> rowsOf(const RateEntry &entry) const;

    // The rows the table holds under the run's bank on the entries' days.
    QList<RateRow> storedRows(const QList<RateEntry> &entries);

    const QString &bank() const { return m_bank; }

    // Removes every row dated 1899-12-30, the date-time zero, whatever its
    // bank.
    void deleteUndatedRows();

private:
    SuiteConnection &m_connection;
    RateRowKey m_key;
    QString m_bank;
    QString m_sourceBank;
    QString m_bookCurrency;
};
