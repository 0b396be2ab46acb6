#pragma once

#include "cli/CliOptions.h"

#include <QList>
#include <QString>
#include <variant>

// The suite databases that /suites names, one a line: a path, or
// "server:path" as Firebird writes it (a single letter before the colon is
// a Windows drive), optionally followed by ";user;password". Blank lines and
// lines starting with "#" are skipped.

struct SuiteEntry {
    // The line's "server:path" as written: what the run's summary names the
    // database by; never the password.
    QString name;
    QString server; // empty: a local file
    QString database;
    // Both empty when the line gives none.
    QString userName;
    QString password;
};

// The databases in list order, or why the list cannot be used: the file
// cannot be read, a line is not of that form, it names no database, or it
// holds a password while others than its owner may read it.
std::variant<QList<SuiteEntry>, UsageError> readSuiteList(const QString &path);

// The command line's settings with the entry's database, and its login when
// it gives one.
StartupSettings withSuite(StartupSettings settings, const SuiteEntry &entry);
