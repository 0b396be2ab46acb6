#include "export/DatabaseError.h"
#include "export/NamedParameters.h"
#include "export/RateRows.h"
#include "export/Statement.h"
#include "export/SuiteConnection.h"
#include "export/Win1250.h"
#include "fakes/LoopbackPorts.h"
#include "fakes/SuiteDatabase.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString LocalFailure = u"Hiba történt az adatbázishoz való csatlakozás közben!\r\n\r\nSzámitógép: Sajátgép\r\n"
                             "Adatbázis: %1\r\n\r\nHibaüzenet: "_s;
const QString ServerFailure =
    u"Hiba történt az adatbázishoz való csatlakozás közben!\r\n\nSzámitógép: %1\r\nAdatbázis:%2\r\n\nHibaüzenet: "_s;
const QString LockedStart = u"Az árfolyamtábla egyik sorát egy másik felhasználó zárolja"_s;

const QDateTime RateTime(QDate(2026, 3, 5), QTime(10, 15));
const QString RateRowInsert = u"INSERT INTO ARFOLYAM (DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP) "
                              "VALUES ('2026-03-05 10:15:00', 'MNB', 'EUR', 'HUF', 390, 380, 385)"_s;
const QString KeyCondition = u" WHERE DAT = :dat AND BANK = 'MNB' AND DKOD = 'EUR' AND DKKOD = 'HUF'"_s;

ConnectionSettings settingsOf(const SuiteDatabase &db)
{
    return {db.serverName(), db.path(), u"SYSDBA"_s, db.password(), 1s};
}

// Runs one statement of the key's row, bound to its timestamp.
void runOnKey(SuiteConnection &connection, const QString &sql)
{
    Statement &statement = connection.statement(sql);
    statement.bind(u":dat"_s, RateTime);
    statement.execute();
}

qint64 count(SuiteConnection &connection, const QString &table)
{
    return connection.statement(u"SELECT COUNT(*) FROM "_s + table).rows().value(0).value(0).toLongLong();
}

// The EUR rate row at RateTime with new rates, in a transaction of the
// writer's own.
void writeRateRow(SuiteConnection &connection)
{
    RateRows rows(connection, RateRowKey::Timestamp, u"MNB"_s, u"MNB"_s, u"HUF"_s);
    rows.beginTransaction();
    rows.write({{RateTime, u"EUR"_s, 392, 382, 387, {}, {}}});
}

using Attempt = std::function<void(SuiteConnection &)>;

Attempt keyStatement(const QString &sql)
{
    return [sql](SuiteConnection &connection) {
        connection.begin();
        runOnKey(connection, sql);
    };
}

// What our side of a conflict saw.
struct Seen {
    QString error;
    // After the rollback: the rows a SELECT counted, or its error.
    QString afterwards;
};

// Our side on a thread of its own, with a connection of its own, so that a
// statement that waits for ever cannot hang the test.
std::future<Seen> attempt(const ConnectionSettings &settings, const Attempt &work)
{
    return std::async(std::launch::async, [settings, work] {
        Seen result;
        try {
            SuiteConnection connection(settings);
            try {
                work(connection);
            } catch (const DatabaseError &e) {
                result.error = e.message();
            }
            connection.rollback();
            result.afterwards = QString::number(count(connection, u"ARFOLYAM"_s));
        } catch (const DatabaseError &e) {
            result.afterwards = e.message();
        }
        return result;
    });
}

// Waits for our side; when it does not end in time, the other user lets the
// row go, so that it must.
bool endsInTime(std::future<Seen> &ours, SuiteConnection &other)
{
    if (ours.wait_for(10s) == std::future_status::ready)
        return true;
    other.rollback();
    ours.wait();
    return false;
}

// Whether another attachment runs a statement on ARFOLYAM: ours, waiting for
// the row. Each call reads a fresh monitoring snapshot.
bool statementRunsOnRates(const SuiteDatabase &db)
{
    return db.rows(u"SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                   "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'ARFOLYAM'"_s)
               .value(0)
               .value(0)
        != u"0"_s;
}

} // namespace

Q_DECLARE_METATYPE(Attempt)

class TestSuiteConnection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsComeFromTheSwitches();
    void localPathOpensEmbedded();
    void failedConnection_data();
    void failedConnection();
    void namedParameters_data();
    void namedParameters();
    void valuesRoundTrip();
    void parametersMustAllBeBound();
    void codePageAsWindowsHasIt();
    void letterOutsideTheCodePage_data();
    void letterOutsideTheCodePage();
    void transactionsEndAsAsked();
    void openTransactionIsRolledBackOnClose();
    void statementsArePreparedOncePerConnection();
    void statementPreparedBeforeBeginJoinsTheTransaction();
    void failedStatementGivesTheDatabaseText();
    void lockedRow_data();
    void lockedRow();
    void rowChangedWhileWaiting();

