/*
 * Qt Test cases that run the wizard from the first page to the last against fake bank servers.
 * They check the rows written to the books, the ticks kept in the settings file, the error memo
 * when a download fails, the warning when the ticks cannot be stored, and the questions asked
 * about a large rate change and an empty selection. `init` and `cleanup` rebuild the fake sources
 * and the `MessageBoxAnswerer` for every test. Unlike the navigation tests, each test here checks
 * the recorded boxes itself, because some runs are expected to show one. The helpers in the
 * anonymous namespace build expected rows and compare memo lines.
 */
#include "WizardHarness.h"

#include "cli/CliHarness.h"
#include "fakes/LoopbackPorts.h"
#include "fakes/SelfSignedCertificate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace WizardTest;

// Interactive current-rate runs from start to end: the ticked rates in the
// books, the ticks kept for the bank's next run, a download that fails, and
// a settings file that cannot take the ticks.
class TestWizardRuns : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void currentRatesIntoTheBooks_data();
    void currentRatesIntoTheBooks();
    void downloadFails_data();
    void downloadFails();
    void selectionCannotBeStored_data();
    void selectionCannotBeStored();
    void ticksKeptApartFromTheSettings();
    void suiteUnreachableAtStart();
    void jumpIsAskedAbout_data();
    void jumpIsAskedAbout();
    void nothingTicked_data();
    void nothingTicked();

private:
    // Fresh for every test, including the settings file that the wizard reads and that the tests
    // compare byte for byte.
    std::unique_ptr<FakeSources> m_sources;
    // Tests that expect a question set `press` on it before the window is made.
    std::unique_ptr<MessageBoxAnswerer> m_boxes;
};

namespace {

// The time stamp on the second bank's fixture rows; central-bank rows carry a midnight stamp for
// the same day.
const QString OtpFixtureDay = u"2026-09-18 07:45:00.000"_s;
const QString CentralBankDay = u"2026-09-18 00:00:00.000"_s;

// Rates are divided by `unit`, so a rate quoted per 100 is stored per one: 202.62 over a unit of
// 100 gives 2.0262. Each value goes through `storedNumber` to match the text of the stored rows.
QStringList otpRow(const QString &code, double sale, double buy, double middle, int unit = 1)
{
    return {OtpFixtureDay,
            u"OTP"_s,
            code,
            u"HUF"_s,
            storedNumber(sale / unit),
            storedNumber(buy / unit),
            storedNumber(middle / unit)};
}

QStringList centralBankRow(const QString &code)
{
    // The central bank gives a single rate, divided by that currency's unit and repeated in the
    // sale, buy and middle columns.
    const QString rate = storedNumber(FakeMnbServer::rate(code, Friday) / FakeMnbServer::unit(code));
    return {CentralBankDay, u"MNB"_s, code, u"HUF"_s, rate, rate, rate};
}

// The order the second bank's list is expected to show.
const QStringList OtpFixtureCodes{u"EUR"_s, u"USD"_s, u"CHF"_s, u"GBP"_s, u"JPY"_s, u"CZK"_s, u"PLN"_s};

// Compares line by line; an expected line ending in "…" needs only to
// begin with what stands before it.
bool sameLines(const QStringList &actual, const QStringList &expected)
{
    // Lists of different lengths never match, whatever the lines hold.
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        const QString &want = expected[i];
        // "…" is dropped and the rest is used as a prefix: "abc…" matches "abcdef", while a line
        // without "…" must match exactly.
        if (want.endsWith(u'…') ? !actual[i].startsWith(want.chopped(1)) : actual[i] != want)
            return false;
    }
    return true;
}

} // namespace

void TestWizardRuns::init()
{
    m_sources = std::make_unique<FakeSources>();
    m_boxes = std::make_unique<MessageBoxAnswerer>();
}

void TestWizardRuns::cleanup()
{
    m_boxes.reset();
    m_sources.reset();
}

