/*
 * Tests the wizard's history settings page through a WizardWindow driven against a suite database,
 * fake bank sources and a message box answerer. Every test but the last reaches the page with
 * openHistoryPage: central bank chosen, history ticked, Next pressed. The tests then check the
 * currency list, the default period, the order in which Next's checks fail and where focus lands,
 * and that a passing period makes one GetExchangeRates call and ends with rows in the database.
 * init makes fresh fakes for each test, and cleanup destroys the window before the answerer and
 * the sources. The last, data-driven test builds the page alone in several fonts and measures its
 * date fields.
 */
#include "WizardHarness.h"

#include "wizard/HistorySettingsPage.h"
#include "wizard/WindowFont.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace WizardTest;

// The history page: the suite's currencies to tick, the period, the checks
// Next makes in their order, and a period that passes them going all the
// way into the books.
class TestHistoryPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void currenciesOfTheSuite();
    void onlyForintInTheSuite();
    void checksInOrder_data();
    void checksInOrder();
    void periodIntoTheBooks();
    void dateFieldsShowTheirWholeText_data();
    void dateFieldsShowTheirWholeText();

private:
    // A window on db, its history page reached from the central bank.
    std::unique_ptr<WizardWindow> openHistoryPage(const SuiteDatabase &db);

    // Filled once in initTestCase and shared by the tests that only read it; tests that need other
    // contents or that write build their own database.
    std::unique_ptr<SuiteDatabase> m_db;
    std::unique_ptr<FakeSources> m_sources;
    std::unique_ptr<MessageBoxAnswerer> m_boxes;
    // Held by the fixture rather than the test, so cleanup closes the window even when a QVERIFY
    // returns from the test early.
    std::unique_ptr<WizardWindow> m_window;
};

namespace {

// The window's focus widget: the one the keyboard reaches while the window
// is active, which the offscreen platform does not always give back to it
// when a box closes.
QString focusName(WizardWindow &window)
{
    // The form may have no focus widget, which gives "(none)" rather than a null dereference.
    const QWidget *focus = window.form().focusWidget();
    return focus ? focus->objectName() : u"(none)"_s;
}

// A middle rate as the list shows it: two decimals, no grouping below 1,000.
QString shownRate(const QString &code, const QDate &day)
{
    // The rate is divided by its unit and printed with two decimals and no grouping; for example a
    // rate of 245.6 for a unit of 100 gives 2.456, shown as "2.46".
    return QString::number(FakeMnbServer::rate(code, day) / FakeMnbServer::unit(code), 'f', 2);
}

} // namespace

