// The sample rate services for `make demo`: the central bank's over HTTP and
// OTP Bank's over HTTPS, on loopback. Points the settings file in the folder
// at them, then prints their addresses; runs until it is asked to stop
// (SIGINT or SIGTERM).

#include "demo/CentralBankDays.h"
#include "demo/DemoSettings.h"
#include "demo/StopSignal.h"
#include "fakes/FakeMnbServer.h"
#include "fakes/FakeOtpServer.h"
#include "fakes/SelfSignedCertificate.h"
#include "startup/IniFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "usage: arfolyam-demo-servers <folder of the settings file>\n";
        return 2;
    }
    // Before the servers' threads start, so that they inherit the mask.
    holdStopSignals();

    const SelfSignedCertificate certificate;
    FakeMnbServer mnb;
    answerOnCentralBankDays(mnb, QDate::currentDate());
    FakeOtpServer otp(certificate);

    const QString settings = QDir(app.arguments().at(1)).filePath(u"arfolyam.ini"_s);
    try {
        const QString note = pointSettingsAt(settings, {mnb.url(), otp.origin(), certificate.certificatePath()});
        if (!note.isEmpty())
            err << "arfolyam-demo-servers: " << note << Qt::endl;
    } catch (const IniWriteError &e) {
        err << "arfolyam-demo-servers: " << e.message() << '\n';
        return 1;
    }
    QTextStream(stdout) << "Magyar Nemzeti Bank: " << mnb.url() << "\nOTP Bank: " << otp.origin() << Qt::endl;

    waitForStopSignal();
    return 0;
}
