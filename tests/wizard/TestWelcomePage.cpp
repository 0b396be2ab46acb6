/*
 * Checks the Welcome page of a wizard opened with no switches but the database path. The cases
 * cover the controls on show and how choosing a bank rewrites the rate types and locks the two
 * tick boxes. They also cover how the suite-code box picks an entry from the VHELY table, when
 * Next opens, and what assistive technology sees. initTestCase makes one database and one
 * FakeSources for the whole run. Each test rewrites VHELY through setSuiteBanks and opens a window
 * with openWindow. cleanup then destroys the window and asserts that no rate source was asked.
 */
#include "WizardHarness.h"

#include "wizard/RadioGroup.h"
#include "wizard/WelcomePage.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace WizardTest;

// The first page: what it offers at the start, what choosing a bank locks
// and presets, which of the suite's bank codes it picks, and when Next
// opens. Nothing here leaves the page, so one database serves every case.
class TestWelcomePage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void firstLook();
    void bankLocksAndDefaults_data();
    void bankLocksAndDefaults();
    void suiteCodeOfTheBank_data();
    void suiteCodeOfTheBank();
    void nextWantsBankAndCode();
    void windowForAssistiveTechnology();
    void bankByAnyMeans_data();
    void bankByAnyMeans();
    void chosenBankAgainChangesNothing_data();
    void chosenBankAgainChangesNothing();
    void datumIndex();

private:
    // The suite's bank table becomes these "code|name" rows.
    void setSuiteBanks(const QStringList &rows);
    // Opens a window over the shared database with only the /d switch and shows it; gives null
    // when show() fails, which every caller checks with QVERIFY.
    std::unique_ptr<WizardWindow> openWindow();

    std::unique_ptr<SuiteDatabase> m_db;
    std::unique_ptr<FakeSources> m_sources;
    // Kept as a member so cleanup can destroy it before checking the fake sources.
    std::unique_ptr<WizardWindow> m_window;
};

void TestWelcomePage::initTestCase()
{
    m_db = std::make_unique<SuiteDatabase>();
    fillSuite(*m_db);
    m_sources = std::make_unique<FakeSources>();
}

void TestWelcomePage::cleanup()
{
    // Destroying the window first means the source checks cover everything up to its teardown.
    m_window.reset();
    QVERIFY(m_sources->mnb.calls().isEmpty());
    QVERIFY(m_sources->otp.requests().isEmpty());
}

void TestWelcomePage::setSuiteBanks(const QStringList &rows)
{
    // Deleting first replaces the table outright; an empty list leaves VHELY empty, as the
    // empty-bank-table row needs.
    QStringList statements{u"DELETE FROM VHELY"_s};
    for (const QString &row : rows) {
        const QStringList fields = row.split(u'|');
        // Fields go in untrimmed, so rows such as "CIB |CIB Bank" reach the table with their
        // blanks for the page to deal with.
        statements << u"INSERT INTO VHELY (KOD, NEV) VALUES ('%1', '%2')"_s.arg(fields[0], fields[1]);
    }
    m_db->execute(statements);
}

std::unique_ptr<WizardWindow> TestWelcomePage::openWindow()
{
    auto window = std::make_unique<WizardWindow>(QStringList{u"/d"_s + m_db->path()}, m_sources->settingsPath());
    if (!window->show())
        return nullptr;
    return window;
}

