#pragma once

#include "export/SuiteConnection.h"
#include "run/RateImport.h"
#include "run/RateSession.h"
#include "run/RunChoices.h"
#include "startup/SettingsLocation.h"
#include "startup/StartupSettings.h"
#include "wizard/ConnectPage.h"
#include "wizard/DatabaseInsertPage.h"
#include "wizard/ErrorFinishPage.h"
#include "wizard/FinishedPage.h"
#include "wizard/HistorySettingsPage.h"
#include "wizard/SettingsPage.h"
#include "wizard/WelcomePage.h"
#include "wizard/WindowFrame.h"
#include "wizard/WizardView.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

// The wizard window. Its page handler drives every run: entering a page
// starts that page's work, and the two working pages go on to the next
// page by themselves. Everything runs on the window's thread; the working
// pages let pending messages through while they work. A dialog, so that
// assistive technology announces it as one, with its caption.
class CurrencyExchangeQueryMainForm : public QDialog {
    Q_OBJECT

public:
    using DateSource = std::function<QDate()>;

    // files: the settings it reads and the file that keeps the ticks.
    // today: the date the run takes for today.
    CurrencyExchangeQueryMainForm(const StartupSettings &settings, const WizardFiles &files,
                                  DateSource today = &QDate::currentDate, QWidget *parent = nullptr);

    // What the pages hold for the run, as the working operations read it.
    RunChoices runChoices() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The face, size and icon of the window.
    void dressWindow();
    void buildPages();
    // The captions and names the pages show before any choice.
    void nameWindow();
    // The pages' choices as the switches and the bank's defaults set them;
    // the bank handler is connected once they stand.
    void presetChoices();
    void loadBanks();

    void notebookPageChanged(int index);
    void nextButtonClick();
    void backButtonClick();
    void cancelButtonClick();
    void bankClick();
    void banksSelect();

    void enterHistorySettings();
    void enterConnect();
    void enterSettings();
    void enterDatabaseInsert();
    void enterFinished();
    void enterErrorFinish();
    void showHeader(int page);
    // The buttons as the page leaves them to the user, set before pending
    // messages are let through: a click still in the queue meets them.
    void setButtonsFor(int page);
    void disableButtons();
    // With no currency ticked, whether the user wants to finish writing
    // nothing; false keeps the Settings page.
    bool finishWithNothingTicked();
    void updateNextButton();
    bool historySettingsPass();
    bool historyRun() const;
    // Runs a working operation; an error it lets escape is reported as a
    // numbered message and the error page shown.
    void guarded(const std::function<void()> &work);

    const StartupSettings m_startup;
    const WizardFiles m_files;
    const DateSource m_today;
    const ConnectionSettings m_database;
    const SourceSettings m_sources;
    RateSession m_session;

    WindowHeader m_header;
    WelcomePage m_welcome;
    HistorySettingsPage m_historySettings;
    ConnectPage m_connect;
    SettingsPage m_settings;
    DatabaseInsertPage m_databaseInsert;
    FinishedPage m_finished;
    ErrorFinishPage m_errorFinish;
    ButtonRow m_buttons;
    std::unique_ptr<WizardView> m_view;

    // What the run wrote; none when the user finished with nothing ticked.
    std::optional<ImportResult> m_imported;
    bool m_firstActivate = true;
    // Page handlers running, one inside the other.
    int m_handlerDepth = 0;
    // A close asked for while a handler ran, carried out once all returned.
    bool m_closeWhenIdle = false;
};
