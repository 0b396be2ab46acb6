#pragma once

#include <QString>

class DownloadClient;
class DownloadFile;

// Stores the body of a GET of address in the download file. Throws
// SourceError whose message names the address and what the user may check.
void downloadPage(DownloadClient &client, const QString &address, DownloadFile &file);
