#include "CliHarness.h"
#include "fakes/SelfSignedCertificate.h"
#include "fakes/SuiteDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A dry run through the runner: every row a real run would write, replace,
// keep or leave out is listed, nothing is written, and it ends as the real
// run on a copy of the database does.
class TestCliSimulate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void listsWhatARunWouldDo_data();
    void listsWhatARunWouldDo();

private:
    std::unique_ptr<SelfSignedCertificate> m_certificate;
    QTemporaryDir m_folder;
};

namespace {

const QDate Today = FakeMnbServer::recentWorkingDay();
const QDate DayBefore = workingDayBefore(Today);

QString shown(const QDate &day)
{
    return day.toString(u"yyyy.MM.dd"_s);
}

QString storedRow(const QDateTime &at, const QString &pair, double sale, double buy, double middle)
{
    const QStringList codes = pair.split(u'/');
    return u"INSERT INTO ARFOLYAM (DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP) VALUES ('%1', 'MNB', '%2', '%3', "
           "%4, %5, %6)"_s.arg(at.toString(u"yyyy-MM-dd hh:mm:ss"_s), codes[0], codes[1])
               .arg(sale)
               .arg(buy)
               .arg(middle);
}

QDateTime midnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

// A row's key as the dry run names it.
QString key(const QDate &date, const QString &pair)
{
    return u"%1 00:00:00 MNB %2"_s.arg(shown(date), pair);
}

// Everything the suite's tables hold, to tell that nothing changed.
QStringList tables(const SuiteDatabase &db)
{
    QStringList all;
    for (const QString &select :
         {u"SELECT DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP FROM ARFOLYAM ORDER BY 1, 2, 3, 4"_s,
          u"SELECT KOD, NEV FROM VHELY ORDER BY 1"_s, u"SELECT KOD, NEV FROM DEVIZA ORDER BY 1"_s}) {
        for (const QStringList &row : db.rows(select))
            all << row.join(u' ');
    }
    return all;
}

const QString Heading = u"Próbafuttatás: az adatbázis nem változik. Egy valódi futás a következőket tenné:"_s;

} // namespace

void TestCliSimulate::initTestCase()
{
    m_certificate = std::make_unique<SelfSignedCertificate>();
    QFile table(m_folder.filePath(u"old.csv"_s));
    QVERIFY(table.open(QIODevice::WriteOnly));
    QVERIFY(table.write(otpFixtureTable(Today.addDays(-3))) > 0);
}

