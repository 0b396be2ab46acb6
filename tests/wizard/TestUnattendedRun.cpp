/*
 * Drives the wizard window through unattended runs started with /silent, against a suite database
 * and fake rate sources from the harness. initTestCase fills one shared database for the cases
 * that leave it unchanged. init and cleanup give every test a fresh FakeSources and
 * MessageBoxAnswerer, so recorded fetches, queued replies and answered boxes start empty. Each
 * test builds a WizardWindow from its switches plus a /d database path. It then shows the window
 * and checks the page trail, the boxes shown, the error memo, the rate rows written and the
 * settings file bytes.
 */
#include "WizardHarness.h"

#include "cli/CliHarness.h"
#include "wizard/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Registers FakeReply with the meta-type system so QTest::addColumn<FakeReply> can carry it as a
// data-driven column.
Q_DECLARE_METATYPE(FakeReply)

using namespace Qt::StringLiterals;
using namespace WizardTest;

// The run the suite starts with /silent: the Welcome page preset from the
// switches, the run started by the first showing, Settings skipped, the
// window closing by itself after Finished, and staying open after a
// failure.
class TestUnattendedRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void presetFromTheSwitches_data();
    void presetFromTheSwitches();
    void intoTheBooksAndClosed_data();
    void intoTheBooksAndClosed();
    void failureStaysOnTheErrorPage_data();
    void failureStaysOnTheErrorPage();
    void jumpIsHeldBackAndListed();

private:
    // Filled once in initTestCase and read by presetFromTheSwitches and
    // failureStaysOnTheErrorPage, which must leave it as it was; the cases that write rates build
    // their own SuiteDatabase.
    std::unique_ptr<SuiteDatabase> m_db;
    // Rebuilt in init for every test, so fetch records and queued replies never carry over from
    // one case to the next.
    std::unique_ptr<FakeSources> m_sources;
    // Collects the message boxes shown during a test; the cases compare its texts() with what they
    // expect.
    std::unique_ptr<MessageBoxAnswerer> m_boxes;
};

namespace {

// Expected both as the message box text and as the memo entry when the bank's answer carries only
// a zero rate.
const QString NoUsableRate =
    u"A kiválasztott bank honlapján (még) nem elérhetőek a napi árfolyamok. Kérjük próbálja újra később!"_s;

// Takes the rows by value and returns them sorted by bank, currency, second currency and then
// date, so an expected list built one currency at a time has a fixed order to compare with
// rateRows(db).
QList<QStringList> sortedByKey(QList<QStringList> rows)
{
    // For the central-bank case the EUR/HUF, HUF/EUR, JPY/HUF, HUF/JPY, USD/HUF, HUF/USD rows come
    // out as EUR/HUF, HUF/EUR, HUF/JPY, HUF/USD, JPY/HUF, USD/HUF.
    std::sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) {
        return std::tie(a[1], a[2], a[3], a[0]) < std::tie(b[1], b[2], b[3], b[0]);
    });
    return rows;
}

} // namespace

void TestUnattendedRun::initTestCase()
{
    // For the cases that write nothing.
    m_db = std::make_unique<SuiteDatabase>();
    fillSuite(*m_db);
}

void TestUnattendedRun::init()
{
    m_sources = std::make_unique<FakeSources>();
    m_boxes = std::make_unique<MessageBoxAnswerer>();
}

void TestUnattendedRun::cleanup()
{
    // Released in the reverse of init's order; a new pair is made before the next test.
    m_boxes.reset();
    m_sources.reset();
}

