#pragma once

#include <QString>

// The message, on one line, for a transfer libcurl ended with its CURLcode
// code (an int, so that libcurl's header stays out of this one); detail
// is libcurl's own text, empty for its generic one. The failures a user can
// act on say what happened and what to check, with libcurl's text after
// them for whoever looks into it; a body cut off has its own text; the rest
// keep libcurl's text alone.
QString networkErrorText(int code, const QString &detail);
