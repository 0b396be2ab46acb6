/*
 * Implements the shared test harness. Free helpers seed a suite database, read it back in a stable
 * order, parse settings-file sections and build the error texts the window is expected to show.
 * FakeSources brings up both fakes and writes a settings file pointing at them. WizardWindow owns
 * the form, finds its controls by object name and drives them with mouse and keyboard events,
 * processing pending events after each action so slots and redraws run before the test looks.
 * MessageBoxAnswerer polls for modal boxes on a timer, and PageTrail watches the form through an
 * application-wide event filter to record pages and run per-page actions.
 */
#include "WizardHarness.h"

#include "cli/CliHarness.h"
#include "fakes/SelfSignedCertificate.h"
#include "startup/StartupSettings.h"
#include "wizard/RadioGroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace WizardTest {

// A function-local static, made on first call and reused after that. The fake OTP server and every
// written settings file therefore share one certificate path.
const SelfSignedCertificate &testCertificate()
{
    static const SelfSignedCertificate certificate;
    return certificate;
}

void fillSuite(const SuiteDatabase &db)
{
    db.execute({u"INSERT INTO VHELY (KOD, NEV) VALUES ('KHB', 'K&H Bank')"_s,
                u"INSERT INTO VHELY (KOD, NEV) VALUES ('MNB', 'Magyar Nemzeti Bank')"_s,
                u"INSERT INTO VHELY (KOD, NEV) VALUES ('OTP', 'Országos TakarékPénztár')"_s,
                u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('HUF', 'forint', 2)"_s,
                u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('EUR', 'euró', 2)"_s,
                u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('JPY', 'jen', 2)"_s,
                u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('USD', 'dollár', 2)"_s,
                u"INSERT INTO CNFKOZOS (KONYVDEV) VALUES ('HUF')"_s});
}

QList<QStringList> suiteContents(const SuiteDatabase &db)
{
    QList<QStringList> contents;
    // Each table is read in key order so the result does not depend on insertion order. The
    // ARFOLYAM ordering matches rateRows.
    const QList<std::pair<QString, QString>> tables = {
        {u"VHELY"_s, u"SELECT KOD, NEV FROM VHELY ORDER BY KOD"_s},
        {u"DEVIZA"_s, u"SELECT KOD, NEV, TIZ FROM DEVIZA ORDER BY KOD"_s},
        {u"CNFKOZOS"_s, u"SELECT KONYVDEV FROM CNFKOZOS ORDER BY KONYVDEV"_s},
        {u"ARFOLYAM"_s,
         u"SELECT DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP FROM ARFOLYAM ORDER BY BANK, DKOD, DKKOD, DAT"_s},
    };
    for (const auto &[table, select] : tables) {
        // The row is taken by value so the table name can be prepended. The prefix keeps
        // equal-looking rows from different tables apart.
        for (QStringList row : db.rows(select)) {
            row.prepend(table);
            contents << row;
        }
    }
    return contents;
}

QList<QStringList> rateRows(const SuiteDatabase &db)
{
    return db.rows(u"SELECT DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP FROM ARFOLYAM ORDER BY BANK, DKOD, DKKOD, DAT"_s);
}

QString storedNumber(double value)
{
    // Seventeen significant digits are enough to tell any two doubles apart; for example, 0.1
    // prints as 0.10000000000000001.
    return QString::number(value, 'g', 17);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields a marker instead of empty bytes, so a failed comparison
    // shows the read failure rather than an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList sectionLines(const QString &path, const QString &section)
{
    QStringList lines;
    bool inside = false;
    // Splitting on \n and then trimming also drops the \r of CRLF lines. Blank lines are skipped.
    // For example, "[Sources]\r\nMNBServiceUrl=x\r\n" gives ["MNBServiceUrl=x"] for section
    // "sources".
    for (QString line : QString::fromUtf8(fileBytes(path)).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            // Any header line switches the state, and the comparison ignores case. A repeated
            // header for the same section reopens it, so its later lines are appended too.
            inside = line.compare(u'[' + section + u']', Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inside && !line.isEmpty())
            lines << line;
    }
    return lines;
}

QStringList memoEntry(int number, const QStringList &messageLines)
{
    // The closing line is a single space, not an empty string.
    return QStringList{u"[Hibaüzenet sorszáma: %1]"_s.arg(number)} + messageLines + QStringList{u" "_s};
}

QStringList downloadFailure(const QString &address, const QString &errorText)
{
    // Uses the lower-cased file name of the running executable, which in a test run is the test
    // binary.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower();
    // The empty strings stand for blank lines between the parts of the message.
    return {u"Hiba történt a weboldal megnyitása közben:"_s,
            QString(),
            address,
            QString(),
            u"Hibaüzenet: "_s + errorText,
            QString(),
            u"Lehetséges megoldások:"_s,
            u" - Ellenőrizze a számítógépe hálózati kapcsolatát."_s,
            u" - Ha a számítógépet vagy a hálózatot tűzfal vagy proxy védi, ellenőrizze, hogy az "
            "Árfolyamlekérdező (%1) számára engedélyezett-e a webhozzáférés."_s.arg(program)};
}

QStringList pageAnalysisFailure(const QString &origin)
{
    // The last line is the address: the origin followed by a fixed path.
    return {u"Hiba történt az árfolyamokat tartalmazó weboldal elemzése közben. Előfordulhat, hogy megváltozott "
            "vagy hibás a weboldal. Kérem ellenőrizze a weboldal tartalmát a böngészőjén keresztül"_s,
            QString(), origin + u"/portal/hu/Arfolyamok/OTP"_s};
}

} // namespace WizardTest

