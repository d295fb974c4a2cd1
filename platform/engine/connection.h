#pragma once

#include <QString>

struct sqlite3;

// One SQLite connection opened through Qt's SQLite driver (so URIs work in ATTACH), used
// through its native handle. Closed and removed when it goes out of scope.
class Connection {
public:
    // uri: a "file:" URI or ":memory:". Throws DatabaseError when it cannot be opened.
    explicit Connection(const QString &uri);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *handle() const { return m_handle; }
    // Runs SQL that takes no parameters and returns no rows. Throws DatabaseError.
    void run(const QString &sql) const;

private:
    QString m_name;
    sqlite3 *m_handle = nullptr;
};
