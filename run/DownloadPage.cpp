#include "run/DownloadPage.h"

#include "run/RunMessages.h"
#include "sources/DownloadClient.h"
#include "sources/DownloadFile.h"
#include "sources/SourceError.h"
#include "sources/SourceMessages.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString programFileName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower();
}

} // namespace

void downloadPage(DownloadClient &client, const QString &address, DownloadFile &file)
{
    QFile *out = nullptr;
    try {
        out = &file.create();
        client.get(address, *out);
        // The file's last bytes are written only now: a full disk shows
        // here, and a table cut short must not be read as the whole one.
        if (!out->flush())
            throw SourceError(downloadWriteMessage(out->errorString()));
        out->close();
    } catch (const SourceError &e) {
        // What arrived stays for the page analysis, as after any download.
        if (out)
            out->close();
        throw SourceError(pageDownloadMessage(displayAddress(address), e.message(), programFileName()));
    }
}
