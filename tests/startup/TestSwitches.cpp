/*
 * Tests the command-line parsing used at startup. findParamByPrefix, getParamValue and hasSwitch
 * look up single switches by name, ignoring case. readStartupSettings builds a StartupSettings
 * from those lookups. switchOf and switchTable describe the known switches and how each one
 * matches. readCommandLine reads that table for either the wizard or the runner, and firstBadValue
 * reports the first value that cannot be used. missingDatabaseMessage and the small text helpers
 * are tested alongside.
 */
#include "startup/StartupSettings.h"
#include "startup/Switches.h"
#include "startup/TextHelpers.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSwitches : public QObject {
    Q_OBJECT

private slots:
    void lookups();
    void settings_data();
    void settings();
    void noDatabaseSwitchReadsNothing();
    void missingDatabase();
    void textHelpers();
    void oddArguments();
    void switchOfArgument_data();
    void switchOfArgument();
    void noNameBeginsWithAPrefixSwitch();
    void wizardReadsOnlyTheSuiteSwitches();
    void badValues_data();
    void badValues();
};

// findParamByPrefix returns a 1-based position, or 0 when nothing matches, and the first match
// wins: /d finds /dA at 1 before /dB. getParamValue returns the text after the prefix in that
// argument, or a null string when the switch is absent. hasSwitch needs the whole argument to
// equal the name, so /sil does not match /Silent.
void TestSwitches::lookups()
{
    const QStringList args = {u"/dA"_s, u"/SERVERhost"_s, u"/dB"_s, u"/Silent"_s, u"/cross"_s};
    QCOMPARE(findParamByPrefix(args, u"/d"_s), 1);
    QCOMPARE(findParamByPrefix(args, u"/server"_s), 2);
    QCOMPARE(findParamByPrefix(args, u"/u"_s), 0);
    QCOMPARE(getParamValue(args, u"/d"_s), u"A"_s);
    QCOMPARE(getParamValue(args, u"/server"_s), u"host"_s);
    QCOMPARE(getParamValue(args, u"/p"_s), QString());
    QVERIFY(hasSwitch(args, u"/silent"_s));
    QVERIFY(hasSwitch(args, u"/CROSS"_s));
    QVERIFY(!hasSwitch(args, u"/crossenabled"_s));
    QVERIFY(!hasSwitch(args, u"/sil"_s));
    // Only A to Z fold: an accented letter must match exactly.
    QCOMPARE(findParamByPrefix({u"/É"_s}, u"/é"_s), 0);
}

