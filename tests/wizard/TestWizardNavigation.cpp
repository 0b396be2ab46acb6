/*
 * Qt Test cases that drive a whole `WizardWindow` through the harness and check the order of
 * pages, the Back and Cancel buttons, queued clicks, the keyboard and closing. `init` gives each
 * test fresh fake sources and a `MessageBoxAnswerer`, and `cleanup` fails the test if any message
 * box was recorded. A `PageTrail` attached to the window records each page entered, and the tests
 * compare that record with entries built from the constants below. `queueClick` and
 * `ClickWhenLeft` post mouse events rather than send them, so a click reaches the window only when
 * the code under test next lets events through. Tests that change nothing share `m_db`; the others
 * make their own `SuiteDatabase`.
 */
#include "WizardHarness.h"

#include "wizard/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace WizardTest;

// The order of the pages in each kind of run, with the header band and the
// buttons each shows; Back from the history page; and Cancel, which leaves
// the books and the settings file as they were.
class TestWizardNavigation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagesOfARun_data();
    void pagesOfARun();
    void backFromTheHistoryPage();
    void cancelTouchesNothing_data();
    void cancelTouchesNothing();
    void doubleClickOnNext();
    void clickQueuedAsAPageOpens_data();
    void clickQueuedAsAPageOpens();
    void keyboardGoesThrough_data();
    void keyboardGoesThrough();
    void closeWaitsWhileAPageWorks();

private:
    // Filled once in `initTestCase` and shared by the tests that must leave the books unchanged;
    // `cancelTouchesNothing` checks that its contents stay the same.
    std::unique_ptr<SuiteDatabase> m_db;
    // Rebuilt by `init` for every test, so a settings file or a queued fake answer never carries
    // over from one test to the next.
    std::unique_ptr<FakeSources> m_sources;
    // Rebuilt for each test; `cleanup` requires that it recorded no box, so any message box during
    // a navigation test fails that test.
    std::unique_ptr<MessageBoxAnswerer> m_boxes;
};

namespace {

// Caption of the cancel button on the pages before the end; `Exit` is the caption on `Finished`
// and `ErrorFinish`.
const QString Cancel = u"Mégsem"_s;
const QString Exit = u"Kilépés"_s;

// `next` is false only for the first entry, made before any bank is chosen, while Next is still
// off (see `keyboardGoesThrough`); every later Welcome entry uses true.
QString welcome(bool next)
{
    return PageTrail::entry(u"Welcome"_s, u"Üdvözli Önt a Belmora árfolyam-lekérdező"_s,
                            u"Adja meg, melyik bank melyik árfolyam-típusát kívánja lekérdezni."_s, false, next,
                            Cancel);
}

// The only page here whose entry has both flags set, because Back is pressed from it in
// `backFromTheHistoryPage`.
const QString HistorySettings =
    PageTrail::entry(u"HistorySettings"_s, u"Devizák kiválasztása"_s,
                     u"Jelölje ki a frissítendő devizanemeket és a lekérdezés intervallumát."_s, true, true, Cancel);

// The same words in a history run.
const QString Connect = PageTrail::entry(
    u"Connect"_s, u"Aktuális árfolyamok letöltése a kiválasztott bank szerveréről"_s,
    u"A program jelenleg az árfolyamokat kérdezi le a kiválasztott bank szerveréről. Kérjük várjon..."_s, false, false,
    u"-"_s);

// `CurrentSettings` and `HistorySettingsReview` share the page name and title and differ only in
// the subtitle, so the trail shows which kind of run reached the Settings page.
const QString CurrentSettings = PageTrail::entry(
    u"Settings"_s, u"Devizák és árfolyamok áttekintése"_s,
    u"Ezen a képernyőn kiválaszthatja, mely devizákat kívánja importálni a Belmora Ügyviteli Rendszer 2022 alá"_s,
    false, true, Cancel);

const QString HistorySettingsReview = PageTrail::entry(
    u"Settings"_s, u"Devizák és árfolyamok áttekintése"_s,
    u"Ezen a képernyőn importálás előtt megtekintheti a program által generált árfolyamokat"_s, false, true, Cancel);

// Like `Connect`, this working page records both flags false and "-" in place of a cancel caption.
const QString DatabaseInsert =
    PageTrail::entry(u"DatabaseInsert"_s, u"Devizanemek és árfolyamok létrehozás"_s,
                     u"A program jelenleg a Belmora Ügyviteli Rendszer 2022-t aktualizálja a kiválasztott árfolyamok "
                     "létrehozásával. Kis türelmet..."_s,
                     false, false, u"-"_s);

const QString Finished = PageTrail::entry(
    u"Finished"_s, u"Devizanemek és árfolyamok létrehozása sikeresen megtörtént"_s,
    u"A program sikeresen frissítette a Belmora Ügyviteli Rendszer 2022-t a kiválasztott árfolyamokkal."_s, false,
    false, Exit);

// Same flags and caption as `Finished`; both failure rows of `pagesOfARun` end on it.
const QString ErrorFinish =
    PageTrail::entry(u"ErrorFinish"_s, u"Devizanemek és árfolyamok létrehozása nem sikerült"_s,
                     u"A program nem tudta frissíteni a Belmora Ügyviteli Rendszer 2022-t. Az oko(ka)t a lenti listán "
                     "láthatja."_s,
                     false, false, Exit);

// A second click of the user, still waiting in the window's queue when the
// first one's page starts.
void queueClick(QPushButton *button)
{
    // The click lands in the button's centre, in its own coordinates; the global position is also
    // required by the `QMouseEvent` constructor.
    const QPointF centre = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(centre);
    // A press followed by a release, which is what a button needs to emit `clicked`. The press
    // reports the left button as held, and the release reports no button held.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // `postEvent` queues the event and returns, and Qt takes ownership of it. The click is
        // delivered only when an event loop next runs, which may be in the middle of a page's
        // work.
        QCoreApplication::postEvent(button,
                                    new QMouseEvent(type, centre, global, Qt::LeftButton,
                                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                    Qt::NoModifier));
    }
}

