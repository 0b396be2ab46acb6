#include "cli/CliMessages.h"

using namespace Qt::StringLiterals;

QString unexpectedArgumentMessage(const QString &argument)
{
    return u"Váratlan argumentum: %1. A kapcsolók értéke a kapcsoló nevéhez tapad, például "
           u"/inputvalasz.xml."_s.arg(argument);
}

QString unknownSwitchMessage(const QString &argument)
{
    return u"Ismeretlen kapcsoló: %1. A /help kiírja a kapcsolókat."_s.arg(argument);
}

QString historyOnlySwitchesMessage()
{
    return u"A /from, /to és /curr csak a /history kapcsolóval együtt használható."_s;
}

QString historyOnlyFromCentralBankMessage()
{
    return u"Visszamenőleges lekérdezést csak a Magyar Nemzeti Bank ad (/bMNB)."_s;
}

QString historyWithInputMessage()
{
    return u"A /history és az /input együtt nem használható."_s;
}

QString noDatabaseToImportMessage()
{
    return u"Az importáláshoz adja meg a Belmora adatbázisát a /d kapcsolóval (például "
           u"/dC:\\BELMORA\\ADAT.FDB), vagy a /show kapcsolóval csak nézze meg az árfolyamokat."_s;
}

QString missingFileMessage(const QString &role, const QString &path)
{
    return u"A megadott %1 nem létezik: %2"_s.arg(role, path);
}

QString notRegularFileMessage(const QString &role, const QString &path)
{
    return u"A megadott %1 nem közönséges fájl: %2"_s.arg(role, path);
}

QString unreadableFileMessage(const QString &role, const QString &path, const QString &errorText)
{
    return u"A megadott %1 nem olvasható (%2): %3"_s.arg(role, path, errorText);
}

QString fileTooLargeMessage(const QString &role, int maxMiB, const QString &path)
{
    return u"A megadott %1 nagyobb a megengedett %2 MiB-nál: %3. A korlát a beállításfájl [Sources] szakaszának "
           u"MaxAnswerMiB kulcsával emelhető."_s.arg(role)
               .arg(maxMiB)
               .arg(path);
}

QString unwritableDownloadFileMessage(const QString &fileName, const QString &errorText)
{
    return u"A letöltési fájl nem írható (%1): %2"_s.arg(fileName, errorText);
}

QString showOnlyLine()
{
    return u"Az adatbázis nem változott (/show)."_s;
}

QString failedFetchLine()
{
    return u"Az adatbázis nem változott: a lekérdezés nem sikerült."_s;
}