private:
    QTemporaryDir m_temp;
};

void TestSuiteConnection::initTestCase()
{
    QVERIFY(m_temp.isValid());
    QFile text(m_temp.filePath(u"notes.fdb"_s));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(16384, 'x'));
}

void TestSuiteConnection::settingsComeFromTheSwitches()
{
    StartupSettings startup;
    startup.server = u"konyveles"_s;
    startup.database = u"C:\\Belmora\\ceg.fdb"_s;
    startup.userName = u"KONYVELO"_s;
    startup.password = u"titok"_s;
    const ConnectionSettings settings = connectionSettings(startup);
    QCOMPARE(settings.server, startup.server);
    QCOMPARE(settings.database, startup.database);
    QCOMPARE(settings.userName, startup.userName);
    QCOMPARE(settings.password, startup.password);
    // Nobody waits longer for a locked row.
    QCOMPARE(settings.lockTimeout, 30s);
}

void TestSuiteConnection::localPathOpensEmbedded()
{
    const SuiteDatabase db;
    SuiteConnection connection(settingsOf(db));
    const QList<QVariantList> rows =
        connection
            .statement(u"SELECT a.MON$REMOTE_PROTOCOL, a.MON$ATTACHMENT_NAME, TRIM(c.RDB$CHARACTER_SET_NAME) "
                       "FROM MON$ATTACHMENTS a JOIN RDB$CHARACTER_SETS c "
                       "ON c.RDB$CHARACTER_SET_ID = a.MON$CHARACTER_SET_ID "
                       "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"_s)
            .rows();
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows[0][0].isNull());
    QCOMPARE(rows[0][1].toString(), db.path());
    // The code page the suite's other clients use.
    QCOMPARE(rows[0][2].toString(), u"WIN1250"_s);
}

void TestSuiteConnection::failedConnection_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("database");

    QTest::newRow("missing file") << QString() << m_temp.filePath(u"missing.fdb"_s);
    QTest::newRow("folder") << QString() << m_temp.path();
    QTest::newRow("not a database") << QString() << m_temp.filePath(u"notes.fdb"_s);
    QTest::newRow("no server") << u"127.0.0.1/%1"_s.arg(closedLoopbackPort()) << m_temp.filePath(u"missing.fdb"_s);
}

void TestSuiteConnection::failedConnection()
{
    QFETCH(QString, server);
    QFETCH(QString, database);

    const QString start = server.isEmpty() ? LocalFailure.arg(database) : ServerFailure.arg(server, database);
    try {
        SuiteConnection connection({server, database, u"SYSDBA"_s, u"any"_s});
        QFAIL("connected");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.message().left(start.size()), start);
        QVERIFY2(!e.message().mid(start.size()).trimmed().isEmpty(), qPrintable(e.message()));
    }
}

void TestSuiteConnection::namedParameters_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("none") << u"SELECT KOD FROM DEVIZA"_s << u"SELECT KOD FROM DEVIZA"_s << QStringList();
    QTest::newRow("in order, one name twice")
        << u"SELECT 1 FROM ARFOLYAM WHERE ELAD = :middle AND BANK=:bank AND KOZEP = :middle"_s
        << u"SELECT 1 FROM ARFOLYAM WHERE ELAD = ? AND BANK=? AND KOZEP = ?"_s
        << QStringList{u":middle"_s, u":bank"_s, u":middle"_s};
    QTest::newRow("quoted text and names left alone")
        << u"INSERT INTO \"A:B\" VALUES (':kod', 'it''s :nev', :kod)"_s
        << u"INSERT INTO \"A:B\" VALUES (':kod', 'it''s :nev', ?)"_s << QStringList{u":kod"_s};
    QTest::newRow("comments left alone") << u"SELECT :a -- :b\n, /* :c */ :d FROM X"_s
                                         << u"SELECT ? -- :b\n, /* :c */ ? FROM X"_s << QStringList{u":a"_s, u":d"_s};
    QTest::newRow("block: only its parameter list")
        << u"execute block (A INTEGER = :a, B VARCHAR(3) = :b) AS BEGIN INSERT INTO T VALUES (:A, :B); END"_s
        << u"execute block (A INTEGER = ?, B VARCHAR(3) = ?) AS BEGIN INSERT INTO T VALUES (:A, :B); END"_s
        << QStringList{u":a"_s, u":b"_s};
    QTest::newRow("block without parameters")
        << u"EXECUTE BLOCK AS BEGIN X = :Y; END"_s << u"EXECUTE BLOCK AS BEGIN X = :Y; END"_s << QStringList();
}