void TestWelcomePage::firstLook()
{
    // Codes are given out of order and with stray blanks, one after a code and others around a
    // name, to check the combo box sorts and trims them.
    setSuiteBanks({u"MNB|Magyar Nemzeti Bank"_s, u"OTP|  Országos TakarékPénztár "_s, u"KHB|K&H Bank"_s,
                   u"UNICRED|UniCredit Bank"_s, u"CIB |CIB Bank"_s});
    m_window = openWindow();
    QVERIFY(m_window);
    WizardWindow &w = *m_window;

    QCOMPARE(w.page(), u"Welcome"_s);
    QCOMPARE(w.control<QLabel>(u"Label2"_s)->text(),
             u"Kérem, a lekérdezés indítása előtt ellenőrizze a számitógép dátumát!"_s);

    QCOMPARE(w.bankGroup()->title(), u"Bank választás"_s);
    QCOMPARE(WizardWindow::itemTexts(w.bankGroup()), (QStringList{CentralBank, OtpBank}));
    QVERIFY(!WizardWindow::chosen(w.bankGroup()));
    QCOMPARE(w.rateTypeGroup()->title(), u"Árfolyam-típus"_s);
    QVERIFY(WizardWindow::itemTexts(w.rateTypeGroup()).isEmpty());
    QCOMPARE(w.datumGroup()->title(), u"Dátum képzés"_s);
    QCOMPARE(WizardWindow::itemTexts(w.datumGroup()),
             (QStringList{u"T-2 nap (banki árfolyamnapot megelőző nap előtti nap)"_s,
                          u"T-1 nap (banki árfolyamnapot megelőző nap)"_s, u"T (banki árfolyamnappal egyező nap)"_s,
                          u"T+1 nap (banki árfolyamnapot követő nap)"_s,
                          u"T+2 nap (banki árfolyamnapot követő nap utáni nap)"_s}));
    // The third choice, T, is selected from the start.
    QCOMPARE(w.datumGroup()->itemIndex(), 2);

    QCOMPARE(w.onlyMiddle()->text(), u"Csak a középárfolyam használata"_s);
    QCOMPARE(w.history()->text(), u"Visszamenőleges lekérdezés"_s);
    for (const QCheckBox *box : {w.onlyMiddle(), w.history()}) {
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
    }

    // In code order, codes padded to five characters and never cut, names
    // without their surrounding blanks; nothing picked.
    QComboBox *codes = w.suiteCodes();
    QStringList entries;
    for (int i = 0; i < codes->count(); ++i)
        entries << codes->itemText(i);
    // "CIB " is trimmed to CIB and padded to five characters before " - ", giving three blanks in
    // all; UNICRED's seven letters are kept whole, with a single blank.
    QCOMPARE(entries,
             (QStringList{u"CIB   - CIB Bank"_s, u"KHB   - K&H Bank"_s, u"MNB   - Magyar Nemzeti Bank"_s,
                          u"OTP   - Országos TakarékPénztár"_s, u"UNICRED - UniCredit Bank"_s}));
    QCOMPARE(codes->currentIndex(), -1);
    QVERIFY(!codes->isEditable());
    // The names line up after codes of up to five letters, in the list as
    // in the field.
    for (const QWidget *shown : {static_cast<QWidget *>(codes), static_cast<QWidget *>(codes->view())}) {
        const QFontMetrics metrics(shown->font());
        QSet<int> nameStarts;
        for (const QString &entry : entries) {
            // Only codes of up to five characters put " - " at index 5; left(8) is the padded code
            // and its separator, and one distinct width means every such name starts at the same
            // x.
            if (entry.indexOf(u" - "_s) == 5)
                nameStarts << metrics.horizontalAdvance(entry.left(8));
        }
        QCOMPARE(nameStarts.size(), 1);
    }

    QVERIFY(!w.backButton()->isEnabled());
    QVERIFY(!w.nextButton()->isEnabled());
    QVERIFY(w.cancelButton()->isEnabled());
    // Cancel carries a different label here than on the finishing pages.
    QCOMPARE(w.cancelButton()->text(), u"Mégsem"_s);
}

