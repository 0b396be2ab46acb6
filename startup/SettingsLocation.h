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

// The wizard's two files: the settings it reads, and the file that keeps the
// ticked currencies. Beside the program they are one file; installed, the
// system's settings, as the runner's, and the user's own ticks.
struct WizardFiles {
    // One file for both.
    WizardFiles(const QString &both)
        : settings(both)
        , selection(both)
    {
    }
    WizardFiles(const QString &settingsFile, const QString &selectionFile)
        : settings(settingsFile)
        , selection(selectionFile)
    {
    }
    QString settings;
    QString selection;
};

WizardFiles wizardFiles(const SettingsPlace &place);

// <prefix>/bin/<executable> with <prefix>/share/arfolyam beside it, as
// `make install` and the package lay it out.
bool inInstalledTree(const QString &executable);

// The running runner's settings file, and the running wizard's files.
QString runnerSettingsFilePath();
WizardFiles wizardFilesOfThisProgram();