// Without a value glued to it, /d reads no database; a path given as the next argument is ignored.
// The default user and password still apply in that case, and also when /u or /p is empty. The
// earlier /d wins. bank and rateType stay -1 in interactive runs. With /silent they become 0 or
// the parsed index: /bOtp and /bkhb both give 1, and an unknown bank gives 0. /ct2 gives 2, while
// 02, 4, -1 and an empty value leave 0. /cross counts only when silent and sets both cross flags;
// /crossenabled counts only interactively and sets crossEnabled alone.
void TestSwitches::settings_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("rateType");
    QTest::addColumn<bool>("crossEnabled");
    QTest::addColumn<bool>("createCross");

    const QString D = u"D:\\DATA\\FIRM.GDB"_s;
    QTest::newRow("path glued") << QStringList{u"/d"_s + D} << D << ""
                                << "SYSDBA"
                                << "vorpalex" << false << -1 << -1 << false << false;
    QTest::newRow("/d alone") << QStringList{u"/d"_s} << ""
                              << ""
                              << "SYSDBA"
                              << "vorpalex" << false << -1 << -1 << false << false;
    QTest::newRow("path as separate argument") << QStringList{u"/d"_s, D} << ""
                                               << ""
                                               << "SYSDBA"
                                               << "vorpalex" << false << -1 << -1 << false << false;
    QTest::newRow("upper case switches") << QStringList{u"/DX"_s, u"/Uuser"_s, u"/Ppw"_s, u"/SILENT"_s, u"/Cross"_s}
                                         << "X"
                                         << ""
                                         << "user"
                                         << "pw" << true << 0 << 0 << true << true;
    QTest::newRow("empty user and password") << QStringList{u"/dX"_s, u"/u"_s, u"/p"_s} << "X"
                                             << ""
                                             << "SYSDBA"
                                             << "vorpalex" << false << -1 << -1 << false << false;
    QTest::newRow("earlier wins") << QStringList{u"/dA"_s, u"/dB"_s} << "A"
                                  << ""
                                  << "SYSDBA"
                                  << "vorpalex" << false << -1 << -1 << false << false;
    QTest::newRow("crossenabled interactive") << QStringList{u"/dX"_s, u"/crossenabled"_s} << "X"
                                              << ""
                                              << "SYSDBA"
                                              << "vorpalex" << false << -1 << -1 << true << false;
    QTest::newRow("crossX matches nothing")
        << QStringList{u"/dX"_s, u"/silent"_s, u"/crossX"_s, u"/crossenabled"_s} << "X"
        << ""
        << "SYSDBA"
        << "vorpalex" << true << 0 << 0 << false << false;
    QTest::newRow("bmnb") << QStringList{u"/dX"_s, u"/silent"_s, u"/bmnb"_s} << "X"
                          << ""
                          << "SYSDBA"
                          << "vorpalex" << true << 0 << 0 << false << false;
    QTest::newRow("bOtp") << QStringList{u"/dX"_s, u"/silent"_s, u"/bOtp"_s} << "X"
                          << ""
                          << "SYSDBA"
                          << "vorpalex" << true << 1 << 0 << false << false;
    QTest::newRow("bkhb") << QStringList{u"/dX"_s, u"/silent"_s, u"/bkhb"_s} << "X"
                          << ""
                          << "SYSDBA"
                          << "vorpalex" << true << 1 << 0 << false << false;
    QTest::newRow("bXYZ") << QStringList{u"/dX"_s, u"/silent"_s, u"/bXYZ"_s} << "X"
                          << ""
                          << "SYSDBA"
                          << "vorpalex" << true << 0 << 0 << false << false;
    QTest::newRow("ct2") << QStringList{u"/dX"_s, u"/silent"_s, u"/ct2"_s} << "X"
                         << ""
                         << "SYSDBA"
                         << "vorpalex" << true << 0 << 2 << false << false;
    for (const QString &bad : {u"02"_s, u"4"_s, u"-1"_s, u""_s}) {
        QTest::addRow("ct%s unchanged", qPrintable(bad)) << QStringList{u"/dX"_s, u"/silent"_s, u"/ct"_s + bad} << "X"
                                                         << ""
                                                         << "SYSDBA"
                                                         << "vorpalex" << true << 0 << 0 << false << false;
    }
    QTest::newRow("interactive ignores /b and /ct") << QStringList{u"/dX"_s, u"/bOTP"_s, u"/ct1"_s, u"/cross"_s} << "X"
                                                    << ""
                                                    << "SYSDBA"
                                                    << "vorpalex" << false << -1 << -1 << false << false;
    QTest::newRow("server") << QStringList{u"/serverdbhost"_s, u"/dC:\\x.gdb"_s} << "C:\\x.gdb"
                            << "dbhost"
                            << "SYSDBA"
                            << "vorpalex" << false << -1 << -1 << false << false;
}

void TestSwitches::settings()
{
    QFETCH(QStringList, args);
    const StartupSettings s = readStartupSettings(args);
    // QTEST compares each field with the column of the same name in the current data row.
    QTEST(s.database, "database");
    QTEST(s.server, "server");
    QTEST(s.userName, "user");
    QTEST(s.password, "password");
    QTEST(s.silent, "silent");
    QTEST(s.bankIndex, "bank");
    QTEST(s.rateTypeIndex, "rateType");
    QTEST(s.crossRatesEnabled, "crossEnabled");
    QTEST(s.createCrossRates, "createCross");
}

// Without any /d, every text field stays empty and both indexes stay 0, even when /silent and
// /bOTP are given. That 0 differs from the -1 seen in interactive runs that do have /d.
void TestSwitches::noDatabaseSwitchReadsNothing()
{
    for (const QStringList &args : {QStringList{}, QStringList{u"/silent"_s, u"/uX"_s, u"/bOTP"_s}}) {
        const StartupSettings s = readStartupSettings(args);
        QVERIFY(s.database.isEmpty() && s.server.isEmpty() && s.userName.isEmpty() && s.password.isEmpty());
        QVERIFY(!s.silent);
        QCOMPARE(s.bankIndex, 0);
        QCOMPARE(s.rateTypeIndex, 0);
    }
    // Unattended flags only count in an unattended run.
    const StartupSettings s =
        readStartupSettings({u"/dX"_s, u"/silent"_s, u"/createcurrency"_s, u"/middle"_s, u"/reversed"_s});
    QVERIFY(s.createMissingCurrencies && s.onlyMiddleRate && s.createReversedRates);
    const StartupSettings i = readStartupSettings({u"/dX"_s, u"/createcurrency"_s, u"/middle"_s, u"/reversed"_s});
    QVERIFY(!i.createMissingCurrencies && !i.onlyMiddleRate && !i.createReversedRates);
}

