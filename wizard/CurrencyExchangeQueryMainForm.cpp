/*
 * The wizard window's logic: the constructor reads the startup switches and the settings files,
 * builds the seven pages into a stacked notebook, presets the choices and fills the suite bank
 * list from the database. Every page change runs notebookPageChanged, which sets the buttons, lets
 * pending messages through and calls that page's enter handler. Connect and DatabaseInsert do
 * their work inside guarded and then call nextButtonClick themselves, so a run moves on without
 * the user and page handlers nest. m_handlerDepth counts the handlers in progress so that a close
 * waits until all have returned, and runChoices gathers the widgets' state for the working
 * operations.
 */
#include "wizard/CurrencyExchangeQueryMainForm.h"

#include "export/SuiteLookups.h"
#include "run/DatabaseLookups.h"
#include "run/HistoryChecks.h"
#include "run/ImportSummary.h"
#include "run/RateAcquisition.h"
#include "run/RateFetch.h"
#include "run/RateImport.h"
#include "sources/BankCatalogue.h"
#include "startup/Formats.h"
#include "startup/IniFile.h"
#include "startup/TextHelpers.h"
#include "wizard/ListViewLines.h"
#include "wizard/ProgramIcon.h"
#include "wizard/RadioGroup.h"
#include "wizard/StepMarkers.h"
#include "wizard/WindowFont.h"
#include "wizard/WizardPage.h"
#include "wizard/WizardTexts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// How long an unattended run shows its Finished page before the window closes.
constexpr int UnattendedFinishedMs = 2500;