void TestWelcomePage::bankLocksAndDefaults_data()
{
    // What the user does, in order: "bank:<label>", "type:<text>", or the
    // name of a tick box to click.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("rateTypes");
    QTest::addColumn<int>("rateType");
    QTest::addColumn<bool>("rateTypesEnabled");
    QTest::addColumn<bool>("middleChecked");
    QTest::addColumn<bool>("middleEnabled");
    QTest::addColumn<bool>("historyChecked");
    QTest::addColumn<bool>("historyEnabled");

    const QString mnb = u"bank:"_s + CentralBank;
    const QString otp = u"bank:"_s + OtpBank;
    const QString history = u"cbQueryExchangeHistory"_s;
    const QString middle = u"cbOnlyMiddleExchangeRate"_s;
    const QStringList mnbTypes{u"Deviza"_s};
    const QStringList otpTypes{u"Deviza"_s, u"Valuta"_s, u"Csekk"_s};

    // Central bank: one type with the list disabled, middle ticked and locked, history unticked
    // but free.
    QTest::newRow("central bank") << QStringList{mnb} << mnbTypes << 0 << false << true << false << false << true;
    QTest::newRow("central bank keeps a history tick")
        << QStringList{mnb, history, mnb} << mnbTypes << 0 << false << true << false << true << true;
    // OtpBank: three types at index 0 and enabled, middle free and unticked, history unticked and
    // locked.
    QTest::newRow("OTP Bank") << QStringList{otp} << otpTypes << 0 << true << false << true << false << false;
    // A history tick made under the central bank is cleared when OtpBank locks the box.
    QTest::newRow("OTP Bank after a history tick")
        << QStringList{mnb, history, otp} << otpTypes << 0 << true << false << true << false << false;
    // Back on the central bank, middle is ticked and locked again, and history returns unticked
    // although it was ticked before OtpBank.
    QTest::newRow("central bank after OTP Bank")
        << QStringList{mnb, history, otp, middle, mnb} << mnbTypes << 0 << false << true << false << false << true;
    // Csekk and the middle tick chosen under OtpBank are forgotten after a trip through the
    // central bank.
    QTest::newRow("OTP Bank chosen anew starts from its defaults")
        << QStringList{otp, u"type:Csekk"_s, middle, mnb, otp} << otpTypes << 0 << true << false << true << false
        << false;
    // Without a change of bank, OtpBank keeps the type and middle tick the user set.
    QTest::newRow("OTP Bank's own choices")
        << QStringList{otp, u"type:Valuta"_s, middle} << otpTypes << 1 << true << true << true << false << false;
}

void TestWelcomePage::bankLocksAndDefaults()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, rateTypes);
    QFETCH(int, rateType);
    QFETCH(bool, rateTypesEnabled);
    QFETCH(bool, middleChecked);
    QFETCH(bool, middleEnabled);
    QFETCH(bool, historyChecked);
    QFETCH(bool, historyEnabled);

    setSuiteBanks({u"MNB|Magyar Nemzeti Bank"_s, u"OTP|Országos TakarékPénztár"_s});
    m_window = openWindow();
    QVERIFY(m_window);
    WizardWindow &w = *m_window;
    for (const QString &action : actions) {
        if (action.startsWith(u"bank:"_s)) {
            w.chooseBank(action.mid(5));
        } else if (action.startsWith(u"type:"_s)) {
            w.choose(w.rateTypeGroup(), action.mid(5));
        } else {
            QCheckBox *box = w.control<QCheckBox>(action);
            // A box the actions click must be enabled and must flip, so a wrongly locked box fails
            // here rather than in the final checks.
            QVERIFY2(box->isEnabled(), qPrintable(action));
            const bool before = box->isChecked();
            w.toggle(box);
            QCOMPARE(box->isChecked(), !before);
        }
    }

    QCOMPARE(WizardWindow::itemTexts(w.rateTypeGroup()), rateTypes);
    QCOMPARE(w.rateTypeGroup()->itemIndex(), rateType);
    QCOMPARE(w.rateTypeGroup()->isEnabled(), rateTypesEnabled);
    QCOMPARE(w.onlyMiddle()->isChecked(), middleChecked);
    QCOMPARE(w.onlyMiddle()->isEnabled(), middleEnabled);
    QCOMPARE(w.history()->isChecked(), historyChecked);
    QCOMPARE(w.history()->isEnabled(), historyEnabled);
    // A locked box stays as it is under the mouse.
    for (QCheckBox *box : {w.onlyMiddle(), w.history()}) {
        if (box->isEnabled())
            continue;
        w.toggle(box);
        // The click must leave a locked box at its expected value.
        QCOMPARE(box->isChecked(), box == w.onlyMiddle() ? middleChecked : historyChecked);
    }
}

