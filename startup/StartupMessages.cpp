/*
 * Builds the texts the start-up shows the user: warnings for settings that fall back to a default,
 * the box for a missing local database file, and usage messages for switch values that cannot be
 * right. Every switch-value message goes through one shared format, so each public function only
 * supplies the list of values it expects. All texts are Hungarian except the one for an unwritable
 * file.
 */
#include "startup/StartupMessages.h"

using namespace Qt::StringLiterals;

namespace {
// name and value are glued as on the command line, so code XY under "/b" reads "/bXY"; the
// three-argument arg fills %1 to %3 in one pass.
QString badSwitchValueMessage(QStringView name, const QString &value, const QString &expected)
{
    return u"Érvénytelen érték: %1%2 (%3)."_s.arg(name, value, expected);
}
} // namespace

QString unwritableFileMessage(const QString &path)
{
    return u"Unable to write to "_s + path;
}

QString unusableSettingMessage(const QString &section, const QString &key, const QString &text, int minimum,
                               int maximum, const QString &meaning, int fallback)
{
    // The first arg fills %1 to %3, and each later arg fills the lowest placeholder still left, so
    // the chained calls must keep the order minimum, maximum, meaning, fallback to land on %4 to
    // %7.
    return u"A beállításfájl [%1] szakaszában a %2 értéke („%3”) nem használható: %4 és %5 közötti egész "
           "számnak kell lennie (%6). Helyette az alapértelmezett %7 érvényes."_s.arg(section, key, text)
               .arg(minimum)
               .arg(maximum)
               .arg(meaning)
               .arg(fallback);
}

QString maxAnswerMiBMeaning()
{
    return u"a forrástól elfogadott legnagyobb válasz mérete MiB-ban"_s;
}

QString maxDailyChangeMeaning()
{
    return u"az árfolyam legnagyobb megengedett változása százalékban; 0 kikapcsolja az ellenőrzést"_s;
}

QString unusableProxyPortMessage(const QString &section, const QString &text)
{
    return u"A beállításfájl [%1] szakaszában a ProxyPort értéke („%2”) nem használható: 0 és 65535 "
           "közötti egész számnak kell lennie. Helyette a proxy címében megadott, vagy annak alapértelmezett "
           "portja érvényes."_s.arg(section, text);
}

QString missingDatabaseFileMessage(const QString &database)
{
    return u"A megadott adatbázis nem létezik!\r\n\n"_s + database;
}

QString badBankSwitchMessage(QStringView name, const QString &value)
{
    return badSwitchValueMessage(name, value, u"MNB, OTP, BB, CITI, KHB vagy MKB"_s);
}

QString badRateTypeSwitchMessage(QStringView name, const QString &value)
{
    return badSwitchValueMessage(name, value, u"0, 1, 2 vagy 3"_s);
}

QString badOffsetSwitchMessage(QStringView name, const QString &value)
{
    return badSwitchValueMessage(name, value, u"-2, -1, 0, 1 vagy 2"_s);
}

QString badCurrenciesSwitchMessage(QStringView name, const QString &value)
{
    return badSwitchValueMessage(name, value, u"hárombetűs devizakódok vesszővel elválasztva"_s);
}

QString missingFileNameMessage(QStringView name)
{
    // name is compared exactly, so it must be the table's lower-case spelling; it also appears
    // twice in the text, giving "/inputvalasz.xml" for "/input" and "/suitescegek.txt" for
    // "/suites".
    const QString example = name == u"/settings" ? u"arfolyam.ini"_s
        : name == u"/suites"                     ? u"cegek.txt"_s
                                                 : u"valasz.xml"_s;
    return u"A %1 kapcsoló után szóköz nélkül adja meg a fájl nevét, például %1%2."_s.arg(name, example);
}