void TestHistoryPage::initTestCase()
{
    // Read, never written: a code in lower case, and codes of two and four
    // letters beside the usual ones.
    m_db = std::make_unique<SuiteDatabase>();
    fillSuite(*m_db);
    // Against the expected list below: 'chf' is shown as CHF, 'huf' is left out with the forint,
    // and 'PLNX' and 'RO' are left out for their length.
    m_db->execute({u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('chf', 'frank', 2)"_s,
                   u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('PLNX', 'négybetűs', 2)"_s,
                   u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('RO', 'kétbetűs', 2)"_s,
                   u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('huf', 'forint kisbetűvel', 2)"_s});
}

void TestHistoryPage::init()
{
    m_sources = std::make_unique<FakeSources>();
    m_boxes = std::make_unique<MessageBoxAnswerer>();
}

void TestHistoryPage::cleanup()
{
    m_window.reset();
    m_boxes.reset();
    m_sources.reset();
}

std::unique_ptr<WizardWindow> TestHistoryPage::openHistoryPage(const SuiteDatabase &db)
{
    // The /d switch and the database path form a single argument; the settings file comes from the
    // fake sources, so no test touches a real one.
    auto window = std::make_unique<WizardWindow>(QStringList{u"/d"_s + db.path()}, m_sources->settingsPath());
    // A window that fails to show gives null, which each caller turns into a failure with QVERIFY.
    if (!window->show())
        return nullptr;
    window->chooseBank(CentralBank);
    window->toggle(window->history());
    // The page may arrive after this returns, so callers wait for HistorySettings instead of
    // checking it at once.
    window->pressNext();
    return window;
}

void TestHistoryPage::currenciesOfTheSuite()
{
    m_window = openHistoryPage(*m_db);
    QVERIFY(m_window);
    WizardWindow &w = *m_window;
    WIZARD_WAIT_COMPARE(w.page(), u"HistorySettings"_s);

    // In code order, upper case, neither forint nor a code that is not
    // three letters long; every line ticked.
    QTreeWidget *list = w.historyCurrencies();
    QCOMPARE(WizardWindow::columns(list), QStringList{u"Pénznem"_s});
    QCOMPARE(WizardWindow::codes(list), (QStringList{u"EUR"_s, u"JPY"_s, u"USD"_s, u"CHF"_s}));
    // Every listed currency starts ticked.
    QCOMPARE(WizardWindow::tickedCodes(list), WizardWindow::codes(list));

    // The database step is done; the bank's line is never marked.
    auto *databaseLabel = w.control<QLabel>(u"ConnectDatabaseLabel"_s);
    QCOMPARE(databaseLabel->text(), u"Csatlakozás a Belmora Ügyviteli Rendszer 2022 adatbázisához..."_s);
    // The finished database step is shown unbolded with its image set, while the bank's line has
    // no image.
    QVERIFY(!databaseLabel->font().bold());
    QVERIFY(!w.control<QLabel>(u"ConnectDatabaseImage"_s)->pixmap().isNull());
    QCOMPARE(w.control<QLabel>(u"Label1"_s)->text(),
             u"Csatlakozás a kiválasztott bank szerveréhez, alapadatok letöltése..."_s);
    QVERIFY(w.control<QLabel>(u"Image1"_s)->pixmap().isNull());

    // The period runs from the first day of the year to today.
    QCOMPARE(w.control<QLabel>(u"HistoryQueryLabel1"_s)->text(), u"Lekérdezés kezdőnapja"_s);
    QCOMPARE(w.control<QLabel>(u"HistoryQueryLabel2"_s)->text(), u"Lekérdezés zárónapja"_s);
    QCOMPARE(w.fromDate()->text(), u"2026.01.01"_s);
    QCOMPARE(w.toDate()->text(), u"2026.09.18"_s);
    // Ten characters fit a date in the yyyy.MM.dd form and nothing more.
    QCOMPARE(w.fromDate()->maxLength(), 10);

    QVERIFY(w.backButton()->isEnabled());
    QVERIFY(w.nextButton()->isEnabled());
    QVERIFY(w.cancelButton()->isEnabled());
    QVERIFY(m_boxes->boxes().isEmpty());
    // Reaching the page asks the bank nothing; the only bank call comes after a period passes its
    // checks.
    QVERIFY(m_sources->mnb.calls().isEmpty());
}

void TestHistoryPage::onlyForintInTheSuite()
{
    SuiteDatabase db;
    // Only the central bank and the forint, so the page has nothing to list.
    db.execute({u"INSERT INTO VHELY (KOD, NEV) VALUES ('MNB', 'Magyar Nemzeti Bank')"_s,
                u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('HUF', 'forint', 2)"_s});
    m_window = openHistoryPage(db);
    QVERIFY(m_window);
    WizardWindow &w = *m_window;
    WIZARD_WAIT_COMPARE(w.page(), u"HistorySettings"_s);
    QCOMPARE(w.historyCurrencies()->topLevelItemCount(), 0);

    // Boxes gather in the answerer, so after attempt n there are n of them; the second press shows
    // that the check fires again and the page still stays put.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        w.pressNext();
        WIZARD_WAIT_COMPARE(m_boxes->boxes().size(), attempt);
        QCOMPARE(m_boxes->boxes().last().text, u"Legalább egy pénznemet ki kell választania!"_s);
        QCOMPARE(w.page(), u"HistorySettings"_s);
    }
    QVERIFY(m_sources->mnb.calls().isEmpty());
}

void TestHistoryPage::checksInOrder_data()
{
    // Codes to click off, starting from the four that are ticked.
    QTest::addColumn<QStringList>("untick");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Empty when the period passes.
    QTest::addColumn<QString>("message");
    // The object name of the widget expected to hold focus after the box closes.
    QTest::addColumn<QString>("focus");

    const QStringList all{u"EUR"_s, u"JPY"_s, u"USD"_s, u"CHF"_s};
    const QString noCurrency = u"Legalább egy pénznemet ki kell választania!"_s;
    const QString badStart = u"A Lekérdezés kezdőnapja mező érvénytelen dátumot tartalmaz!"_s;
    const QString badEnd = u"A Lekérdezés zárónapja mező érvénytelen dátumot tartalmaz!"_s;
    const QString twoYears = u"A lekérdezés kezdő és záróéve nem térhet el egymástól!"_s;
    const QString before2000 = u"A Lekérdezés kezdőnapja nem lehet 2000. évinél kisebb!"_s;
    const QString afterToday = u"A lekérdezés kezdő- és végnapja nem lehet a mai napnál későbbi!"_s;
    // Object names of the currency list and the two date fields, where a failing check leaves the
    // focus.
    const QString list = u"lvConnectDatabase"_s;
    const QString start = u"meFromDate"_s;
    const QString end = u"meToDate"_s;

    QTest::newRow("no currency") << all << u"2026.09.01"_s << u"2026.09.18"_s << noCurrency << list;
    // February has no 30th, so the start is not a valid date.
    QTest::newRow("30 February") << QStringList() << u"2022.02.30"_s << u"2022.03.31"_s << badStart << start;
    QTest::newRow("31 September as the end") << QStringList() << u"2026.09.01"_s << u"2026.09.31"_s << badEnd << end;
    // Only five days long, yet start and end fall in different years.
    QTest::newRow("two years, a short period")
        << QStringList() << u"2021.12.31"_s << u"2022.01.05"_s << twoYears << start;
    QTest::newRow("before 2000") << QStringList() << u"1999.01.01"_s << u"1999.12.31"_s << before2000 << start;
    // The end is the day after the harness's today, yet focus goes to the start field.
    QTest::newRow("tomorrow") << QStringList() << u"2026.09.01"_s << u"2026.09.19"_s << afterToday << start;
    // The start lies after today while the end does not; the same message and focus follow.
    QTest::newRow("start after today") << QStringList() << u"2026.12.01"_s << u"2026.09.01"_s << afterToday << start;

    // The first failing check speaks.
    QTest::newRow("no currency and a bad start") << all << u"2022.02.30"_s << u"2026.09.31"_s << noCurrency << list;
    QTest::newRow("bad start and bad end") << QStringList() << u"2022.02.30"_s << u"2026.09.31"_s << badStart << start;
    // Both years are before 2000, but the year mismatch is reported first.
    QTest::newRow("two years before 2000") << QStringList() << u"1998.12.31"_s << u"1999.01.01"_s << twoYears << start;
    QTest::newRow("before 2000 and in two years")
        << QStringList() << u"1999.06.01"_s << u"2030.01.01"_s << twoYears << start;

    // Today is allowed as the end, and JPY is unticked to see it left out of the call.
    QTest::newRow("today as the end passes")
        << QStringList{u"JPY"_s} << u"2026.09.01"_s << u"2026.09.18"_s << QString() << QString();
    // A start later than the end is not checked and passes.
    QTest::newRow("start after end passes")
        << QStringList() << u"2026.05.01"_s << u"2026.04.01"_s << QString() << QString();
}

void TestHistoryPage::checksInOrder()
{
    QFETCH(QStringList, untick);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    m_window = openHistoryPage(*m_db);
    QVERIFY(m_window);
    WizardWindow &w = *m_window;
    WIZARD_WAIT_COMPARE(w.page(), u"HistorySettings"_s);
    for (const QString &code : untick)
        WizardWindow::clickTickBox(w.historyCurrencies(), code);
    // The "no currency" row clicks off all four, leaving 0 ticked.
    QCOMPARE(WizardWindow::tickedCodes(w.historyCurrencies()).size(), 4 - untick.size());
    // Only the digits are typed; the field puts in the dots itself, which the two comparisons
    // below confirm.
    w.typeDate(w.fromDate(), QString(from).remove(u'.'));
    w.typeDate(w.toDate(), QString(to).remove(u'.'));
    QCOMPARE(w.fromDate()->text(), from);
    QCOMPARE(w.toDate()->text(), to);
    // Away from the fields, so that the focus below is the check's doing.
    w.nextButton()->setFocus();
    w.pressNext();

    if (message.isEmpty()) {
        // A passing period takes the wizard on to Settings.
        WIZARD_WAIT_COMPARE(w.page(), u"Settings"_s);
        QVERIFY(m_boxes->boxes().isEmpty());
        const QList<FakeMnbCall> calls = m_sources->mnb.calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].operation, u"GetExchangeRates"_s);
        // The bank gets dashes in place of dots, so 2026.09.01 becomes 2026-09-01.
        QCOMPARE(calls[0].parameter(u"startDate"_s), QString(from).replace(u'.', u'-'));
        QCOMPARE(calls[0].parameter(u"endDate"_s), QString(to).replace(u'.', u'-'));
        QStringList wanted{u"EUR"_s, u"JPY"_s, u"USD"_s, u"CHF"_s};
        for (const QString &code : untick)
            wanted.removeOne(code);
        // The codes are comma-joined in list order minus the unticked ones; with JPY unticked this
        // is "EUR,USD,CHF".
        QCOMPARE(calls[0].parameter(u"currencyNames"_s), wanted.join(u','));
        return;
    }

    // Exactly one box, the first failing check's.
    WIZARD_WAIT_COMPARE(m_boxes->boxes().size(), 1);
    const MessageBoxAnswerer::Box box = m_boxes->boxes().first();
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.caption, w.form().windowTitle());
    QCOMPARE(w.page(), u"HistorySettings"_s);
    QCOMPARE(focusName(w), focus);
    // The fields keep what was typed, for the user to mend.
    QCOMPARE(w.fromDate()->text(), from);
    QCOMPARE(w.toDate()->text(), to);
    // A failing check stops Next before the bank is asked.
    QVERIFY(m_sources->mnb.calls().isEmpty());
}

