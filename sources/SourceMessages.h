#pragma once

#include <QString>
#include <chrono>

namespace pugi {
struct xml_parse_result;
}

// The rate sources' texts that the user reads.

// libcurl cannot be started, or refuses an option a download relies on;
// libcurlText is its own text for the code it returned.
QString networkLibraryStartMessage(const QString &libcurlText);
QString networkLibraryOptionMessage(int option, const QString &libcurlText);

// A transfer libcurl ended with its CURLcode code (an int, so that libcurl's
// header stays out of this one), on one line; detail is libcurl's own text,
// empty for its generic one. The failures a user can act on say what
// happened and what to check, with libcurl's text after them for whoever
// looks into it; a body cut off has its own text; the rest keep libcurl's
// text alone.
QString networkFailureMessage(int code, const QString &detail);

// A transfer that moved no byte for the whole stall time-out.
QString stalledTransferMessage(std::chrono::milliseconds stallTimeout);

// An answer over the size limit of the settings file.
QString answerTooLargeMessage(int maxAnswerMiB);

// A download that cannot be written to its file.
QString downloadWriteMessage(const QString &errorText);

// The download's file cannot be created in the temporary folder.
QString downloadFileMessage(const QString &folder, const QString &errorText);

// The central bank's service not reached at all, or answering with an error
// status and no fault; the address is shown without user name and password.
QString serviceUnreachableMessage(const QString &endpoint, const QString &errorText);
QString serviceErrorStatusMessage(const QString &endpoint, const QString &statusLine);

// A SOAP fault without its fault string.
QString faultWithoutReasonMessage();

// An answer of the central bank that does not parse as XML.
QString unreadableXmlMessage(const pugi::xml_parse_result &result);

// A SOAP answer that holds neither a fault nor a result.
QString missingResultMessage();
