#include "startup/StartupSettings.h"

#include "startup/StartupMessages.h"
#include "startup/Switches.h"
#include "startup/TextHelpers.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The database and who logs in; an empty user name or password is the
// default one.
StartupSettings connectionSettings(const CommandLine &line)
{
    StartupSettings s;
    s.server = line.server.value_or(QString());
    s.database = line.database.value_or(QString());
    s.userName = line.userName.value_or(QString());
    s.password = line.password.value_or(QString());
    if (s.userName.isEmpty())
        s.userName = DefaultUserName;
    if (s.password.isEmpty())
        s.password = DefaultPassword;
    return s;
}

} // namespace

StartupSettings readStartupSettings(const QStringList &args)
{
    const CommandLine line = readCommandLine(args, SwitchReader::Wizard);
    if (!line.database)
        return {};
    if (line.silent)
        return unattendedStartupSettings(line);
    // The pages ask for the rest.
    StartupSettings s = connectionSettings(line);
    s.bankIndex = -1;
    s.rateTypeIndex = -1;
    s.crossRatesEnabled = line.crossEnabled;
    return s;
}

StartupSettings unattendedStartupSettings(const CommandLine &line)
{
    StartupSettings s = connectionSettings(line);
    s.silent = true;
    s.createMissingCurrencies = line.createCurrency;
    s.onlyMiddleRate = line.middle;
    s.bankIndex = bankIndexOfSwitchCode(line.bank.value_or(QString())).value_or(0);
    s.rateTypeIndex = rateTypeOfSwitchValue(line.rateType.value_or(QString())).value_or(0);
    s.createCrossRates = line.cross;
    s.crossRatesEnabled = line.cross;
    s.createReversedRates = line.reversed;
    return s;
}

std::optional<QString> missingDatabaseMessage(const StartupSettings &settings, bool databaseSwitchGiven)
{
    if (!databaseSwitchGiven || !settings.server.isEmpty())
        return std::nullopt;
    // An empty path or a folder is no database file either.
    if (!settings.database.isEmpty() && QFileInfo(settings.database).isFile())
        return std::nullopt;
    return missingDatabaseFileMessage(settings.database);
}

QString temporaryDirectory()
{
    // Qt gives no path for a TMPDIR that does not exist yet; the download
    // creates the folder, so the path itself is what counts.
    QString dir = QDir::tempPath();
    if (dir.isEmpty())
        dir = QDir::fromNativeSeparators(qEnvironmentVariable("TMPDIR"));
    if (dir.isEmpty())
        dir = QStringLiteral("/tmp");
    return withTrailingChar(dir, u'/');
}