void TestUnattendedRun::presetFromTheSwitches_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QStringList>("rateTypes");
    QTest::addColumn<int>("rateType");
    QTest::addColumn<bool>("onlyMiddle");
    QTest::addColumn<bool>("createMissing");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<bool>("cross");

    const QStringList otpTypes{u"Deviza"_s, u"Valuta"_s, u"Csekk"_s};
    const QStringList mnbTypes{u"Deviza"_s};
    // /ct1 picks index 1 of the bank's rate types, Valuta for OtpBank; the next row writes /bOtp,
    // so the bank code is matched without regard to case.
    QTest::newRow("OTP Bank, Valuta, middle only") << QStringList{u"/silent"_s, u"/bOTP"_s, u"/ct1"_s, u"/middle"_s}
                                                   << OtpBank << otpTypes << 1 << true << false << false << false;
    QTest::newRow("OTP Bank, Csekk") << QStringList{u"/silent"_s, u"/bOtp"_s, u"/ct2"_s} << OtpBank << otpTypes << 2
                                     << false << false << false << false;
    // /ct3 is past OtpBank's three types, and the selection falls back to index 0.
    QTest::newRow("OTP Bank has no fourth type") << QStringList{u"/silent"_s, u"/bOTP"_s, u"/ct3"_s} << OtpBank
                                                 << otpTypes << 0 << false << false << false << false;
    // CentralBank offers only Deviza, so /ct2 still yields index 0, and the middle-rate box is
    // ticked without /middle.
    QTest::newRow("central bank keeps its one type and the middle rate")
        << QStringList{u"/silent"_s, u"/bMNB"_s, u"/ct2"_s} << CentralBank << mnbTypes << 0 << true << false << false
        << false;
    // The capitalised /SILENT is still recognised, and the /bkhb code lands on OtpBank with all
    // three option boxes ticked.
    QTest::newRow("KHB goes to OTP Bank, with the options")
        << QStringList{u"/SILENT"_s, u"/bkhb"_s, u"/createcurrency"_s, u"/reversed"_s, u"/cross"_s} << OtpBank
        << otpTypes << 0 << false << true << true << true;
    QTest::newRow("an unknown code is the central bank")
        << QStringList{u"/silent"_s, u"/bXYZ"_s} << CentralBank << mnbTypes << 0 << true << false << false << false;
    // Without /silent nothing is preset: no bank chosen, an empty rate-type list, index -1 and
    // every box unticked.
    QTest::newRow("without /silent the switches are not read")
        << QStringList{u"/bOTP"_s, u"/ct1"_s, u"/middle"_s, u"/createcurrency"_s, u"/reversed"_s, u"/cross"_s}
        << QString() << QStringList() << -1 << false << false << false << false;
}

void TestUnattendedRun::presetFromTheSwitches()
{
    QFETCH(QStringList, switches);
    QFETCH(QString, bank);
    QFETCH(QStringList, rateTypes);
    QFETCH(int, rateType);
    QFETCH(bool, onlyMiddle);
    QFETCH(bool, createMissing);
    QFETCH(bool, reversed);
    QFETCH(bool, cross);

    // Looked at before the window is shown: the run waits for that.
    WizardWindow w(switches + QStringList{u"/d"_s + m_db->path()}, m_sources->settingsPath());
    // One event-loop pass lets anything queued at construction run, so the checks below show that
    // no source was asked before show().
    QCoreApplication::processEvents();
    QCOMPARE(w.page(), u"Welcome"_s);
    QVERIFY(m_sources->mnb.calls().isEmpty());
    QVERIFY(m_sources->otp.requests().isEmpty());

    // chosen() may be null when no bank is selected, which the last data row expects as an empty
    // label.
    const QRadioButton *chosen = WizardWindow::chosen(w.bankGroup());
    QCOMPARE(chosen ? chosen->text() : QString(), bank);
    QCOMPARE(WizardWindow::itemTexts(w.rateTypeGroup()), rateTypes);
    QCOMPARE(w.rateTypeGroup()->itemIndex(), rateType);
    QCOMPARE(w.onlyMiddle()->isChecked(), onlyMiddle);
    QCOMPARE(w.control<QCheckBox>(u"cbCreateNonExistsCurrencies"_s)->isChecked(), createMissing);
    QCOMPARE(w.control<QCheckBox>(u"cbCreateReversedExchanges"_s)->isChecked(), reversed);
    QCOMPARE(w.control<QCheckBox>(u"cbCreateCrossExchanges"_s)->isChecked(), cross);
    // In every row the cross-rate box is enabled exactly when it is ticked.
    QCOMPARE(w.control<QCheckBox>(u"cbCreateCrossExchanges"_s)->isEnabled(), cross);
    // Never a history run; the suite's code is left unpicked.
    QVERIFY(!w.history()->isChecked());
    QCOMPARE(w.suiteCodes()->currentIndex(), -1);
}

