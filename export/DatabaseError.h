#pragma once

#include "startup/RunError.h"

// A failure of the suite's database: a connection that cannot be opened, a
// statement that fails, a row locked by another user. The kind tells the
// writers what they may do about it.
class DatabaseError : public RunError {
public:
    enum class Kind {
        Other,
        // Another user's change held a row, or the table, for the whole
        // lock time-out.
        LockTimeout,
        // A row changed by another user's transaction that has since ended
        // (Firebird's update conflict).
        Conflict,
        // A key a unique index already holds.
        DuplicateKey,
    };

    explicit DatabaseError(const QString &message, Kind kind = Kind::Other)
        : RunError(message)
        , m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};