using namespace WizardTest;

// m_folder is declared after mnb and otp, so both fakes already exist when the folder is checked.
// Without a folder there is nowhere to put the settings file, hence the throw.
FakeSources::FakeSources()
    : otp(testCertificate())
{
    if (!m_folder.isValid())
        throw std::runtime_error("No temporary folder for the settings file.");
    mnb.setCurrentDay(Friday);
    rewriteSettings(mnb.url(), otp.origin());
}

QString FakeSources::settingsPath() const
{
    return m_folder.filePath(u"arfolyam.ini"_s);
}

void FakeSources::rewriteSettings(const QString &mnbServiceUrl, const QString &otpBaseUrl)
{
    // Always writes both addresses together with the certificate path. Changing one address
    // therefore means passing the other one again.
    writeSettings(settingsPath(), {mnbServiceUrl, otpBaseUrl, testCertificate().certificatePath()});
}

void FakeSources::appendSettings(const QString &text)
{
    QFile file(settingsPath());
    // Append mode keeps what rewriteSettings wrote. A failure to open or a negative write count
    // throws.
    if (!file.open(QIODevice::Append) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("The settings file cannot be extended.");
}

// The form's clock is a lambda that returns the captured day. The window's today stays fixed
// whatever the real date, and defaults to Friday.
WizardWindow::WizardWindow(const QStringList &arguments, const WizardFiles &files, const QDate &today)
    : m_form(std::make_unique<CurrencyExchangeQueryMainForm>(readStartupSettings(arguments), files,
                                                             [today] { return today; }))
{
}

WizardWindow::~WizardWindow() = default;

bool WizardWindow::show()
{
    m_form->show();
    // An unattended run may put up a box at once, which then is the active
    // window: exposed is all there is to wait for.
    return QTest::qWaitForWindowExposed(m_form.get());
}

bool WizardWindow::isVisible() const
{
    return m_form->isVisible();
}

QString WizardWindow::page() const
{
    // control throws when Notebook is missing. A stack with no current widget gives an empty name.
    const QWidget *current = control<QStackedWidget>(u"Notebook"_s)->currentWidget();
    return current ? current->objectName() : QString();
}

RadioGroup *WizardWindow::bankGroup() const
{
    return control<RadioGroup>(u"bank"_s);
}

RadioGroup *WizardWindow::rateTypeGroup() const
{
    return control<RadioGroup>(u"tipus"_s);
}

RadioGroup *WizardWindow::datumGroup() const
{
    return control<RadioGroup>(u"datum"_s);
}

QComboBox *WizardWindow::suiteCodes() const
{
    return control<QComboBox>(u"banks"_s);
}

QCheckBox *WizardWindow::onlyMiddle() const
{
    return control<QCheckBox>(u"cbOnlyMiddleExchangeRate"_s);
}

QCheckBox *WizardWindow::history() const
{
    return control<QCheckBox>(u"cbQueryExchangeHistory"_s);
}

QPushButton *WizardWindow::backButton() const
{
    return control<QPushButton>(u"BackButton"_s);
}

QPushButton *WizardWindow::nextButton() const
{
    return control<QPushButton>(u"NextButton"_s);
}

QPushButton *WizardWindow::cancelButton() const
{
    return control<QPushButton>(u"CancelButton"_s);
}

QTreeWidget *WizardWindow::rateList() const
{
    return control<QTreeWidget>(u"ListView"_s);
}

QTreeWidget *WizardWindow::historyCurrencies() const
{
    return control<QTreeWidget>(u"lvConnectDatabase"_s);
}

QLineEdit *WizardWindow::fromDate() const
{
    return control<QLineEdit>(u"meFromDate"_s);
}

QLineEdit *WizardWindow::toDate() const
{
    return control<QLineEdit>(u"meToDate"_s);
}

QPlainTextEdit *WizardWindow::errorMemo() const
{
    return control<QPlainTextEdit>(u"ErrorMemo"_s);
}

QList<QRadioButton *> WizardWindow::items(const RadioGroup *group)
{
    // Buttons are made in item order; findChildren keeps that order.
    return group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
}

QStringList WizardWindow::itemTexts(const RadioGroup *group)
{
    QStringList texts;
    for (const QRadioButton *button : items(group))
        texts << button->text();
    return texts;
}

QRadioButton *WizardWindow::chosen(const RadioGroup *group)
{
    for (QRadioButton *button : items(group)) {
        if (button->isChecked())
            return button;
    }
    return nullptr;
}

// processEvents lets the click's slots and repaint run before the caller checks anything. If no
// caption matches, it throws with the group's name and the text.
void WizardWindow::choose(RadioGroup *group, const QString &text)
{
    for (QRadioButton *button : items(group)) {
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents();
            return;
        }
    }
    missing(group->objectName() + u": "_s + text);
}