void TestWizardRuns::currentRatesIntoTheBooks_data()
{
    QTest::addColumn<QString>("bank");
    // Empty: the bank's first.
    QTest::addColumn<QString>("rateType");
    QTest::addColumn<bool>("onlyMiddle");
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QList<QStringList>>("rows");

    // The central bank lists every currency its fake server knows.
    QTest::newRow("central bank") << CentralBank << QString() << false << QStringList{u"EUR"_s, u"JPY"_s}
                                  << CentralBankSection << FakeMnbServer::currencies()
                                  << QList<QStringList>{centralBankRow(u"EUR"_s), centralBankRow(u"JPY"_s)};
    QTest::newRow("OTP Bank, Deviza") << OtpBank << QString() << false << QStringList{u"EUR"_s, u"JPY"_s} << OtpSection
                                      << OtpFixtureCodes
                                      << QList<QStringList>{otpRow(u"EUR"_s, 367.12, 359.92, 363.52),
                                                            otpRow(u"JPY"_s, 202.62, 198.60, 200.61, 100)};
    QTest::newRow("OTP Bank, Csekk") << OtpBank << u"Csekk"_s << false << QStringList{u"USD"_s} << OtpSection
                                     << OtpFixtureCodes << QList<QStringList>{otpRow(u"USD"_s, 322.91, 310.05, 316.48)};
    // With middle only, the middle rate fills all three columns, so the GBP row is 423.31 three
    // times.
    QTest::newRow("OTP Bank, Valuta, middle only")
        << OtpBank << u"Valuta"_s << true << QStringList{u"GBP"_s, u"PLN"_s} << OtpSection << OtpFixtureCodes
        << QList<QStringList>{otpRow(u"GBP"_s, 423.31, 423.31, 423.31), otpRow(u"PLN"_s, 83.31, 83.31, 83.31)};
}

void TestWizardRuns::currentRatesIntoTheBooks()
{
    QFETCH(QString, bank);
    QFETCH(QString, rateType);
    QFETCH(bool, onlyMiddle);
    QFETCH(QStringList, ticks);
    QFETCH(QString, section);
    QFETCH(QStringList, listed);
    QFETCH(QList<QStringList>, rows);

    SuiteDatabase db;
    fillSuite(db);
    // The fixture's rates, twice: this run and the next.
    m_sources->otp.answerNext(FakeReply::withBody(otpFixtureTable(Friday)), 2);
    // Kept in one lambda so the second window makes exactly the same choices as the first.
    const auto chooseTheRun = [&](WizardWindow &w) {
        w.chooseBank(bank);
        if (!rateType.isEmpty())
            w.choose(w.rateTypeGroup(), rateType);
        if (onlyMiddle)
            w.toggle(w.onlyMiddle());
        w.pressNext();
    };

    {
        // The window is made inside this block, so it is destroyed before the books and the
        // settings file are read.
        WizardWindow w({u"/d"_s + db.path()}, m_sources->settingsPath());
        QVERIFY(w.show());
        chooseTheRun(w);
        WIZARD_WAIT_COMPARE(w.page(), u"Settings"_s);
        QCOMPARE(WizardWindow::codes(w.rateList()), listed);
        // Nothing stored yet: nothing ticked.
        QVERIFY(WizardWindow::tickedCodes(w.rateList()).isEmpty());
        for (const QString &code : ticks)
            WizardWindow::clickTickBox(w.rateList(), code);
        QCOMPARE(WizardWindow::tickedCodes(w.rateList()), ticks);
        w.pressNext();
        WIZARD_WAIT_COMPARE(w.page(), u"Finished"_s);
        QVERIFY2(m_boxes->boxes().isEmpty(), qPrintable(m_boxes->texts().join(u'\n')));
        // The summary counts one written row per expected row, with every other count zero.
        QCOMPARE(
            w.control<QLabel>(u"SummaryLabel"_s)->text(),
            u"Beírt sorok: %1 (ebből egy korábbi sor helyére: 0); a nap már ugyanezzel az árfolyammal "
            "szerepelt, ezért nem írt sorok: 0; árfolyam vagy dátum híján kimaradt tételek: 0."_s.arg(rows.size()));
    }

    QCOMPARE(rateRows(db), rows);
    // The whole list, in its order, under the bank's own section.
    QStringList stored;
    for (const QString &code : listed)
        stored << code + (ticks.contains(code) ? u"=1"_s : u"=0"_s);
    QCOMPARE(sectionLines(m_sources->settingsPath(), section), stored);
    // Ticks for one bank must not touch the other bank's section.
    const QString otherSection = section == OtpSection ? CentralBankSection : OtpSection;
    QVERIFY(sectionLines(m_sources->settingsPath(), otherSection).isEmpty());

    // The bank's next run starts from those ticks.
    WizardWindow next({u"/d"_s + db.path()}, m_sources->settingsPath());
    QVERIFY(next.show());
    chooseTheRun(next);
    WIZARD_WAIT_COMPARE(next.page(), u"Settings"_s);
    QCOMPARE(WizardWindow::tickedCodes(next.rateList()), ticks);
    next.pressCancel();
    QVERIFY(!next.isVisible());
}

