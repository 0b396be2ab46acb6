/*
 * Tests the argument and file checks of arfolyam-cli that stop a run before any fetch, and the
 * help output. Most cases go through run(), which appends the fake banks' settings switch, and
 * expect one "arfolyam-cli: " line on stderr, nothing on stdout, exit code 2 and fake banks that
 * no request reached. Help must print the usage text and exit with 0.
 * defaultSettingsBesideTheProgram instead starts a copy of the program directly, so that the
 * settings file next to the copy is the only one it can find. The certificate lasts for the whole
 * case, and the fake banks are rebuilt for each test.
 */
#include "CliHarness.h"
#include "cli/CliOptions.h"
#include "fakes/SelfSignedCertificate.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

class TestCliUsage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void usageError_data();
    void usageError();
    void historyCheck_data();
    void historyCheck();
    void unreadableFiles_data();
    void unreadableFiles();
    void noPermission();
    void defaultSettingsBesideTheProgram();
    void inputOverTheLimit();
    void help_data();
    void help();

private:
    // Runs with the fakes' settings last, so that a /settings of the
    // arguments comes first and wins.
    CliRun run(const QStringList &arguments) const;

    // Made once in initTestCase; each test's fake banks use it.
    std::unique_ptr<SelfSignedCertificate> m_certificate;
    // Rebuilt for each test and data row, so untouched() only reflects the current run.
    std::unique_ptr<FakeBanks> m_banks;
};

namespace {

// The form /from and /to accept: dot-separated and zero-padded.
QString shortDate(const QDate &day)
{
    return day.toString(u"yyyy.MM.dd"_s);
}

} // namespace

CliRun TestCliUsage::run(const QStringList &arguments) const
{
    return runCli(arguments + QStringList{m_banks->settingsSwitch()});
}

void TestCliUsage::initTestCase()
{
    m_certificate = std::make_unique<SelfSignedCertificate>();
}

void TestCliUsage::init()
{
    m_banks = std::make_unique<FakeBanks>(*m_certificate);
}

void TestCliUsage::cleanup()
{
    m_banks.reset();
}