void WizardWindow::toggle(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QCoreApplication::processEvents();
}

void WizardWindow::press(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Throws before moving if the entry is absent. From no selection, or from a position past the
// target, Home first goes to the top; Down then steps forward. For example, from index 4 to target
// 2: Home, then Down twice.
void WizardWindow::pickSuiteCode(const QString &entry)
{
    QComboBox *combo = suiteCodes();
    const int target = combo->findText(entry);
    if (target < 0)
        missing(u"banks: "_s + entry);
    if (combo->currentIndex() < 0 || combo->currentIndex() > target)
        QTest::keyClick(combo, Qt::Key_Home);
    while (combo->currentIndex() < target)
        QTest::keyClick(combo, Qt::Key_Down);
    QCoreApplication::processEvents();
}

// Select-all followed by Delete clears the old text. Home then puts the cursor at the first
// position before the digits are typed.
void WizardWindow::typeDate(QLineEdit *field, const QString &digits)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClicks(field, digits);
    QCoreApplication::processEvents();
}

QTreeWidgetItem *WizardWindow::line(const QTreeWidget *list, const QString &code)
{
    // Without MatchRecursive, only top-level lines are searched. When several lines match, the
    // first one is returned.
    const QList<QTreeWidgetItem *> found = list->findItems(code, Qt::MatchExactly, 0);
    if (found.isEmpty())
        missing(list->objectName() + u": "_s + code);
    return found.first();
}

// Builds the style option the list's delegate would use for column 0, asks the style where the
// check indicator sits, and clicks its centre on the viewport. scrollToItem comes first so the
// item's rectangle lies inside the viewport.
void WizardWindow::clickTickBox(QTreeWidget *list, const QString &code)
{
    QTreeWidgetItem *item = line(list, code);
    list->scrollToItem(item);
    // Where the list's delegate draws the box and looks for the click.
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(item);
    // visualItemRect spans the whole row, so the rectangle is narrowed to column 0, where the box
    // is drawn.
    option.rect.setLeft(list->header()->sectionViewportPosition(0));
    option.rect.setWidth(list->header()->sectionSize(0));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    option.checkState = item->checkState(0);
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    QCoreApplication::processEvents();
}

QStringList WizardWindow::tickedCodes(const QTreeWidget *list)
{
    QStringList ticked;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ticked << item->text(0);
    }
    return ticked;
}

QStringList WizardWindow::codes(const QTreeWidget *list)
{
    QStringList codes;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        codes << list->topLevelItem(i)->text(0);
    return codes;
}

QStringList WizardWindow::columns(const QTreeWidget *list)
{
    QStringList captions;
    for (int i = 0; i < list->columnCount(); ++i)
        captions << list->headerItem()->text(i);
    return captions;
}

// A line with the cells EUR and 400 becomes "EUR\t400".
QStringList WizardWindow::cells(const QTreeWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 0; c < list->columnCount(); ++c)
            row << list->topLevelItem(i)->text(c);
        lines << row.join(u'\t');
    }
    return lines;
}

bool WizardWindow::hasTickBoxes(const QTreeWidget *list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        // A line counts if it carries a check-state value or the checkable flag, because either
        // one can be present without the other.
        if (item->data(0, Qt::CheckStateRole).isValid() || (item->flags() & Qt::ItemIsUserCheckable))
            return true;
    }
    return false;
}