void TestWizardRuns::downloadFails_data()
{
    QTest::addColumn<QString>("bank");
    // "fault", "500" or "closed".
    QTest::addColumn<QString>("failure");
    // <mnb> stands for the service's address, <otp> for the bank's origin,
    // <table> for the table's address; "…" ends a line known only by its
    // beginning.
    QTest::addColumn<QStringList>("memo");

    // The second bank's failure rows add a second memo entry: the page could not be analysed after
    // the download failed.
    const QStringList noTable = memoEntry(2, pageAnalysisFailure(u"<otp>"_s));
    QTest::newRow("central bank, SOAP fault")
        << CentralBank << u"fault"_s << memoEntry(1, {u"A kért időszakra nincs adat."_s});
    QTest::newRow("central bank, HTTP 500")
        << CentralBank << u"500"_s
        << memoEntry(1,
                     {u"Az MNB árfolyam-szolgáltatása hibával válaszolt (<mnb>): HTTP/1.1 500 Internal Server "
                      "Error"_s});
    QTest::newRow("central bank, closed port")
        << CentralBank << u"closed"_s
        << memoEntry(1,
                     {u"Az MNB árfolyam-szolgáltatása nem érhető el (<mnb>): A kiszolgáló vagy a proxy elutasította a "
                      u"kapcsolatot, vagy nem érhető el.…"_s});
    QTest::newRow("OTP Bank, HTTP 500")
        << OtpBank << u"500"_s
        << memoEntry(1, downloadFailure(u"<table>"_s, u"HTTP/1.1 500 Internal Server Error"_s)) + noTable;
    QTest::newRow("OTP Bank, closed port")
        << OtpBank << u"closed"_s
        << memoEntry(1,
                     downloadFailure(u"<table>"_s,
                                     u"A kiszolgáló vagy a proxy elutasította a kapcsolatot, vagy nem érhető el.…"_s))
            + noTable;
}