void TestCliUsage::usageError_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // The test data folder, built in at compile time; it doubles as a folder where a file is
    // expected.
    const QString dataFolder = QString::fromUtf8(ARFOLYAM_TEST_DATA);
    // An existing file, so the /suites rows fail on the switch combination and not on a missing
    // list.
    const QString otpTable = dataFolder + u"/otp-rates-2026-09-18.csv"_s;
    const QString badCodes = u"hárombetűs devizakódok vesszővel elválasztva"_s;
    const QString bank = u"MNB, OTP, BB, CITI, KHB vagy MKB"_s;
    const QString history = u"A /from, /to és /curr csak a /history kapcsolóval együtt használható."_s;

    QTest::newRow("unknown switch") << QStringList{u"/show"_s, u"/xyz"_s}
                                    << u"Ismeretlen kapcsoló: /xyz. A /help kiírja a kapcsolókat."_s;
    // A switch that starts with a known name but runs on is unknown, not /show with a value.
    QTest::newRow("own switch misspelt") << QStringList{u"/shows"_s}
                                         << u"Ismeretlen kapcsoló: /shows. A /help kiírja a kapcsolókat."_s;
    QTest::newRow("loose argument") << QStringList{u"/show"_s, u"EUR"_s}
                                    << u"Váratlan argumentum: EUR. A kapcsolók értéke a kapcsoló nevéhez tapad, "
                                       "például /inputvalasz.xml."_s;
    // A value must be attached to its switch; when it stands apart it counts as a loose argument.
    QTest::newRow("value apart from its switch")
        << QStringList{u"/show"_s, u"/input"_s, u"valasz.xml"_s}
        << u"Váratlan argumentum: valasz.xml. A kapcsolók értéke a kapcsoló nevéhez tapad, például "
           "/inputvalasz.xml."_s;
    QTest::newRow("bad /b") << QStringList{u"/show"_s, u"/bXYZ"_s} << u"Érvénytelen érték: /bXYZ (%1)."_s.arg(bank);
    // An empty value is rejected the same way as a wrong one.
    QTest::newRow("empty /b") << QStringList{u"/show"_s, u"/b"_s} << u"Érvénytelen érték: /b (%1)."_s.arg(bank);
    QTest::newRow("/ct4") << QStringList{u"/show"_s, u"/bOTP"_s, u"/ct4"_s}
                          << u"Érvénytelen érték: /ct4 (0, 1, 2 vagy 3)."_s;
    // Checks that a two-digit value is not read as /ct1.
    QTest::newRow("/ct10") << QStringList{u"/show"_s, u"/bOTP"_s, u"/ct10"_s}
                           << u"Érvénytelen érték: /ct10 (0, 1, 2 vagy 3)."_s;
    QTest::newRow("/offset3") << QStringList{u"/show"_s, u"/offset3"_s}
                              << u"Érvénytelen érték: /offset3 (-2, -1, 0, 1 vagy 2)."_s;
    QTest::newRow("empty /offset") << QStringList{u"/show"_s, u"/offset"_s}
                                   << u"Érvénytelen érték: /offset (-2, -1, 0, 1 vagy 2)."_s;
    QTest::newRow("/curr four letters") << QStringList{u"/show"_s, u"/history"_s, u"/currEURO"_s}
                                        << u"Érvénytelen érték: /currEURO (%1)."_s.arg(badCodes);
    // Every code between commas must be three letters, so an empty code is refused.
    QTest::newRow("/curr empty code") << QStringList{u"/show"_s, u"/history"_s, u"/currEUR,,USD"_s}
                                      << u"Érvénytelen érték: /currEUR,,USD (%1)."_s.arg(badCodes);
    QTest::newRow("/curr semicolons") << QStringList{u"/show"_s, u"/history"_s, u"/currEUR;USD"_s}
                                      << u"Érvénytelen érték: /currEUR;USD (%1)."_s.arg(badCodes);
    QTest::newRow("missing /settings file") << QStringList{u"/show"_s, u"/settings/nincs/ilyen/arfolyam.ini"_s}
                                            << u"A megadott beállításfájl nem létezik: /nincs/ilyen/arfolyam.ini"_s;
    QTest::newRow("missing /input file") << QStringList{u"/show"_s, u"/input/nincs/ilyen/valasz.xml"_s}
                                         << u"A megadott bemeneti fájl nem létezik: /nincs/ilyen/valasz.xml"_s;
    // A file switch with nothing attached gets a message about the missing name, not about a
    // missing file.
    QTest::newRow("/input without a file name")
        << QStringList{u"/show"_s, u"/input"_s}
        << u"A /input kapcsoló után szóköz nélkül adja meg a fájl nevét, például /inputvalasz.xml."_s;
    QTest::newRow("/settings without a file name")
        << QStringList{u"/show"_s, u"/settings"_s}
        << u"A /settings kapcsoló után szóköz nélkül adja meg a fájl nevét, például /settingsarfolyam.ini."_s;
    QTest::newRow("missing /suites file") << QStringList{u"/suites/nincs/ilyen/cegek.txt"_s}
                                          << u"A megadott adatbázislista nem létezik: /nincs/ilyen/cegek.txt"_s;
    const QString suitesWithDatabase =
        u"A /suites mellett nem adható meg /d és /server: az adatbázisokat és szerverüket a lista sorai adják."_s;
    QTest::newRow("/suites with /d") << QStringList{u"/suites"_s + otpTable, u"/dADAT.FDB"_s} << suitesWithDatabase;
    // The refusal does not depend on which switch comes first.
    QTest::newRow("/suites with /server")
        << QStringList{u"/serverkonyvelo"_s, u"/suites"_s + otpTable} << suitesWithDatabase;
    QTest::newRow("/suites with /show") << QStringList{u"/show"_s, u"/suites"_s + otpTable}
                                        << u"A /suites és a /show együtt nem használható."_s;
    QTest::newRow("/simulate with /show")
        << QStringList{u"/show"_s, u"/simulate"_s, u"/dADAT.FDB"_s}
        << u"A /simulate és a /show együtt nem használható: a /show az adatbázishoz nem nyúl, a /simulate "
           "megmutatja, mit változtatna benne."_s;
    QTest::newRow("/simulate without a database")
        << QStringList{u"/simulate"_s}
        << u"Az importáláshoz adja meg a Belmora adatbázisát a /d kapcsolóval (például /dC:\\BELMORA\\ADAT.FDB), "
           "vagy a /show kapcsolóval csak nézze meg az árfolyamokat."_s;
    QTest::newRow("/input names a folder") << QStringList{u"/show"_s, u"/input"_s + dataFolder}
                                           << u"A megadott bemeneti fájl nem közönséges fájl: %1"_s.arg(dataFolder);
    // /from is refused without /history even though the date itself is valid.
    QTest::newRow("/from without /history") << QStringList{u"/show"_s, u"/from2026.09.01"_s} << history;
    QTest::newRow("/curr without /history") << QStringList{u"/show"_s, u"/currEUR"_s} << history;
    QTest::newRow("/history with /bOTP") << QStringList{u"/show"_s,    u"/history"_s,        u"/bOTP"_s,
                                                        u"/currEUR"_s, u"/from2026.09.01"_s, u"/to2026.09.08"_s}
                                         << u"Visszamenőleges lekérdezést csak a Magyar Nemzeti Bank ad (/bMNB)."_s;
    // Switch names and bank codes are matched regardless of case.
    QTest::newRow("/HISTORY with /bOtp") << QStringList{u"/SHOW"_s, u"/HISTORY"_s, u"/bOtp"_s, u"/currEUR"_s}
                                         << u"Visszamenőleges lekérdezést csak a Magyar Nemzeti Bank ad (/bMNB)."_s;
    QTest::newRow("/history with /input")
        << QStringList{u"/show"_s,           u"/history"_s,      u"/currEUR"_s,
                       u"/from2026.09.01"_s, u"/to2026.09.08"_s, u"/input"_s + otpTable}
        << u"A /history és az /input együtt nem használható."_s;
}

