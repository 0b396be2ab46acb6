#include "startup/SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

QString settingsLocation(SettingsReader reader, const SettingsPlace &place)
{
    if (place.installed) {
        // Not beside the program even where root could write there: an
        // installed tree's bin/ is the system's, and a service runs as root.
        return reader == SettingsReader::Runner ? u"/etc/arfolyam/arfolyam.ini"_s
                                                : place.userConfigFolder + u"/arfolyam/arfolyam.ini"_s;
    }
    if (reader == SettingsReader::Runner)
        return QFileInfo(place.executable).dir().filePath(u"arfolyam.ini"_s);
    // Executables carry ".exe" on Windows and no extension elsewhere.
    QString path = place.executable;
    if (path.endsWith(u".exe"_s, Qt::CaseInsensitive))
        path.chop(4);
    return path + u".ini"_s;
}

WizardFiles wizardFiles(const SettingsPlace &place)
{
    const QString selection = settingsLocation(SettingsReader::Wizard, place);
    if (!place.installed)
        return selection;
    return {settingsLocation(SettingsReader::Runner, place), selection};
}

bool inInstalledTree(const QString &executable)
{
    const QDir folder = QFileInfo(executable).dir();
    return folder.dirName() == u"bin" && QFileInfo(folder.filePath(u"../share/arfolyam"_s)).isDir();
}

namespace {
SettingsPlace thisProgram()
{
    const QString executable = QCoreApplication::applicationFilePath();
    return {executable, inInstalledTree(executable),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
}
} // namespace

QString runnerSettingsFilePath()
{
    return settingsLocation(SettingsReader::Runner, thisProgram());
}

WizardFiles wizardFilesOfThisProgram()
{
    return wizardFiles(thisProgram());
}