void TestWizardRuns::downloadFails()
{
    QFETCH(QString, bank);
    QFETCH(QString, failure);
    QFETCH(QStringList, memo);

    SuiteDatabase db;
    fillSuite(db);
    QString mnbUrl = m_sources->mnb.url();
    QString otpOrigin = m_sources->otp.origin();
    if (failure == u"closed"_s) {
        // Both sources are pointed at a port with no listener, so either bank meets a refused
        // connection.
        const int port = closedLoopbackPort();
        mnbUrl = u"http://127.0.0.1:%1/arfolyamok.asmx"_s.arg(port);
        otpOrigin = u"https://127.0.0.1:%1"_s.arg(port);
        m_sources->rewriteSettings(mnbUrl, otpOrigin);
    } else if (failure == u"fault"_s) {
        // A fault only affects the central-bank row; the second bank keeps its normal answer.
        m_sources->mnb.answerNextWithFault(u"A kért időszakra nincs adat."_s);
    } else {
        // Both fakes answer 500, so the same row kind serves either bank.
        m_sources->mnb.answerNext(FakeReply::withStatus(500, "Runtime Error"));
        m_sources->otp.answerNext(FakeReply::withStatus(500, "<html>Hiba</html>"));
    }
    // Taken after `rewriteSettings`, so only changes the wizard makes show up in the final
    // compare.
    const QByteArray settingsBefore = fileBytes(m_sources->settingsPath());
    // Built from `otpOrigin`, so it also holds the closed-port address when that case rewrote it.
    const QString table = otpOrigin
        + u"/apps/exchangerate/api/downloads/csv/2026-09-18/2026-09-18?currencies=EUR,USD,GBP,AUD,BGN,CAD,CHF,CNY,"
          "CZK,DKK,HRK,JPY,NOK,PLN,RON,RSD,RUB,SEK,TRY,UAH,ZAR&lang=HU"_s;
    // Placeholders are filled only now, once the addresses used in this run are known.
    memo.replaceInStrings(u"<mnb>"_s, mnbUrl)
        .replaceInStrings(u"<table>"_s, table)
        .replaceInStrings(u"<otp>"_s, otpOrigin);

    WizardWindow w({u"/d"_s + db.path()}, m_sources->settingsPath());
    PageTrail pages(w);
    QVERIFY(w.show());
    w.chooseBank(bank);
    w.pressNext();
    WIZARD_WAIT_COMPARE(w.page(), u"ErrorFinish"_s);
    QCOMPARE(pages.pages(), (QStringList{u"Welcome"_s, u"Connect"_s, u"ErrorFinish"_s}));

    const QStringList shown = w.errorMemo()->toPlainText().split(u'\n');
    // On a mismatch, both the shown and the expected lines are printed.
    QVERIFY2(sameLines(shown, memo),
             qPrintable(u"Shown:\n"_s + shown.join(u'\n') + u"\nExpected:\n"_s + memo.join(u'\n')));
    // The first message, the cause, is in view, however long the list.
    if (bank == OtpBank)
        QVERIFY(w.errorMemo()->verticalScrollBar()->maximum() > 0);
    // The text at the top-left corner of the view belongs to the first block, so the memo is
    // scrolled to its start.
    QCOMPARE(w.errorMemo()->cursorForPosition(QPoint(4, 4)).blockNumber(), 0);
    // Only Kilépés is left.
    QVERIFY(!w.backButton()->isEnabled());
    QVERIFY(!w.nextButton()->isEnabled());
    QVERIFY(w.cancelButton()->isEnabled());
    QCOMPARE(w.cancelButton()->text(), u"Kilépés"_s);
    QVERIFY(m_boxes->boxes().isEmpty());
    QVERIFY(rateRows(db).isEmpty());
    // A failed download changes neither the books nor the settings file.
    QCOMPARE(fileBytes(m_sources->settingsPath()), settingsBefore);

    w.pressCancel();
    QVERIFY(!w.isVisible());
}

void TestWizardRuns::selectionCannotBeStored_data()
{
    // "folder", "file" or "name".
    QTest::addColumn<QString>("obstacle");

    QTest::newRow("read-only folder") << u"folder"_s;
    QTest::newRow("read-only file") << u"file"_s;
    // Stops any user, also one whom read-only permissions do not: the file
    // is replaced through a file beside it, whose name would be too long.
    QTest::newRow("no room for the replacement's name") << u"name"_s;
}

