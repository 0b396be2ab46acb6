#include "demo/DemoSettings.h"

#include "startup/IniFile.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

void writeAddresses(const QString &path, const SourceSettings &sources)
{
    const QString section = u"Sources"_s;
    IniFile ini(path);
    ini.writeString(section, u"MNBServiceUrl"_s, sources.mnbServiceUrl);
    ini.writeString(section, u"OTPBaseUrl"_s, sources.otpBaseUrl);
    ini.writeString(section, u"CAFile"_s, sources.caFile);
}

} // namespace

QString pointSettingsAt(const QString &path, const SourceSettings &sources)
{
    // Text the user mangled still reads: the reader keeps lines it does not
    // understand. Only a file that cannot be opened or replaced fails here.
    try {
        writeAddresses(path, sources);
        return {};
    } catch (const IniWriteError &) {
        // Removed first: a new file would take over the old one's permissions.
        QFile::remove(path);
    }
    writeAddresses(path, sources);
    return u"%1 could not be read or updated: it was replaced by a fresh settings file, without the stored "
           "ticks."_s.arg(path);
}
