#pragma once

#include <QString>

// Whether users other than the file's owner may read it (its group or
// everyone), as the file system's permission bits say.
bool othersMayRead(const QString &path);
