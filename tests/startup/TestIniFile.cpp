/*
 * Checks IniFile, which goes back to the file on every call. It covers case-insensitive section
 * and key lookup, accented letters included, quote stripping, integer and bool parsing, and edits
 * that leave the other lines as they were. Each test gets a fresh temporary folder from init, and
 * the helpers write raw bytes so encodings, line breaks and byte-order marks reach the reader
 * unchanged. Bytes that are not valid UTF-8 are read as windows-1250, and a write that changes the
 * file saves it whole as UTF-8. A failed write throws IniWriteError naming the path.
 */
#include "startup/IniFile.h"

#include <QFile>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// QVERIFY and QCOMPARE here record a failure and return from the helper only; the calling test
// goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// An absent or unreadable file gives an empty array, so the caller's comparison fails instead of
// the helper stopping.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds bytes in the windows-1250 code page, which the reader must tell apart from UTF-8.
QByteArray windows1250(const QString &text)
{
    QStringEncoder encoder("windows-1250");
    return encoder(text);
}

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so every test starts with a new empty folder.
    void init();

    void readString_data();
    void readString();
    void textIsCutAt2047Characters();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void sectionHasKeys_data();
    void sectionHasKeys();
    void windows1250FileReadsAndIsRewrittenAsUtf8();
    void windows1250LastLetterWithoutLineBreak();

    void writeReplacesValueInPlace();
    void writeAppendsKeyAtEndOfSection();
    void writeCreatesSectionAndFile();
    void writeKeepsTheFilesLineBreaks();
    void replaceRemovesEveryCopyOfTheSection();
    void emptyReplaceOfMissingSectionWritesNothing();
    void replaceSectionMovesItToTheEnd();
    void writeFailureNamesTheFile();
    void failedReplaceLeavesTheFileAsItWas();

    void badInput_data();
    void badInput();

private:
    QString iniPath() const { return m_dir->filePath(u"arfolyam.ini"_s); }

    // Replacing it destroys the previous QTemporaryDir, which removes that folder and its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Lines, headers, keys and values are trimmed of blanks and tabs, and then one matching pair of
