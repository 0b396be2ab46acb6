/*
 * Runs the command-line program against a fresh suite database and a fake central bank. Each data
 * row gives the switches, the served rate document, extra settings, the ARFOLYAM rows present
 * beforehand and the book-keeping currency. answers() seeds the database, queues the document,
 * runs the program and then checks standard error in a fixed order. Expected warnings are removed
 * first, and whatever is left must be either empty or a numbered error whose header is followed by
 * the held-back lines. Every ARFOLYAM row is then read back and compared, unordered, with the
 * expected rows, so held-back rates must be absent and the rest present.
 */
#include "CliHarness.h"
#include "fakes/SelfSignedCertificate.h"
#include "fakes/SuiteDatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

// What a hostile or broken source says, through the runner into a real
// database: what cannot be right is held back and named in one error, the
// rest is written.
class TestCliRateChecks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void answers_data();
    void answers();

private:
    // Built once in initTestCase and borrowed by each row's FakeBanks, so it must outlive every
    // run.
    std::unique_ptr<SelfSignedCertificate> m_certificate;
};

namespace {

// The central bank's current rates are dated the last working day up to
// today; the books hold the working day before it.
const QDate Today = FakeMnbServer::recentWorkingDay();
// Stored rows that the daily-change guard compares against are dated here, one working day before
// the served rates.
const QDate DayBefore = workingDayBefore(Today);
// Switches for a history run over March 1–4, 2022 asking for EUR and JPY only; days outside these
// dates or other currencies are expected to be held back.
const QStringList HistoryPeriod{u"/history"_s, u"/from2022.03.01"_s, u"/to2022.03.04"_s, u"/currEUR,JPY"_s};

QString shown(const QDate &day)
{
    // The dotted form the program uses in its messages, e.g. 2022.03.04, unlike the ISO dates of
    // the stored rows.
    return day.toString(u"yyyy.MM.dd"_s);
}

// A rate document of current rates, dated Today unless given.
QString current(const QString &rates, const QDate &day = Today)
{
    return mnbCurrent(rates, day);
}

// A rate row as the table gives it back: "EUR/HUF 2022-03-04 370", the
// middle rate only.
QString row(const QString &pair, const QDate &date, double middle)
{
    // Seventeen significant digits keep a double at full precision, so a computed value such as
    // 380.0 / 400 is compared without rounding.
    return u"%1 %2 %3"_s.arg(pair, date.toString(Qt::ISODate), QString::number(middle, 'g', 17));
}

QString storedRow(const QString &code, const QDate &date, double middle)
{
    // Seeds a rate against the forint with sale, buy and middle all equal, the row the guard reads
    // back as the last stored rate.
    return u"INSERT INTO ARFOLYAM (DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP) VALUES ('%1', 'MNB', '%2', 'HUF', "
           "%3, %3, %3)"_s.arg(date.toString(Qt::ISODate), code, QString::number(middle, 'g', 17));
}

QString jump(const QString &code, const QDate &date, const QString &to, const QString &from, const QString &which,
             const QString &change, int allowed = 50)
{
    // Builds the guard's held-back line: the code, the day, the new rate, the base it is compared
    // with, the percentage change and the limit. The limit is 50 unless a row lowers it. For JPY
    // going from 2 to 200, the change is (200 − 2) / 2 = 99, shown as 9900.0.
    return u"%1 %2: %3 forint, %4 %5 forinthoz képest %6%-os változás (a megengedett legfeljebb %7%)"_s
        .arg(code, shown(date), to, which, from, change)
        .arg(allowed);
}

QString stored(const QDate &date)
{
    // Names a stored rate and its day as the comparison base; history rows instead name the day
    // accepted before it in the same answer.
    return u"az adatbázisban tárolt legutóbbi (%1)"_s.arg(shown(date));
}

// The line that must follow the numbered error header whenever anything is held back.
const QString HeldHeader =
    u"A következő árfolyamok nem kerültek az adatbázisba, mert a forrás adata nem lehet helyes:"_s;

} // namespace

void TestCliRateChecks::initTestCase()
{
    m_certificate = std::make_unique<SelfSignedCertificate>();
}

