#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

// Puts new files in the place of several table files of one folder, all of them or none,
// also when the program dies on the way. The new files are made in a staging folder inside
// the folder; commit() then writes a note naming them (from that moment the replacement
// counts as made), moves them into place and removes the note. Whoever opens the folder
// next finishes a noted replacement that did not get to its end, and removes the staging
// folder of one that never got its note (finishInterrupted). One program at a time works on
// the replacements of a folder: a replacement holds the folder's lock from its start to its
// end, and a second program that finds one under way refuses instead of clearing it away.
class TableReplacement {
public:
    // Takes the folder's lock and makes an empty staging folder in folder. Throws FileError,
    // also when another program is replacing tables there.
    explicit TableReplacement(const QString &folder);
    // Removes the staging folder with whatever is still in it.
    ~TableReplacement();
    TableReplacement(const TableReplacement &) = delete;
    TableReplacement &operator=(const TableReplacement &) = delete;

    QString folder() const { return m_folder; }
    QString stagingFolder() const { return m_staging; }
    // Where the new file that is to take the name fileName is made.
    QString stagedPath(const QString &fileName) const;

    // Gives each staged file its name in the folder, replacing the file there. Journals
    // beside the replaced files are removed first: they belong to the old files and would
    // be played back into the new ones. Throws FileError; when it throws before the note
    // is written, nothing in the folder has changed, and afterwards the rest is done when
    // the folder is next opened.
    void commit(const QStringList &fileNames);
    // Whether commit got as far as its note: the replacement then counts as made.
    bool committed() const { return m_committed; }

    // Finishes a replacement in folder that was noted but not completed, and removes the
    // staging folders of replacements that were never noted. Throws FileError when a noted
    // replacement cannot be finished, or when another program is replacing tables there.
    static void finishInterrupted(const QString &folder);

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_folder;
    QString m_staging;
    bool m_committed = false;
};