// outer quotes is dropped. Only the first '=' splits key from value. Lookups ignore case, and only
// the first section with a given name counts, even if a later copy holds the key. Within it, the
// first matching key wins.
void TestIniFile::readString_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString none = u"<default>"_s;
    QTest::newRow("plain") << "[S]\r\nK=v\r\n"_ba << u"S"_s << u"K"_s << u"v"_s;
    QTest::newRow("blanks around everything") << "  [ S ]  \n \t K \t=  a b \t\n"_ba << u"S"_s << u"K"_s << u"a b"_s;
    QTest::newRow("double quotes dropped") << "[S]\nK= \" a \" \n"_ba << u"S"_s << u"K"_s << u" a "_s;
    QTest::newRow("single quotes dropped") << "[S]\nK='x'\n"_ba << u"S"_s << u"K"_s << u"x"_s;
    QTest::newRow("only one pair dropped") << "[S]\nK=\"\"x\"\"\n"_ba << u"S"_s << u"K"_s << u"\"x\""_s;
    QTest::newRow("mismatched quotes kept") << "[S]\nK=\"x'\n"_ba << u"S"_s << u"K"_s << u"\"x'"_s;
    QTest::newRow("lone quote kept") << "[S]\nK=\"\n"_ba << u"S"_s << u"K"_s << u"\""_s;
    QTest::newRow("quotes inside kept") << "[S]\nK=a \"b\"\n"_ba << u"S"_s << u"K"_s << u"a \"b\""_s;
    QTest::newRow("value holds =") << "[S]\nK=a=b\n"_ba << u"S"_s << u"K"_s << u"a=b"_s;
    // An empty value is returned as it is, not replaced by the default.
    QTest::newRow("empty value is not the default") << "[S]\nK=\n"_ba << u"S"_s << u"K"_s << QString();
    QTest::newRow("section in lower case")
        << "[Magyar Nemzeti Bank]\nEUR=1\n"_ba << u"magyar nemzeti bank"_s << u"eur"_s << u"1"_s;
    QTest::newRow("accented letters in other case")
        << "[Országos TakarékPénztár]\nÁrfolyam=x\n"_ba << u"ORSZÁGOS TAKARÉKPÉNZTÁR"_s << u"árfolyam"_s << u"x"_s;
    QTest::newRow("first section wins") << "[S]\nA=1\n[T]\nK=t\n[s]\nK=2\n"_ba << u"S"_s << u"K"_s << none;
    QTest::newRow("first key wins") << "[S]\nK=1\nk=2\n"_ba << u"S"_s << u"K"_s << u"1"_s;
    QTest::newRow("key before any section ignored") << "K=v\n[S]\n"_ba << u"S"_s << u"K"_s << none;
    QTest::newRow("key of another section") << "[T]\nK=v\n[S]\n"_ba << u"S"_s << u"K"_s << none;
    QTest::newRow("line without = ignored") << "[S]\nK\nK v\nK=v\n"_ba << u"S"_s << u"K"_s << u"v"_s;
    QTest::newRow("comment ignored") << "[S]\n;K=c\nK=v\n"_ba << u"S"_s << u"K"_s << u"v"_s;
    // The header name runs up to the last ] and is trimmed, so "[S] x ]" names the section "S] x".
    QTest::newRow("header ends at last ]") << "[S] x ]\nK=v\n"_ba << u"S] x"_s << u"K"_s << u"v"_s;
    // A line that starts with [ but has no ] is not a header, so section S keeps going past it.
    QTest::newRow("open bracket without ] is no header") << "[S]\n[T\nK=v\n"_ba << u"S"_s << u"K"_s << u"v"_s;
    QTest::newRow("bare CR line breaks") << "[S]\rA=1\rK=v\r"_ba << u"S"_s << u"K"_s << u"v"_s;
    QTest::newRow("no final line break") << "[S]\nK=v"_ba << u"S"_s << u"K"_s << u"v"_s;
    // A leading UTF-8 byte-order mark is skipped before the first header is read.
    QTest::newRow("UTF-8 byte order mark") << "\xEF\xBB\xBF[S]\nK=v\n"_ba << u"S"_s << u"K"_s << u"v"_s;
    QTest::newRow("missing key") << "[S]\nA=1\n"_ba << u"S"_s << u"K"_s << none;
    QTest::newRow("empty file") << QByteArray() << u"S"_s << u"K"_s << none;
}

void TestIniFile::readString()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    writeBytes(iniPath(), content);
    QCOMPARE(IniFile(iniPath()).readString(section, key, u"<default>"_s), expected);
}

// Values are cut to 2047 characters. Outer quotes are dropped before the cut, because the quoted
// 5000-character value reads as 2047 x's, not as a quote plus 2046.
void TestIniFile::textIsCutAt2047Characters()
{
    const QByteArray value(5000, 'x');
    writeBytes(iniPath(), "[S]\nK=\"" + value + "\"\nL=" + value.left(2047) + "\n");
    const IniFile ini(iniPath());
    QCOMPARE(ini.readString(u"S"_s, u"K"_s, QString()), QString(2047, u'x'));
    QCOMPARE(ini.readString(u"S"_s, u"L"_s, QString()), QString(2047, u'x'));
}