// Queues a click on the button when the page is left, before the next
// page's handler lets pending messages through: a click the user made
// while the page's last work ran.
class ClickWhenLeft : public QObject {
public:
    // Watches only the page passed in. The object must stay alive until that page is hidden, so
    // the tests keep it on the stack for the whole test.
    ClickWhenLeft(QWidget *page, QPushButton *button)
        : m_button(button)
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The page gets `Hide` when the wizard moves away from it. The filter removes itself
        // first, so a later hide, for example after Back, queues no second click.
        if (event->type() == QEvent::Hide) {
            watched->removeEventFilter(this);
            queueClick(m_button);
        }
        // Returning false lets the page handle every event as usual.
        return false;
    }

private:
    QPushButton *m_button;
};

// Presses a key where the keyboard's focus is, as the user does.
void pressKey(WizardWindow &w, Qt::Key key)
{
    // The key goes where focus is, as it does for the user. If nothing has focus, it goes to the
    // form so the keystroke is not lost.
    QWidget *focus = w.form().focusWidget();
    QTest::keyClick(focus ? focus : &w.form(), key);
    // Runs what the key set off before the caller checks the page.
    QCoreApplication::processEvents();
}

} // namespace

void TestWizardNavigation::initTestCase()
{
    // For the cases that write nothing.
    m_db = std::make_unique<SuiteDatabase>();
    // Filled once for the whole class; only tests that write nothing use it.
    fillSuite(*m_db);
}

void TestWizardNavigation::init()
{
    m_sources = std::make_unique<FakeSources>();
    m_boxes = std::make_unique<MessageBoxAnswerer>();
}

void TestWizardNavigation::cleanup()
{
    // The check must run before `reset`. Any recorded box fails the test, and the box texts are
    // joined into the failure message.
    QVERIFY2(m_boxes->boxes().isEmpty(), qPrintable(m_boxes->texts().join(u'\n')));
    m_boxes.reset();
    m_sources.reset();
}

void TestWizardNavigation::pagesOfARun_data()
{
    QTest::addColumn<bool>("history");
    QTest::addColumn<bool>("bankFails");
    QTest::addColumn<bool>("databaseGoes");
    QTest::addColumn<QStringList>("trail");

    // A current-rate run goes from `Connect` to the Settings page with no page for choosing
    // settings before the download.
    QTest::newRow("current rates") << false << false << false
                                   << QStringList{welcome(true), Connect, CurrentSettings, DatabaseInsert, Finished};
    // The history run adds `HistorySettings` before the download, and its Settings page shows the
    // review subtitle.
    QTest::newRow("history") << true << false << false << QStringList{welcome(true),         HistorySettings, Connect,
                                                                      HistorySettingsReview, DatabaseInsert,  Finished};
    // A faulty answer from the bank skips Settings and DatabaseInsert and goes from `Connect`
    // straight to `ErrorFinish`.
    QTest::newRow("the bank fails") << false << true << false << QStringList{welcome(true), Connect, ErrorFinish};
    // The database file is removed while the Settings page is open, so only the insert step can
    // fail.
    QTest::newRow("the database goes before the insert")
        << false << false << true << QStringList{welcome(true), Connect, CurrentSettings, DatabaseInsert, ErrorFinish};
}