void WizardWindow::missing(const QString &name)
{
    // Declared [[noreturn]], so callers such as line and control never go on with a null pointer.
    throw std::runtime_error("The window has no control " + name.toStdString());
}

MessageBoxAnswerer::MessageBoxAnswerer()
{
    // A box runs its own event loop, which serves this timer too.
    m_timer.setInterval(10);
    // The timer starts in the constructor, so an answerer must exist before the action that opens
    // a box.
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswerer::look);
    m_timer.start();
}

QStringList MessageBoxAnswerer::texts() const
{
    QStringList texts;
    for (const Box &box : m_boxes)
        texts << box.text;
    return texts;
}

void MessageBoxAnswerer::look()
{
    // Only a QMessageBox that is the active modal widget is handled; other dialogs are ignored.
    // m_answered holds QPointers, so a deleted box reads as null instead of dangling. Remembering
    // each box stops it from being answered again on later ticks while it closes.
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || m_answered.contains(box))
        return;
    m_answered << box;
    // The hook sees the box before its details are recorded and before any button is pressed.
    if (whileShown)
        whileShown(box);
    m_boxes << Box{box->icon(), box->windowTitle(), box->text()};
    // A button is pressed only on an exact caption match with a non-empty press. Otherwise OK is
    // pressed; a box without OK, such as one with only Yes and No, is rejected.
    for (QAbstractButton *button : box->buttons()) {
        if (!press.isEmpty() && button->text() == press) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box->reject();
}

// All controls are looked up once, so a missing one throws from the constructor. The filter is
// installed on the application and sees events for every object. look records the page that is on
// show at the start.
PageTrail::PageTrail(WizardWindow &window)
    : m_form(&window.form())
    , m_notebook(window.control<QStackedWidget>(u"Notebook"_s))
    , m_title(window.control<QLabel>(u"TitleLabel"_s))
    , m_description(window.control<QLabel>(u"DescriptionLabel"_s))
    , m_back(window.backButton())
    , m_next(window.nextButton())
    , m_cancel(window.cancelButton())
{
    qApp->installEventFilter(this);
    look();
}

PageTrail::~PageTrail()
{
    qApp->removeEventFilter(this);
}

QString PageTrail::entry(const QString &page, const QString &title, const QString &description, bool back, bool next,
                         const QString &cancel)
{
    // For example, entry("Welcome", "T", "D", false, true, "X") gives "Welcome | T | D | - Tovább
    // > X".
    return page + u" | "_s + title + u" | "_s + description + u" | "_s + (back ? u"< Vissza"_s : u"-"_s) + u' '
        + (next ? u"Tovább >"_s : u"-"_s) + u' ' + cancel;
}

QStringList PageTrail::entries() const
{
    QStringList entries;
    for (const auto &visit : m_visits)
        entries << visit.second;
    return entries;
}

QStringList PageTrail::pages() const
{
    QStringList pages;
    for (const auto &visit : m_visits)
        pages << visit.first;
    return pages;
}

void PageTrail::onFirstVisit(const QString &page, std::function<void()> action)
{
    // Actions are kept in order, and a page may have several. Each event runs at most one of them,
    // the first registered.
    m_actions.append({page, std::move(action)});
}

QString PageTrail::page() const
{
    const QWidget *current = m_notebook->currentWidget();
    return current ? current->objectName() : QString();
}

bool PageTrail::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Ignores objects outside the form. It always returns false, so every event still reaches its
    // target.
    if (!widget || (widget != m_form && !m_form->isAncestorOf(widget)))
        return false;
    // Only paint events record a drawing, but any event in the form can start a pending action for
    // the current page.
    if (event->type() == QEvent::Paint)
        look();
    const QString current = page();
    for (int i = 0; i < m_actions.size(); ++i) {
        if (m_actions[i].first == current) {
            // takeAt removes the action, so it runs once. The queued call runs it after the filter
            // returns, at the next processing of pending events.
            QMetaObject::invokeMethod(this, m_actions.takeAt(i).second, Qt::QueuedConnection);
            break;
        }
    }
    return false;
}

void PageTrail::look()
{
    const QString current = page();
    const QString seen = entry(current, m_title->text(), m_description->text(), m_back->isEnabled(),
                               m_next->isEnabled(), m_cancel->isEnabled() ? m_cancel->text() : u"-"_s);
    // A new entry is added only when the page changes; redraws of the same page overwrite the last
    // one. Visits to Welcome, Settings, Settings and then Welcome again give three entries.
    if (m_visits.isEmpty() || m_visits.last().first != current)
        m_visits.append({current, seen});
    else
        m_visits.last().second = seen;
}