// Accepts decimal with an optional sign, and hex with a 0x, 0X or $ prefix but no sign. Quotes go
// first, as in readString. Leftover text, a prefix without digits, a decimal point or a value
// outside int falls back to the default 7. 0x80000000 counts as out of range rather than wrapping
// to a negative number.
void TestIniFile::readInteger_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << "31"_ba << 31;
    QTest::newRow("plus sign") << "+5"_ba << 5;
    QTest::newRow("minus sign") << "-12"_ba << -12;
    QTest::newRow("0x") << "0x1F"_ba << 31;
    QTest::newRow("0X") << "0X1f"_ba << 31;
    QTest::newRow("dollar") << "$1F"_ba << 31;
    QTest::newRow("largest") << "0x7FFFFFFF"_ba << 2147483647;
    QTest::newRow("smallest") << "-2147483648"_ba << int(INT32_MIN);
    QTest::newRow("quoted") << "\"42\""_ba << 42;
    QTest::newRow("letters") << "abc"_ba << 7;
    QTest::newRow("empty") << ""_ba << 7;
    QTest::newRow("trailing letters") << "12abc"_ba << 7;
    QTest::newRow("inner blank") << "1 2"_ba << 7;
    QTest::newRow("prefix alone") << "0x"_ba << 7;
    QTest::newRow("dollar alone") << "$"_ba << 7;
    QTest::newRow("no hex digit") << "0xG"_ba << 7;
    QTest::newRow("sign on hex") << "-0x1F"_ba << 7;
    QTest::newRow("decimal overflow") << "2147483648"_ba << 7;
    QTest::newRow("hex overflow") << "0x80000000"_ba << 7;
    QTest::newRow("decimal point") << "1.5"_ba << 7;
}

void TestIniFile::readInteger()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    writeBytes(iniPath(), "[S]\nK=" + value + "\n");
    QCOMPARE(IniFile(iniPath()).readInteger(u"S"_s, u"K"_s, 7), expected);
}

// The value is read like an integer: any non-zero number, negative included, gives true and zero
// gives false. Text that is not a number keeps the given default.
void TestIniFile::readBool_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");

    QTest::newRow("1") << "1"_ba << false << true;
    QTest::newRow("2") << "2"_ba << false << true;
    QTest::newRow("-1") << "-1"_ba << false << true;
    QTest::newRow("0 over default on") << "0"_ba << true << false;
    QTest::newRow("0x0") << "0x0"_ba << true << false;
    QTest::newRow("yes keeps default off") << "yes"_ba << false << false;
    QTest::newRow("yes keeps default on") << "yes"_ba << true << true;
    QTest::newRow("empty keeps default on") << ""_ba << true << true;
}

void TestIniFile::readBool()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    writeBytes(iniPath(), "[S]\nK=" + value + "\n");
    QCOMPARE(IniFile(iniPath()).readBool(u"S"_s, u"K"_s, defaultValue), expected);
}

// True only when the first copy of the section has a line with '=' in it, even if its value is
// empty. Comments and lines without '=' don't count, and neither does a later copy of the section.
void TestIniFile::sectionHasKeys_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("expected");

    QTest::newRow("one key") << "[Proxy Settings]\nProxyPort=8080\n"_ba << true;
    QTest::newRow("key with empty value") << "[Proxy Settings]\nProxyServer=\n"_ba << true;
    QTest::newRow("other case") << "[PROXY SETTINGS]\nx=1\n"_ba << true;
    QTest::newRow("empty section") << "[Proxy Settings]\n\n[Other]\nx=1\n"_ba << false;
    QTest::newRow("comments and garbage only") << "[Proxy Settings]\n; note\ngarbage\n"_ba << false;
    QTest::newRow("empty first copy") << "[Proxy Settings]\n[Proxy Settings]\nx=1\n"_ba << false;
    QTest::newRow("absent") << "[Other]\nx=1\n"_ba << false;
}

void TestIniFile::sectionHasKeys()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, expected);
    writeBytes(iniPath(), content);
    QCOMPARE(IniFile(iniPath()).sectionHasKeys(u"Proxy Settings"_s), expected);
}

