#pragma once

#include <QString>

// Which program reads the file: the wizard names it after its executable,
// the runner reads arfolyam.ini.
enum class SettingsReader { Wizard, Runner };

// What decides where a program's settings file lies.
struct SettingsPlace {
    // The running executable's path.
    QString executable;
    // The executable lies in an installed tree (see inInstalledTree).
    bool installed = false;
    // The user's own configuration folder ($XDG_CONFIG_HOME or ~/.config on
    // Linux, the local application data on Windows).
    QString userConfigFolder;
};

// Beside the executable, as in a build folder or the suite's folder on
// Windows; installed, the runner reads /etc/arfolyam/arfolyam.ini and the
// wizard keeps its ticks in the user's configuration folder.
QString settingsLocation(SettingsReader reader, const SettingsPlace &place);

// <prefix>/bin/<executable> with <prefix>/share/arfolyam beside it, as
// `make install` and the package lay it out.
bool inInstalledTree(const QString &executable);

// The running program's settings file.
QString settingsFilePath(SettingsReader reader);