void TestWelcomePage::suiteCodeOfTheBank_data()
{
    // The suite's bank table, "code|name" rows.
    QTest::addColumn<QStringList>("suiteBanks");
    // Banks chosen in order; "pick:<entry>" picks a code by hand.
    QTest::addColumn<QStringList>("actions");
    // The entry picked at the end; empty for none.
    QTest::addColumn<QString>("picked");

    const QStringList both{u"MNB|Magyar Nemzeti Bank"_s, u"OTP|Országos TakarékPénztár"_s};
    QTest::newRow("central bank") << both << QStringList{CentralBank} << u"MNB   - Magyar Nemzeti Bank"_s;
    QTest::newRow("OTP Bank, the second entry") << both << QStringList{OtpBank} << u"OTP   - Országos TakarékPénztár"_s;
    // Of the codes beginning with OTP, OTPA is picked: first in code order, not first inserted.
    QTest::newRow("first of two entries beginning with the code")
        << QStringList{u"OTPB|OTP második"_s, u"OTPA|OTP első"_s, u"MNB|Magyar Nemzeti Bank"_s} << QStringList{OtpBank}
        << u"OTPA  - OTP első"_s;
    // With no exact MNB, MNBANK is matched by its prefix; its six letters take no padding.
    QTest::newRow("a longer code beginning with the code")
        << QStringList{u"KHB|K&H Bank"_s, u"MNBANK|Jegybank"_s} << QStringList{CentralBank} << u"MNBANK - Jegybank"_s;
    // The match is case-sensitive, so nothing is picked and Next stays closed.
    QTest::newRow("lower-case otp is another code")
        << QStringList{u"MNB|Magyar Nemzeti Bank"_s, u"otp|kisbetűs"_s} << QStringList{OtpBank} << QString();
    // Choosing OtpBank with no matching code clears the MNB pick, leaving index -1.
    QTest::newRow("no entry clears the earlier pick") << QStringList{u"KHB|K&H Bank"_s, u"MNB|Magyar Nemzeti Bank"_s}
                                                      << QStringList{CentralBank, OtpBank} << QString();
    QTest::newRow("no entry clears a pick by hand")
        << QStringList{u"KHB|K&H Bank"_s, u"MNB|Magyar Nemzeti Bank"_s}
        << QStringList{CentralBank, u"pick:KHB   - K&H Bank"_s, OtpBank} << QString();
    // Choosing the bank already chosen leaves a pick made by hand alone.
    QTest::newRow("the chosen bank chosen again keeps a pick by hand")
        << both << QStringList{CentralBank, u"pick:OTP   - Országos TakarékPénztár"_s, CentralBank}
        << u"OTP   - Országos TakarékPénztár"_s;
    // A different bank replaces the hand pick with its own code, and the last choice wins.
    QTest::newRow("another bank overrides a pick by hand")
        << both << QStringList{CentralBank, u"pick:OTP   - Országos TakarékPénztár"_s, OtpBank, CentralBank}
        << u"MNB   - Magyar Nemzeti Bank"_s;
    QTest::newRow("empty bank table") << QStringList() << QStringList{CentralBank, OtpBank} << QString();
}

void TestWelcomePage::suiteCodeOfTheBank()
{
    QFETCH(QStringList, suiteBanks);
    QFETCH(QStringList, actions);
    QFETCH(QString, picked);

    setSuiteBanks(suiteBanks);
    m_window = openWindow();
    QVERIFY(m_window);
    WizardWindow &w = *m_window;
    for (const QString &action : actions) {
        // mid(5) drops the five-character "pick:" prefix; any other action is a bank label.
        if (action.startsWith(u"pick:"_s))
            w.pickSuiteCode(action.mid(5));
        else
            w.chooseBank(action);
    }
    // With index -1 the current text is ignored and compared as empty.
    QCOMPARE(w.suiteCodes()->currentIndex() >= 0 ? w.suiteCodes()->currentText() : QString(), picked);
    // Every row chooses a bank, so Next opens exactly when a code ends up picked.
    QCOMPARE(w.nextButton()->isEnabled(), !picked.isEmpty());
}