void TestWizardRuns::selectionCannotBeStored()
{
    QFETCH(QString, obstacle);

    SuiteDatabase db;
    fillSuite(db);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // In the "name" row the file name is 250 'a' characters plus ".ini", 254 characters in all.
    const QString settingsPath =
        folder.filePath(obstacle == u"name"_s ? QString(250, u'a') + u".ini"_s : u"arfolyam.ini"_s);
    // The third value is left empty.
    writeSettings(settingsPath, {m_sources->mnb.url(), m_sources->otp.origin(), QString()});
    const QByteArray settingsBefore = fileBytes(settingsPath);
    // Confirms the file was really written before it is locked.
    QVERIFY(settingsBefore.contains("MNBServiceUrl"));
    // Gives the owner full rights on the folder again when the test ends, skipped or not, so it
    // can be cleaned up. The guard is declared after `folder`, so it runs first.
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    if (obstacle == u"folder"_s) {
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        // If this probe can still be created, permissions do not bind this user, and the row has
        // nothing to prove.
        QFile probe(folder.filePath(u"probe"_s));
        if (probe.open(QIODevice::WriteOnly))
            QSKIP("A read-only folder does not stop this user from writing.");
    } else if (obstacle == u"file"_s) {
        QVERIFY(QFile::setPermissions(settingsPath, QFile::ReadOwner));
        if (QFileInfo(settingsPath).isWritable())
            QSKIP("A read-only file does not stop this user from writing.");
    }

    WizardWindow w({u"/d"_s + db.path()}, settingsPath);
    QVERIFY(w.show());
    w.chooseBank(CentralBank);
    w.pressNext();
    WIZARD_WAIT_COMPARE(w.page(), u"Settings"_s);
    WizardWindow::clickTickBox(w.rateList(), u"EUR"_s);
    w.pressNext();
    WIZARD_WAIT_COMPARE(w.page(), u"Finished"_s);

    // Exactly one warning box, naming the file and using the window's title as its caption.
    QCOMPARE(m_boxes->boxes().size(), 1);
    const MessageBoxAnswerer::Box box = m_boxes->boxes().first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.text, u"Unable to write to "_s + settingsPath);
    QCOMPARE(box.caption, w.form().windowTitle());
    // The insert went ahead.
    QCOMPARE(rateRows(db), QList<QStringList>{centralBankRow(u"EUR"_s)});
    QCOMPARE(fileBytes(settingsPath), settingsBefore);
    // Only the settings file is left in the folder, with no replacement file beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(settingsPath).fileName()});
}

// Installed, the sources come from the system's settings file and the ticks
// go to the user's own, which the wizard makes; the system's stays as it is.
void TestWizardRuns::ticksKeptApartFromTheSettings()
{
    SuiteDatabase db;
    fillSuite(db);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString settingsPath = folder.filePath(u"etc/arfolyam.ini"_s);
    // Only the system folder exists. The selection's folder is not made here, so the wizard has to
    // create it.
    QVERIFY(QDir().mkpath(folder.filePath(u"etc"_s)));
    writeSettings(settingsPath, {m_sources->mnb.url(), m_sources->otp.origin(), QString()});
    const QByteArray settingsBefore = fileBytes(settingsPath);
    const QString selectionPath = folder.filePath(u"config/arfolyam/arfolyam.ini"_s);

    // `WizardFiles` gives the wizard one path to read the sources from and another to write the
    // ticks to.
    WizardWindow w({u"/d"_s + db.path()}, WizardFiles(settingsPath, selectionPath));
    QVERIFY(w.show());
    w.chooseBank(CentralBank);
    w.pressNext();
    WIZARD_WAIT_COMPARE(w.page(), u"Settings"_s);
    WizardWindow::clickTickBox(w.rateList(), u"EUR"_s);
    w.pressNext();
    WIZARD_WAIT_COMPARE(w.page(), u"Finished"_s);

    QVERIFY(m_boxes->boxes().isEmpty());
    QCOMPARE(fileBytes(settingsPath), settingsBefore);
    // EUR is stored as ticked and USD as not, read from the central bank's section of the user's
    // file.
    QCOMPARE(readStoredSelection(selectionPath, u"Magyar Nemzeti Bank"_s, {u"EUR"_s, u"USD"_s}),
             (QVector<bool>{true, false}));
    QVERIFY(!rateRows(db).isEmpty());
}

