/*
 * Tests the /suites switch of arfolyam-cli: how a list file of databases is read into per-database
 * settings, which lists are refused, and a run that fetches rates once and writes them into every
 * listed database. Each test builds its databases with suite(), writes the list through
 * listSwitch() into a temporary folder that init() makes fresh, and starts the program through
 * run(), which appends the fake banks' settings switch. The parser-only tests skip in server
 * builds because they touch no database. The certificate is made once for the whole case, while
 * the fake banks and the folder are rebuilt for each test and data row and dropped in cleanup().
 */
#include "CliHarness.h"
#include "cli/SuiteList.h"
#include "fakes/SelfSignedCertificate.h"
#include "fakes/SuiteDatabase.h"

#include <QFile>
#include <QTest>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

// Registers the permissions type so it can be a QTest data column and be read back with QFETCH in
// refusedLists and passwordListOnlyForItsOwner.
Q_DECLARE_METATYPE(QFileDevice::Permissions)

// arfolyam-cli writing one fetch into each database of a /suites list, and
// the list's reading. The databases are embedded; or on the tests' Firebird
// server when built for it.
class TestCliSuites : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listLines_data();
    void listLines();
    void refusedLists_data();
    void refusedLists();
    void failedDatabasesDoNotStopTheOthers();
    void historyIntoEveryDatabase();
    void failedFetchWritesNowhere();
    void passwordListOnlyForItsOwner_data();
    void passwordListOnlyForItsOwner();

private:
    // A suite database with the central bank, forint, EUR, JPY and XAU,
    // kept in forint.
    std::unique_ptr<SuiteDatabase> suite() const;
    // The database's line of a list: its path, or the server's name and
    // path; with the login when a password is given.
    QString lineOf(const SuiteDatabase &db, const QString &password) const;
    // "/suites<path>" of a list of these lines in the test's folder.
    QString listSwitch(const QStringList &lines, QFileDevice::Permissions permissions = OwnerOnly) const;
    // The only list file a test has: cegek.txt in the current test's folder, so each data row
    // overwrites the previous row's list.
    QString listPath() const;
    // The fake banks' settings switch goes after the given arguments.
    CliRun run(const QStringList &arguments) const;

    // Read and write for the owner only (mode 0600), the mode a list holding a password must have
    // to be accepted.
    static constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

    // Set only in server builds, from the environment; when empty the databases are embedded, and
    // lineOf and the tests use plain local paths.
    std::optional<TestFirebirdServer> m_server;
    // Made once in initTestCase and handed to each test's fake banks.
    std::unique_ptr<SelfSignedCertificate> m_certificate;
    // Rebuilt in init for every test and data row, so call records and queued faults never carry
    // over between tests.
    std::unique_ptr<FakeBanks> m_banks;
    std::unique_ptr<QTemporaryDir> m_folder;
};

namespace {

// The progress lines printed for a database that is opened and written; a database whose
// connection fails prints only the first two of them.
const QString DatabaseSteps = u"Csatlakozás a Belmora Ügyviteli Rendszer 2022 adatbázisához...\n"
                              "Devizanemek ellenőrzése...\n"
                              "Nemlétező devizanemek létrehozása...\n"
                              "Kiválasztott árfolyamok létrehozása...\n"
                              "Adatbáziskapcsolat megszüntetése...\n"_s;

// Every rate column in a fixed order, so the rows of two databases can be compared as equal lists.
const QString Rows = u"SELECT DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP FROM ARFOLYAM ORDER BY DAT, DKOD, DKKOD"_s;

// The per-database result line; for example writtenLine(2, 1) reports two rows written and one
// item skipped, with the replaced and unchanged counts fixed at zero because every test writes
// into a database that has no rates yet.
QString writtenLine(int written, int skipped)
{
    return u"Beírt sorok: %1 (ebből egy korábbi sor helyére: 0); a nap már ugyanezzel az árfolyammal szerepelt, "
           "ezért nem írt sorok: 0; árfolyam vagy dátum híján kimaradt tételek: %2."_s.arg(written)
               .arg(skipped);
}

// The part before the first semicolon, which is what the program prints for an entry:
// "konyvelo:/srv/KFT.FDB;SYSDBA;jelszo" becomes "konyvelo:/srv/KFT.FDB", so the login never
// appears in the output.
QString nameOf(const QString &line)
{
    return line.section(u';', 0, 0);
}

void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    QFile file(path);
    // Truncates any earlier list and sets the permissions after writing, so the file ends with
    // exactly the requested mode; a failed open, a short write or a failed chmod throws, so no
    // test runs against a list it did not mean to write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()
        || !file.setPermissions(permissions))
        throw std::runtime_error("The test list cannot be written: " + path.toStdString());
}

} // namespace