void TestCliRateChecks::answers_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QString>("answer");
    // Lines added to the settings file.
    QTest::addColumn<QString>("settings");
    // Rows of ARFOLYAM before the run, and KONYVDEV.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("book");
    // Each held-back line of the error; none: the run succeeds.
    QTest::addColumn<QStringList>("held");
    // Standard error's warnings, each a line.
    QTest::addColumn<QStringList>("warnings");
    // Every rate row afterwards.
    QTest::addColumn<QStringList>("rows");

    // Empty values reused by rows that add no switches, settings, stored rows, held lines or
    // warnings.
    const QString none;
    const QStringList nothing;
    const QString euro = mnbRate(u"EUR"_s, u"400"_s);
    // EUR at 400 forint, the row most cases expect to be written beside whatever is held back.
    const QString eurRow = row(u"EUR/HUF"_s, Today, 400);

    // A stored yen rate of 2 against a served 200 is a 9900% jump, so JPY is held and its old row
    // stays; EUR is still written, so one bad rate does not stop the others.
    QTest::newRow("a unit slip: yen per 1, not per 100")
        << nothing << current(euro + mnbRate(u"JPY"_s, u"200"_s)) << none
        << QStringList{storedRow(u"JPY"_s, DayBefore, 2)} << u"HUF"_s
        << QStringList{jump(u"JPY"_s, Today, u"200"_s, u"2"_s, stored(DayBefore), u"9900.0"_s)} << nothing
        << QStringList{eurRow, row(u"JPY/HUF"_s, DayBefore, 2)};
    // A unit of 0 is refused by the unit range check, before any comparison with stored rates.
    QTest::newRow("a unit of 0") << nothing << current(euro + mnbRate(u"JPY"_s, u"2,01"_s, u"0"_s)) << none << nothing
                                 << u"HUF"_s
                                 << QStringList{u"JPY %1: az egység (0) nem 1 és 10 000 közötti egész szám"_s.arg(
                                        shown(Today))}
                                 << nothing << QStringList{eurRow};
    // A unit that is not a number is reported as 0, with the same message as the row above.
    QTest::newRow("a unit that is no number")
        << nothing << current(euro + mnbRate(u"JPY"_s, u"2,01"_s, u"száz"_s)) << none << nothing << u"HUF"_s
        << QStringList{u"JPY %1: az egység (0) nem 1 és 10 000 közötti egész szám"_s.arg(shown(Today))} << nothing
        << QStringList{eurRow};
    // The negative EUR is dropped, while JPY at 201 per 100 units is written as 201 / 100 = 2.01.
    QTest::newRow("a negative rate")
        << nothing << current(mnbRate(u"EUR"_s, u"-400"_s) + mnbRate(u"JPY"_s, u"201"_s, u"100"_s)) << none << nothing
        << u"HUF"_s
        << QStringList{u"EUR %1: az árfolyam (-400) nem 0 és 1 000 000 000 közötti szám"_s.arg(shown(Today))} << nothing
        << QStringList{row(u"JPY/HUF"_s, Today, 2.01)};
    // Ten billion is above the one-billion bound, and with EUR the only currency, nothing is
    // written.
    QTest::newRow("a rate over 10^9")
        << nothing << current(mnbRate(u"EUR"_s, u"10000000000"_s)) << none << nothing << u"HUF"_s
        << QStringList{u"EUR %1: az árfolyam (10000000000) nem 0 és 1 000 000 000 közötti szám"_s.arg(shown(Today))}
        << nothing << nothing;
    // The expected message names QDate::currentDate(), not Today, because the check is made
    // against the clock.
    QTest::newRow("a day to come") << nothing << current(euro, QDate(2999, 1, 1)) << none << nothing << u"HUF"_s
                                   << QStringList{u"EUR 2999.01.01: a nap a mai nap (%1) utáni"_s.arg(
                                          shown(QDate::currentDate()))}
                                   << nothing << nothing;
    // More than ten days before today, so the document is refused even though no stored rate
    // exists to compare with.
    QTest::newRow("a day long gone") << nothing << current(euro, QDate(2016, 1, 4)) << none << nothing << u"HUF"_s
                                     << QStringList{u"EUR 2016.01.04: a nap több mint 10 nappal a mai nap (%1) "
                                                    "előtti"_s.arg(shown(QDate::currentDate()))}
                                     << nothing << nothing;
    // Both EUR values are dropped since neither can be preferred; the comma decimal 111,5 is shown
    // as 111.5.
    QTest::newRow("a code twice, different rates")
        << nothing << current(euro + mnbRate(u"JPY"_s, u"201"_s, u"100"_s) + mnbRate(u"EUR"_s, u"111,5"_s)) << none
        << nothing << u"HUF"_s
        << QStringList{u"EUR %1: a forrás kétszer adta meg eltérő árfolyammal (400 és 111.5)"_s.arg(shown(Today))}
        << nothing << QStringList{row(u"JPY/HUF"_s, Today, 2.01)};
    // Codes are compared without letter case, so eur collides with EUR.
    QTest::newRow("EUR and eur") << nothing << current(euro + mnbRate(u"eur"_s, u"111,5"_s)) << none << nothing
                                 << u"HUF"_s
                                 << QStringList{u"EUR %1: a forrás kétszer adta meg eltérő árfolyammal (400 és "
                                                "111.5)"_s.arg(shown(Today))}
                                 << nothing << nothing;
    // A repeated identical rate is no conflict and yields a single row.
    QTest::newRow("a code twice, the same rate: written once")
        << nothing << current(euro + euro) << none << nothing << u"HUF"_s << nothing << nothing << QStringList{eurRow};
    // 400 to 480 is (480 − 400) / 400 = 20%, under the default limit of 50%.
    QTest::newRow("a real move of 20 % passes")
        << nothing << current(mnbRate(u"EUR"_s, u"480"_s)) << none << QStringList{storedRow(u"EUR"_s, DayBefore, 400)}
        << u"HUF"_s << nothing << nothing
        << QStringList{row(u"EUR/HUF"_s, DayBefore, 400), row(u"EUR/HUF"_s, Today, 480)};
    // The settings lower the limit to 10, so the same 20% move is held, and the expected line
    // shows 10 as the bound.
    QTest::newRow("a stricter guard holds it back")
        << nothing << current(mnbRate(u"EUR"_s, u"480"_s)) << u"[Checks]\r\nMaxDailyChange=10"_s
        << QStringList{storedRow(u"EUR"_s, DayBefore, 400)} << u"HUF"_s
        << QStringList{jump(u"EUR"_s, Today, u"480"_s, u"400"_s, stored(DayBefore), u"20.0"_s, 10)} << nothing
        << QStringList{row(u"EUR/HUF"_s, DayBefore, 400)};
    // A limit of 0 turns the guard off, so the hundredfold yen jump is written.
    QTest::newRow("the guard switched off")
        << nothing << current(mnbRate(u"JPY"_s, u"200"_s)) << u"[Checks]\r\nMaxDailyChange=0"_s
        << QStringList{storedRow(u"JPY"_s, DayBefore, 2)} << u"HUF"_s << nothing << nothing
        << QStringList{row(u"JPY/HUF"_s, DayBefore, 2), row(u"JPY/HUF"_s, Today, 200)};
    // A stored row fifteen days back is not used as a base, so 2 to 200 passes.
    QTest::newRow("an older stored rate is not compared")
        << nothing << current(mnbRate(u"JPY"_s, u"200"_s)) << none
        << QStringList{storedRow(u"JPY"_s, Today.addDays(-15), 2)} << u"HUF"_s << nothing << nothing
        << QStringList{row(u"JPY/HUF"_s, Today.addDays(-15), 2), row(u"JPY/HUF"_s, Today, 200)};

    // The book currency is matched without case: cross USD/EUR is 380 / 400 = 0.95 and reversed
    // HUF/USD is 1 / 380.
    QTest::newRow("KONYVDEV in lower case")
        << QStringList{u"/cross"_s, u"/reversed"_s} << current(euro + mnbRate(u"USD"_s, u"380"_s)) << none << nothing
        << u"eur"_s << nothing << nothing
        << QStringList{eurRow, row(u"USD/HUF"_s, Today, 380), row(u"USD/EUR"_s, Today, 380.0 / 400),
                       row(u"HUF/USD"_s, Today, 1.0 / 380)};
    // An unlisted book currency is only a warning: EUR is written, no cross rows are made and the
    // run exits 0.
    QTest::newRow("a book-keeping currency the bank does not list")
        << QStringList{u"/cross"_s} << current(euro) << none << nothing << u"XYZ"_s << nothing
        << QStringList{u"A cég könyvelési pénzneme (XYZ) nem szerepel a letöltött árfolyamok között, ezért "
                       "keresztárfolyamok nem készülnek."_s}
        << QStringList{eurRow};
    // Each unusable setting value gives one warning and falls back to its default, so the 20% move
    // passes under the default 50.
    QTest::newRow("settings the program cannot use")
        << nothing << current(mnbRate(u"EUR"_s, u"480"_s)) << u"MaxAnswerMiB=abc\r\n[Checks]\r\nMaxDailyChange=2000"_s
        << QStringList{storedRow(u"EUR"_s, DayBefore, 400)} << u"HUF"_s << nothing
        << QStringList{u"A beállításfájl [Sources] szakaszában a MaxAnswerMiB értéke („abc”) nem használható: 1 és "
                       "1024 közötti egész számnak kell lennie (a forrástól elfogadott legnagyobb válasz mérete "
                       "MiB-ban). Helyette az alapértelmezett 16 érvényes."_s,
                       u"A beállításfájl [Checks] szakaszában a MaxDailyChange értéke („2000”) nem használható: 0 és "
                       "1000 közötti egész számnak kell lennie (az árfolyam legnagyobb megengedett változása "
                       "százalékban; 0 kikapcsolja az ellenőrzést). Helyette az alapértelmezett 50 érvényes."_s}
        << QStringList{row(u"EUR/HUF"_s, DayBefore, 400), row(u"EUR/HUF"_s, Today, 480)};

    const QDate march4(2022, 3, 4);
    const QDate march3(2022, 3, 3);
    const QDate march2(2022, 3, 2);
    const QDate march1(2022, 3, 1);
    // The rows a history week writes when every day is accepted.
    const QStringList march{row(u"EUR/HUF"_s, march4, 372), row(u"EUR/HUF"_s, march3, 371.5),
                            row(u"EUR/HUF"_s, march2, 371), row(u"EUR/HUF"_s, march1, 370)};
    // Four days, newest first, with Thursday's EUR rate left open so a row can make it wrong.
    const auto week = [](const QString &thursday) {
        return mnbDay(u"2022-03-04"_s, mnbRate(u"EUR"_s, u"372"_s))
            + mnbDay(u"2022-03-03"_s, mnbRate(u"EUR"_s, thursday))
            + mnbDay(u"2022-03-02"_s, mnbRate(u"EUR"_s, u"371"_s))
            + mnbDay(u"2022-03-01"_s, mnbRate(u"EUR"_s, u"370"_s));
    };
    // The 2019 day lies outside the requested period, so the stored 330 stays instead of the
    // served 999.
    QTest::newRow("history: a year outside the period")
        << HistoryPeriod << mnbHistory(week(u"371,5"_s) + mnbDay(u"2019-05-02"_s, mnbRate(u"EUR"_s, u"999"_s))) << none
        << QStringList{storedRow(u"EUR"_s, QDate(2019, 5, 2), 330)} << u"HUF"_s
        << QStringList{u"EUR 2019.05.02: a nap nem esik a lekérdezett időszakba (2022.03.01 – 2022.03.04)"_s} << nothing
        << QStringList{row(u"EUR/HUF"_s, QDate(2019, 5, 2), 330)} + march;
    // Thursday's 3715 is compared with 372, accepted for March 4: (3715 − 372) / 372 ≈ 8.987,
    // shown as 898.7. The other three days are written.
    QTest::newRow("history: a rate ten times off in the middle")
        << HistoryPeriod << mnbHistory(week(u"3715"_s)) << none << nothing << u"HUF"_s
        << QStringList{jump(u"EUR"_s, march3, u"3715"_s, u"372"_s, u"a válaszban előtte elfogadott (2022.03.04)"_s,
                            u"898.7"_s)}
        << nothing
        << QStringList{row(u"EUR/HUF"_s, march4, 372), row(u"EUR/HUF"_s, march2, 371), row(u"EUR/HUF"_s, march1, 370)};
    // An unrequested code, the forint itself and an empty code are each named, while the requested
    // EUR week is written in full.
    QTest::newRow("history: currencies nobody asked for")
        << HistoryPeriod
        << mnbHistory(week(u"371,5"_s)
                      + mnbDay(u"2022-03-04"_s, mnbRate(u"USD"_s, u"340"_s) + mnbRate(u"HUF"_s, u"0,5"_s))
                      + mnbDay(u"2022-03-03"_s, mnbRate(QString(), u"1"_s)))
        << none << nothing << u"HUF"_s
        << QStringList{u"USD 2022.03.04: ezt a pénznemet a lekérdezés nem kérte"_s,
                       u"HUF 2022.03.04: a forint árfolyama forintban nem írható be"_s,
                       u" 2022.03.03: a pénznem kódja („”) nem három betű (A–Z)"_s}
        << nothing << march;
    // Only three letters A to Z pass, so Cyrillic and longer codes are refused before reaching the
    // database.
    QTest::newRow("history: codes the database cannot store")
        << HistoryPeriod
        << mnbHistory(week(u"371,5"_s)
                      + mnbDay(u"2022-03-02"_s, mnbRate(u"РУБ"_s, u"4"_s) + mnbRate(u"EURÓPAI"_s, u"400"_s)))
        << none << nothing << u"HUF"_s
        << QStringList{u"РУБ 2022.03.02: a pénznem kódja („РУБ”) nem három betű (A–Z)"_s,
                       u"EURÓPAI 2022.03.02: a pénznem kódja („EURÓPAI”) nem három betű (A–Z)"_s}
        << nothing << march;
    // A second EUR on March 2 conflicts with 371. The expected error lists this conflict twice,
    // and no March 2 row is written.
    QTest::newRow("history: a code twice on a day")
        << HistoryPeriod << mnbHistory(week(u"371,5"_s) + mnbDay(u"2022-03-02"_s, mnbRate(u"EUR"_s, u"111,5"_s)))
        << none << nothing << u"HUF"_s
        << QStringList{u"EUR 2022.03.02: a forrás kétszer adta meg eltérő árfolyammal (371 és 111.5)"_s,
                       u"EUR 2022.03.02: a forrás kétszer adta meg eltérő árfolyammal (371 és 111.5)"_s}
        << nothing
        << QStringList{row(u"EUR/HUF"_s, march4, 372), row(u"EUR/HUF"_s, march3, 371.5),
                       row(u"EUR/HUF"_s, march1, 370)};
}