void TestUnattendedRun::intoTheBooksAndClosed_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QList<QStringList>>("rows");

    // Every currency the suite knows, forint aside.
    QList<QStringList> centralBank;
    // /reversed is given, so each currency yields a row into forint and a reversed row out of it.
    for (const QString &code : {u"EUR"_s, u"JPY"_s, u"USD"_s}) {
        // Dividing by the fake server's unit gives the rate of a single unit; a quote of 200 per
        // 100 units is stored as 2.
        const double rate = FakeMnbServer::rate(code, Friday) / FakeMnbServer::unit(code);
        const QString day = u"2026-09-18 00:00:00.000"_s;
        centralBank << QStringList{
            day, u"MNB"_s, code, u"HUF"_s, storedNumber(rate), storedNumber(rate), storedNumber(rate)};
        // The reversed rate is 1/rate, formatted by storedNumber and used for sale, buy and middle
        // alike.
        const QString back = storedNumber(1 / rate);
        centralBank << QStringList{day, u"MNB"_s, u"HUF"_s, code, back, back, back};
    }
    QTest::newRow("central bank with reversed rates")
        << QStringList{u"/silent"_s, u"/bMNB"_s, u"/ct2"_s, u"/reversed"_s} << sortedByKey(centralBank);

    // Builds an expected row with sale, buy and middle each divided by the unit; the JPY row
    // passes 100, so 207.63 becomes 2.0763.
    const auto otp = [](const QString &code, double sale, double buy, double middle, int unit = 1) {
        return QStringList{
            u"2026-09-18 07:45:00.000"_s, u"OTP"_s, code, u"HUF"_s, storedNumber(sale / unit), storedNumber(buy / unit),
            storedNumber(middle / unit)};
    };
    // Without /reversed only the three rows into forint are written.
    QTest::newRow("OTP Bank, Valuta") << QStringList{u"/silent"_s, u"/bOTP"_s, u"/ct1"_s}
                                      << QList<QStringList>{otp(u"EUR"_s, 373.63, 353.41, 363.52),
                                                            otp(u"JPY"_s, 207.63, 193.59, 200.61, 100),
                                                            otp(u"USD"_s, 325.82, 307.14, 316.48)};
}

void TestUnattendedRun::intoTheBooksAndClosed()
{
    QFETCH(QStringList, switches);
    QFETCH(QList<QStringList>, rows);

    SuiteDatabase db;
    fillSuite(db);
    // Sections are appended before the bytes are taken, so the later byte comparison shows the
    // unattended run rewrites nothing in the settings file.
    m_sources->appendSettings(u"\r\n[Magyar Nemzeti Bank]\r\nEUR=0\r\n\r\n[Országos TakarékPénztár]\r\nCHF=1\r\n"_s);
    // Queued for the OtpBank row; the fetch total of 1 checked later holds in either row, so only
    // one source is ever asked.
    m_sources->otp.answerNext(FakeReply::withBody(otpFixtureTable(Friday)));
    const QByteArray settingsBefore = fileBytes(m_sources->settingsPath());

    WizardWindow w(switches + QStringList{u"/d"_s + db.path()}, m_sources->settingsPath());
    PageTrail pages(w);
    QElapsedTimer sinceFinished;
    // Timing starts at the first arrival on Finished, so the elapsed check measures how long that
    // page stayed up.
    pages.onFirstVisit(u"Finished"_s, [&sinceFinished] { sinceFinished.start(); });
    QVERIFY(w.show());
    // The run, then the 2.5 s the Finished page stays.
    QVERIFY(QTest::qWaitFor([&] { return !w.isVisible(); }, DeadlineMs + 2500));

    QCOMPARE(pages.pages(), (QStringList{u"Welcome"_s, u"Connect"_s, u"DatabaseInsert"_s, u"Finished"_s}));
    // The user had the finished page before the window went.
    QVERIFY(sinceFinished.isValid());
    // At least 2500 ms from reaching Finished to hiding shows the window did not close early.
    QVERIFY2(sinceFinished.elapsed() >= 2500, qPrintable(QString::number(sinceFinished.elapsed())));
    // Nothing for the user to press while it waits to close.
    QCOMPARE(pages.entries().last(),
             PageTrail::entry(u"Finished"_s, u"Devizanemek és árfolyamok létrehozása sikeresen megtörtént"_s,
                              u"A program sikeresen frissítette a Belmora Ügyviteli Rendszer 2022-t a kiválasztott "
                              "árfolyamokkal."_s,
                              false, false, u"-"_s));
    QCOMPARE(w.cancelButton()->text(), u"Kilépés"_s);
    QCOMPARE(rateRows(db), rows);
    QCOMPARE(fileBytes(m_sources->settingsPath()), settingsBefore);
    QVERIFY2(m_boxes->boxes().isEmpty(), qPrintable(m_boxes->texts().join(u'\n')));
    const int fetches = int(m_sources->mnb.calls().size() + m_sources->otp.requests().size());
    // Exactly one request across both fake sources for the whole run.
    QCOMPARE(fetches, 1);

    // Shown again, it does not run again.
    w.form().show();
    // Two event-loop passes give a start queued by the new showing its chance to run before the
    // page and the fetch count are compared.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(w.page(), u"Finished"_s);
    QCOMPARE(int(m_sources->mnb.calls().size() + m_sources->otp.requests().size()), fetches);
}

