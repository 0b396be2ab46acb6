#pragma once

#include <QString>

// The runner's texts that the user reads, apart from the /help text beside
// the options it describes.

// A command line the runner refuses (exit status 2).
QString unexpectedArgumentMessage(const QString &argument);
QString unknownSwitchMessage(const QString &argument);
QString historyOnlySwitchesMessage();
QString historyOnlyFromCentralBankMessage();
QString historyWithInputMessage();
QString noDatabaseToImportMessage();
QString suitesWithDatabaseMessage();
QString suitesWithShowMessage();
QString simulateWithShowMessage();

// A file named on the command line, by its role, that cannot be read whole.
inline const QString SettingsFileRole = QStringLiteral("beállításfájl");
inline const QString InputFileRole = QStringLiteral("bemeneti fájl");
inline const QString SuiteListFileRole = QStringLiteral("adatbázislista");
QString missingFileMessage(const QString &role, const QString &path);
QString notRegularFileMessage(const QString &role, const QString &path);
QString unreadableFileMessage(const QString &role, const QString &path, const QString &errorText);
QString fileTooLargeMessage(const QString &role, int maxMiB, const QString &path);

// A /suites list the runner refuses; lines count from 1.
QString badSuiteLineMessage(const QString &path, int line);
QString emptySuiteListMessage(const QString &path);
QString readableSuiteListMessage(const QString &path);

// A saved OTP table that cannot be put where a download would be.
QString unwritableDownloadFileMessage(const QString &fileName, const QString &errorText);

// The last line of a run that wrote nothing.
QString showOnlyLine();
QString failedFetchLine();
QString failedSuitesFetchLine();

// A /suites run: the heading of each database's turn, then a line for each
// database by its name in the list, and the total.
QString suiteHeading(int number, int count, const QString &name);
QString suiteSucceededLine(const QString &name, const QString &summary);
QString suiteFailedLine(const QString &name);
QString suitesTotalLine(int count, int succeeded, int failed);
