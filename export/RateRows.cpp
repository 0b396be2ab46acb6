#include "export/RateRows.h"

#include "export/DatabaseError.h"
#include "export/DatabaseMessages.h"
#include "export/Statement.h"
#include "export/SuiteConnection.h"

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace {

// Texts as WIN1250 whatever the database's own character set: the server
// converts them for its columns.
const QString Code = u"VARCHAR(32) CHARACTER SET WIN1250"_s;

// One entry's rows in turn: the rate row, then the cross and the reversed
// row when their rates are given. Each is deleted by its key, then, unless
// a look-up is asked and the key's day already holds the same rates at
// another time, inserted. A day is looked up as the half-open range of its
// timestamps, so that the key index narrows it to that day. Gives a letter
// for each row: A (added), R (replaced), K (kept) or - (not written); an
// entry without a code (the rest of a short batch) gives none. rowsOf keys
// the rows as this does.
const QString WriteEntry = uR"(
DECLARE PROCEDURE WRITE_ENTRY (BANK %1, BOOK %1, DAY_KEY SMALLINT, DAT TIMESTAMP, DEV %1,
    SALE DOUBLE PRECISION, BUY DOUBLE PRECISION, MIDDLE DOUBLE PRECISION,
    CROSS_RATE DOUBLE PRECISION, REVERSED_RATE DOUBLE PRECISION)
RETURNS (OUTCOMES VARCHAR(3))
AS
DECLARE KIND SMALLINT = 0;
DECLARE ROW_DAT TIMESTAMP;
DECLARE DKOD %1;
DECLARE DKKOD %1;
DECLARE ELAD DOUBLE PRECISION;
DECLARE VESZ DOUBLE PRECISION;
DECLARE KOZEP DOUBLE PRECISION;
DECLARE LOOK_UP SMALLINT;
DECLARE DELETED INTEGER;
DECLARE DAY_START TIMESTAMP;
DECLARE OUTCOME CHAR(1);
BEGIN
  OUTCOMES = '';
  IF (DEV IS NULL) THEN
    EXIT;
  WHILE (KIND < 3) DO
  BEGIN
    KIND = KIND + 1;
    ROW_DAT = DAT;
    LOOK_UP = 1;
    IF (KIND = 1) THEN
    BEGIN
      DKOD = DEV;
      DKKOD = 'HUF';
      ELAD = SALE;
      VESZ = BUY;
      KOZEP = MIDDLE;
      IF (DAY_KEY = 1) THEN
      BEGIN
        ROW_DAT = CAST(CAST(DAT AS DATE) AS TIMESTAMP);
        LOOK_UP = 0;
      END
    END
    ELSE IF (KIND = 2) THEN
    BEGIN
      DKOD = DEV;
      DKKOD = BOOK;
      ELAD = CROSS_RATE;
      VESZ = CROSS_RATE;
      KOZEP = CROSS_RATE;
    END
    ELSE
    BEGIN
      DKOD = 'HUF';
      DKKOD = DEV;
      ELAD = REVERSED_RATE;
      VESZ = REVERSED_RATE;
      KOZEP = REVERSED_RATE;
    END
    OUTCOME = '-';
    IF (ELAD IS NOT NULL) THEN
    BEGIN
      DELETE FROM ARFOLYAM WHERE DAT = :ROW_DAT AND BANK = :BANK AND DKOD = :DKOD AND DKKOD = :DKKOD;
      DELETED = ROW_COUNT;
      DAY_START = CAST(CAST(:ROW_DAT AS DATE) AS TIMESTAMP);
      IF (LOOK_UP = 1 AND EXISTS (SELECT 1 FROM ARFOLYAM WHERE BANK = :BANK AND DKOD = :DKOD AND DKKOD = :DKKOD
          AND DAT >= :DAY_START AND DAT < DATEADD(1 DAY TO :DAY_START)
          AND ELAD = :ELAD AND VESZ = :VESZ AND KOZEP = :KOZEP)) THEN
        OUTCOME = 'K';
      ELSE
      BEGIN
        INSERT INTO ARFOLYAM (DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP)
          VALUES (:ROW_DAT, :BANK, :DKOD, :DKKOD, :ELAD, :VESZ, :KOZEP);
        OUTCOME = IIF(DELETED > 0, 'R', 'A');
      END
    END
    OUTCOMES = OUTCOMES || OUTCOME;
  END
END
)"_s.arg(Code);