void TestUnattendedRun::failureStaysOnTheErrorPage_data()
{
    QTest::addColumn<FakeReply>("answer");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("message");

    // A 500 status with a fault body shows no box; its fault text alone reaches the memo.
    QTest::newRow("the bank fails") << FakeReply::withStatus(500, FakeMnbServer::fault(u"Karbantartás."_s))
                                    << QStringList() << u"Karbantartás."_s;
    // The box waits for the user, as in an interactive run.
    QTest::newRow("no usable rate") << FakeReply::withBody(
        FakeMnbServer::envelope(u"GetCurrentExchangeRates"_s,
                                u"<MNBCurrentExchangeRates><Day date=\"2026-09-18\"><Rate unit=\"1\" "
                                "curr=\"EUR\">0</Rate></Day></MNBCurrentExchangeRates>"_s))
                                    << QStringList{NoUsableRate} << NoUsableRate;
}

void TestUnattendedRun::failureStaysOnTheErrorPage()
{
    QFETCH(FakeReply, answer);
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);

    // Only the first central-bank reply is queued, and the shared database is snapshotted so the
    // run can be shown to have written nothing.
    m_sources->mnb.answerNext(answer);
    const QList<QStringList> suiteBefore = suiteContents(*m_db);
    WizardWindow w({u"/silent"_s, u"/bMNB"_s, u"/d"_s + m_db->path()}, m_sources->settingsPath());
    PageTrail pages(w);
    QVERIFY(w.show());
    WIZARD_WAIT_COMPARE(w.page(), u"ErrorFinish"_s);

    QCOMPARE(pages.pages(), (QStringList{u"Welcome"_s, u"Connect"_s, u"ErrorFinish"_s}));
    QCOMPARE(m_boxes->texts(), boxes);
    // The memo holds a single entry, numbered 1, carrying the expected message.
    QCOMPARE(w.errorMemo()->toPlainText(), memoEntry(1, {message}).join(u'\n'));
    QVERIFY(w.isVisible());
    // On the error page only Cancel is usable, and it carries the exit label rather than the
    // Welcome page's label.
    QVERIFY(w.cancelButton()->isEnabled());
    QCOMPARE(w.cancelButton()->text(), u"Kilépés"_s);
    QVERIFY(!w.nextButton()->isEnabled());
    QVERIFY(!w.backButton()->isEnabled());
    QCOMPARE(suiteContents(*m_db), suiteBefore);

    // Cancel is what closes the window after a failure; the test checks it hides at once.
    w.pressCancel();
    QVERIFY(!w.isVisible());
}

// Nobody is asked in an unattended run: a rate far from the one the books
// hold for the day before is held back, the rest written, and the error
// page lists it.
void TestUnattendedRun::jumpIsHeldBackAndListed()
{
    const SuiteDatabase db;
    fillSuite(db);
    // Yesterday at midnight in the stored date format, so the inserted row counts as the books'
    // rate for the day before.
    const QString dayBefore = QDateTime(Friday.addDays(-1), QTime(0, 0)).toString(u"yyyy-MM-dd hh:mm:ss.zzz"_s);
    // A stored EUR rate of 36 for the day before is the value the fetched EUR rate is compared
    // against.
    db.execute({u"INSERT INTO ARFOLYAM (DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP) "
                "VALUES ('%1', 'MNB', 'EUR', 'HUF', 36, 36, 36)"_s.arg(dayBefore)});
    WizardWindow w({u"/silent"_s, u"/bMNB"_s, u"/d"_s + db.path()}, m_sources->settingsPath());
    PageTrail pages(w);
    QVERIFY(w.show());
    WIZARD_WAIT_COMPARE(w.page(), u"ErrorFinish"_s);

    QCOMPARE(pages.pages(), (QStringList{u"Welcome"_s, u"Connect"_s, u"DatabaseInsert"_s, u"ErrorFinish"_s}));
    QVERIFY2(m_boxes->boxes().isEmpty(), qPrintable(m_boxes->texts().join(u'\n')));
    const QString memo = w.errorMemo()->toPlainText();
    QVERIFY2(memo.startsWith(u"[Hibaüzenet sorszáma: 1]\nA következő árfolyamok nem kerültek az adatbázisba"_s),
             qPrintable(memo));
    // The memo names EUR with the fetched day in yyyy.MM.dd form.
    QVERIFY2(memo.contains(u"\nEUR %1: "_s.arg(Friday.toString(u"yyyy.MM.dd"_s))), qPrintable(memo));
    QStringList codes;
    // Pairs each stored row's currency, column 2, with its sale value, column 4.
    for (const QStringList &row : rateRows(db))
        codes << row[2] + u' ' + row[4];
    // The only EUR row left is the inserted 36, so the fetched EUR rate was not written.
    QVERIFY2(codes.contains(u"EUR 36"_s) && codes.filter(u"EUR"_s).size() == 1, qPrintable(codes.join(u", "_s)));
    // More than one row means the other currencies were still written.
    QVERIFY2(codes.size() > 1, qPrintable(codes.join(u", "_s)));
    w.pressCancel();
}

QTEST_MAIN(TestUnattendedRun)
#include "TestUnattendedRun.moc"
