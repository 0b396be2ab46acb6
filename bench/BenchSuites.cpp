// An accounting office's morning: the runner writes one day's 32 currencies
// of the central bank, with cross and reversed rows, into fifty companies'
// databases on the test server, named by one /suites list.

#include "cli/CliHarness.h"
#include "fakes/SelfSignedCertificate.h"
#include "fakes/SuiteDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Companies = 50;

// A company that keeps its books in euro and knows every currency the
// central bank lists, so that each run writes all of them.
QStringList companySetUp()
{
    QStringList statements{u"INSERT INTO CNFKOZOS (KONYVDEV) VALUES ('EUR')"_s};
    for (const QString &code : FakeMnbServer::currencies())
        statements << u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('%1', '%1', 2)"_s.arg(code);
    return statements;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const std::optional<TestFirebirdServer> server = TestFirebirdServer::fromEnvironment();
    if (!server) {
        out << "fifty databases: skipped, no test server (ARFOLYAM_TEST_SERVER_DIR is not set)\n";
        return 0;
    }

    std::vector<std::unique_ptr<SuiteDatabase>> companies;
    QString list;
    const QStringList setUp = companySetUp();
    for (int i = 0; i < Companies; ++i) {
        companies.push_back(std::make_unique<SuiteDatabase>(server));
        companies.back()->execute(setUp);
        list += u"%1:%2;SYSDBA;%3\n"_s.arg(companies.back()->serverName(), companies.back()->path(),
                                           companies.back()->password());
    }
    QTemporaryDir folder;
    QFile listFile(folder.filePath(u"cegek.txt"_s));
    if (!folder.isValid() || !listFile.open(QIODevice::WriteOnly) || listFile.write(list.toUtf8()) < 0)
        qFatal("the list of databases cannot be written");
    listFile.close();
    listFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const SelfSignedCertificate certificate;
    const FakeBanks banks(certificate);
    const auto start = std::chrono::steady_clock::now();
    const CliRun run =
        runCli({u"/suites"_s + listFile.fileName(), u"/cross"_s, u"/reversed"_s, banks.settingsSwitch()});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run.exitCode != 0)
        qFatal("the run failed (%d):\n%s", run.exitCode, qPrintable(run.err));

    const int rows = companies.front()->rows(u"SELECT COUNT(*) FROM ARFOLYAM"_s).value(0).value(0).toInt();
    out << "fifty databases through the test server: " << Companies << " x " << rows << " rows in "
        << QString::number(seconds, 'f', 2) << " s, the fetch included ("
        << QString::number(seconds / Companies * 1000, 'f', 0) << " ms a database)\n";
    return 0;
}
