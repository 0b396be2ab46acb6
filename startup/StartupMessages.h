#pragma once

#include <QString>
#include <QStringView>

// The start-up's texts that the user reads.

// A settings file that cannot be replaced; in English, as the program has
// always shown it.
QString unwritableFileMessage(const QString &path);

// A whole-number setting outside its range, which keeps its default. meaning
// says what the value stands for.
QString unusableSettingMessage(const QString &section, const QString &key, const QString &text, int minimum,
                               int maximum, const QString &meaning, int fallback);
// The meanings of the whole-number settings, for that warning.
QString maxAnswerMiBMeaning();
QString maxDailyChangeMeaning();

// A proxy port libcurl cannot use; the proxy's own port applies instead.
QString unusableProxyPortMessage(const QString &section, const QString &text);

// The box at start when the local database file named by "/d" is missing.
QString missingDatabaseFileMessage(const QString &database);

// The runner's usage messages for a switch value that cannot be right.
QString badBankSwitchMessage(QStringView name, const QString &value);
QString badRateTypeSwitchMessage(QStringView name, const QString &value);
QString badOffsetSwitchMessage(QStringView name, const QString &value);
QString badCurrenciesSwitchMessage(QStringView name, const QString &value);
// A file switch given bare: the example is a settings file for "/settings",
// a saved answer for any other.
QString missingFileNameMessage(QStringView name);