// One round trip for a whole batch: the entries' values are the block's
// parameters, and it answers with every row's outcome.
QString makeBatchStatement()
{
    QStringList parameters{u"BANK %1 = :bank"_s.arg(Code), u"BOOK %1 = :book"_s.arg(Code),
                           u"DAY_KEY SMALLINT = :dayKey"_s};
    QString calls;
    for (int i = 0; i < RateRows::BatchSize; ++i) {
        parameters << u"DAT%1 TIMESTAMP = :dat%1, DEV%1 %2 = :dev%1, SALE%1 DOUBLE PRECISION = :sale%1, "
                      "BUY%1 DOUBLE PRECISION = :buy%1, MIDDLE%1 DOUBLE PRECISION = :middle%1, "
                      "CROSS%1 DOUBLE PRECISION = :cross%1, REVERSED%1 DOUBLE PRECISION = :reversed%1"_s.arg(i)
                          .arg(Code);
        calls += u"  EXECUTE PROCEDURE WRITE_ENTRY(:BANK, :BOOK, :DAY_KEY, :DAT%1, :DEV%1, :SALE%1, :BUY%1, "
                 ":MIDDLE%1, :CROSS%1, :REVERSED%1) RETURNING_VALUES :OUTCOME;\n"
                 "  OUTCOMES = OUTCOMES || OUTCOME;\n"_s.arg(i);
    }
    return u"EXECUTE BLOCK (\n  "_s + parameters.join(u",\n  "_s)
        + u")\nRETURNS (OUTCOMES VARCHAR(%1))\nAS\n"_s.arg(3 * RateRows::BatchSize) + WriteEntry
        + u"DECLARE OUTCOME VARCHAR(3);\nBEGIN\n  OUTCOMES = '';\n"_s + calls + u"  SUSPEND;\nEND"_s;
}

const QString &batchStatement()
{
    static const QString text = makeBatchStatement();
    return text;
}

// Takes the rows of the run's bank and of the source's bank for the
// transaction, as an update would, but with no change and no trigger.
const QString LockBanks = uR"(EXECUTE BLOCK (BANK %1 = :bank, SOURCE_BANK %1 = :sourceBank)
AS
DECLARE LOCKED SMALLINT;
BEGIN
  FOR SELECT 1 FROM VHELY WHERE KOD = :BANK OR KOD = :SOURCE_BANK WITH LOCK INTO :LOCKED DO
  BEGIN
  END
END)"_s.arg(Code);

const QString StoredSelect = u"SELECT DAT, DKOD, DKKOD, ELAD, VESZ, KOZEP FROM ARFOLYAM WHERE BANK = :bank "
                             "AND DAT >= :from AND DAT < :to"_s;

const QString UndatedDelete = u"DELETE FROM ARFOLYAM WHERE DAT = :dat"_s;

RowOutcome outcomeOf(QChar letter)
{
    if (letter == u'R')
        return RowOutcome::Replaced;
    if (letter == u'K')
        return RowOutcome::Kept;
    return RowOutcome::Added;
}

std::optional<RowOutcome> optionalOutcomeOf(QChar letter)
{
    if (letter == u'-')
        return std::nullopt;
    return outcomeOf(letter);
}

void bindOptional(Statement &statement, const QString &name, const std::optional<double> &value)
{
    if (value)
        statement.bind(name, *value);
    else
        statement.bindNull(name);
}

} // namespace

RateRows::RateRows(SuiteConnection &connection, RateRowKey key, const QString &bank, const QString &sourceBank,
                   const QString &bookCurrency)
    : m_connection(connection)
    , m_key(key)
    , m_bank(bank)
    , m_sourceBank(sourceBank)
    , m_bookCurrency(bookCurrency)
{
}

void RateRows::beginTransaction()
{
    Statement &lock = m_connection.statement(LockBanks);
    lock.bind(u":bank"_s, m_bank);
    lock.bind(u":sourceBank"_s, m_sourceBank);
    const auto deadline = std::chrono::steady_clock::now() + m_connection.lockTimeout();
    for (;;) {
        m_connection.begin();
        try {
            lock.execute();
            return;
        } catch (const DatabaseError &e) {
            m_connection.rollback();
            // Another import committed since this transaction began: a fresh
            // one sees its rows and may take the lock.
            if (e.kind() != DatabaseError::Kind::Conflict || std::chrono::steady_clock::now() >= deadline)
                throw;
        }
    }
}