void TestSuiteConnection::namedParameters()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QFETCH(QStringList, names);

    const PositionalStatement positional = positionalStatement(sql);
    QCOMPARE(positional.text, text);
    QCOMPARE(positional.names, names);
}

// Each type the program binds reaches the database as given and comes back
// so; a name used twice takes the one value.
void TestSuiteConnection::valuesRoundTrip()
{
    const SuiteDatabase db;
    SuiteConnection connection(settingsOf(db));
    connection.begin();
    Statement &insert = connection.statement(u"INSERT INTO ARFOLYAM (DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP) "
                                             "VALUES (:dat, :bank, :dev, :in, :middle, :buy, :middle)"_s);
    insert.bind(u":dat"_s, QDateTime(QDate(2026, 3, 5), QTime(10, 15, 59, 999)));
    insert.bind(u":bank"_s, u"ŐRZŐ"_s);
    insert.bind(u":dev"_s, u"EUR"_s);
    insert.bind(u":in"_s, u"HUF"_s);
    insert.bind(u":middle"_s, 1.0 / 3);
    insert.bindNull(u":buy"_s);
    insert.execute();
    insert.bind(u":dat"_s, QDate(2026, 3, 6));
    insert.bind(u":buy"_s, 2);
    insert.execute();
    connection.commit();

    const QList<QVariantList> rows =
        connection.statement(u"SELECT DAT, BANK, ELAD, VESZ, KOZEP FROM ARFOLYAM ORDER BY DAT"_s).rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0][0].toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(10, 15, 59, 999)));
    QCOMPARE(rows[0][1].toString(), u"ŐRZŐ"_s);
    QCOMPARE(rows[0][2].toDouble(), 1.0 / 3);
    QVERIFY(rows[0][3].isNull());
    QCOMPARE(rows[0][4].toDouble(), 1.0 / 3);
    QCOMPARE(rows[1][0].toDateTime(), QDateTime(QDate(2026, 3, 6), QTime(0, 0)));
    QCOMPARE(rows[1][3].toDouble(), 2.0);
    const QVariantList typed = connection
                                   .statement(u"SELECT CAST(7 AS SMALLINT), CAST(2.5 AS NUMERIC(9,2)), "
                                              "CAST('2026-03-05' AS DATE), CAST('EUR' AS CHAR(5)) FROM RDB$DATABASE"_s)
                                   .rows()
                                   .value(0);
    QCOMPARE(typed, (QVariantList{qint64(7), 2.5, QDate(2026, 3, 5), u"EUR  "_s}));
}

void TestSuiteConnection::parametersMustAllBeBound()
{
    const SuiteDatabase db;
    SuiteConnection connection(settingsOf(db));
    Statement &statement = connection.statement(u"SELECT 1 FROM VHELY WHERE KOD = :kod AND NEV = :nev"_s);
    statement.bind(u":kod"_s, u"MNB"_s);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, statement.rows());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, statement.bind(u":no"_s, 1));
    statement.bindNull(u":nev"_s);
    QVERIFY(statement.rows().isEmpty());
}

// Every byte of the page against ICU's table of it, both ways.
void TestSuiteConnection::codePageAsWindowsHasIt()
{
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray one(1, char(byte));
        QStringDecoder windows("windows-1250");
        const QString letter = windows.decode(one);
        QVERIFY(windows.isValid());
        QCOMPARE(fromWin1250(one), letter);
        QCOMPARE(toWin1250(letter), one);
    }
    const QString hungarian = u"Árvíztűrő tükörfúrógép – ŐŰÉÁ „idézet” 100 €"_s;
    QCOMPARE(fromWin1250(toWin1250(hungarian)), hungarian);
}

void TestSuiteConnection::letterOutsideTheCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");

    QTest::newRow("Cyrillic") << u"Российский рубль"_s << u"„Р” betű (U+0420)"_s;
    QTest::newRow("emoji after accents") << u"Őrző 🏦"_s << u"„🏦” betű (U+1F3E6)"_s;
}

// Named, never written as a silent "?".
void TestSuiteConnection::letterOutsideTheCodePage()
{
    QFETCH(QString, text);
    QFETCH(QString, named);

    const SuiteDatabase db;
    SuiteConnection connection(settingsOf(db));
    Statement &insert = connection.statement(u"INSERT INTO VHELY (KOD, NEV) VALUES ('X', :nev)"_s);
    try {
        insert.bind(u":nev"_s, text);
        QFAIL("bound");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().startsWith(u"A(z) "_s + named), qPrintable(e.message()));
        QVERIFY2(e.message().contains(text), qPrintable(e.message()));
    }
    QVERIFY(db.rows(u"SELECT * FROM VHELY"_s).isEmpty());
}