std::unique_ptr<SuiteDatabase> TestCliSuites::suite() const
{
    // Each call makes a new, separate database, on the test server when m_server is set.
    auto db = std::make_unique<SuiteDatabase>(m_server);
    // Seeds one bank, four currencies with two decimals, and HUF in CNFKOZOS as the currency the
    // database is kept in, which leaves EUR, JPY and XAU as the currencies a run asks the bank
    // for.
    db->execute({u"INSERT INTO VHELY (KOD, NEV) VALUES ('MNB', 'Magyar Nemzeti Bank')"_s,
                 u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('HUF', 'forint', 2)"_s,
                 u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('EUR', 'euró', 2)"_s,
                 u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('JPY', 'jen', 2)"_s,
                 u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('XAU', 'arany', 2)"_s,
                 u"INSERT INTO CNFKOZOS (KONYVDEV) VALUES ('HUF')"_s});
    return db;
}

QString TestCliSuites::lineOf(const SuiteDatabase &db, const QString &password) const
{
    // In a server build the line uses the list's "server:path" form; otherwise it is just the file
    // path.
    const QString name = m_server ? db.serverName() + u':' + db.path() : db.path();
    // An empty password leaves the login off the line, so the run falls back to the command line's
    // login; otherwise the user is always SYSDBA.
    return password.isEmpty() ? name : name + u";SYSDBA;"_s + password;
}

QString TestCliSuites::listPath() const
{
    return m_folder->filePath(u"cegek.txt"_s);
}

QString TestCliSuites::listSwitch(const QStringList &lines, QFileDevice::Permissions permissions) const
{
    // Lines are joined with '\n', without a trailing newline, and written as UTF-8.
    writeFile(listPath(), lines.join(u'\n').toUtf8(), permissions);
    // The path is attached directly to the switch with no space, the form the program requires for
    // switch values.
    return u"/suites"_s + listPath();
}

CliRun TestCliSuites::run(const QStringList &arguments) const
{
    return runCli(arguments + QStringList{m_banks->settingsSwitch()});
}

void TestCliSuites::initTestCase()
{
#ifdef ARFOLYAM_THROUGH_SERVER
    m_server = TestFirebirdServer::fromEnvironment();
    // Skipping in initTestCase skips every test in the class, because without a server none of the
    // databases could be made.
    if (!m_server)
        QSKIP("No test server: run through CTest.");
#endif
    m_certificate = std::make_unique<SelfSignedCertificate>();
}

