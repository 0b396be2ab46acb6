#pragma once

#include <QString>
#include <stdexcept>

// A failure a step of the run reports to the user: a source that cannot be
// reached or read, a database that refuses, a file that cannot be written.
// The message is meant for the user as it stands. Each layer's failures
// derive from it, so that the run and both programs' main catch them in one
// place and show the words, not a translation of them.
class RunError : public std::runtime_error {
public:
    explicit RunError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString &message() const { return m_message; }

private:
    QString m_message;
};