void TestSwitches::missingDatabase()
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(u"FIRM.FDB"_s);
    QFile f(existing);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    // An empty existing file is enough to count as present; its content is not checked.
    StartupSettings s = readStartupSettings({u"/d"_s + existing});
    QVERIFY(!missingDatabaseMessage(s, true));

    s = readStartupSettings({u"/d"_s});
    // An empty /d still produces the message, with nothing after the line breaks. A missing file
    // gets its path appended exactly as it was given.
    QCOMPARE(missingDatabaseMessage(s, true), u"A megadott adatbázis nem létezik!\r\n\n"_s);

    s = readStartupSettings({u"/d"_s + dir.filePath(u"NONE.FDB"_s)});
    QCOMPARE(missingDatabaseMessage(s, true),
             u"A megadott adatbázis nem létezik!\r\n\n"_s + dir.filePath(u"NONE.FDB"_s));

    // A folder is not a database file.
    s = readStartupSettings({u"/d"_s + dir.path()});
    QVERIFY(missingDatabaseMessage(s, true));

    // A server path is not checked locally; no /d means no check at all.
    s = readStartupSettings({u"/serverhost"_s, u"/d/nowhere/x.fdb"_s});
    QVERIFY(!missingDatabaseMessage(s, true));
    QVERIFY(!missingDatabaseMessage(readStartupSettings({}), false));
}

void TestSwitches::textHelpers()
{
    const QStringList lines = {u"MNB   - Magyar Nemzeti Bank"_s, u"OTP   - OTP"_s, u"OTP2  - second"_s, u"otp"_s};
    QCOMPARE(indexOfPrefix(lines, u"OTP"_s), 1);
    QCOMPARE(indexOfPrefix(lines, u"MNB"_s), 0);
    QCOMPARE(indexOfPrefix(lines, u"KHB"_s), -1);
    QCOMPARE(indexOfPrefix(lines, QString()), -1);
    QCOMPARE(indexOfPrefix({u"otp - x"_s}, u"OTP"_s), -1);

    // withTrailingChar adds the character only when it is missing, and it leaves an empty string
    // empty instead of turning it into "/". withoutTrailingChar does the reverse.
    QCOMPARE(withTrailingChar(u"/tmp"_s, u'/'), u"/tmp/"_s);
    QCOMPARE(withTrailingChar(u"/tmp/"_s, u'/'), u"/tmp/"_s);
    QCOMPARE(withTrailingChar(QString(), u'/'), QString());
    QCOMPARE(withoutTrailingChar(u"/tmp/"_s, u'/'), u"/tmp"_s);
    QCOMPARE(withoutTrailingChar(u"/tmp"_s, u'/'), u"/tmp"_s);
    QCOMPARE(withoutTrailingChar(QString(), u'/'), QString());
    QVERIFY(temporaryDirectory().endsWith(u'/'));
}

void TestSwitches::oddArguments()
{
    // Empty, binary and very long arguments are read, never trusted.
    const QStringList args = {QString(),           QString(QChar(0)), u"/d"_s + QString(100000, u'x'),
                              u"/b\u00ff\u2603"_s, u"/silent"_s,      u"/ct\u0662"_s};
    const StartupSettings s = readStartupSettings(args);
    // The 100000-character path is taken whole. /b followed by non-ASCII text is an unknown bank,
    // so the index is 0. /ct followed by a non-ASCII digit is not read as a number, so the rate
    // type stays 0.
    QCOMPARE(s.database.size(), 100000);
    QCOMPARE(s.bankIndex, 0);
    QCOMPARE(s.rateTypeIndex, 0);
}

void TestSwitches::switchOfArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("name");
    QTest::newRow("/d with a path") << u"/dD:\\DATA\\FIRM.FDB"_s << u"/d"_s;
    QTest::newRow("/SERVER") << u"/SERVERhost"_s << u"/server"_s;
    QTest::newRow("/ct bare") << u"/ct"_s << u"/ct"_s;
    QTest::newRow("/Cross exact") << u"/Cross"_s << u"/cross"_s;
    QTest::newRow("/crossenabled") << u"/crossenabled"_s << u"/crossenabled"_s;
    QTest::newRow("/crossX is none") << u"/crossX"_s << QString();
    QTest::newRow("/sil is none") << u"/sil"_s << QString();
    QTest::newRow("/settings with a file") << u"/settings/etc/arfolyam.ini"_s << u"/settings"_s;
    QTest::newRow("/suitecode") << u"/suitecodeKP"_s << u"/suitecode"_s;
    QTest::newRow("/suites with a file") << u"/SUITEScegek.txt"_s << u"/suites"_s;
    QTest::newRow("/currEUR") << u"/currEUR,USD"_s << u"/curr"_s;
    QTest::newRow("/? exact") << u"/?"_s << u"/?"_s;
    QTest::newRow("/?? is none") << u"/??"_s << QString();
    QTest::newRow("no slash") << u"show"_s << QString();
}

