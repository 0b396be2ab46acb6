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

// A file named on the command line, by its role, that cannot be read whole.
inline const QString SettingsFileRole = QStringLiteral("beállításfájl");
inline const QString InputFileRole = QStringLiteral("bemeneti fájl");
QString missingFileMessage(const QString &role, const QString &path);
QString notRegularFileMessage(const QString &role, const QString &path);
QString unreadableFileMessage(const QString &role, const QString &path, const QString &errorText);
QString fileTooLargeMessage(const QString &role, int maxMiB, const QString &path);

// A saved OTP table that cannot be put where a download would be.
QString unwritableDownloadFileMessage(const QString &fileName, const QString &errorText);

// The last line of a run that wrote nothing.
QString showOnlyLine();
QString failedFetchLine();
