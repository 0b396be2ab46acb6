#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "cli/ConsoleView.h"
#include "cli/NamedFile.h"
#include "cli/SavedAnswerFetch.h"
#include "cli/SuiteList.h"
#include "export/SuiteConnection.h"
#include "run/DatabaseLookups.h"
#include "run/HistoryChecks.h"
#include "run/ImportSummary.h"
#include "run/RateAcquisition.h"
#include "run/RateImport.h"
#include "run/RateSession.h"
#include "run/RunChoices.h"
#include "run/RunMessages.h"
#include "run/StepLabels.h"
#include "startup/Formats.h"
#include "startup/SettingsLocation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <variant>

using namespace Qt::StringLiterals;

namespace {
QString defaultSettingsPath()
{
    return runnerSettingsFilePath();
}

int usageError(QTextStream &err, const QString &message)
{
    QString text = message;
    err << u"arfolyam-cli: "_s << text.replace(u"\r\n"_s, u"\n"_s) << Qt::endl;
    return 2;
}

// What the run reads before it fetches: the settings file, a saved answer
// and the /suites list.
struct RunInputs {
    SourceSettings sources;
    TransferSettings transfer;
    QByteArray savedAnswer;
    QList<SuiteEntry> suites; // empty: the one database of /d
};

std::variant<RunInputs, UsageError> readInputs(const CliOptions &options)
{
    // The default file beside the program may be missing; any file there
    // must be read whole, or the run would go without its proxy and mirrors.
    QByteArray settingsBytes;
    if (options.settingsNamed || QFileInfo::exists(options.settingsPath)) {
        if (const auto problem = readNamedFile(options.settingsPath, SettingsFileRole, 0, settingsBytes))
            return UsageError{*problem};
    }
    RunInputs inputs;
    inputs.sources = readSourceSettings(options.settingsPath);
    inputs.transfer = transferSettings(inputs.sources);
    if (!options.inputPath.isEmpty()) {
        if (const auto problem =
                readNamedFile(options.inputPath, InputFileRole, inputs.transfer.maxAnswerMiB, inputs.savedAnswer))
            return UsageError{*problem};
    }
    if (!options.suitesPath.isEmpty()) {
        auto listed = readSuiteList(options.suitesPath);
        if (const auto *problem = std::get_if<UsageError>(&listed))
            return *problem;
        inputs.suites = std::get<QList<SuiteEntry>>(std::move(listed));
    } else if (!options.show) {
        if (const auto missing = missingDatabaseMessage(options.startup, true))
            return UsageError{*missing};
    }
    return inputs;
}

// The switches in the run's terms; an exit status when the history has no
// currencies or period to ask for.
std::variant<RunChoices, int> choicesOf(const CliOptions &options, const ConnectionSettings &database,
                                        ConsoleView &view, QTextStream &err, const QDate &today)
{
    RunChoices choices = unattendedChoices(options.startup);
    choices.dayOffset = options.dayOffset;
    choices.suiteBankCode = options.suiteCode;
    choices.simulate = options.simulate;
    if (!options.history)
        return choices;
    choices.history = true;
    QStringList codes = options.currencies;
    // As the history page would list them.
    if (codes.isEmpty() && !database.database.isEmpty()) {
        view.setStepLabels(HistoryDatabaseStepLabels);
        const std::optional<QStringList> listed = loadHistoryCurrencies(database, view);
        if (!listed)
            return 1;
        codes = *listed;
    }
    if (const auto failure = checkHistoryPeriod(int(codes.size()), options.fromText, options.toText, today))
        return usageError(err, failure->message);
    choices.historyCodes = codes;
    choices.firstDay = *readShortDate(options.fromText);
    choices.lastDay = *readShortDate(options.toText);
    return choices;
}

bool fetchRates(const CliOptions &options, const RunChoices &choices, ConsoleView &view, RateSession &session,
                const QByteArray &savedAnswer, const QDate &today)
{
    if (options.history)
        return acquireRateHistory(choices, view, session, today);
    NetworkRateFetch network(session.httpClient);
    SavedAnswerFetch saved(savedAnswer);
    RateFetch &fetch = options.inputPath.isEmpty() ? static_cast<RateFetch &>(network) : saved;
    const bool fetched = acquireCurrentRates(choices, view, session, fetch, today);
    if (fetched && !session.currencyRatesCurrent)
        view.showWarning(NotCurrentWarning);
    return fetched;
}

ImportResult writeRates(const CliOptions &options, const RunChoices &choices, ConsoleView &view,
                        const RateSession &session, const ConnectionSettings &database)
{
    return options.history ? writeHistoricalRates(choices, view, session, database)
                           : writeCurrentRates(choices, view, session, database);
}

// The last line; a dry run lists before it what it would have changed.
void printResult(const RunChoices &choices, const ImportResult &result, QTextStream &out)
{
    if (choices.simulate) {
        out << dryRunHeading() << Qt::endl;
        for (const QString &line : result.dryRunLines)
            out << line << u'\n';
    }
    out << importSummary(result) << Qt::endl;
}

// One database of the list: its result, or none when its turn reported an
// error. A local file that is not there is not opened.
std::optional<ImportResult> writeSuite(const SuiteEntry &suite, const CliOptions &options, const RunChoices &choices,
                                       ConsoleView &view, const RateSession &session, QTextStream &out)
{
    const StartupSettings settings = withSuite(options.startup, suite);
    const int errorsBefore = view.errorCount();
    if (const auto missing = missingDatabaseMessage(settings, true)) {
        view.reportError(*missing);
        return std::nullopt;
    }
    const ImportResult result = writeRates(options, choices, view, session, connectionSettings(settings));
    printResult(choices, result, out);
    if (!result.succeeded || view.errorCount() != errorsBefore)
        return std::nullopt;
    return result;
}

// Each database of the list in turn, whatever became of the ones before;
// then a line for each, and the total. Errors are numbered through the run.
int writeSuites(const QList<SuiteEntry> &suites, const CliOptions &options, const RunChoices &choices,
                ConsoleView &view, const RateSession &session, QTextStream &out)
{
    QStringList summary;
    int failed = 0;
    for (qsizetype i = 0; i < suites.size(); ++i) {
        const SuiteEntry &suite = suites[i];
        out << suiteHeading(int(i + 1), int(suites.size()), suite.name) << Qt::endl;
        const std::optional<ImportResult> result = writeSuite(suite, options, choices, view, session, out);
        summary << (result ? suiteSucceededLine(suite.name, importSummary(*result)) : suiteFailedLine(suite.name));
        failed += result ? 0 : 1;
    }
    for (const QString &line : summary)
        out << line << Qt::endl;
    out << suitesTotalLine(int(suites.size()), int(suites.size()) - failed, failed) << Qt::endl;
    return failed == 0 ? 0 : 1;
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QDate today = QDate::currentDate();
    const auto parsed = parseCliOptions(arguments, defaultSettingsPath(), today);
    if (const auto *usage = std::get_if<UsageError>(&parsed))
        return usageError(err, usage->message);
    const CliOptions &options = std::get<CliOptions>(parsed);
    if (options.help) {
        out << CliUsageText;
        return 0;
    }
    const auto read = readInputs(options);
    if (const auto *usage = std::get_if<UsageError>(&read))
        return usageError(err, usage->message);
    const RunInputs &inputs = std::get<RunInputs>(read);

    ConsoleView view(out, err);
    // A list's first database is the one a history run asks for the
    // currencies of.
    const ConnectionSettings database = connectionSettings(
        inputs.suites.isEmpty() ? options.startup : withSuite(options.startup, inputs.suites.first()));
    const auto chosen = choicesOf(options, database, view, err, today);
    if (const int *status = std::get_if<int>(&chosen))
        return *status;
    const RunChoices &choices = std::get<RunChoices>(chosen);

    RateSession session(inputs.sources, readProxySettings(options.settingsPath), inputs.transfer);
    session.checks = readCheckSettings(options.settingsPath);
    for (const QString &warning : settingsWarnings(options.settingsPath))
        view.showWarning(warning);
    view.setStepLabels(ConnectStepLabels);
    const bool fetched = fetchRates(options, choices, view, session, inputs.savedAnswer, today);
    if (view.errorCount() == 0 && view.rateList())
        out << rateListText(*view.rateList());
    if (options.show) {
        out << showOnlyLine() << Qt::endl;
        return view.errorCount() > 0 ? 1 : 0;
    }
    // Nothing is written after a failed fetch.
    if (!fetched || view.errorCount() > 0) {
        out << (inputs.suites.isEmpty() ? failedFetchLine() : failedSuitesFetchLine()) << Qt::endl;
        return 1;
    }

    view.setStepLabels(DatabaseStepLabels);
    if (!inputs.suites.isEmpty())
        return writeSuites(inputs.suites, options, choices, view, session, out);
    const ImportResult result = writeRates(options, choices, view, session, database);
    printResult(choices, result, out);
    return result.succeeded && view.errorCount() == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // What a step lets escape (a network library that cannot be set up) ends
    // the run with its words and status 1, not an abort.
    try {
        return run(app.arguments().mid(1), out, err);
    } catch (const std::exception &e) {
        out.flush();
        err << u"arfolyam-cli: "_s << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
}