void TestHistoryPage::periodIntoTheBooks()
{
    // Its own database, so the rows written here do not reach the shared one; without the extra
    // codes the list is EUR, JPY and USD.
    SuiteDatabase db;
    fillSuite(db);
    // Read before the window exists, to show at the end that the run left the settings file as it
    // was.
    const QByteArray settingsBefore = fileBytes(m_sources->settingsPath());
    m_window = openHistoryPage(db);
    QVERIFY(m_window);
    WizardWindow &w = *m_window;
    WIZARD_WAIT_COMPARE(w.page(), u"HistorySettings"_s);
    QCOMPARE(WizardWindow::codes(w.historyCurrencies()), (QStringList{u"EUR"_s, u"JPY"_s, u"USD"_s}));
    WizardWindow::clickTickBox(w.historyCurrencies(), u"JPY"_s);
    QCOMPARE(WizardWindow::tickedCodes(w.historyCurrencies()), (QStringList{u"EUR"_s, u"USD"_s}));
    // The end stays at today, so the period covers 14 to 18 September: five days for two
    // currencies, ten rows.
    w.typeDate(w.fromDate(), u"20260914"_s);
    w.pressNext();

    // Newest day first, as the bank answers; a preview without ticks.
    WIZARD_WAIT_COMPARE(w.page(), u"Settings"_s);
    QTreeWidget *list = w.rateList();
    QCOMPARE(WizardWindow::columns(list), (QStringList{u"Dátum"_s, u"Pénznem"_s, u"Egység"_s, u"Közép"_s}));
    QStringList expectedCells;
    QList<QStringList> expectedRows;
    // Counts down from Friday, the harness's today, to match the bank's newest-first order.
    for (QDate day = Friday; day >= QDate(2026, 9, 14); day = day.addDays(-1)) {
        for (const QString &code : {u"EUR"_s, u"USD"_s}) {
            // A list line is date, code, unit 1 and the middle rate, tab-separated.
            expectedCells << day.toString(u"yyyy.MM.dd"_s) + u'\t' + code + u"\t1\t"_s + shownRate(code, day);
            const QString rate = storedNumber(FakeMnbServer::rate(code, day));
            // A stored row holds the day at midnight, the bank, the code, HUF, and the same rate
            // three times.
            expectedRows << QStringList{
                day.toString(u"yyyy-MM-dd 00:00:00.000"_s), u"MNB"_s, code, u"HUF"_s, rate, rate, rate};
        }
    }
    QCOMPARE(WizardWindow::cells(list), expectedCells);
    QVERIFY(!WizardWindow::hasTickBoxes(list));
    // A click where a tick box would be ticks nothing.
    WizardWindow::clickTickBox(list, u"2026.09.18"_s);
    QVERIFY(!WizardWindow::hasTickBoxes(list));
    QVERIFY(!w.backButton()->isEnabled());

    w.pressNext();
    WIZARD_WAIT_COMPARE(w.page(), u"Finished"_s);
    // The rows are compared ordered by code and then by date, which the yyyy-MM-dd form sorts
    // correctly as text, so the expected rows become all EUR days and then all USD days.
    std::sort(expectedRows.begin(), expectedRows.end(),
              [](const QStringList &a, const QStringList &b) { return std::tie(a[2], a[0]) < std::tie(b[2], b[0]); });
    QCOMPARE(rateRows(db), expectedRows);
    // One step per entry, ending full.
    auto *progress = w.control<QProgressBar>(u"pbDatabaseInsert"_s);
    QVERIFY(!progress->isHidden());
    // Ten steps, one per row: five days for two currencies.
    QCOMPARE(progress->maximum(), 10);
    QCOMPARE(progress->value(), 10);
    // A history run neither reads nor writes the stored selection.
    QCOMPARE(fileBytes(m_sources->settingsPath()), settingsBefore);
    QVERIFY(m_boxes->boxes().isEmpty());
}