// The suite's bank codes cannot be read when the window is made: the error
// page is what the user first sees, with only Kilépés to press.
void TestWizardRuns::suiteUnreachableAtStart()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"ADAT.FDB"_s);
    QFile notADatabase(path);
    QVERIFY(notADatabase.open(QIODevice::WriteOnly));
    // 16384 bytes of 'x' make a file that is not a database.
    notADatabase.write(QByteArray(16384, 'x'));
    notADatabase.close();

    WizardWindow w({u"/d"_s + path}, m_sources->settingsPath());
    QVERIFY(w.show());
    // No wait: the error page is already the current page when `show` returns.
    QCOMPARE(w.page(), u"ErrorFinish"_s);
    const QStringList shown = w.errorMemo()->toPlainText().split(u'\n');
    QCOMPARE(shown.value(0), u"[Hibaüzenet sorszáma: 1]"_s);
    QCOMPARE(shown.value(1), u"Hiba történt az adatbázishoz való csatlakozás közben!"_s);
    QVERIFY(!w.backButton()->isEnabled());
    QVERIFY(!w.nextButton()->isEnabled());
    QVERIFY(w.cancelButton()->isEnabled());
    QCOMPARE(w.cancelButton()->text(), u"Kilépés"_s);
    QVERIFY(m_boxes->boxes().isEmpty());
}

void TestWizardRuns::jumpIsAskedAbout_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("written all the same") << u"Igen"_s;
    QTest::newRow("left out") << u"Nem"_s;
}

// A rate far from the one the books hold for the day before: the user is
// asked before anything is written, and what is answered is done; either
// way the run ends well.
void TestWizardRuns::jumpIsAskedAbout()
{
    QFETCH(QString, answer);

    SuiteDatabase db;
    fillSuite(db);
    // The day before, at midnight, in the same text form the stored rows use.
    const QString dayBefore = QDateTime(Friday.addDays(-1), QTime(0, 0)).toString(u"yyyy-MM-dd hh:mm:ss.zzz"_s);
    // A previous EUR rate of 36 for the day before: the basis that the downloaded rate is compared
    // with.
    db.execute({u"INSERT INTO ARFOLYAM (DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP) "
                "VALUES ('%1', 'MNB', 'EUR', 'HUF', 36, 36, 36)"_s.arg(dayBefore)});
    // Set before the window is made, so the question box is answered with this button.
    m_boxes->press = answer;
    {
        WizardWindow w({u"/d"_s + db.path()}, m_sources->settingsPath());
        QVERIFY(w.show());
        w.chooseBank(CentralBank);
        w.pressNext();
        WIZARD_WAIT_COMPARE(w.page(), u"Settings"_s);
        WizardWindow::clickTickBox(w.rateList(), u"EUR"_s);
        WizardWindow::clickTickBox(w.rateList(), u"JPY"_s);
        w.pressNext();
        WIZARD_WAIT_COMPARE(w.page(), u"Finished"_s);
    }
    QCOMPARE(m_boxes->boxes().size(), 1);
    const MessageBoxAnswerer::Box box = m_boxes->boxes().first();
    QCOMPARE(box.icon, QMessageBox::Question);
    const double rate = FakeMnbServer::rate(u"EUR"_s, Friday);
    // The percentage is the change against 36 with one decimal: a downloaded 54 would give (54 -
    // 36) / 36 * 100 = 50.0.
    QCOMPARE(box.text,
             u"A következő árfolyamok több mint 50%-kal eltérnek a legutóbbitól:\r\n\r\n"
             "EUR %1: %2 forint, az adatbázisban tárolt legutóbbi (%3) 36 forinthoz képest %4%-os változás "
             "(a megengedett legfeljebb 50%)\r\n\r\n"
             "Beírja ezeket is az adatbázisba? Igen: ezeket is beírja. Nem: ezeket kihagyja, a többit beírja."_s.arg(
                 Friday.toString(u"yyyy.MM.dd"_s), QString::number(rate, 'g', 12),
                 Friday.addDays(-1).toString(u"yyyy.MM.dd"_s), QString::number((rate - 36) / 36 * 100, 'f', 1)));
    // JPY and the earlier EUR row are there in both rows; the new EUR row is added only when the
    // answer is Igen.
    QList<QStringList> rows{centralBankRow(u"JPY"_s),
                            {dayBefore, u"MNB"_s, u"EUR"_s, u"HUF"_s, u"36"_s, u"36"_s, u"36"_s}};
    if (answer == u"Igen")
        rows << centralBankRow(u"EUR"_s);
    // Both lists are sorted, so the order in which rows come back plays no part.
    std::sort(rows.begin(), rows.end());
    QList<QStringList> stored = rateRows(db);
    std::sort(stored.begin(), stored.end());
    QCOMPARE(stored, rows);
}