void TestCliSuites::init()
{
    m_banks = std::make_unique<FakeBanks>(*m_certificate);
    // Fixes the fake's current day, so every test fetches the same recent working day.
    m_banks->mnb.setCurrentDay(FakeMnbServer::recentWorkingDay());
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestCliSuites::cleanup()
{
    // Destroying the QTemporaryDir deletes the list and any database files the test left in the
    // folder.
    m_folder.reset();
    m_banks.reset();
}

void TestCliSuites::listLines_data()
{
    QTest::addColumn<QByteArray>("list");
    // The entry's name, then the settings it gives a command line with the
    // login KONYVELO, titok.
    QTest::addColumn<QStringList>("expected");

    // Expected columns are: entry name, server, database, user, password; a local path leaves the
    // server empty and keeps the command line's login.
    QTest::newRow("a local path") << "ADAT.FDB"_ba
                                  << QStringList{u"ADAT.FDB"_s, QString(), u"ADAT.FDB"_s, u"KONYVELO"_s, u"titok"_s};
    QTest::newRow("a drive letter") << "C:\\BELMORA\\ADAT.FDB"_ba
                                    << QStringList{u"C:\\BELMORA\\ADAT.FDB"_s, QString(), u"C:\\BELMORA\\ADAT.FDB"_s,
                                                   u"KONYVELO"_s, u"titok"_s};
    // The text before the colon becomes the server, and the text after it becomes the database
    // path.
    QTest::newRow("server:path") << "konyvelo:/srv/belmora/ADAT.FDB"_ba
                                 << QStringList{u"konyvelo:/srv/belmora/ADAT.FDB"_s, u"konyvelo"_s,
                                                u"/srv/belmora/ADAT.FDB"_s, u"KONYVELO"_s, u"titok"_s};
    // The first colon splits server from path, so "/3051" stays in the server and the drive
    // letter's colon stays in the path.
    QTest::newRow("a port and a drive on the server")
        << "konyvelo/3051:D:\\ADAT\\KFT.FDB"_ba
        << QStringList{u"konyvelo/3051:D:\\ADAT\\KFT.FDB"_s, u"konyvelo/3051"_s, u"D:\\ADAT\\KFT.FDB"_s, u"KONYVELO"_s,
                       u"titok"_s};
    // A login in the list replaces the command line's login.
    QTest::newRow("user and password") << "konyvelo:/srv/KFT.FDB;SYSDBA;jelszo"_ba
                                       << QStringList{u"konyvelo:/srv/KFT.FDB"_s, u"konyvelo"_s, u"/srv/KFT.FDB"_s,
                                                      u"SYSDBA"_s, u"jelszo"_s};
    // Blanks and tabs around each part are trimmed.
    QTest::newRow("blanks around the parts")
        << "  ADAT.FDB ; SYSDBA ;jelszo \t"_ba
        << QStringList{u"ADAT.FDB"_s, QString(), u"ADAT.FDB"_s, u"SYSDBA"_s, u"jelszo"_s};
    // Lines starting with '#', even when indented, and lines holding only blanks are skipped, so
    // this list has exactly one entry.
    QTest::newRow("comments and blank lines")
        << "# a cegek\n\n   # behuzva\n \t\nADAT.FDB\n\n"_ba
        << QStringList{u"ADAT.FDB"_s, QString(), u"ADAT.FDB"_s, u"KONYVELO"_s, u"titok"_s};
    // The byte order mark and the CR of CRLF line ends are dropped, and the path is decoded as
    // UTF-8.
    QTest::newRow("Windows line ends, a byte order mark, accents")
        << "\xEF\xBB\xBF# Kft.\r\nC\xC3\xA9g.FDB\r\n"_ba
        << QStringList{u"Cég.FDB"_s, QString(), u"Cég.FDB"_s, u"KONYVELO"_s, u"titok"_s};
}

void TestCliSuites::listLines()
{
    // Only the list is parsed here, so the test runs in the embedded build alone.
    if (m_server)
        QSKIP("A local matter.");
    QFETCH(QByteArray, list);
    QFETCH(QStringList, expected);
    writeFile(listPath(), list, OwnerOnly);

    // The result is either a UsageError or the list of entries; anything but a single entry fails
    // the test.
    const auto read = readSuiteList(listPath());
    if (const auto *usage = std::get_if<UsageError>(&read))
        QFAIL(qPrintable(usage->message));
    const QList<SuiteEntry> entries = std::get<QList<SuiteEntry>>(read);
    QCOMPARE(entries.size(), 1);
    StartupSettings commandLine;
    commandLine.userName = u"KONYVELO"_s;
    commandLine.password = u"titok"_s;
    // A setting the entry does not name, checked below to see that withSuite keeps it.
    commandLine.bankIndex = 1;
    const StartupSettings s = withSuite(commandLine, entries[0]);
    QCOMPARE((QStringList{entries[0].name, s.server, s.database, s.userName, s.password}), expected);
    QCOMPARE(s.bankIndex, 1);
}

void TestCliSuites::refusedLists_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QFileDevice::Permissions>("permissions");
    // With %1 for the list's path.
    QTest::addColumn<QString>("message");

    const auto badLine = [](int number) {
        return u"Hibás sor az adatbázislistában: %1, "_s + QString::number(number)
            + u". sor. Egy sor egy adatbázis: útvonal vagy szerver:útvonal, utána ;felhasználó;jelszó is állhat."_s;
    };
    QTest::newRow("a login without a path") << "ADAT.FDB\n;SYSDBA;jelszo\n"_ba << OwnerOnly << badLine(2);
    // A path made only of blanks is empty once trimmed.
    QTest::newRow("a blank path") << "  ;SYSDBA;jelszo"_ba << OwnerOnly << badLine(1);
    // Line numbers count comment and blank lines too, so the bad line here is number 3; four parts
    // is one too many.
    QTest::newRow("too many parts") << "# cegek\n\nADAT.FDB;SYSDBA;jel;szo\n"_ba << OwnerOnly << badLine(3);
    QTest::newRow("a user without a password") << "ADAT.FDB\nKFT.FDB;SYSDBA\n"_ba << OwnerOnly << badLine(2);
    // A login with an empty password is refused rather than falling back to the command line's
    // password.
    QTest::newRow("an empty password") << "ADAT.FDB;SYSDBA;"_ba << OwnerOnly << badLine(1);
    QTest::newRow("a server without a path") << "konyvelo:"_ba << OwnerOnly << badLine(1);
    QTest::newRow("a path without a server") << ":/srv/ADAT.FDB"_ba << OwnerOnly << badLine(1);
    // A list with no entries is refused with its own message, not a line error.
    QTest::newRow("nothing but comments")
        << "# cegek\n\n"_ba << OwnerOnly << u"Az adatbázislista egy adatbázist sem nevez meg: %1"_s;
    // A password on any line, here the second, is enough to require the owner-only mode; the
    // message uses %1 twice and arg() fills both.
    QTest::newRow("a password the group may read")
        << "ADAT.FDB\nKFT.FDB;SYSDBA;jelszo\n"_ba << (OwnerOnly | QFileDevice::ReadGroup)
        << u"Az adatbázislista jelszót tartalmaz, de a tulajdonosán kívül mások is olvashatják: %1. Tegye csak a "
           "tulajdonosa számára olvashatóvá: chmod 600 %1"_s;
}