void TestHistoryPage::dateFieldsShowTheirWholeText_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("the window's font") << windowFont();
    QTest::newRow("a larger font") << QFont(u"Liberation Sans"_s, 11);
    QTest::newRow("a wider font") << QFont(u"Liberation Mono"_s, 10);
}

// A date and the cursor after it fit inside the field's frame and margins
// (two pixels a side), whatever font the page is drawn in.
void TestHistoryPage::dateFieldsShowTheirWholeText()
{
    QFETCH(QFont, font);
    // The page takes its font from this parent, so each row's font reaches the date fields.
    QWidget notebook;
    notebook.setFont(font);
    const HistorySettingsPage page = buildHistorySettingsPage(&notebook);
    for (QLineEdit *field : {page.meFromDate, page.meToDate}) {
        field->setText(u"2026.09.28"_s);
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        const int cursor = field->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, field);
        // The frame and a two-pixel margin come off each side; for example a contents width of 80
        // with a frame of 2 leaves 80 - 2 * 4 = 72.
        const int room = field->contentsRect().width() - 2 * (frame + 2);
        // The object name in the message tells which field failed.
        QVERIFY2(field->fontMetrics().horizontalAdvance(field->text()) + cursor <= room,
                 qPrintable(field->objectName()));
    }
}

QTEST_MAIN(TestHistoryPage)
#include "TestHistoryPage.moc"