void TestWizardNavigation::pagesOfARun()
{
    QFETCH(bool, history);
    QFETCH(bool, bankFails);
    QFETCH(bool, databaseGoes);
    QFETCH(QStringList, trail);

    SuiteDatabase db;
    fillSuite(db);
    // Only the next call to the central-bank fake answers with a fault.
    if (bankFails)
        m_sources->mnb.answerNextWithFault(u"A szolgáltatás nem elérhető."_s);
    WizardWindow w({u"/d"_s + db.path()}, m_sources->settingsPath());
    PageTrail pages(w);
    QVERIFY(w.show());
    // Only the first entry is present at show time, and Next is off in it because no bank is
    // chosen yet.
    QCOMPARE(pages.entries(), QStringList{welcome(false)});

    w.chooseBank(CentralBank);
    if (history) {
        // History is switched on before Next, so `HistorySettings` comes before `Connect`.
        w.toggle(w.history());
        w.pressNext();
        WIZARD_WAIT_COMPARE(w.page(), u"HistorySettings"_s);
    }
    w.pressNext();
    // Either page is accepted because the bank-failure row ends up on `ErrorFinish` here.
    WIZARD_WAIT_VERIFY(w.page() == u"Settings"_s || w.page() == u"ErrorFinish"_s);
    if (w.page() == u"Settings"_s) {
        if (!history)
            WizardWindow::clickTickBox(w.rateList(), u"EUR"_s);
        if (databaseGoes)
            QVERIFY(QFile::remove(db.path()));
        w.pressNext();
        WIZARD_WAIT_VERIFY(w.page() == u"Finished"_s || w.page() == u"ErrorFinish"_s);
    }
    // A wait rather than a plain compare, because the last page's entry may still be arriving.
    WIZARD_WAIT_COMPARE(pages.entries(), trail);
    if (databaseGoes || bankFails) {
        const QStringList memo = w.errorMemo()->toPlainText().split(u'\n');
        // The memo starts with a numbered header line, and the message itself is on the second
        // line.
        QCOMPARE(memo.value(0), u"[Hibaüzenet sorszáma: 1]"_s);
        QCOMPARE(memo.value(1),
                 bankFails ? u"A szolgáltatás nem elérhető."_s
                           : u"Hiba történt az adatbázishoz való csatlakozás közben!"_s);
    } else {
        // A successful run must have written rows.
        QVERIFY(!rateRows(db).isEmpty());
    }

    // The last page's Kilépés closes the window.
    w.pressCancel();
    QVERIFY(!w.isVisible());
}