QList<EntryOutcome> RateRows::write(const QList<RateEntry> &entries)
{
    QList<EntryOutcome> outcomes;
    Statement &batch = m_connection.statement(batchStatement());
    batch.bind(u":bank"_s, m_bank);
    batch.bind(u":book"_s, m_bookCurrency);
    batch.bind(u":dayKey"_s, m_key == RateRowKey::Day ? 1 : 0);
    for (qsizetype first = 0; first < entries.size(); first += BatchSize) {
        const qsizetype count = std::min<qsizetype>(BatchSize, entries.size() - first);
        for (int i = 0; i < BatchSize; ++i) {
            const QString n = QString::number(i);
            if (i >= count) {
                for (const QString &name :
                     {u":dat"_s, u":dev"_s, u":sale"_s, u":buy"_s, u":middle"_s, u":cross"_s, u":reversed"_s})
                    batch.bindNull(name + n);
                continue;
            }
            const RateEntry &entry = entries[first + i];
            batch.bind(u":dat"_s + n, entry.writeDate);
            batch.bind(u":dev"_s + n, entry.code);
            batch.bind(u":sale"_s + n, entry.sale);
            batch.bind(u":buy"_s + n, entry.buy);
            batch.bind(u":middle"_s + n, entry.middle);
            bindOptional(batch, u":cross"_s + n, entry.crossRate);
            bindOptional(batch, u":reversed"_s + n, entry.reversedRate);
        }
        QString letters;
        try {
            letters = batch.singleRow().value(0).toString();
        } catch (const DatabaseError &e) {
            // Every insert follows the delete of its own key: only another
            // user's row, written meanwhile, can hold that key.
            if (e.kind() == DatabaseError::Kind::DuplicateKey)
                throw DatabaseError(lockedMessage(), DatabaseError::Kind::Conflict);
            throw;
        }
        if (letters.size() != 3 * count)
            throw DatabaseError(unexpectedWriteAnswerMessage(letters));
        for (qsizetype i = 0; i < count; ++i)
            outcomes << EntryOutcome{outcomeOf(letters[3 * i]), optionalOutcomeOf(letters[3 * i + 1]),
                                     optionalOutcomeOf(letters[3 * i + 2])};
    }
    return outcomes;
}

QList<RateRow> RateRows::rowsOf(const RateEntry &entry) const
{
    const QString forint = u"HUF"_s;
    const QDateTime rateDate =
        m_key == RateRowKey::Day ? QDateTime(entry.writeDate.date(), QTime(0, 0)) : entry.writeDate;
    QList<RateRow> rows{{rateDate, entry.code, forint, entry.sale, entry.buy, entry.middle}};
    if (entry.crossRate)
        rows << RateRow{entry.writeDate,  entry.code,       m_bookCurrency,
                        *entry.crossRate, *entry.crossRate, *entry.crossRate};
    if (entry.reversedRate)
        rows << RateRow{entry.writeDate,    forint, entry.code, *entry.reversedRate, *entry.reversedRate,
                        *entry.reversedRate};
    return rows;
}

QList<RateRow> RateRows::storedRows(const QList<RateEntry> &entries)
{
    if (entries.isEmpty())
        return {};
    const auto [first, last] =
        std::minmax_element(entries.begin(), entries.end(),
                            [](const RateEntry &a, const RateEntry &b) { return a.writeDate < b.writeDate; });
    Statement &select = m_connection.statement(StoredSelect);
    select.bind(u":bank"_s, m_bank);
    select.bind(u":from"_s, QDateTime(first->writeDate.date(), QTime(0, 0)));
    select.bind(u":to"_s, QDateTime(last->writeDate.date().addDays(1), QTime(0, 0)));
    QList<RateRow> rows;
    for (const QVariantList &row : select.rows())
        rows << RateRow{row[0].toDateTime(), row[1].toString().trimmed(), row[2].toString().trimmed(),
                        row[3].toDouble(),   row[4].toDouble(),           row[5].toDouble()};
    return rows;
}

void RateRows::deleteUndatedRows()
{
    Statement &remove = m_connection.statement(UndatedDelete);
    remove.bind(u":dat"_s, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    remove.execute();
}