void TestCliRateChecks::answers()
{
    QFETCH(QStringList, switches);
    QFETCH(QString, answer);
    QFETCH(QString, settings);
    QFETCH(QStringList, before);
    QFETCH(QString, book);
    QFETCH(QStringList, held);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, rows);

    // A fresh database for each row, so rows cannot see each other's writes.
    const SuiteDatabase db;
    // The bank, the forint, three currencies and the book currency are seeded before the row's own
    // stored rates, which refer to them.
    QStringList setUp{u"INSERT INTO VHELY (KOD, NEV) VALUES ('MNB', 'Magyar Nemzeti Bank')"_s,
                      u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('HUF', 'forint', 2)"_s,
                      u"INSERT INTO CNFKOZOS (KONYVDEV) VALUES ('%1')"_s.arg(book)};
    for (const QString &code : {u"EUR"_s, u"USD"_s, u"JPY"_s})
        setUp << u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('%1', '%1', 2)"_s.arg(code);
    db.execute(setUp + before);
    FakeBanks banks(*m_certificate);
    // The fake's current day is set to Today, the date the served documents carry unless a row
    // gives another.
    banks.mnb.setCurrentDay(Today);
    banks.mnb.answerNextWithResult(answer);
    // Only rows with settings add lines to the settings file; the others run on the defaults.
    if (!settings.isEmpty())
        banks.addSettings(settings);

    const CliRun run = runCli(switches + QStringList{u"/d"_s + db.path(), banks.settingsSwitch()});
    QStringList errors = lines(run.err);
    // Blank lines are dropped so that spacing in the output does not affect the comparisons.
    errors.removeAll(QString());
    for (const QString &warning : warnings) {
        // Each warning is removed once, so a warning that is missing fails here, and one printed
        // twice is left over for the checks below.
        QVERIFY2(errors.removeOne(warning), qPrintable(run.err));
    }
    // With nothing held, no other line may remain and the run must succeed.
    if (held.isEmpty()) {
        QVERIFY2(errors.isEmpty(), qPrintable(run.err));
        QCOMPARE(run.exitCode, 0);
    } else {
        // The error is numbered, and its header precedes the held lines, which are compared in the
        // order the program names them.
        QCOMPARE(errors.value(0), u"[Hibaüzenet sorszáma: 1]"_s);
        QCOMPARE(errors.value(1), HeldHeader);
        QCOMPARE(errors.mid(2, held.size()), held);
        QCOMPARE(run.exitCode, 1);
    }
    QStringList stored;
    // Each stored row is formatted as row() formats the expected ones: the pair, then the date,
    // then the middle rate.
    for (const QStringList &r : db.rows(u"SELECT DKOD || '/' || DKKOD, CAST(DAT AS DATE), KOZEP FROM ARFOLYAM"_s))
        stored << u"%1 %2 %3"_s.arg(r[0], r[1], r[2]);
    // Both lists are sorted, since the order in which the table returns rows is not fixed.
    stored.sort();
    rows.sort();
    QCOMPARE(stored, rows);
}

QTEST_GUILESS_MAIN(TestCliRateChecks)
#include "TestCliRateChecks.moc"