void TestSuiteConnection::transactionsEndAsAsked()
{
    const SuiteDatabase db;
    SuiteConnection connection(settingsOf(db));
    QVERIFY(!connection.inTransaction());
    const auto insert = [&](const QString &code) {
        Statement &statement = connection.statement(u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES (:kod, 'x', 2)"_s);
        statement.bind(u":kod"_s, code);
        statement.execute();
    };

    connection.begin();
    QVERIFY(connection.inTransaction());
    insert(u"EUR"_s);
    // Not visible to anyone else before the commit.
    QVERIFY(db.rows(u"SELECT KOD FROM DEVIZA"_s).isEmpty());
    connection.commit();
    QVERIFY(!connection.inTransaction());
    QCOMPARE(db.rows(u"SELECT KOD FROM DEVIZA"_s), QList<QStringList>{{u"EUR"_s}});

    connection.begin();
    insert(u"USD"_s);
    connection.rollback();
    QVERIFY(!connection.inTransaction());
    QCOMPARE(db.rows(u"SELECT KOD FROM DEVIZA"_s), QList<QStringList>{{u"EUR"_s}});
    // A rollback with nothing open changes nothing.
    connection.rollback();
    QVERIFY(!connection.inTransaction());
    // Outside a transaction a statement commits by itself.
    insert(u"CHF"_s);
    QCOMPARE(db.rows(u"SELECT KOD FROM DEVIZA ORDER BY KOD"_s), (QList<QStringList>{{u"CHF"_s}, {u"EUR"_s}}));
}

void TestSuiteConnection::openTransactionIsRolledBackOnClose()
{
    const SuiteDatabase db;
    {
        SuiteConnection connection(settingsOf(db));
        connection.begin();
        connection.statement(u"INSERT INTO VHELY (KOD, NEV) VALUES ('MNB', 'Magyar Nemzeti Bank')"_s).execute();
    }
    QVERIFY(db.rows(u"SELECT * FROM VHELY"_s).isEmpty());
    // And the file is free again for another connection.
    SuiteConnection again(settingsOf(db));
    QCOMPARE(count(again, u"VHELY"_s), 0);
}

// A history run commits every hundred entries and goes on with the same
// statements, prepared once.
void TestSuiteConnection::statementsArePreparedOncePerConnection()
{
    const SuiteDatabase db;
    SuiteConnection connection(settingsOf(db));
    const QString insertText = u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES (:kod, :nev, 2)"_s;
    Statement &insert = connection.statement(insertText);
    const auto write = [&](const QString &code) {
        Statement &statement = connection.statement(insertText);
        QCOMPARE(&statement, &insert);
        statement.bind(u":kod"_s, code);
        statement.bind(u":nev"_s, code.toLower());
        statement.execute();
    };
    for (const QString &code : {u"EUR"_s, u"USD"_s, u"CHF"_s}) {
        connection.begin();
        write(code);
        connection.commit();
    }
    connection.begin();
    write(u"GBP"_s);
    // The statement runs in the transaction under way: its rollback takes
    // the row back.
    connection.rollback();
    QCOMPARE(db.rows(u"SELECT KOD, NEV FROM DEVIZA ORDER BY KOD"_s),
             (QList<QStringList>{{u"CHF"_s, u"chf"_s}, {u"EUR"_s, u"eur"_s}, {u"USD"_s, u"usd"_s}}));
}

// A statement prepared with no transaction open runs in the one begun
// later: its write does not commit by itself, and its read sees the
// transaction's own rows.
void TestSuiteConnection::statementPreparedBeforeBeginJoinsTheTransaction()
{
    const SuiteDatabase db;
    SuiteConnection connection(settingsOf(db));
    const QString insert = u"INSERT INTO VHELY (KOD, NEV) VALUES ('MNB', 'Magyar Nemzeti Bank')"_s;
    QCOMPARE(count(connection, u"VHELY"_s), 0);
    connection.statement(insert);
    connection.begin();
    connection.statement(insert).execute();
    QCOMPARE(count(connection, u"VHELY"_s), 1);
    connection.rollback();
    QVERIFY(db.rows(u"SELECT KOD FROM VHELY"_s).isEmpty());
}

// Only a row another user holds gets the accountant's words; any other
// failure keeps the database's own.
void TestSuiteConnection::failedStatementGivesTheDatabaseText()
{
    const SuiteDatabase db;
    db.execute({RateRowInsert});
    SuiteConnection connection(settingsOf(db));
    try {
        connection.statement(u"SELECT * FROM NO_SUCH_TABLE"_s);
        QFAIL("prepared");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(u"NO_SUCH_TABLE"_s), qPrintable(e.message()));
    }

    connection.begin();
    try {
        runOnKey(connection,
                 u"INSERT INTO ARFOLYAM (DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP) "
                 "VALUES (:dat, 'MNB', 'EUR', 'HUF', 1, 1, 1)"_s);
        QFAIL("inserted a key twice");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(u"ARFOLYAM_KEY"_s), qPrintable(e.message()));
        QCOMPARE(e.kind(), DatabaseError::Kind::DuplicateKey);
    }
    connection.rollback();
    QCOMPARE(count(connection, u"ARFOLYAM"_s), 1);
}