void TestWizardNavigation::backFromTheHistoryPage()
{
    const QString khb = u"KHB   - K&H Bank"_s;
    const QString dayAfter = u"T+1 nap (banki árfolyamnapot követő nap)"_s;
    WizardWindow w({u"/d"_s + m_db->path()}, m_sources->settingsPath());
    PageTrail pages(w);
    QVERIFY(w.show());
    w.chooseBank(CentralBank);
    w.choose(w.datumGroup(), dayAfter);
    w.pickSuiteCode(khb);
    w.toggle(w.history());
    w.pressNext();
    WIZARD_WAIT_COMPARE(w.page(), u"HistorySettings"_s);
    // Every currency starts ticked, so this click unticks EUR and leaves JPY and USD ticked.
    WizardWindow::clickTickBox(w.historyCurrencies(), u"EUR"_s);
    QCOMPARE(WizardWindow::tickedCodes(w.historyCurrencies()), (QStringList{u"JPY"_s, u"USD"_s}));
    // Not a date: Back does not look.
    w.typeDate(w.fromDate(), u"20220230"_s);
    // The typed digits appear with dots, for example "20260301" as "2026.03.01", as the checks
    // after Back show.
    w.typeDate(w.toDate(), u"20260301"_s);

    w.pressBack();
    // No wait: Back changes the page before `pressBack` returns.
    QCOMPARE(w.page(), u"Welcome"_s);
    QCOMPARE(WizardWindow::chosen(w.bankGroup())->text(), CentralBank);
    // With the central bank chosen, the rate-type group holds the single item "Deviza", and it
    // stays selected.
    QCOMPARE(WizardWindow::itemTexts(w.rateTypeGroup()), QStringList{u"Deviza"_s});
    QCOMPARE(w.rateTypeGroup()->itemIndex(), 0);
    QCOMPARE(WizardWindow::chosen(w.datumGroup())->text(), dayAfter);
    QCOMPARE(w.suiteCodes()->currentText(), khb);
    QVERIFY(w.onlyMiddle()->isChecked());
    QVERIFY(w.history()->isChecked());
    QVERIFY(w.history()->isEnabled());
    // Welcome is the first page, so Back stays off, while Next stays on because a bank is still
    // chosen.
    QVERIFY(!w.backButton()->isEnabled());
    QVERIFY(w.nextButton()->isEnabled());

    // Coming back lists the currencies anew, every one ticked; the period
    // stays as typed.
    w.pressNext();
    WIZARD_WAIT_COMPARE(w.page(), u"HistorySettings"_s);
    // The list is built again on return: EUR is back and ticked, and the earlier untick is not
    // kept.
    QCOMPARE(WizardWindow::codes(w.historyCurrencies()), (QStringList{u"EUR"_s, u"JPY"_s, u"USD"_s}));
    QCOMPARE(WizardWindow::tickedCodes(w.historyCurrencies()), WizardWindow::codes(w.historyCurrencies()));
    // An impossible date such as 30 February is kept exactly as typed.
    QCOMPARE(w.fromDate()->text(), u"2022.02.30"_s);
    QCOMPARE(w.toDate()->text(), u"2026.03.01"_s);
    // `pages()` records every entry, returns included, so Welcome and HistorySettings each appear
    // twice.
    QCOMPARE(pages.pages(), (QStringList{u"Welcome"_s, u"HistorySettings"_s, u"Welcome"_s, u"HistorySettings"_s}));
    // The return to Welcome shows Next enabled.
    QCOMPARE(pages.entries()[2], welcome(true));
    // Neither visit to `HistorySettings` called the central-bank fake; in a history run the
    // download comes later, on `Connect`.
    QVERIFY(m_sources->mnb.calls().isEmpty());
}

void TestWizardNavigation::cancelTouchesNothing_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("escape");

    // Three pages times two ways out gives six rows, each named after its page and its way out.
    for (const QString &page : {u"Welcome"_s, u"HistorySettings"_s, u"Settings"_s}) {
        QTest::addRow("%s, Mégsem", qPrintable(page)) << page << false;
        QTest::addRow("%s, Escape", qPrintable(page)) << page << true;
    }
}

void TestWizardNavigation::cancelTouchesNothing()
{
    QFETCH(QString, page);
    QFETCH(bool, escape);

    // Stores EUR as ticked and USD as unticked for the central bank, so the Settings page opens
    // with EUR ticked and the file has content that a wrong write would change.
    m_sources->appendSettings(u"\r\n[Magyar Nemzeti Bank]\r\nEUR=1\r\nUSD=0\r\n"_s);
    // Snapshots taken before the window exists; the checks at the end compare against them byte
    // for byte and row for row.
    const QByteArray settingsBefore = fileBytes(m_sources->settingsPath());
    const QList<QStringList> suiteBefore = suiteContents(*m_db);

    WizardWindow w({u"/d"_s + m_db->path()}, m_sources->settingsPath());
    QVERIFY(w.show());
    w.chooseBank(CentralBank);
    if (page == u"HistorySettings"_s) {
        w.toggle(w.history());
        w.pressNext();
        WIZARD_WAIT_COMPARE(w.page(), page);
    } else if (page == u"Settings"_s) {
        w.pressNext();
        WIZARD_WAIT_COMPARE(w.page(), page);
        // The stored choice shows; the user changes it and thinks again.
        QCOMPARE(WizardWindow::tickedCodes(w.rateList()), QStringList{u"EUR"_s});
        WizardWindow::clickTickBox(w.rateList(), u"USD"_s);
        QCOMPARE(WizardWindow::tickedCodes(w.rateList()), (QStringList{u"EUR"_s, u"USD"_s}));
    }
    QCOMPARE(w.page(), page);

    if (escape) {
        QWidget *focus = w.form().focusWidget();
        // Escape is sent without processing events afterwards, so the window must already be
        // hidden when the key call returns.
        QTest::keyClick(focus ? focus : &w.form(), Qt::Key_Escape);
    } else {
        w.pressCancel();
    }
    QVERIFY(!w.isVisible());
    QCOMPARE(fileBytes(m_sources->settingsPath()), settingsBefore);
    QCOMPARE(suiteContents(*m_db), suiteBefore);
    // Only a run that reached Settings downloaded, and it did so exactly once; Cancel adds no
    // call.
    QCOMPARE(m_sources->mnb.calls().size(), page == u"Settings"_s ? 1 : 0);
}