void TestCliUsage::usageError()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    const CliRun result = run(arguments);
    // The whole error is exactly one line, prefixed with the program name.
    QCOMPARE(result.err, u"arfolyam-cli: "_s + message + u'\n');
    QCOMPARE(result.out, QString());
    QCOMPARE(result.exitCode, 2);
    // No request reached either fake bank.
    QVERIFY(m_banks->untouched());
}

void TestCliUsage::historyCheck_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // Computed from today, so the after-today row stays in the future whenever the test runs.
    const QString tomorrow = shortDate(QDate::currentDate().addDays(1));
    // Valid dates but no /curr.
    QTest::newRow("no currency") << QStringList{u"/from2026.09.01"_s, u"/to2026.09.08"_s}
                                 << u"Legalább egy pénznemet ki kell választania!"_s;
    // A script's author reads the words the accountant reads on the page.
    QTest::newRow("/from not a day") << QStringList{u"/from2026.02.30"_s, u"/to2026.09.08"_s, u"/currEUR"_s}
                                     << u"A Lekérdezés kezdőnapja mező érvénytelen dátumot tartalmaz!"_s;
    QTest::newRow("/from empty") << QStringList{u"/from"_s, u"/currEUR"_s}
                                 << u"A Lekérdezés kezdőnapja mező érvénytelen dátumot tartalmaz!"_s;
    QTest::newRow("/to with dashes") << QStringList{u"/from2026.09.01"_s, u"/to2026-09-08"_s, u"/currEUR"_s}
                                     << u"A Lekérdezés zárónapja mező érvénytelen dátumot tartalmaz!"_s;
    // /to is checked even when /from is not given.
    QTest::newRow("/to alone, not a day") << QStringList{u"/to2026.13.01"_s, u"/currEUR"_s}
                                          << u"A Lekérdezés zárónapja mező érvénytelen dátumot tartalmaz!"_s;
    // The two dates fall in different years.
    QTest::newRow("two years") << QStringList{u"/from2025.12.01"_s, u"/to2026.01.05"_s, u"/currEUR"_s}
                               << u"A lekérdezés kezdő és záróéve nem térhet el egymástól!"_s;
    QTest::newRow("before 2000") << QStringList{u"/from1999.01.04"_s, u"/to1999.12.31"_s, u"/currEUR"_s}
                                 << u"A Lekérdezés kezdőnapja nem lehet 2000. évinél kisebb!"_s;
    QTest::newRow("after today") << QStringList{u"/from"_s + tomorrow, u"/to"_s + tomorrow, u"/currEUR"_s}
                                 << u"A lekérdezés kezdő- és végnapja nem lehet a mai napnál későbbi!"_s;
}