void TestCliSimulate::listsWhatARunWouldDo_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QString>("answer");
    // The suite's tables before the run, beside its currencies EUR, USD,
    // JPY and CHF; KONYVDEV is EUR.
    QTest::addColumn<QStringList>("before");
    // The dry run's lines between its heading and its last line, in any
    // order.
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("exitCode");

    // The bank and the forint are new; EUR replaces an earlier row of its
    // key; USD's day holds the same rates at noon, so its rate row is kept
    // while its cross and reversed rows are new; JPY jumps a hundredfold
    // and is held back; CHF is not listed; EUR, the book-keeping currency,
    // makes no cross or reversed row.
    QTest::newRow("current rates, cross and reversed")
        << QStringList{u"/cross"_s, u"/reversed"_s}
        << mnbCurrent(mnbRate(u"EUR"_s, u"400"_s) + mnbRate(u"USD"_s, u"380"_s) + mnbRate(u"JPY"_s, u"200"_s), Today)
        << QStringList{storedRow(midnight(Today), u"EUR/HUF"_s, 396, 394, 395),
                       storedRow(QDateTime(Today, QTime(12, 0)), u"USD/HUF"_s, 380, 380, 380),
                       storedRow(midnight(DayBefore), u"JPY/HUF"_s, 2, 2, 2)}
        << QStringList{u"új bank: MNB (Magyar Nemzeti Bank)"_s,
                       u"új pénznem: HUF"_s,
                       key(Today, u"EUR/HUF"_s)
                           + u": a korábbi sor helyére, eladási 396, vételi 394, közép 395 helyett 400"_s,
                       key(Today, u"USD/HUF"_s) + u": a nap már ugyanezzel az árfolyammal szerepel, nem írja be"_s,
                       key(Today, u"USD/EUR"_s) + u": új sor, 0.95"_s,
                       key(Today, u"HUF/USD"_s) + u": új sor, 0.002631578947368421"_s,
                       u"JPY %1: visszatartva – 200 forint, az adatbázisban tárolt legutóbbi (%2) 2 forinthoz képest "
                       "9900.0%-os változás (a megengedett legfeljebb 50%)"_s.arg(shown(Today), shown(DayBefore)),
                       u"CHF %1: kimarad, mert nincs árfolyama"_s.arg(shown(Today))}
        << 1;
    // A history run keys its rate rows by the day and commits as it goes:
    // the dry run goes on in its one transaction.
    QTest::newRow("history")
        << QStringList{u"/history"_s, u"/from2022.03.01"_s, u"/to2022.03.03"_s, u"/currEUR,USD"_s}
        << mnbHistory(mnbDay(u"2022-03-03"_s, mnbRate(u"EUR"_s, u"372"_s) + mnbRate(u"USD"_s, u"0"_s))
                      + mnbDay(u"2022-03-02"_s, mnbRate(u"EUR"_s, u"371"_s))
                      + mnbDay(u"2022-03-01"_s, mnbRate(u"EUR"_s, u"370"_s)))
        << QStringList{u"INSERT INTO VHELY (KOD, NEV) VALUES ('MNB', 'MNB')"_s,
                       u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('HUF', 'forint', 2)"_s,
                       storedRow(midnight(QDate(2022, 3, 2)), u"EUR/HUF"_s, 371, 371, 371)}
        << QStringList{key(QDate(2022, 3, 3), u"EUR/HUF"_s) + u": új sor, 372"_s,
                       key(QDate(2022, 3, 2), u"EUR/HUF"_s) + u": a korábbi sor helyére, változatlanul 371"_s,
                       key(QDate(2022, 3, 1), u"EUR/HUF"_s) + u": új sor, 370"_s,
                       u"USD 2022.03.03: kimarad, mert nincs árfolyama"_s}
        << 0;
    // OTP Bank's table of another day gives no rate of today: nothing is
    // written, and each is named as undated.
    QTest::newRow("a table of another day")
        << QStringList{u"/bOTP"_s, u"/input"_s + m_folder.filePath(u"old.csv"_s)} << QString() << QStringList()
        << QStringList{u"új bank: OTP (Országos TakarékPénztár)"_s,   u"új pénznem: HUF"_s,
                       u"EUR: kimarad, mert nincs érvényes dátuma"_s, u"USD: kimarad, mert nincs érvényes dátuma"_s,
                       u"JPY: kimarad, mert nincs érvényes dátuma"_s, u"CHF: kimarad, mert nincs érvényes dátuma"_s}
        << 1;
}

void TestCliSimulate::listsWhatARunWouldDo()
{
    QFETCH(QStringList, switches);
    QFETCH(QString, answer);
    QFETCH(QStringList, before);
    QFETCH(QStringList, listed);
    QFETCH(int, exitCode);

    // The database of the dry run, and a copy of it for the real run.
    const SuiteDatabase dry;
    const SuiteDatabase real;
    QStringList setUp{u"INSERT INTO CNFKOZOS (KONYVDEV) VALUES ('EUR')"_s};
    for (const QString &code : {u"EUR"_s, u"USD"_s, u"JPY"_s, u"CHF"_s})
        setUp << u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('%1', '%1', 2)"_s.arg(code);
    dry.execute(setUp + before);
    real.execute(setUp + before);
    const QStringList untouched = tables(dry);

    FakeBanks banks(*m_certificate);
    banks.mnb.setCurrentDay(Today);
    banks.mnb.answerNextWithResult(answer);
    const CliRun simulated =
        runCli(switches + QStringList{u"/simulate"_s, u"/d"_s + dry.path(), banks.settingsSwitch()});
    QCOMPARE(simulated.exitCode, exitCode);
    QCOMPARE(tables(dry), untouched);

    QStringList out = lines(simulated.out);
    out.removeAll(QString());
    const qsizetype heading = out.indexOf(Heading);
    QVERIFY2(heading >= 0, qPrintable(simulated.out));
    QStringList shownLines = out.mid(heading + 1, out.size() - heading - 2);
    shownLines.sort();
    listed.sort();
    QCOMPARE(shownLines, listed);

    banks.mnb.answerNextWithResult(answer);
    const CliRun written = runCli(switches + QStringList{u"/d"_s + real.path(), banks.settingsSwitch()});
    QCOMPARE(written.exitCode, exitCode);
    QStringList writtenOut = lines(written.out);
    writtenOut.removeAll(QString());
    QCOMPARE(writtenOut.last(), out.last());
    QCOMPARE(written.err, simulated.err);
    QVERIFY(tables(real) != untouched);
}

QTEST_GUILESS_MAIN(TestCliSimulate)
#include "TestCliSimulate.moc"
