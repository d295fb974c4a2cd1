#pragma once

#include "core/datetime.h"

#include <QCoreApplication>
#include <QString>

class IniFile;
class QWidget;

// The program's settings: its folders, the timer and exit options, and the placement of its
// windows, kept in an ini file next to the program. Other parts read the fields directly.
class TGlobalOptions {
public:
    // Sets the defaults and loads the ini file named after the program.
    explicit TGlobalOptions(const QString &programPath = QCoreApplication::applicationFilePath());

    void SetDefaults();
    // Derives the folders, creates the default "Backup" and "Data" folders when missing (a
    // failure is passed over) and reads sections "DATA" and "TIMER".
    void Load();
    // Writes sections "DATA" and "TIMER"; throws FileError when the ini file cannot be written.
    void Save();
    // The configured data folder when it exists, else the "Data" folder under the program's.
    QString GetDataFolder() const;
    // Today at the time of day of FCutoffTime.
    TDateTime GetCutoffDateTime() const;
    // A window's "Top", "Left", "Height" and "Width" in the section named after its objectName().
    void LoadFormPlacement(QWidget *form) const;
    void SaveFormPlacement(QWidget *form) const;

    // The data folder the ini file names when it does not exist, so that another is in use;
    // empty otherwise. The warning tells the user so (empty when there is nothing to tell).
    const QString &missingDataLocation() const { return m_missingDataLocation; }
    QString missingDataLocationWarning() const;

    QString FIniFileName;
    QString FBackupLocation;
    QString FDataLocation;
    QString FAppFolder;
    QString FReportsFolder;
    qint32 FRefreshRate = 0;
    bool FConfirmExit = false;
    qint32 FRounding = 0;
    TDateTime FCutoffTime = 0;
    bool FAutoStopOnExit = false;
    bool FAutoStop = false;
    bool FAutoBackup = false;

private:
    void loadDataLocation(const IniFile &ini);

    QString m_programPath;
    QString m_missingDataLocation;
};

extern TGlobalOptions *GlobalOptions;