void TestCliSuites::refusedLists()
{
    if (m_server)
        QSKIP("A local matter.");
    QFETCH(QByteArray, list);
    QFETCH(QFileDevice::Permissions, permissions);
    QFETCH(QString, message);
    writeFile(listPath(), list, permissions);

    const auto read = readSuiteList(listPath());
    QVERIFY(std::holds_alternative<UsageError>(read));
    QCOMPARE(std::get<UsageError>(read).message, message.arg(listPath()));
}

// A database that cannot be written to does not keep the rates from the
// others; each is judged by the errors of its own turn.
void TestCliSuites::failedDatabasesDoNotStopTheOthers()
{
    // The only database that is expected to succeed.
    const std::unique_ptr<SuiteDatabase> good = suite();
    const QString wrongPassword = u"rosszjelszo"_s;
    const QString missingPath = m_folder->filePath(u"nincs/ADAT.FDB"_s);
    // Embedded, a password is not checked: an empty file is the database
    // that cannot be opened.
    const QString unopenablePath = m_server ? good->path() : m_folder->filePath(u"URES.FDB"_s);
    // Written in both builds; only the embedded build lists it.
    writeFile(m_folder->filePath(u"URES.FDB"_s), {}, OwnerOnly);
    const QString serverPrefix = m_server ? good->serverName() + u':' : QString();
    // Order: missing file, good database, unopenable database, so a failure comes both before and
    // after the success.
    const QStringList list{serverPrefix + missingPath + u";SYSDBA;"_s + good->password(),
                           lineOf(*good, good->password()),
                           serverPrefix + unopenablePath + u";SYSDBA;"_s + wrongPassword};
    const CliRun result = run({listSwitch(list)});
    // Exit code 1 when at least one database failed after the list was accepted.
    QCOMPARE(result.exitCode, 1);

    // A local file that is not there is not opened; the others are tried.
    const QString unopened = DatabaseSteps.section(u'\n', 0, 1) + u'\n' + writtenLine(0, 0) + u'\n';
    // Embedded, the missing first file gets only its header line; through a server, a connection
    // is attempted first and prints the same short block as the third entry.
    const QString turns = u"Adatbázis (1/3): %1\n"_s.arg(nameOf(list[0])) + (m_server ? unopened : QString())
        + u"Adatbázis (2/3): %1\n"_s.arg(nameOf(list[1])) + DatabaseSteps + writtenLine(2, 1) + u'\n'
        + u"Adatbázis (3/3): %1\n"_s.arg(nameOf(list[2])) + unopened;
    // Failed entries get a pointer to the error messages; the totals line counts both outcomes.
    const QString summary = u"%1: sikertelen, lásd a hibaüzeneteket.\n"_s.arg(nameOf(list[0])) + nameOf(list[1])
        + u": "_s + writtenLine(2, 1) + u'\n' + u"%1: sikertelen, lásd a hibaüzeneteket.\n"_s.arg(nameOf(list[2]))
        + u"Összesen: 3 adatbázis, 1 sikeres, 2 sikertelen.\n"_s;
    // Compared from the first database header onward, leaving out what the fetch printed before
    // it.
    QCOMPARE(lines(result.out.mid(result.out.indexOf(u"Adatbázis (1/3)"_s))), lines(turns + summary));
    // The wrong password must not appear in either stream, even though it was in the list.
    QVERIFY(!result.out.contains(wrongPassword) && !result.err.contains(wrongPassword));

    // Two errors, numbered through the run, each naming its database.
    const QString connectionFailure = u"Hiba történt az adatbázishoz való csatlakozás közben!\n"_s;
    // The error output is split at the second numbered header, so each half can be checked against
    // its own database.
    const qsizetype at = result.err.indexOf(u"[Hibaüzenet sorszáma: 2]\n"_s);
    const QString first = result.err.left(at);
    const QString second = result.err.mid(at);
    // Embedded, a missing file is reported as not existing; through the server it is a connection
    // error. Either way the error names the missing path.
    QVERIFY2(first.startsWith(u"[Hibaüzenet sorszáma: 1]\n"_s
                              + (m_server ? connectionFailure : u"A megadott adatbázis nem létezik!\n\n"_s))
                 && first.contains(missingPath),
             qPrintable(result.err));
    // at > 0 proves the second header exists and comes after the first, and a third header would
    // mean an extra error.
    QVERIFY2(at > 0 && second.startsWith(u"[Hibaüzenet sorszáma: 2]\n"_s + connectionFailure)
                 && second.contains(unopenablePath) && !second.contains(u"sorszáma: 3"_s),
             qPrintable(result.err));
    // The good database holds exactly the two rows its result line reported.
    QCOMPARE(good->rows(u"SELECT COUNT(*) FROM ARFOLYAM"_s), (QList<QStringList>{{u"2"_s}}));
}