void TestCliUsage::historyCheck()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // Every row runs as a /show history query, so only the history checks can fail.
    const CliRun result = run(QStringList{u"/show"_s, u"/history"_s} + arguments);
    QCOMPARE(result.err, u"arfolyam-cli: "_s + message + u'\n');
    QCOMPARE(result.out, QString());
    QCOMPARE(result.exitCode, 2);
    QVERIFY(m_banks->untouched());
}

void TestCliUsage::unreadableFiles_data()
{
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    const QString folder = QString::fromUtf8(ARFOLYAM_TEST_DATA);
    // The same three cases for both switches; only the word naming the file changes.
    for (const auto &[name, role] :
         {std::pair{u"/settings"_s, u"beállításfájl"_s}, std::pair{u"/input"_s, u"bemeneti fájl"_s}}) {
        QTest::addRow("%s names a folder", qPrintable(name))
            << name << folder << u"A megadott %1 nem közönséges fájl: %2"_s.arg(role, folder);
        // /dev/null exists but is a device, not a regular file.
        QTest::addRow("%s names a device", qPrintable(name))
            << name << u"/dev/null"_s << u"A megadott %1 nem közönséges fájl: /dev/null"_s.arg(role);
        // Opens, but every read fails.
        QTest::addRow("%s read error", qPrintable(name))
            << name << u"/proc/self/mem"_s << u"A megadott %1 nem olvasható (/proc/self/mem): "_s.arg(role);
    }
}

void TestCliUsage::unreadableFiles()
{
    QFETCH(QString, switchName);
    QFETCH(QString, path);
    QFETCH(QString, message);

    // The file named first wins over the fakes' settings that run() adds.
    const CliRun result = run({u"/show"_s, switchName + path});
    QVERIFY2(result.err.startsWith(u"arfolyam-cli: "_s + message), qPrintable(result.err));
    // Exactly one line of error.
    QCOMPARE(result.err.count(u'\n'), 1);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.exitCode, 2);
    QVERIFY(m_banks->untouched());
}

void TestCliUsage::noPermission()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"valasz.xml"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Write permission only, so opening for reading should fail.
    QVERIFY(file.setPermissions(QFile::WriteOwner));
    // Running as root, for example, the file still opens, and the test cannot make a read fail.
    if (file.open(QIODevice::ReadOnly))
        QSKIP("This user reads files without read permission (root).");
    const CliRun result = run({u"/show"_s, u"/input"_s + path});
    // Only the prefix is compared, because the system's reason follows it.
    QVERIFY2(result.err.startsWith(u"arfolyam-cli: A megadott bemeneti fájl nem olvasható (%1): "_s.arg(path)),
             qPrintable(result.err));
    QCOMPARE(result.exitCode, 2);
}