// The accented text makes the file invalid UTF-8, so it is read as windows-1250. Adding a key
// rewrites the whole file in UTF-8, keeping the comment, the CRLF breaks and the order, and places
// USD after the section's last key.
void TestIniFile::windows1250FileReadsAndIsRewrittenAsUtf8()
{
    writeBytes(iniPath(), windows1250(u"; Kézzel írva\r\n[Országos TakarékPénztár]\r\nEUR=1\r\nNév=Árvíztűrő\r\n"_s));
    IniFile ini(iniPath());
    QCOMPARE(ini.readString(u"országos takarékpénztár"_s, u"név"_s, QString()), u"Árvíztűrő"_s);

    ini.writeString(u"Országos TakarékPénztár"_s, u"USD"_s, u"1"_s);
    QCOMPARE(readBytes(iniPath()),
             u"; Kézzel írva\r\n[Országos TakarékPénztár]\r\nEUR=1\r\nNév=Árvíztűrő\r\nUSD=1\r\n"_s.toUtf8());
    QCOMPARE(ini.readString(u"Országos TakarékPénztár"_s, u"Név"_s, QString()), u"Árvíztűrő"_s);
}

void TestIniFile::windows1250LastLetterWithoutLineBreak()
{
    // "ó" is 0xF3 there, which also starts a four-byte UTF-8 sequence: cut
    // short by the end of the file, it still makes the bytes no UTF-8.
    writeBytes(iniPath(), windows1250(u"[Proxy Settings]\r\nProxyPassword=jelszó"_s));
    IniFile ini(iniPath());
    QCOMPARE(ini.readString(u"Proxy Settings"_s, u"ProxyPassword"_s, QString()), u"jelszó"_s);

    ini.writeString(u"Proxy Settings"_s, u"ProxyPort"_s, u"8080"_s);
    QCOMPARE(readBytes(iniPath()), u"[Proxy Settings]\r\nProxyPassword=jelszó\r\nProxyPort=8080\r\n"_s.toUtf8());

    // A UTF-8 file cut inside its last character reads the same way.
    writeBytes(iniPath(), "[S]\nK=v\xC3"_ba);
    // The same fallback applies: the stray 0xC3 is read as a windows-1250 letter, not dropped.
    QCOMPARE(ini.readString(u"S"_s, u"K"_s, QString()), u"v\u0102"_s);
}

// Only the first matching key of the first matching section changes, found without regard to case.
// The line is rebuilt from the file's own key spelling, '=' and the new value, which drops the old
// blanks. The later "key=second" line and everything else stay byte for byte.
void TestIniFile::writeReplacesValueInPlace()
{
    writeBytes(
        iniPath(),
        "; top\r\n[A]\r\nK=1\r\n[S]\r\n  Key = old value  \r\nunknown line\r\nkey=second\r\n\r\n[B]\r\nK=2\r\n"_ba);
    IniFile(iniPath()).writeString(u"s"_s, u"KEY"_s, u"new"_s);
    QCOMPARE(readBytes(iniPath()),
             "; top\r\n[A]\r\nK=1\r\n[S]\r\nKey=new\r\nunknown line\r\nkey=second\r\n\r\n[B]\r\nK=2\r\n"_ba);
}

// A new key goes right after the section's last key line, ahead of garbage, blank and comment
// lines that come before the next header. An empty section gets the key straight after its header.
void TestIniFile::writeAppendsKeyAtEndOfSection()
{
    writeBytes(iniPath(), "[S]\r\nA=1\r\ngarbage\r\n\r\n; about B\r\n[B]\r\nK=2\r\n"_ba);
    IniFile ini(iniPath());
    ini.writeString(u"S"_s, u"C"_s, u"3"_s);
    QCOMPARE(readBytes(iniPath()), "[S]\r\nA=1\r\nC=3\r\ngarbage\r\n\r\n; about B\r\n[B]\r\nK=2\r\n"_ba);

    writeBytes(iniPath(), "[S]\r\n[B]\r\n"_ba);
    ini.writeString(u"S"_s, u"C"_s, u"3"_s);
    QCOMPARE(readBytes(iniPath()), "[S]\r\nC=3\r\n[B]\r\n"_ba);
}

