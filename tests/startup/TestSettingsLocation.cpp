/*
 * Tests how the path of the settings file is chosen. settingsLocation takes the reader kind plus
 * the executable path, an installed flag and the user's config folder. When not installed, the
 * file sits beside the program: the wizard's file is named after its executable, and the runner's
 * is always arfolyam.ini. When installed, the runner uses a system-wide folder and the wizard uses
 * the user's config folder. wizardFiles splits the settings file from the selection file, and
 * inInstalledTree decides the installed flag from the folders on disk. The last two tests apply
 * the same rules to the running test program.
 */
#include "startup/SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Registers SettingsReader with the meta-type system so it can serve as a column in the
// data-driven location test.
Q_DECLARE_METATYPE(SettingsReader)

class TestSettingsLocation : public QObject {
    Q_OBJECT

private slots:
    void location_data();
    void location();
    void wizardFiles();
    void installedTree_data();
    void installedTree();
    void runningWizardBesideItself();
    void runningRunnerBesideItself();
};

// The wizard keeps the executable's base name and swaps only the extension. So ARFOLYAM.EXE gives
// ARFOLYAM.ini, and a copy named TestWizard gives TestWizard.ini. The runner always uses
// arfolyam.ini in its own folder. Once installed, the prefix does not matter: /usr/local/bin gives
// the same /etc path as /usr/bin. The wizard's installed file is userConfigFolder plus
// /arfolyam/arfolyam.ini.
void TestSettingsLocation::location_data()
{
    QTest::addColumn<SettingsReader>("reader");
    QTest::addColumn<QString>("executable");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("userConfigFolder");
    QTest::addColumn<QString>("expected");

    const auto wizard = SettingsReader::Wizard;
    const auto runner = SettingsReader::Runner;
    const QString config = u"/home/konyvelo/.config"_s;
    QTest::newRow("wizard in a build folder")
        << wizard << u"/src/build/wizard/arfolyam"_s << false << config << u"/src/build/wizard/arfolyam.ini"_s;
    QTest::newRow("wizard copied under another name")
        << wizard << u"/tmp/x/TestWizard"_s << false << config << u"/tmp/x/TestWizard.ini"_s;
    QTest::newRow("wizard in the suite's folder on Windows")
        << wizard << u"C:/BELMORA/arfolyam.exe"_s << false << u"C:/Users/konyvelo/AppData/Local"_s
        << u"C:/BELMORA/arfolyam.ini"_s;
    QTest::newRow("wizard with upper-case extension")
        << wizard << u"C:/BELMORA/ARFOLYAM.EXE"_s << false << config << u"C:/BELMORA/ARFOLYAM.ini"_s;
    QTest::newRow("runner in a build folder")
        << runner << u"/src/build/cli/arfolyam-cli"_s << false << config << u"/src/build/cli/arfolyam.ini"_s;
    QTest::newRow("runner copied to a folder of its own")
        << runner << u"/srv/belmora/arfolyam-cli"_s << false << config << u"/srv/belmora/arfolyam.ini"_s;
    QTest::newRow("runner on Windows") << runner << u"C:/BELMORA/arfolyam-cli.exe"_s << false << config
                                       << u"C:/BELMORA/arfolyam.ini"_s;
    QTest::newRow("installed runner") << runner << u"/usr/bin/arfolyam-cli"_s << true << config
                                      << u"/etc/arfolyam/arfolyam.ini"_s;
    QTest::newRow("runner installed under another prefix")
        << runner << u"/usr/local/bin/arfolyam-cli"_s << true << config << u"/etc/arfolyam/arfolyam.ini"_s;
    QTest::newRow("installed wizard") << wizard << u"/usr/bin/arfolyam"_s << true << config
                                      << u"/home/konyvelo/.config/arfolyam/arfolyam.ini"_s;
    QTest::newRow("installed wizard with XDG_CONFIG_HOME")
        << wizard << u"/usr/bin/arfolyam"_s << true << u"/data/konyvelo/config"_s
        << u"/data/konyvelo/config/arfolyam/arfolyam.ini"_s;
}

void TestSettingsLocation::location()
{
    QFETCH(SettingsReader, reader);
    QFETCH(QString, executable);
    QFETCH(bool, installed);
    QFETCH(QString, userConfigFolder);
    QFETCH(QString, expected);
    QCOMPARE(settingsLocation(reader, {executable, installed, userConfigFolder}), expected);
}

// Installed, the wizard reads the settings the runner reads, and keeps the
// user's ticks in the user's own file.
void TestSettingsLocation::wizardFiles()
{
    const QString config = u"/home/konyvelo/.config"_s;
    // Not installed, both paths are the same file, so the ticks are stored beside the settings.
    const WizardFiles beside = ::wizardFiles({u"/src/build/wizard/arfolyam"_s, false, config});
    QCOMPARE(beside.settings, u"/src/build/wizard/arfolyam.ini"_s);
    QCOMPARE(beside.selection, beside.settings);
    // Installed, the settings come from the system-wide file, while the ticks go to the user's own
    // file.
    const WizardFiles installed = ::wizardFiles({u"/usr/bin/arfolyam"_s, true, config});
    QCOMPARE(installed.settings, u"/etc/arfolyam/arfolyam.ini"_s);
    QCOMPARE(installed.selection, u"/home/konyvelo/.config/arfolyam/arfolyam.ini"_s);
}

// Only the bin row, with share/arfolyam beside it, counts as installed. The same share folder
// beside cli, or beside a folder with another name, does not count, and neither does a bin folder
// whose share holds something else.
void TestSettingsLocation::installedTree_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("shareFolder");
    QTest::addColumn<bool>("installed");

    QTest::newRow("prefix layout") << u"usr/bin"_s << u"usr/share/arfolyam"_s << true;
    QTest::newRow("bin without the shared files") << u"usr/bin"_s << u"usr/share/other"_s << false;
    QTest::newRow("shared files beside another folder") << u"build/cli"_s << u"build/share/arfolyam"_s << false;
    QTest::newRow("a folder of its own") << u"belmora"_s << u"share/arfolyam"_s << false;
}

void TestSettingsLocation::installedTree()
{
    QFETCH(QString, folder);
    QFETCH(QString, shareFolder);
    QFETCH(bool, installed);
    // The folders are created on disk because inInstalledTree looks at real folders. The
    // executable itself is never created, and the first row still counts as installed.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(folder));
    QVERIFY(QDir(root.path()).mkpath(shareFolder));
    QCOMPARE(inInstalledTree(root.filePath(folder + u"/arfolyam-cli"_s)), installed);
}

// The tests run from the build folder: the file beside the program, named
// as the wizard names it.
void TestSettingsLocation::runningWizardBesideItself()
{
    const WizardFiles files = wizardFilesOfThisProgram();
    QCOMPARE(files.selection, files.settings);
    const QFileInfo settings(files.settings);
    // The wizard names the file after the running executable, which here is the test binary.
    QCOMPARE(settings.fileName(), u"TestSettingsLocation.ini"_s);
    QCOMPARE(settings.absolutePath(), QCoreApplication::applicationDirPath());
}

void TestSettingsLocation::runningRunnerBesideItself()
{
    // The runner's file keeps its fixed name whatever the executable is called.
    QCOMPARE(runnerSettingsFilePath(), QDir(QCoreApplication::applicationDirPath()).filePath(u"arfolyam.ini"_s));
}

QTEST_GUILESS_MAIN(TestSettingsLocation)
#include "TestSettingsLocation.moc"