// The settings file beside the program may be missing; one that is there
// must be read whole, or the run would go without its proxy and mirrors.
void TestCliUsage::defaultSettingsBesideTheProgram()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A copy of the program in a fresh folder, so the settings file next to it is under the test's
    // control.
    const QString program = folder.filePath(u"arfolyam-cli"_s);
    QVERIFY(QFile::copy(QString::fromUtf8(ARFOLYAM_CLI_PROGRAM), program));
    const QStringList arguments{u"/show"_s,
                                u"/input"_s + QString::fromUtf8(ARFOLYAM_TEST_DATA) + u"/mnb-current-rates.soap.xml"_s};
    // Started directly and not through run(), so no /settings switch is passed and only the
    // default file beside the program can be read.
    const auto runCopy = [&] {
        QProcess process;
        process.start(program, arguments);
        // Waits at most 60000 ms for the program to finish.
        return finishCli(process, 60000);
    };

    // With no settings file beside it, the run still succeeds from the input file.
    const CliRun withoutSettings = runCopy();
    QVERIFY2(withoutSettings.exitCode == 0, qPrintable(withoutSettings.err));

    // A folder with the settings file's name is present but cannot be read as a file, which must
    // stop the run.
    QVERIFY(QDir(folder.path()).mkdir(u"arfolyam.ini"_s));
    const CliRun result = runCopy();
    QVERIFY2(result.err.startsWith(u"arfolyam-cli: A megadott beállításfájl nem közönséges fájl: "_s
                                   + folder.filePath(u"arfolyam.ini"_s)),
             qPrintable(result.err));
    QCOMPARE(result.out, QString());
    QCOMPARE(result.exitCode, 2);
}

void TestCliUsage::inputOverTheLimit()
{
    QTemporaryDir folder;
    const QString settings = folder.filePath(u"arfolyam.ini"_s);
    SourceSettings sources{m_banks->mnb.url(), m_banks->otp.origin(), m_certificate->certificatePath()};
    // The limit is 1 MiB, so one byte more is over it.
    sources.maxAnswerMiB = 1;
    writeSettings(settings, sources);
    const QString path = folder.filePath(u"valasz.xml"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 1024 * 1024 + 1 = 1048577 bytes.
    QVERIFY(file.write(QByteArray(1024 * 1024 + 1, ' ')) > 0);
    file.close();

    // This /settings comes before the one run() appends, so its lowered limit is the one that
    // applies.
    const CliRun result = run({u"/show"_s, u"/input"_s + path, u"/settings"_s + settings});
    QCOMPARE(result.err,
             u"arfolyam-cli: A megadott bemeneti fájl nagyobb a megengedett 1 MiB-nál: %1. A korlát a "
             "beállításfájl [Sources] szakaszának MaxAnswerMiB kulcsával emelhető.\n"_s.arg(path));
    QCOMPARE(result.exitCode, 2);
}

void TestCliUsage::help_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("/help") << QStringList{u"/help"_s};
    QTest::newRow("/?") << QStringList{u"/?"_s};
    QTest::newRow("/HELP") << QStringList{u"/HELP"_s};
    // /? among other switches still prints only the help and does not start a run.
    QTest::newRow("/? with a run's switches") << QStringList{u"/show"_s, u"/bOTP"_s, u"/?"_s};
}

void TestCliUsage::help()
{
    QFETCH(QStringList, arguments);

    const CliRun result = run(arguments);
    QVERIFY(result.out.startsWith(u"Használat: arfolyam-cli [kapcsolók]\n"_s));
    // Compared line by line with the usage text the program itself uses.
    QCOMPARE(lines(result.out), lines(CliUsageText));
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QVERIFY(m_banks->untouched());
}

QTEST_GUILESS_MAIN(TestCliUsage)
#include "TestCliUsage.moc"