// With no file, writeString creates it with CRLF breaks. A later new section is appended after a
// blank line, and it reads back regardless of case.
void TestIniFile::writeCreatesSectionAndFile()
{
    IniFile ini(iniPath());
    ini.writeString(u"Országos TakarékPénztár"_s, u"EUR"_s, u"1"_s);
    QCOMPARE(readBytes(iniPath()), u"[Országos TakarékPénztár]\r\nEUR=1\r\n"_s.toUtf8());

    ini.writeString(u"Proxy Settings"_s, u"ProxyPort"_s, u"8080"_s);
    QCOMPARE(readBytes(iniPath()),
             u"[Országos TakarékPénztár]\r\nEUR=1\r\n\r\n[Proxy Settings]\r\nProxyPort=8080\r\n"_s.toUtf8());
    QCOMPARE(ini.readInteger(u"proxy settings"_s, u"proxyport"_s, 0), 8080);
}

// A file that uses LF breaks keeps them, and its last line gains a break before the new key.
void TestIniFile::writeKeepsTheFilesLineBreaks()
{
    writeBytes(iniPath(), "[S]\nA=1"_ba);
    IniFile(iniPath()).writeString(u"S"_s, u"B"_s, u"0"_s);
    QCOMPARE(readBytes(iniPath()), "[S]\nA=1\nB=0\n"_ba);
}

// Every copy of the section goes, whatever its case, together with the comment lines inside it.
// The comment above the first header stays.
void TestIniFile::replaceRemovesEveryCopyOfTheSection()
{
    writeBytes(iniPath(), "; top\r\n[S]\r\nA=1\r\n; note\r\n[B]\r\nK=2\r\n[s]\r\nA=3\r\n"_ba);
    IniFile ini(iniPath());
    ini.replaceSection(u"S"_s, {});
    QCOMPARE(readBytes(iniPath()), "; top\r\n[B]\r\nK=2\r\n"_ba);
    QCOMPARE(ini.readString(u"S"_s, u"A"_s, u"none"_s), u"none"_s);
}

void TestIniFile::emptyReplaceOfMissingSectionWritesNothing()
{
    // Removing a section that isn't there, with nothing to add, writes nothing, so no file is
    // created.
    IniFile ini(iniPath());
    ini.replaceSection(u"S"_s, {});
    QVERIFY(!QFile::exists(iniPath()));

    // Bytes that a rewrite would turn into UTF-8 stay as they are.
    const QByteArray cp1250 = windows1250(u"[Országos TakarékPénztár]\nEUR=1\n"_s);
    writeBytes(iniPath(), cp1250);
    ini.replaceSection(u"Magyar Nemzeti Bank"_s, {});
    QCOMPARE(readBytes(iniPath()), cp1250);
}

// The old section is removed and the new one is appended at the end, after a blank line, under the
// name as given. Keys are matched without regard to case, so "eur" overwrites EUR's value while
// EUR keeps its first spelling and place.
void TestIniFile::replaceSectionMovesItToTheEnd()
{
    writeBytes(iniPath(), "[S]\r\nOLD=1\r\n[B]\r\nK=2\r\n"_ba);
    IniFile(iniPath()).replaceSection(u"s"_s, {{u"EUR"_s, u"1"_s}, {u"USD"_s, u"0"_s}, {u"eur"_s, u"0"_s}});
    QCOMPARE(readBytes(iniPath()), "[B]\r\nK=2\r\n\r\n[s]\r\nEUR=0\r\nUSD=0\r\n"_ba);
}

