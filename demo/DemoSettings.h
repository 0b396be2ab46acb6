#pragma once

#include "startup/SettingsFile.h"

#include <QString>

// Points the settings file at the sample services: the three addresses of
// sources go into [Sources] and nothing else of the file changes, so that the
// ticks the wizard stored survive from one demo to the next. A file that
// cannot be read or updated is replaced by a fresh one and the returned note
// says so; the note is empty otherwise. Throws IniWriteError when not even a
// fresh file can be written.
QString pointSettingsAt(const QString &path, const SourceSettings &sources);