void TestSuiteConnection::lockedRow_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<Attempt>("ours");

    const QString deletion = u"DELETE FROM ARFOLYAM"_s + KeyCondition;
    const QString update = u"UPDATE ARFOLYAM SET ELAD = 391"_s + KeyCondition;

    QTest::newRow("delete, then delete") << deletion << keyStatement(deletion);
    QTest::newRow("update, then update") << update << keyStatement(u"UPDATE ARFOLYAM SET VESZ = 381"_s + KeyCondition);
    QTest::newRow("update, then the rate row") << update << Attempt(writeRateRow);
    QTest::newRow("delete, then the rate row") << deletion << Attempt(writeRateRow);
}

// Another user's uncommitted change holds the row: ours gives up after the
// lock time-out, which the server keeps, in words an accountant
// understands, and the connection goes on. (A plain insert of a key held so
// gets the database's words for a duplicate: only the writer, which deletes
// the key first, knows that it can mean nothing else.)
void TestSuiteConnection::lockedRow()
{
    QFETCH(QString, other);
    QFETCH(Attempt, ours);

    const SuiteDatabase db;
    db.execute({RateRowInsert});
    SuiteConnection otherUser(settingsOf(db));
    otherUser.begin();
    runOnKey(otherUser, other);

    std::future<Seen> result = attempt(settingsOf(db), ours);
    QVERIFY2(endsInTime(result, otherUser), "still waiting for the row after 10 s");
    const Seen seen = result.get();
    QVERIFY2(seen.error.startsWith(LockedStart), qPrintable(seen.error));
    QCOMPARE(seen.afterwards, u"1"_s);
    otherUser.rollback();
    QCOMPARE(db.rows(u"SELECT ELAD, VESZ, KOZEP FROM ARFOLYAM"_s),
             (QList<QStringList>{{u"390"_s, u"380"_s, u"385"_s}}));
}

// The other user commits while ours waits: an update conflict, told as a
// locked row, long before the lock time-out.
void TestSuiteConnection::rowChangedWhileWaiting()
{
    const SuiteDatabase db;
    db.execute({RateRowInsert});
    SuiteConnection otherUser(settingsOf(db));
    otherUser.begin();
    runOnKey(otherUser, u"UPDATE ARFOLYAM SET ELAD = 391"_s + KeyCondition);
    // The other user's own statement has ended: only ours can be seen running.
    QVERIFY(!statementRunsOnRates(db));

    ConnectionSettings patient = settingsOf(db);
    // Longer than the test's deadline: only the conflict can end the wait in time.
    patient.lockTimeout = 30s;
    std::future<Seen> result = attempt(patient, writeRateRow);
    QDeadlineTimer deadline(10s);
    bool waiting = false;
    while (!(waiting = statementRunsOnRates(db)) && !deadline.hasExpired()
           && result.wait_for(0s) != std::future_status::ready) {
        std::this_thread::yield();
    }
    otherUser.commit();
    QVERIFY2(endsInTime(result, otherUser), "still waiting after the other user's commit");
    const Seen seen = result.get();
    QVERIFY2(waiting, "our statement did not wait for the row");
    QVERIFY2(seen.error.startsWith(LockedStart), qPrintable(seen.error));
    QCOMPARE(seen.afterwards, u"1"_s);
    QCOMPARE(db.rows(u"SELECT ELAD, VESZ, KOZEP FROM ARFOLYAM"_s),
             (QList<QStringList>{{u"391"_s, u"380"_s, u"385"_s}}));
}

QTEST_GUILESS_MAIN(TestSuiteConnection)
#include "TestSuiteConnection.moc"
