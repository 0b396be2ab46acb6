/*
 * Tests DownloadFile, which makes a temporary file inside a chosen folder, hands it out as an open
 * QFile, reads it back as lines and removes it again. init() gives every test a fresh
 * QTemporaryDir, so a file left by one test never meets the next. The tests check that create()
 * makes a file only its owner can use, with a name of its own, even when a symbolic link waits at
 * a likely name. They check that a second create(), discard() or destroying the object removes the
 * earlier file, and that a folder that cannot be made raises SourceError.
 */
#include "sources/DownloadFile.h"
#include "sources/SourceError.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestDownloadFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void createdForTheUserAlone();
    void neverWritesThroughALink();
    void twoRunsNeverShareOne();
    void goesWhenDone();
    void readsBackAsLines();
    void makesAMissingFolder();
    void folderThatCannotBeMade();

private:
    static void write(QFile &file, const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> m_temp;
};

// Checks that the whole buffer was written, then closes the file so that lines() or a second QFile
// reads the flushed bytes.
void TestDownloadFile::write(QFile &file, const QByteArray &bytes)
{
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
}

void TestDownloadFile::init()
{
    // Runs before every test slot; replacing the pointer destroys the previous QTemporaryDir,
    // which removes its folder and contents.
    m_temp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_temp->isValid());
}

void TestDownloadFile::createdForTheUserAlone()
{
    DownloadFile download(m_temp->path());
    QFile &file = download.create();
    const QFileInfo info(file.fileName());
    QCOMPARE(info.absolutePath(), m_temp->path());
    QVERIFY2(info.fileName().startsWith(u"kelvora."_s) && info.fileName().endsWith(u".tmp"_s),
             qPrintable(info.fileName()));
    QVERIFY(file.isOpen() && file.isWritable());
    // Every group and other bit is masked in, so any of them set on the new file fails the
    // comparison; only owner bits may remain.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(info.permissions() & others, QFile::Permissions());
}

void TestDownloadFile::neverWritesThroughALink()
{
    // Another user's link at the name the download once had, pointing at a
    // file of this user's.
    const QString victim = m_temp->filePath(u"books.fdb"_s);
    QFile original(victim);
    QVERIFY(original.open(QIODevice::WriteOnly));
    write(original, "the books");
    QVERIFY(QFile::setPermissions(victim, QFile::ReadOwner | QFile::WriteOwner));
    // The link takes the bare prefix-and-suffix name; the test then requires that the file
    // create() hands out is no link, and that the linked file keeps its text and its owner-only
    // permissions.
    QVERIFY(QFile::link(victim, m_temp->filePath(u"kelvora.tmp"_s)));

    DownloadFile download(m_temp->path());
    QFile &file = download.create();
    const QString path = file.fileName();
    write(file, "a downloaded table");
    QVERIFY(!QFileInfo(path).isSymLink());

    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), "the books");
    QCOMPARE(QFileInfo(victim).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
             QFile::Permissions());
}

void TestDownloadFile::twoRunsNeverShareOne()
{
    DownloadFile first(m_temp->path());
    DownloadFile second(m_temp->path());
    QFile &firstFile = first.create();
    QFile &secondFile = second.create();
    // Two objects on one folder must get distinct names, and each lines() must read only its own
    // object's file.
    QVERIFY(firstFile.fileName() != secondFile.fileName());
    write(firstFile, "first run");
    write(secondFile, "second run");
    QCOMPARE(first.lines(), QStringList{u"first run"_s});
    QCOMPARE(second.lines(), QStringList{u"second run"_s});
}

void TestDownloadFile::goesWhenDone()
{
    QString path;
    {
        DownloadFile download(m_temp->path());
        QFile &first = download.create();
        const QString earlier = first.fileName();
        write(first, "1");
        QFile &second = download.create();
        path = second.fileName();
        write(second, "2");
        // A second create() on the same object removes the file the first one made.
        QVERIFY(!QFileInfo::exists(earlier));
        QVERIFY(QFileInfo::exists(path));
        download.discard();
        QVERIFY(!QFileInfo::exists(path));
        // After discard() there is no file left to read, so lines() gives an empty list instead of
        // failing.
        QCOMPARE(download.lines(), QStringList());
        QFile &last = download.create();
        path = last.fileName();
        write(last, "3");
    }
    QVERIFY(!QFileInfo::exists(path));
    // Leaving the block destroys the object, which must remove the last file; Hidden is listed
    // too, so a dot-file left behind would also fail.
    QCOMPARE(QDir(m_temp->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestDownloadFile::readsBackAsLines()
{
    DownloadFile download(m_temp->path());
    QCOMPARE(download.lines(), QStringList());
    // The bytes begin with a UTF-8 byte order mark and use CRLF; lines() must drop the mark and
    // split at CRLF, giving exactly two lines.
    write(download.create(), "\xEF\xBB\xBFtitle\r\nEUR;1");
    QCOMPARE(download.lines(), (QStringList{u"title"_s, u"EUR;1"_s}));
}

void TestDownloadFile::makesAMissingFolder()
{
    const QString folder = m_temp->filePath(u"not/yet"_s);
    // Neither folder exists yet, so create() has to make both levels before opening the file.
    DownloadFile download(folder);
    QFile &file = download.create();
    write(file, "x");
    QCOMPARE(QFileInfo(file.fileName()).absolutePath(), folder);
}

void TestDownloadFile::folderThatCannotBeMade()
{
    QFile plain(m_temp->filePath(u"plain"_s));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A path below a regular file can never become a folder, so create() must throw, and the
    // message must name that path.
    DownloadFile download(plain.fileName() + u"/sub"_s);
    try {
        download.create();
        QFAIL("a download file under a plain file was created");
    } catch (const SourceError &e) {
        QVERIFY2(e.message().startsWith(
                     u"A letöltési fájl nem hozható létre a(z) %1 mappában: "_s.arg(plain.fileName() + u"/sub"_s)),
                 qPrintable(e.message()));
    }
    // A failed create() leaves no file behind, so there is nothing to read.
    QCOMPARE(download.lines(), QStringList());
}

QTEST_GUILESS_MAIN(TestDownloadFile)
#include "TestDownloadFile.moc"