void TestIniFile::writeFailureNamesTheFile()
{
    // A parent that is a regular file stops the write for root as well.
    const QString blocker = m_dir->filePath(u"not-a-folder"_s);
    writeBytes(blocker, "x"_ba);
    const QString path = blocker + u"/arfolyam.ini"_s;
    try {
        IniFile(path).writeString(u"S"_s, u"K"_s, u"v"_s);
        QFAIL("the write did not fail");
    } catch (const IniWriteError &error) {
        // The message is "Unable to write to " followed by the path, and what() returns the same
        // text as UTF-8.
        QCOMPARE(error.message(), u"Unable to write to "_s + path);
        QCOMPARE(QString::fromUtf8(error.what()), error.message());
    }
}

// The folder is made read-only, then a failed replace must throw IniWriteError and leave the
// file's bytes unchanged.
void TestIniFile::failedReplaceLeavesTheFileAsItWas()
{
    const QByteArray before = "[S]\r\nEUR=1\r\n"_ba;
    writeBytes(iniPath(), before);
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    // Gives write permission back at scope exit so the temporary folder can be removed.
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    QFile probe(m_dir->filePath(u"probe"_s));
    // If the probe can still be created, the folder's permissions don't stop this user, and the
    // check would prove nothing.
    if (probe.open(QIODevice::WriteOnly))
        QSKIP("A read-only folder does not stop this user from writing.");

    IniFile ini(iniPath());
    QVERIFY_THROWS_EXCEPTION(IniWriteError, ini.replaceSection(u"S"_s, {{u"USD"_s, u"1"_s}}));
    QCOMPARE(readBytes(iniPath()), before);
}

// Each row gives bytes placed before a valid "[S] K=v" block, and the text K must read both before
// and after a write.
void TestIniFile::badInput_data()
{
    QTest::addColumn<QByteArray>("garbage");
    QTest::addColumn<QString>("expectedK");

    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += char(i);
    // All 256 byte values, repeated 64 times, make the file invalid UTF-8 and bring brackets, '='
    // signs and line breaks of every kind.
    QTest::newRow("every byte value") << everyByte.repeated(64) << u"v"_s;
    QTest::newRow("NULs") << "\0\0[S\0]\0K=\0\n"_ba << u"v"_s;
    // The row's own K line comes first and wins over the appended one, with its NUL kept.
    QTest::newRow("NUL inside the value") << "[S]\nK=a\0b\n"_ba << u"a\0b"_s;
    QTest::newRow("garbage lines") << "]]]]\n[\n=\n==\n[]\n=x\n;;\n"_ba << u"v"_s;
    QTest::newRow("invalid UTF-8 in a key") << "[T]\nK\xFF=1\n"_ba << u"v"_s;
    // Only the first mark is dropped: "\uFEFF[S]" is no header, before or
    // after the rewrite.
    QTest::newRow("second byte order mark") << "\xEF\xBB\xBF\xEF\xBB\xBF[S]\nK=w"_ba << u"v"_s;
    QTest::newRow("long line") << QByteArray(4 << 20, 'a') << u"v"_s;
    // The first K's 16 MiB value is cut to 2047 characters.
    QTest::newRow("huge value") << "[S]\nK=" + QByteArray(16 << 20, 'h') + "\n" << QString(2047, u'h');
}

// Whatever comes first, the file still reads and a write keeps it readable.
void TestIniFile::badInput()
{
    QFETCH(QByteArray, garbage);
    QFETCH(QString, expectedK);
    writeBytes(iniPath(), garbage + "\n[S]\nK=v\n");
    IniFile ini(iniPath());
    QCOMPARE(ini.readString(u"S"_s, u"K"_s, QString()), expectedK);
    // None of the rows gives K a whole number, so readInteger falls back to 5.
    QCOMPARE(ini.readInteger(u"S"_s, u"K"_s, 5), 5);

    // The write rewrites the whole file. K must still read the same afterwards, and the new key
    // must be found with its value read as true.
    ini.writeString(u"S"_s, u"New"_s, u"1"_s);
    QCOMPARE(ini.readString(u"S"_s, u"K"_s, QString()), expectedK);
    QVERIFY(ini.readBool(u"S"_s, u"New"_s, false));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "TestIniFile.moc"