// Counts a page handler for as long as it runs.
class HandlerScope {
public:
    // Raises the counter on construction and lowers it on destruction, so the count stays right
    // even when a handler leaves by an exception; copying is deleted so that one handler is never
    // counted down twice.
    explicit HandlerScope(int &depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~HandlerScope() { --m_depth; }
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;

private:
    int &m_depth;
};

// The combo's item texts in list order, for indexOfPrefix to search; an empty combo gives an empty
// list.
QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// The order of the calls below matters: buildPages creates the widgets and m_view, which
// nameWindow, presetChoices and loadBanks then fill or report through.
CurrencyExchangeQueryMainForm::CurrencyExchangeQueryMainForm(const StartupSettings &settings, const WizardFiles &files,
                                                             DateSource today, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_startup(settings)
    , m_files(files)
    , m_today(std::move(today))
    , m_database(connectionSettings(settings))
    , m_sources(readSourceSettings(files.settings))
    , m_session(m_sources, readProxySettings(files.settings), transferSettings(m_sources))
{
    m_session.checks = readCheckSettings(files.settings);
    dressWindow();
    buildPages();
    nameWindow();
    presetChoices();
    loadBanks();
    // Centres the window on the free area of its screen; without a screen it stays where Qt places
    // it.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void CurrencyExchangeQueryMainForm::dressWindow()
{
    setFont(windowFont());
    QPalette face = palette();
    // Only the Window role is recoloured; every other palette role keeps its inherited value.
    face.setColor(QPalette::Window, FaceColour);
    setPalette(face);
    setFixedSize(WindowWidth, WindowHeight);
    setWindowIcon(programIcon());
}

void CurrencyExchangeQueryMainForm::nameWindow()
{
    // The radio group lists the catalogue's banks in catalogue order.
    QStringList banks;
    for (const BankInfo &bank : bankCatalogue())
        banks << bank.label;
    m_welcome.bank->setItems(banks);
    // The rate type group starts empty; bankClick fills it for the chosen bank.
    m_welcome.tipus->setItems({});
    setWindowTitle(WindowCaption);
    QGuiApplication::setApplicationDisplayName(WindowCaption);
    m_finished.programNameLabel->setText(ProgramName);
    m_finished.programNameLabel->adjustSize();
}

void CurrencyExchangeQueryMainForm::presetChoices()
{
    // Only an unattended run takes its choices from the switches; an interactive run leaves the
    // widgets as built.
    const RunChoices preset = m_startup.silent ? unattendedChoices(m_startup) : RunChoices();
    if (m_startup.silent) {
        m_welcome.bank->setItemIndex(preset.bankIndex);
        m_settings.cbCreateNonExistsCurrencies->setChecked(preset.createMissingCurrencies);
        m_settings.cbCreateReversedExchanges->setChecked(preset.createReversedRates);
    }
    // The notebook already shows the first page and currentChanged is connected only after the
    // pages were added, so no signal comes for it; the handler is called by hand to set the
    // buttons and header.
    notebookPageChanged(WizardPage::Welcome);
    // Run once by hand, before it is connected, so the preset bank's defaults are applied and Next
    // is enabled or not.
    bankClick();
    // From now on the handler runs whenever the chosen bank changes, and
    // only then: choosing the chosen bank again keeps the user's choices.
    connect(m_welcome.bank, &RadioGroup::chosenChanged, this, &CurrencyExchangeQueryMainForm::bankClick);
    // The switches win over the bank's defaults where the bank allows them.
    if (m_startup.silent) {
        // Set after bankClick, which resets the rate type to the first item and the middle-only
        // box to the bank's default; set before it, these switches would be overwritten.
        m_welcome.tipus->setItemIndex(preset.rateTypeIndex);
        m_welcome.cbOnlyMiddleExchangeRate->setChecked(preset.onlyMiddleRate);
    }

    const QDate day = m_today();
    // The history period defaults to January the first of today's year through today, so early in
    // January the period is only a few days long.
    m_historySettings.meFromDate->setText(formatShortDate(DateTime::fromDate(QDate(day.year(), 1, 1))));
    m_historySettings.meToDate->setText(formatShortDate(DateTime::fromDate(day)));
    // When the startup settings turn cross rates off, the box keeps its startup tick but cannot be
    // changed.
    m_settings.cbCreateCrossExchanges->setEnabled(m_startup.crossRatesEnabled);
    m_settings.cbCreateCrossExchanges->setChecked(m_startup.createCrossRates);
}

void CurrencyExchangeQueryMainForm::buildPages()
{
    // The header owns the notebook, so it is built first; the pages are added in the order of the
    // WizardPage values that notebookPageChanged and nextButtonClick compare with currentIndex.
    m_header = buildWindowHeader(this);
    QStackedWidget *notebook = m_header.notebook;
    m_welcome = buildWelcomePage(notebook);
    m_historySettings = buildHistorySettingsPage(notebook);
    m_connect = buildConnectPage(notebook);
    m_settings = buildSettingsPage(notebook);
    m_databaseInsert = buildDatabaseInsertPage(notebook);
    m_finished = buildFinishedPage(notebook);
    m_errorFinish = buildErrorFinishPage(notebook);
    for (QWidget *page : {m_welcome.page, m_historySettings.page, m_connect.page, m_settings.page,
                          m_databaseInsert.page, m_finished.page, m_errorFinish.page})
        notebook->addWidget(page);
    m_buttons = buildButtonRow(this);

    m_view = std::make_unique<WizardView>(
        WizardView::Widgets{this, notebook, m_errorFinish.page, m_errorFinish.errorMemo, m_settings.listView,
                            m_settings.dateTimeLabel, m_databaseInsert.pbDatabaseInsert});

    // Connected after all pages are added, so adding them starts no page handler.
    connect(notebook, &QStackedWidget::currentChanged, this, &CurrencyExchangeQueryMainForm::notebookPageChanged);
    connect(m_buttons.nextButton, &QPushButton::clicked, this, &CurrencyExchangeQueryMainForm::nextButtonClick);
    connect(m_buttons.backButton, &QPushButton::clicked, this, &CurrencyExchangeQueryMainForm::backButtonClick);
    connect(m_buttons.cancelButton, &QPushButton::clicked, this, &CurrencyExchangeQueryMainForm::cancelButtonClick);
    // activated comes only from a user's choice, not from bankClick setting the index in code.
    connect(m_welcome.banks, &QComboBox::activated, this, &CurrencyExchangeQueryMainForm::banksSelect);
}

void CurrencyExchangeQueryMainForm::loadBanks()
{
    guarded([this] {
        // When no codes come back the list stays empty; an exception goes to guarded, which shows
        // the error page.
        if (const std::optional<QStringList> codes = loadBankCodes(m_database, *m_view))
            m_welcome.banks->addItems(*codes);
    });
    // No suite bank is selected, so Next stays off until bankClick matches the chosen bank's code
    // or the user picks one.
    m_welcome.banks->setCurrentIndex(-1);
}

RunChoices CurrencyExchangeQueryMainForm::runChoices() const
{
    RunChoices c;
    c.bankIndex = m_welcome.bank->itemIndex();
    c.rateTypeIndex = m_welcome.tipus->itemIndex();
    // The date choice becomes a day offset from today here.
    c.dayOffset = dayOffsetOfDatumIndex(m_welcome.datum->itemIndex());
    c.onlyMiddleRate = m_welcome.cbOnlyMiddleExchangeRate->isChecked();
    c.history = m_welcome.cbQueryExchangeHistory->isChecked();
    c.createMissingCurrencies = m_settings.cbCreateNonExistsCurrencies->isChecked();
    c.createCrossRates = m_settings.cbCreateCrossExchanges->isChecked();
    c.createReversedRates = m_settings.cbCreateReversedExchanges->isChecked();
    // An unattended run writes under the bank's own code, whatever the list
    // shows.
    if (!m_startup.silent)
        c.suiteBankCode = bankCodeOfItem(m_welcome.banks->currentText());
    // Both lists are read on every run; the history list is empty until the HistorySettings page
    // has loaded it.
    c.tickedCodes = tickedLineCodes(m_settings.listView);
    c.historyCodes = tickedLineCodes(m_historySettings.lvConnectDatabase);
    // The history page lets no period through that these do not read.
    c.firstDay = readShortDate(m_historySettings.meFromDate->text()).value_or(QDate());
    c.lastDay = readShortDate(m_historySettings.meToDate->text()).value_or(QDate());
    c.silent = m_startup.silent;
    return c;
}

void CurrencyExchangeQueryMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show starts an unattended run; a later show does nothing.
    if (!m_firstActivate)
        return;
    m_firstActivate = false;
    // Queued, so that the window is on the screen before the run starts.
    if (m_startup.silent) {
        // Switching to Connect raises notebookPageChanged, which carries the whole unattended run
        // through the working pages from there.
        QMetaObject::invokeMethod(
            this, [this] { m_header.notebook->setCurrentIndex(WizardPage::Connect); }, Qt::QueuedConnection);
    }
}

void CurrencyExchangeQueryMainForm::closeEvent(QCloseEvent *event)
{
    // Never in the middle of a page's work: a download or an insert would be
    // cut off.
    if (m_handlerDepth > 0)
        event->ignore();
    else
        event->accept();
}

void CurrencyExchangeQueryMainForm::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the default button: Next, or Exit on the last pages.
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Escape is handled here rather than by QDialog, so it never closes the window directly: it
    // acts as Cancel only when no handler runs and Cancel is enabled, and is dropped otherwise.
    if (m_handlerDepth == 0 && m_buttons.cancelButton->isEnabled())
        cancelButtonClick();
}

void CurrencyExchangeQueryMainForm::notebookPageChanged(int index)
{
    {
        // The scope covers the buttons, the message pump and the page's work, including the nested
        // page changes that the working pages start, so the depth returns to zero only when the
        // outermost handler ends.
        const HandlerScope scope(m_handlerDepth);
        setButtonsFor(index);
        // The new page is drawn before its work starts.
        m_view->processMessages();
        switch (index) {
        case WizardPage::Welcome:
            // Welcome has no work of its own; only its header is set.
            showHeader(index);
            break;
        case WizardPage::HistorySettings:
            enterHistorySettings();
            break;
        case WizardPage::Connect:
            enterConnect();
            break;
        case WizardPage::Settings:
            enterSettings();
            break;
        case WizardPage::DatabaseInsert:
            enterDatabaseInsert();
            break;
        case WizardPage::Finished:
            enterFinished();
            break;
        case WizardPage::ErrorFinish:
            enterErrorFinish();
            break;
        }
    }
    // Checked after the scope has closed: in a nested handler the depth is still above zero, so
    // only the outermost one queues the close, and the queued close meets closeEvent with depth
    // zero.
    if (m_handlerDepth == 0 && m_closeWhenIdle) {
        m_closeWhenIdle = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void CurrencyExchangeQueryMainForm::enterHistorySettings()
{
    showHeader(WizardPage::HistorySettings);
    QTreeWidget *list = m_historySettings.lvConnectDatabase;
    // Cleared on every entry, so going back to Welcome and returning reloads the currencies and
    // drops earlier ticks.
    list->clear();
    m_view->setSteps({m_historySettings.connectDatabase});
    guarded([this, list] {
        if (const std::optional<QStringList> codes = loadHistoryCurrencies(m_database, *m_view)) {
            for (const QString &code : *codes)
                addTickedLine(list, {code}, true);
        }
    });
}

void CurrencyExchangeQueryMainForm::enterConnect()
{
    showHeader(WizardPage::Connect);
    m_view->setSteps(m_connect.steps);
    // A value of the settings file that cannot be used is said before the
    // run that goes without it.
    for (const QString &warning : settingsWarnings(m_files.settings))
        m_view->showWarning(warning);
    // The choices are read once before the download and passed by reference, which holds because
    // guarded runs the work at once.
    const RunChoices choices = runChoices();
    guarded([this, &choices] {
        if (choices.history) {
            acquireRateHistory(choices, *m_view, m_session, m_today());
        } else {
            NetworkRateFetch fetch(m_session.httpClient);
            acquireCurrentRates(choices, *m_view, m_session, fetch, m_today());
        }
    });
    // Cancel, disabled by setButtonsFor, is enabled again whether the download worked or not.
    // After a failure, guarded has already shown the error page, so the nextButtonClick that
    // follows goes nowhere.
    m_buttons.cancelButton->setEnabled(true);
    nextButtonClick();
}

void CurrencyExchangeQueryMainForm::enterSettings()
{
    // On a history run the list loses its tick boxes, the missing-currency options are hidden, and
    // cross rates can be chosen only with two or more currencies ticked on the history page.
    const bool history = historyRun();
    showHeader(WizardPage::Settings);
    m_settings.settingsInfoLabel->setVisible(!history);
    m_settings.cbCreateNonExistsCurrencies->setVisible(!history);
    if (history) {
        removeTickBoxes(m_settings.listView);
        m_settings.cbCreateCrossExchanges->setEnabled(tickedLineCount(m_historySettings.lvConnectDatabase) > 1);
    }
    // Only an interactive current-rate run restores the ticks stored under the bank's section onto
    // the lines the list holds now.
    const BankInfo *bank = bankAt(m_welcome.bank->itemIndex());
    if (!m_startup.silent && !history && bank) {
        QTreeWidget *list = m_settings.listView;
        setLineTicks(list, readStoredSelection(m_files.selection, bank->selectionSection, lineCodes(list)));
    }
    // Shown on every entry to the page while the session's rates are not current.
    if (!m_session.currencyRatesCurrent)
        m_view->showWarning(NotCurrentWarning);
}

void CurrencyExchangeQueryMainForm::enterDatabaseInsert()
{
    // The ticks are read before the selection is stored and the insert starts, so both see the
    // same choice.
    const RunChoices choices = runChoices();
    const BankInfo *bank = bankAt(choices.bankIndex);
    // A failed write of the selection becomes a warning and the insert still runs.
    if (!m_startup.silent && !choices.history && bank) {
        // The insert goes ahead without the stored selection.
        try {
            storeSelection(m_files.selection, bank->selectionSection, lineTicks(m_settings.listView));
        } catch (const IniWriteError &e) {
            m_view->showWarning(e.message());
        }
    }
    showHeader(WizardPage::DatabaseInsert);
    m_view->setSteps(m_databaseInsert.steps);
    // If a write throws, m_imported keeps its value and guarded has moved to the error page, so
    // the nextButtonClick below does nothing.
    guarded([this, &choices] {
        if (choices.history)
            m_imported = writeHistoricalRates(choices, *m_view, m_session, m_database);
        else
            m_imported = writeCurrentRates(choices, *m_view, m_session, m_database);
    });
    nextButtonClick();
}

void CurrencyExchangeQueryMainForm::enterFinished()
{
    showHeader(WizardPage::Finished);
    // m_imported is still empty only when DatabaseInsert never ran, which happens when the user
    // chose to finish with nothing ticked.
    m_finished.summaryLabel->setText(m_imported ? importSummary(*m_imported) : NothingTickedSummary);
    if (!m_startup.silent)
        return;
    // A local event loop keeps the window painted and answering for the wait while this handler
    // still counts in m_handlerDepth, so any close in that time is refused; afterwards
    // m_closeWhenIdle makes the outermost handler queue the close.
    QEventLoop wait;
    // A coarse timer may fire 5 % early.
    QTimer::singleShot(UnattendedFinishedMs, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
    m_closeWhenIdle = true;
}

void CurrencyExchangeQueryMainForm::enterErrorFinish()
{
    showHeader(WizardPage::ErrorFinish);
    // The first message is the cause; those after it follow from it.
    m_errorFinish.errorMemo->moveCursor(QTextCursor::Start);
    // Scrolls the memo so that its start is in view.
    m_errorFinish.errorMemo->ensureCursorVisible();
}

void CurrencyExchangeQueryMainForm::nextButtonClick()
{
    // The target is the next page, then adjusted. Interactive current-rate run from Welcome:
    // HistorySettings becomes Connect, whose handler calls this again and reaches Settings.
    // Unattended: from Connect the target Settings becomes DatabaseInsert, whose handler reaches
    // Finished.
    const int index = m_header.notebook->currentIndex();
    if (index == WizardPage::HistorySettings && !historySettingsPass())
        return;
    int target = index + 1;
    // With nothing ticked on a current-rate run the user is asked: no keeps Settings, yes skips
    // DatabaseInsert and goes to Finished with m_imported empty.
    if (index == WizardPage::Settings && !historyRun() && tickedLineCount(m_settings.listView) == 0) {
        if (!finishWithNothingTicked())
            return;
        target = WizardPage::Finished;
    }
    if (m_startup.silent && target == WizardPage::Settings)
        target = WizardPage::DatabaseInsert;
    if (!historyRun() && target == WizardPage::HistorySettings)
        target = WizardPage::Connect;
    // The working pages advance after a failure too: from the error page,
    // which is the last, nothing follows.
    if (target < WizardPage::Count)
        m_header.notebook->setCurrentIndex(target);
}

void CurrencyExchangeQueryMainForm::backButtonClick()
{
    // setButtonsFor enables Back only on HistorySettings, so this steps back to Welcome.
    m_header.notebook->setCurrentIndex(m_header.notebook->currentIndex() - 1);
}

void CurrencyExchangeQueryMainForm::cancelButtonClick()
{
    // A Cancel while a handler runs is recorded and carried out once all handlers have returned.
    if (m_handlerDepth > 0)
        m_closeWhenIdle = true;
    else
        close();
}

void CurrencyExchangeQueryMainForm::bankClick()
{
    // When no bank matches the index the options stay as they are, but Next is still reconsidered.
    if (const BankInfo *bank = bankAt(m_welcome.bank->itemIndex())) {
        m_welcome.tipus->setItems(bank->rateTypes);
        m_welcome.tipus->setItemIndex(0);
        m_welcome.tipus->setEnabled(bank->rateTypesEnabled);
        m_welcome.cbOnlyMiddleExchangeRate->setChecked(bank->onlyMiddleChecked);
        m_welcome.cbOnlyMiddleExchangeRate->setEnabled(bank->onlyMiddleEnabled);
        // Only HistoryOption::Uncheck clears the history tick; otherwise the user's tick stays,
        // and whether it can change follows historyEnabled.
        if (bank->history == HistoryOption::Uncheck)
            m_welcome.cbQueryExchangeHistory->setChecked(false);
        m_welcome.cbQueryExchangeHistory->setEnabled(bank->historyEnabled);
        QComboBox *banks = m_welcome.banks;
        // Selects the suite bank item that indexOfPrefix finds for the bank's code, which Next
        // also depends on.
        banks->setCurrentIndex(indexOfPrefix(comboItems(banks), bank->code));
    }
    updateNextButton();
}

void CurrencyExchangeQueryMainForm::banksSelect()
{
    updateNextButton();
}

void CurrencyExchangeQueryMainForm::updateNextButton()
{
    // Next needs both a chosen catalogue bank and a selected suite bank item.
    m_buttons.nextButton->setEnabled(bankAt(m_welcome.bank->itemIndex()) && m_welcome.banks->currentIndex() >= 0);
}

bool CurrencyExchangeQueryMainForm::historySettingsPass()
{
    // The period is checked from the ticked count and both date texts as typed, against today; a
    // failure brings its message and the field that receives focus after the message box.
    const std::optional<HistoryCheckFailure> failure =
        checkHistoryPeriod(tickedLineCount(m_historySettings.lvConnectDatabase), m_historySettings.meFromDate->text(),
                           m_historySettings.meToDate->text(), m_today());
    if (!failure)
        return true;
    QMessageBox::critical(this, windowTitle(), failure->message);
    switch (failure->focus) {
    case HistoryField::CurrencyList:
        m_historySettings.lvConnectDatabase->setFocus();
        break;
    case HistoryField::FromDate:
        m_historySettings.meFromDate->setFocus();
        break;
    case HistoryField::ToDate:
        m_historySettings.meToDate->setFocus();
        break;
    }
    return false;
}

bool CurrencyExchangeQueryMainForm::historyRun() const
{
    return m_welcome.cbQueryExchangeHistory->isChecked();
}

void CurrencyExchangeQueryMainForm::showHeader(int page)
{
    // The header depends on the history tick, so one page can read differently on a history run.
    const PageHeader header = pageHeader(page, historyRun());
    m_header.titleLabel->setText(header.title);
    m_header.descriptionLabel->setText(header.description);
}

void CurrencyExchangeQueryMainForm::setButtonsFor(int page)
{
    // Connect and DatabaseInsert lock all three buttons for their work. On the last pages Cancel
    // becomes the default Exit button, so Enter closes; on an unattended Finished it stays
    // disabled.
    switch (page) {
    case WizardPage::Connect:
    case WizardPage::DatabaseInsert:
        disableButtons();
        return;
    case WizardPage::Settings:
        m_buttons.backButton->setEnabled(false);
        m_buttons.nextButton->setEnabled(true);
        return;
    case WizardPage::Finished:
    case WizardPage::ErrorFinish:
        m_buttons.backButton->setEnabled(false);
        m_buttons.nextButton->setEnabled(false);
        m_buttons.cancelButton->setText(ExitCaption);
        m_buttons.cancelButton->setEnabled(page == WizardPage::ErrorFinish || !m_startup.silent);
        m_buttons.cancelButton->setDefault(true);
        return;
    default:
        m_buttons.backButton->setEnabled(page > WizardPage::Welcome);
        m_buttons.nextButton->setEnabled(true);
    }
}

bool CurrencyExchangeQueryMainForm::finishWithNothingTicked()
{
    return m_view->askQuestion(NothingTickedQuestion);
}

void CurrencyExchangeQueryMainForm::disableButtons()
{
    m_buttons.backButton->setEnabled(false);
    m_buttons.nextButton->setEnabled(false);
    m_buttons.cancelButton->setEnabled(false);
}

// Only exceptions derived from std::exception are caught, their text read as UTF-8; anything else
// leaves the handler.
void CurrencyExchangeQueryMainForm::guarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &e) {
        m_view->reportError(QString::fromUtf8(e.what()));
        m_view->showErrorPage();
    }
}