// Next pressed twice in a row: the working page the first click opens does
// its work, and the second click moves nothing past it.
void TestWizardNavigation::doubleClickOnNext()
{
    SuiteDatabase db;
    fillSuite(db);
    WizardWindow w({u"/d"_s + db.path()}, m_sources->settingsPath());
    PageTrail pages(w);
    QVERIFY(w.show());
    w.chooseBank(CentralBank);

    // The queued click waits while `pressNext` starts the download. It is delivered when the
    // working page lets events through, and it meets that page's buttons.
    queueClick(w.nextButton());
    w.pressNext();
    WIZARD_WAIT_COMPARE(w.page(), u"Settings"_s);
    // The rate list is filled, so the second click did not leave Settings before the list arrived.
    QVERIFY(!w.codes(w.rateList()).isEmpty());
    WizardWindow::clickTickBox(w.rateList(), u"EUR"_s);

    queueClick(w.nextButton());
    w.pressNext();
    // The second queued click, delivered during the insert, must not run the insert again or move
    // past `Finished`.
    WIZARD_WAIT_COMPARE(w.page(), u"Finished"_s);
    QCOMPARE(pages.pages(),
             (QStringList{u"Welcome"_s, u"Connect"_s, u"Settings"_s, u"DatabaseInsert"_s, u"Finished"_s}));
    // One download in spite of the two clicks on Next in a row.
    QCOMPARE(m_sources->mnb.calls().size(), 1);
    // One EUR row: the insert ran once.
    QCOMPARE(db.rows(u"SELECT DKOD FROM ARFOLYAM"_s), QList<QStringList>{{u"EUR"_s}});
}

// Alt+F4, a session's end or Escape in the middle of a download: the window
// stays, and the page finishes its work.
void TestWizardNavigation::closeWaitsWhileAPageWorks()
{
    WizardWindow w({u"/d"_s + m_db->path()}, m_sources->settingsPath());
    QVERIFY(w.show());
    w.chooseBank(CentralBank);
    QString pageWhenTried;
    // Starts as true, so `closed` becomes false only if the timer fired and `close()` was refused.
    bool closed = true;
    // Runs inside the page's work, the first time it lets messages through.
    QTimer::singleShot(0, &w.form(), [&] {
        pageWhenTried = w.page();
        // `QWidget::close` returns false when the close event is ignored, that is, when the window
        // refused to close.
        closed = w.form().close();
        QTest::keyClick(&w.form(), Qt::Key_Escape);
    });
    w.pressNext();
    WIZARD_WAIT_COMPARE(w.page(), u"Settings"_s);
    // Proves the close attempt came while Connect was the current page.
    QCOMPARE(pageWhenTried, u"Connect"_s);
    QVERIFY(!closed);
    QVERIFY(w.isVisible());
    // The page finished its work: the download filled the list.
    QVERIFY(!w.codes(w.rateList()).isEmpty());
}

void TestWizardNavigation::clickQueuedAsAPageOpens_data()
{
    // The page whose leaving queues the click, and the button clicked.
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("bankFails");
    QTest::addColumn<QStringList>("pages");

    // Trails shared by the rows: one that stops on Settings and one that goes on to `Finished`.
    const QStringList toSettings{u"Welcome"_s, u"Connect"_s, u"Settings"_s};
    const QStringList toFinished = toSettings + QStringList{u"DatabaseInsert"_s, u"Finished"_s};
    // Back is queued as Connect is left, so it reaches Settings as that page opens; the trail must
    // stop there and not return to Welcome.
    QTest::newRow("Back as the rate list opens") << u"Connect"_s << u"back"_s << false << toSettings;
    QTest::newRow("Next during the final commit") << u"DatabaseInsert"_s << u"next"_s << false << toFinished;
    QTest::newRow("Back during the final commit") << u"DatabaseInsert"_s << u"back"_s << false << toFinished;
    // With the bank failing, the queued Back meets `ErrorFinish`, where Back is off.
    QTest::newRow("Back as the error page opens")
        << u"Connect"_s << u"back"_s << true << QStringList{u"Welcome"_s, u"Connect"_s, u"ErrorFinish"_s};
}

