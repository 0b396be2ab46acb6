/*
 * Drives the currency-exchange window from its first page to Finished against a fake central-bank
 * server and a fresh temporary suite database. The test seeds the suite with banks, currencies and
 * a book currency, and writes a settings file that points the window at the fake. It then picks
 * the central bank, ticks EUR on the Settings page and presses Next. Finally it checks the single
 * stored rate row and the selection written back to the settings file.
 */
#include "fakes/FakeMnbServer.h"
#include "fakes/SuiteDatabase.h"
#include "startup/SettingsFile.h"
#include "startup/StartupSettings.h"
#include "wizard/CurrencyExchangeQueryMainForm.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// The window from its first page to Finished: the central bank's current
// rates, EUR ticked, written into a fresh suite database.
class TestWizardSmoke : public QObject {
    Q_OBJECT

private slots:
    void centralBankRateIntoTheBooks();
};

namespace {

// The window checks the central bank's current rates against the real clock.
const QDate Today = FakeMnbServer::recentWorkingDay();
// The network and the database answer within this; a failing QTRY_* waits
// three times as long, inside the test's time limit.
constexpr int DeadlineMs = 20000;

// Divides the fake's quoted rate by its unit, so a quote of 250 for a unit of 100 gives 2.5. The
// result is printed with 17 significant digits, the form the rate row is compared in.
QString storedRate(const QString &code)
{
    return QString::number(FakeMnbServer::rate(code, Today) / FakeMnbServer::unit(code), 'g', 17);
}

} // namespace

void TestWizardSmoke::centralBankRateIntoTheBooks()
{
    FakeMnbServer mnb;
    // Sets the fake's current day to the same day the window checks against the clock.
    mnb.setCurrentDay(Today);
    SuiteDatabase db;
    // The expected rate row pairs EUR with HUF, the currency set as KONYVDEV here.
    db.execute({u"INSERT INTO VHELY (KOD, NEV) VALUES ('MNB', 'Magyar Nemzeti Bank')"_s,
                u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('HUF', 'forint', 2)"_s,
                u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('EUR', 'euró', 2)"_s,
                u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('USD', 'dollár', 2)"_s,
                u"INSERT INTO CNFKOZOS (KONYVDEV) VALUES ('HUF')"_s});
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString settingsPath = folder.filePath(u"arfolyam.ini"_s);
    QFile settingsFile(settingsPath);
    QVERIFY(settingsFile.open(QIODevice::WriteOnly));
    // A single key in the Sources section, with CRLF line ends, that points the window at the
    // fake's address.
    settingsFile.write((u"[Sources]\r\nMNBServiceUrl="_s + mnb.url() + u"\r\n"_s).toUtf8());
    settingsFile.close();

    // The startup argument is /d joined to the database path, parsed by readStartupSettings.
    CurrencyExchangeQueryMainForm form(readStartupSettings({u"/d"_s + db.path()}), settingsPath);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *notebook = form.findChild<QStackedWidget *>(u"Notebook"_s);
    auto *next = form.findChild<QPushButton *>(u"NextButton"_s);
    QVERIFY(notebook && next);
    const auto page = [notebook] { return notebook->currentWidget()->objectName(); };
    QCOMPARE(page(), u"Welcome"_s);
    // Next stays disabled until a bank is chosen.
    QVERIFY(!next->isEnabled());

    QRadioButton *centralBank = nullptr;
    // The radio button is found by its caption. Choosing it must also select the matching suite
    // entry in the banks combo, which the next check confirms.
    for (auto *button : form.findChild<QGroupBox *>(u"bank"_s)->findChildren<QRadioButton *>()) {
        if (button->text() == u"Magyar Nemzeti Bank (MNB)"_s)
            centralBank = button;
    }
    QVERIFY(centralBank);
    QTest::mouseClick(centralBank, Qt::LeftButton);
    QCOMPARE(form.findChild<QComboBox *>(u"banks"_s)->currentText(), u"MNB   - Magyar Nemzeti Bank"_s);
    QVERIFY(next->isEnabled());

    QTest::mouseClick(next, Qt::LeftButton);
    // Leaving Welcome waits on the download, so the page is polled rather than read once.
    QTRY_COMPARE_WITH_TIMEOUT(page(), u"Settings"_s, DeadlineMs);
    auto *rates = form.findChild<QTreeWidget *>(u"ListView"_s);
    QCOMPARE(rates->topLevelItemCount(), FakeMnbServer::currencies().size());
    const QList<QTreeWidgetItem *> euro = rates->findItems(u"EUR"_s, Qt::MatchExactly, 0);
    QCOMPARE(euro.size(), 1);
    // EUR starts unticked, so the stored tick can only come from this test.
    QCOMPARE(euro[0]->checkState(0), Qt::Unchecked);
    euro[0]->setCheckState(0, Qt::Checked);

    QTest::mouseClick(next, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(page(), u"Finished"_s, DeadlineMs);

    // Exactly one row is expected: EUR on the current day at midnight, with all three rate columns
    // equal to the per-unit rate.
    QCOMPARE(db.rows(u"SELECT DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP FROM ARFOLYAM"_s),
             (QList<QStringList>{{Today.toString(u"yyyy-MM-dd 00:00:00.000"_s), u"MNB"_s, u"EUR"_s, u"HUF"_s,
                                  storedRate(u"EUR"_s), storedRate(u"EUR"_s), storedRate(u"EUR"_s)}}));
    // Every listed currency is stored, EUR alone ticked.
    const QStringList codes = FakeMnbServer::currencies();
    // Every listed currency has an entry in the stored selection; all are false except EUR.
    QVector<bool> expected(codes.size(), false);
    expected[codes.indexOf(u"EUR"_s)] = true;
    QCOMPARE(readStoredSelection(settingsPath, u"Magyar Nemzeti Bank"_s, codes), expected);
    QFile stored(settingsPath);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // Counts the raw "=0" occurrences: with 30 listed codes, 29 are expected.
    QCOMPARE(stored.readAll().count("=0"), codes.size() - 1);
}

QTEST_MAIN(TestWizardSmoke)
#include "TestWizardSmoke.moc"