// One fetch for all: the currencies a history run without /curr asks for
// are the first database's, and every database gets the same rows.
void TestCliSuites::historyIntoEveryDatabase()
{
    const std::unique_ptr<SuiteDatabase> first = suite();
    const std::unique_ptr<SuiteDatabase> second = suite();
    // Only the second database has USD, which must not be requested.
    second->execute({u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('USD', 'dollár', 2)"_s});
    const QStringList list{lineOf(*first, first->password()), lineOf(*second, second->password())};
    const CliRun result = run({listSwitch(list), u"/history"_s, u"/from2026.09.14"_s, u"/to2026.09.18"_s});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.endsWith(nameOf(list[0]) + u": "_s + writtenLine(10, 0) + u'\n' + nameOf(list[1]) + u": "_s
                                 + writtenLine(10, 0) + u"\nÖsszesen: 2 adatbázis, 2 sikeres, 0 sikertelen.\n"_s),
             qPrintable(result.out));

    const QList<FakeMnbCall> calls = m_banks->mnb.calls();
    // A single bank request serves both databases.
    QCOMPARE(calls.size(), 1);
    // The first database's currencies, without HUF, the currency it is kept in.
    QCOMPARE(calls[0].parameter(u"currencyNames"_s), u"EUR,JPY,XAU"_s);
    QCOMPARE(first->rows(u"SELECT COUNT(*) FROM ARFOLYAM"_s), (QList<QStringList>{{u"10"_s}}));
    // The second database gets the same rows as the first, not a separate fetch.
    QCOMPARE(second->rows(Rows), first->rows(Rows));
}

void TestCliSuites::failedFetchWritesNowhere()
{
    const std::unique_ptr<SuiteDatabase> db = suite();
    // The fake answers the next request with a fault carrying this text.
    m_banks->mnb.answerNextWithFault(u"A szolgáltatás karbantartás alatt áll."_s);
    const CliRun result = run({listSwitch({lineOf(*db, db->password())})});
    // The fault text comes back as error number 1.
    QCOMPARE(lines(result.err), lines(errorEntry(1, {u"A szolgáltatás karbantartás alatt áll."_s})));
    // Only the progress before the failure and the line saying no database was changed.
    QCOMPARE(lines(result.out),
             lines(connectSteps(2) + u"Az adatbázisok nem változtak: a lekérdezés nem sikerült.\n"_s));
    QCOMPARE(result.exitCode, 1);
    // The database was never written to.
    QCOMPARE(db->rows(u"SELECT COUNT(*) FROM ARFOLYAM"_s), (QList<QStringList>{{u"0"_s}}));
}

void TestCliSuites::passwordListOnlyForItsOwner_data()
{
    QTest::addColumn<bool>("passwordInList");
    QTest::addColumn<QFileDevice::Permissions>("permissions");
    QTest::addColumn<bool>("refused");

    // Mode 0644: readable by group and others.
    const QFileDevice::Permissions everyone = OwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QTest::newRow("a password, 0644") << true << everyone << true;
    QTest::newRow("a password, 0600") << true << OwnerOnly << false;
    // The password is the command line's then.
    QTest::newRow("no password, 0644") << false << everyone << false;
}

void TestCliSuites::passwordListOnlyForItsOwner()
{
    QFETCH(bool, passwordInList);
    QFETCH(QFileDevice::Permissions, permissions);
    QFETCH(bool, refused);
    const std::unique_ptr<SuiteDatabase> db = suite();
    const QString list = listSwitch({lineOf(*db, passwordInList ? db->password() : QString())}, permissions);
    QStringList arguments{list};
    // With no password in the list, the password comes from /p instead.
    if (!passwordInList)
        arguments << u"/p"_s + db->password();

    const CliRun result = run(arguments);
    if (refused) {
        QCOMPARE(result.err,
                 u"arfolyam-cli: Az adatbázislista jelszót tartalmaz, de a tulajdonosán kívül mások is "
                 "olvashatják: %1. Tegye csak a tulajdonosa számára olvashatóvá: chmod 600 %1\n"_s.arg(listPath()));
        QCOMPARE(result.out, QString());
        // A refused list is a usage error, exit code 2, and it is caught before any bank is
        // called.
        QCOMPARE(result.exitCode, 2);
        QVERIFY(m_banks->untouched());
        QCOMPARE(db->rows(u"SELECT COUNT(*) FROM ARFOLYAM"_s), (QList<QStringList>{{u"0"_s}}));
    } else {
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.endsWith(u"Összesen: 1 adatbázis, 1 sikeres, 0 sikertelen.\n"_s));
        // Two rows, the same count the single good database gets in
        // failedDatabasesDoNotStopTheOthers.
        QCOMPARE(db->rows(u"SELECT COUNT(*) FROM ARFOLYAM"_s), (QList<QStringList>{{u"2"_s}}));
    }
}

QTEST_GUILESS_MAIN(TestCliSuites)
#include "TestCliSuites.moc"