void TestWelcomePage::nextWantsBankAndCode()
{
    setSuiteBanks({u"KHB|K&H Bank"_s, u"MNB|Magyar Nemzeti Bank"_s});
    m_window = openWindow();
    QVERIFY(m_window);
    WizardWindow &w = *m_window;

    // A code without a bank is not enough.
    w.pickSuiteCode(u"KHB   - K&H Bank"_s);
    QCOMPARE(w.suiteCodes()->currentText(), u"KHB   - K&H Bank"_s);
    QVERIFY(!w.nextButton()->isEnabled());

    // OTP Bank finds no code of its own and takes the pick away.
    w.chooseBank(OtpBank);
    QCOMPARE(w.suiteCodes()->currentIndex(), -1);
    QVERIFY(!w.nextButton()->isEnabled());

    w.pickSuiteCode(u"KHB   - K&H Bank"_s);
    // Once a bank is chosen, any picked code opens Next, even one that is not the bank's own.
    QVERIFY(w.nextButton()->isEnabled());
    w.pickSuiteCode(u"MNB   - Magyar Nemzeti Bank"_s);
    QVERIFY(w.nextButton()->isEnabled());

    // Neither the history tick nor the date rule has a say.
    w.choose(w.datumGroup(), u"T+2 nap (banki árfolyamnapot követő nap utáni nap)"_s);
    QVERIFY(w.nextButton()->isEnabled());
    QVERIFY(!w.backButton()->isEnabled());
}

namespace {

// Chooses the bank of that label as a user does by that means: "mouse", a
// click; "keyboard", Space on the first choice and the arrow keys from the
// chosen one after; "accessible", the radio button's action as a screen
// reader runs it.
void chooseBankBy(WizardWindow &w, const QString &means, const QString &label)
{
    const QList<QRadioButton *> buttons = WizardWindow::items(w.bankGroup());
    QRadioButton *target = nullptr;
    // Scans every button, so the last one with that label is taken.
    for (QRadioButton *button : buttons) {
        if (button->text() == label)
            target = button;
    }
    // A failed check here records the failure and returns from this helper only; the calling test
    // goes on to its own checks.
    QVERIFY2(target, qPrintable(label));
    if (means == u"mouse") {
        QTest::mouseClick(target, Qt::LeftButton);
    } else if (means == u"keyboard") {
        QRadioButton *from = WizardWindow::chosen(w.bankGroup());
        // With nothing chosen, or the target already chosen, Space on the target selects it;
        // otherwise one arrow press moves the choice, Right toward a later button and Left toward
        // an earlier one, which reaches the target in a two-bank group.
        if (!from || from == target) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Space);
        } else {
            from->setFocus();
            QTest::keyClick(from, buttons.indexOf(target) > buttons.indexOf(from) ? Qt::Key_Right : Qt::Key_Left);
        }
    } else {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(target);
        QVERIFY(button && button->actionInterface());
        const QStringList actions = button->actionInterface()->actionNames();
        QVERIFY(!actions.isEmpty());
        // Runs the first action the button offers, as a screen reader would.
        button->actionInterface()->doAction(actions.first());
    }
    // Lets the effects of the choice land before the caller checks them.
    QCoreApplication::processEvents();
}

} // namespace

// A screen reader meets a dialog with its caption, and every control by
// the text it shows.
void TestWelcomePage::windowForAssistiveTechnology()
{
    setSuiteBanks({u"MNB|Magyar Nemzeti Bank"_s});
    m_window = openWindow();
    QVERIFY(m_window);
    QWidget &form = m_window->form();
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), form.windowTitle());
    QVERIFY(!form.windowTitle().isEmpty());

    const QList<QAbstractButton *> buttons = form.findChildren<QAbstractButton *>();
    // More than ten buttons keeps the loop from passing on a form where almost nothing was found.
    QVERIFY(buttons.size() > 10);
    for (QAbstractButton *button : buttons) {
        // Mnemonic ampersands are removed from the shown text before it is compared with the
        // accessible name.
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                 QString(button->text()).remove(u'&'));
    }
    // These fields show no caption of their own, so each must carry a non-empty accessibleName
    // that reaches the accessible interface.
    for (QWidget *field : {static_cast<QWidget *>(m_window->suiteCodes()), static_cast<QWidget *>(m_window->fromDate()),
                           static_cast<QWidget *>(m_window->toDate())}) {
        QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), field->accessibleName());
        QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(field->objectName()));
    }
}

void TestWelcomePage::bankByAnyMeans_data()
{
    QTest::addColumn<QString>("means");
    QTest::newRow("mouse") << u"mouse"_s;
    QTest::newRow("keyboard") << u"keyboard"_s;
    QTest::newRow("accessible action") << u"accessible"_s;
}

