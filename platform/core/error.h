#pragma once

#include <QString>
#include <exception>

// The one kind of failure the program raises: a message meant for the user.
// Every layer throws it (or a subclass) and the guard around each command shows it.
class Error : public std::exception {
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The storage engine could not do what it was asked (bad SQL, missing table, constraint).
class DatabaseError : public Error {
public:
    using Error::Error;
};

// A value could not be converted to the type asked for.
class ConversionError : public Error {
public:
    using Error::Error;
};

// A file or folder could not be read or written.
class FileError : public Error {
public:
    using Error::Error;
};

// A check of the program's own turned down what was asked (a folder where a file should be,
// a backup set with a table missing, a period whose row could not be written and is kept).
// Nothing has gone wrong in the program: the guard shows the message in a plain error box,
// not the crash reporter, so the message says what happened and what the user can do.
class Refusal : public Error {
public:
    using Error::Error;
};

// The refusal for a file that could not be opened for reading: "Cannot open file <path>"
// and why (a folder in its place, no permission, not there), with what to do about it.
Refusal unreadableFile(const QString &path);