void TestWizardRuns::nothingTicked_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("finish writing nothing") << u"Igen"_s;
    QTest::newRow("back to the list") << u"Nem"_s;
}

// Next with no currency ticked would end on a page of success with the
// books unchanged: the user is asked first, and told what was written.
void TestWizardRuns::nothingTicked()
{
    QFETCH(QString, answer);

    SuiteDatabase db;
    fillSuite(db);
    const QList<QStringList> suiteBefore = suiteContents(db);
    const QByteArray settingsBefore = fileBytes(m_sources->settingsPath());
    m_boxes->press = answer;
    WizardWindow w({u"/d"_s + db.path()}, m_sources->settingsPath());
    PageTrail pages(w);
    QVERIFY(w.show());
    w.chooseBank(CentralBank);
    w.pressNext();
    WIZARD_WAIT_COMPARE(w.page(), u"Settings"_s);
    // No wait: the box is answered within `pressNext`, so its effect can be checked straight away.
    w.pressNext();

    QCOMPARE(m_boxes->boxes().size(), 1);
    QCOMPARE(m_boxes->boxes()[0].icon, QMessageBox::Question);
    QCOMPARE(m_boxes->boxes()[0].text,
             u"Egyetlen pénznem sincs kijelölve, ezért a program nem ír árfolyamot az adatbázisba.\n\n"
             "Befejezi a lekérdezést árfolyamok beírása nélkül? A „Nem” gombbal visszatérhet a pénznemek "
             "kijelöléséhez."_s);
    if (answer == u"Igen") {
        // With Igen the wizard goes from Settings to `Finished` without passing through
        // DatabaseInsert.
        QCOMPARE(pages.pages(), (QStringList{u"Welcome"_s, u"Connect"_s, u"Settings"_s, u"Finished"_s}));
        QCOMPARE(w.control<QLabel>(u"SummaryLabel"_s)->text(),
                 u"Nem került árfolyam az adatbázisba: egyetlen pénznem sem volt kijelölve."_s);
    } else {
        // With Nem it stays on Settings, and both Next and the cancel button stay usable.
        QCOMPARE(pages.pages(), (QStringList{u"Welcome"_s, u"Connect"_s, u"Settings"_s}));
        QVERIFY(w.nextButton()->isEnabled());
        QVERIFY(w.cancelButton()->isEnabled());
    }
    // Either answer leaves the books and the settings file unchanged.
    QCOMPARE(suiteContents(db), suiteBefore);
    QCOMPARE(fileBytes(m_sources->settingsPath()), settingsBefore);
}

QTEST_MAIN(TestWizardRuns)
#include "TestWizardRuns.moc"