// However the bank is chosen, its rate types, locks and suite code follow.
void TestWelcomePage::bankByAnyMeans()
{
    QFETCH(QString, means);

    setSuiteBanks({u"MNB|Magyar Nemzeti Bank"_s, u"OTP|Országos TakarékPénztár"_s});
    m_window = openWindow();
    QVERIFY(m_window);
    WizardWindow &w = *m_window;
    const QStringList otpTypes{u"Deviza"_s, u"Valuta"_s, u"Csekk"_s};

    chooseBankBy(w, means, CentralBank);
    QCOMPARE(WizardWindow::chosen(w.bankGroup())->text(), CentralBank);
    QCOMPARE(WizardWindow::itemTexts(w.rateTypeGroup()), QStringList{u"Deviza"_s});
    // The central bank ticks middle and locks it, whatever means chose it.
    QVERIFY(w.onlyMiddle()->isChecked() && !w.onlyMiddle()->isEnabled());
    QCOMPARE(w.suiteCodes()->currentText(), u"MNB   - Magyar Nemzeti Bank"_s);
    QVERIFY(w.nextButton()->isEnabled());

    chooseBankBy(w, means, OtpBank);
    QCOMPARE(WizardWindow::chosen(w.bankGroup())->text(), OtpBank);
    QCOMPARE(WizardWindow::itemTexts(w.rateTypeGroup()), otpTypes);
    QCOMPARE(w.rateTypeGroup()->itemIndex(), 0);
    QVERIFY(!w.onlyMiddle()->isChecked() && w.onlyMiddle()->isEnabled());
    // History is locked for OtpBank, and middle is unticked and free again after the central bank.
    QVERIFY(!w.history()->isEnabled());
    QCOMPARE(w.suiteCodes()->currentText(), u"OTP   - Országos TakarékPénztár"_s);
    QVERIFY(w.nextButton()->isEnabled());
}

void TestWelcomePage::chosenBankAgainChangesNothing_data()
{
    // Shares the three means with bankByAnyMeans.
    bankByAnyMeans_data();
}

// The bank already chosen, chosen again: the rate type, the middle-rate
// tick and the suite code picked by hand stay as the user left them.
void TestWelcomePage::chosenBankAgainChangesNothing()
{
    QFETCH(QString, means);

    setSuiteBanks({u"KHB|K&H Bank"_s, u"OTP|Országos TakarékPénztár"_s});
    m_window = openWindow();
    QVERIFY(m_window);
    WizardWindow &w = *m_window;
    // Sets the type, the middle tick and a hand pick away from OtpBank's own code, which VHELY
    // also holds.
    w.chooseBank(OtpBank);
    w.choose(w.rateTypeGroup(), u"Valuta"_s);
    w.toggle(w.onlyMiddle());
    w.pickSuiteCode(u"KHB   - K&H Bank"_s);

    // Were the choice handled as new, the type would return to 0, middle would be unticked and OTP
    // would replace KHB.
    chooseBankBy(w, means, OtpBank);
    QCOMPARE(WizardWindow::chosen(w.bankGroup())->text(), OtpBank);
    QCOMPARE(w.rateTypeGroup()->itemIndex(), 1);
    QVERIFY(w.onlyMiddle()->isChecked());
    QCOMPARE(w.suiteCodes()->currentText(), u"KHB   - K&H Bank"_s);
    QVERIFY(w.nextButton()->isEnabled());
}

void TestWelcomePage::datumIndex()
{
    // Indices 0 to 4 map to offsets -2 to +2, so index 4 gives +2; indices -1 and 5 are out of
    // range and give 0, the same as T.
    QCOMPARE(dayOffsetOfDatumIndex(0), -2);
    QCOMPARE(dayOffsetOfDatumIndex(2), 0);
    QCOMPARE(dayOffsetOfDatumIndex(4), 2);
    QCOMPARE(dayOffsetOfDatumIndex(-1), 0);
    QCOMPARE(dayOffsetOfDatumIndex(5), 0);
}

QTEST_MAIN(TestWelcomePage)
#include "TestWelcomePage.moc"