// A click still in the queue when a page opens meets that page's buttons,
// not those of the page before: it neither moves the wizard nor runs a
// step again.
void TestWizardNavigation::clickQueuedAsAPageOpens()
{
    QFETCH(QString, left);
    QFETCH(QString, button);
    QFETCH(bool, bankFails);
    QFETCH(QStringList, pages);

    SuiteDatabase db;
    fillSuite(db);
    if (bankFails)
        m_sources->mnb.answerNextWithFault(u"A szolgáltatás nem elérhető."_s);
    WizardWindow w({u"/d"_s + db.path()}, m_sources->settingsPath());
    PageTrail trail(w);
    QVERIFY(w.show());
    w.chooseBank(CentralBank);
    // The watcher is attached to the page widget named by `left`. It lives on the stack for the
    // whole test and queues its click once, the first time that page is hidden.
    ClickWhenLeft click(w.control<QWidget>(left), button == u"next" ? w.nextButton() : w.backButton());

    w.pressNext();
    WIZARD_WAIT_VERIFY(w.page() == u"Settings"_s || w.page() == u"ErrorFinish"_s);
    // Only rows whose trail ends on `Finished` go on to the insert. The error row is left where it
    // is.
    if (pages.last() == u"Finished" && w.page() == u"Settings"_s) {
        WizardWindow::clickTickBox(w.rateList(), u"EUR"_s);
        w.pressNext();
        WIZARD_WAIT_VERIFY(w.page() == u"Finished"_s || w.page() == u"ErrorFinish"_s);
    }
    // Lets a still-queued click arrive before the checks, so any move it caused would show up in
    // the trail.
    QCoreApplication::processEvents();
    QCOMPARE(trail.pages(), pages);
    // In every row a queued click leads to no second download.
    QCOMPARE(m_sources->mnb.calls().size(), 1);
    // Rows that reach `Finished` have written EUR once; the others have written nothing.
    QCOMPARE(db.rows(u"SELECT DKOD FROM ARFOLYAM"_s),
             pages.last() == u"Finished" ? QList<QStringList>{{u"EUR"_s}} : QList<QStringList>());
}

void TestWizardNavigation::keyboardGoesThrough_data()
{
    QTest::addColumn<Qt::Key>("lastKey");
    QTest::newRow("Enter on the last page") << Qt::Key_Return;
    QTest::newRow("Escape on the last page") << Qt::Key_Escape;
}

// Enter presses Next wherever it is enabled, and Kilépés on the last page;
// Escape is Kilépés there too.
void TestWizardNavigation::keyboardGoesThrough()
{
    QFETCH(Qt::Key, lastKey);

    SuiteDatabase db;
    fillSuite(db);
    WizardWindow w({u"/d"_s + db.path()}, m_sources->settingsPath());
    QVERIFY(w.show());
    // No bank yet: Next is off, and so is Enter.
    pressKey(w, Qt::Key_Return);
    QCOMPARE(w.page(), u"Welcome"_s);

    w.chooseBank(CentralBank);
    // Return with a bank chosen acts as Next and goes through `Connect` to Settings.
    pressKey(w, Qt::Key_Return);
    WIZARD_WAIT_COMPARE(w.page(), u"Settings"_s);
    WizardWindow::clickTickBox(w.rateList(), u"EUR"_s);
    // Enter on the keypad acts like Return and starts the insert.
    pressKey(w, Qt::Key_Enter);
    WIZARD_WAIT_COMPARE(w.page(), u"Finished"_s);
    QCOMPARE(db.rows(u"SELECT DKOD FROM ARFOLYAM"_s), QList<QStringList>{{u"EUR"_s}});

    // On the last page either key acts as Kilépés and closes the window.
    pressKey(w, lastKey);
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(TestWizardNavigation)
#include "TestWizardNavigation.moc"