void TestSwitches::switchOfArgument()
{
    QFETCH(QString, argument);
    QFETCH(QString, name);
    // A null pointer means no switch matched, and it is compared as a null string against the
    // empty name column.
    const SwitchSpec *spec = switchOf(argument);
    QCOMPARE(spec ? spec->name.toString() : QString(), name);
}

void TestSwitches::noNameBeginsWithAPrefixSwitch()
{
    // Otherwise the first argument beginning with the prefix would take the
    // other switch's value.
    for (const SwitchSpec &prefix : switchTable()) {
        if (prefix.match != SwitchMatch::Prefix)
            continue;
        for (const SwitchSpec &other : switchTable()) {
            // Comparing addresses skips the entry itself, whose name always starts with its own
            // name.
            if (&other != &prefix)
                QVERIFY2(!other.name.startsWith(prefix.name, Qt::CaseInsensitive), qPrintable(other.name.toString()));
        }
    }
}

// The wizard reader ignores the runner-only switches /settings, /show, /suites and /simulate, so
// those fields test false. It still reads /d, /b and /silent. The runner reads all of them, keeps
// values such as the bank code as given, and leaves userName unset because no /u was given.
void TestSwitches::wizardReadsOnlyTheSuiteSwitches()
{
    const QStringList args = {u"/dX"_s,   u"/settingsY"_s, u"/show"_s,    u"/silent"_s,
                              u"/bOTP"_s, u"/suitesZ"_s,   u"/simulate"_s};
    const CommandLine wizard = readCommandLine(args, SwitchReader::Wizard);
    QCOMPARE(wizard.database, u"X"_s);
    QCOMPARE(wizard.bank, u"OTP"_s);
    QVERIFY(wizard.silent);
    QVERIFY(!wizard.settings);
    QVERIFY(!wizard.show);
    QVERIFY(!wizard.suites);
    QVERIFY(!wizard.simulate);
    const CommandLine runner = readCommandLine(args, SwitchReader::Runner);
    QCOMPARE(runner.settings, u"Y"_s);
    QCOMPARE(runner.suites, u"Z"_s);
    QVERIFY(runner.show);
    QVERIFY(runner.simulate);
    QCOMPARE(runner.database, u"X"_s);
    QVERIFY(!runner.userName);
}

void TestSwitches::badValues_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // A null message means every value was accepted. Lower-case /bkhb and /curreur,usd pass, so
    // bank names and currency codes are accepted in any case. /offset takes -2 to 2 with a sign.
    QTest::newRow("all good") << QStringList{u"/bkhb"_s,        u"/ct3"_s,           u"/offset+2"_s,
                                             u"/curreur,usd"_s, u"/settingsa.ini"_s, u"/inputb.xml"_s}
                              << QString();
    // Each message quotes the whole argument, followed by the values it accepts.
    QTest::newRow("bank") << QStringList{u"/bXYZ"_s}
                          << u"Érvénytelen érték: /bXYZ (MNB, OTP, BB, CITI, KHB vagy MKB)."_s;
    QTest::newRow("rate type") << QStringList{u"/ct02"_s} << u"Érvénytelen érték: /ct02 (0, 1, 2 vagy 3)."_s;
    QTest::newRow("offset") << QStringList{u"/offset-3"_s} << u"Érvénytelen érték: /offset-3 (-2, -1, 0, 1 vagy 2)."_s;
    QTest::newRow("codes") << QStringList{u"/currEUR,"_s}
                           << u"Érvénytelen érték: /currEUR, (hárombetűs devizakódok vesszővel elválasztva)."_s;
    // "$" in a pattern also matches before a final line break.
    QTest::newRow("code and a line break")
        << QStringList{u"/curreur\n"_s}
        << u"Érvénytelen érték: /curreur\n (hárombetűs devizakódok vesszővel elválasztva)."_s;
    // A bare /input or /suites gets its own message, which asks for a file name glued to the
    // switch.
    QTest::newRow("bare /input") << QStringList{
        u"/input"_s} << u"A /input kapcsoló után szóköz nélkül adja meg a fájl nevét, például /inputvalasz.xml."_s;
    QTest::newRow("bare /suites") << QStringList{
        u"/suites"_s} << u"A /suites kapcsoló után szóköz nélkül adja meg a fájl nevét, például /suitescegek.txt."_s;
    // In table order: the bank before the rate type.
    QTest::newRow("first of two") << QStringList{u"/ct9"_s, u"/bX"_s}
                                  << u"Érvénytelen érték: /bX (MNB, OTP, BB, CITI, KHB vagy MKB)."_s;
}

void TestSwitches::badValues()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // firstBadValue returns an optional message. value_or turns "none" into a null string, which
    // then equals the null column of the all-good row.
    QCOMPARE(firstBadValue(readCommandLine(args, SwitchReader::Runner)).value_or(QString()), message);
}

QTEST_GUILESS_MAIN(TestSwitches)
#include "TestSwitches.moc"
