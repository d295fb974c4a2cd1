#include "globaloptions.h"

#include "ini/inifile.h"
#include "seams/clock.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

TGlobalOptions *GlobalOptions = nullptr;

namespace {

const QString DataSection = QStringLiteral("DATA");
const QString BackupLocationKey = QStringLiteral("Backup Location");
const QString DataLocationKey = QStringLiteral("Data Location");

const QString TimerSection = QStringLiteral("TIMER");
const QString RefreshRateKey = QStringLiteral("Refresh Rate");
const QString CutoffTimeKey = QStringLiteral("Cutoff Time");
const QString ConfirmExitKey = QStringLiteral("Confirm Exit");
const QString RoundingKey = QStringLiteral("Rounding");
const QString AutoStopOnExitKey = QStringLiteral("Auto Stop On Exit");
const QString AutoStopKey = QStringLiteral("Auto Stop");
const QString AutoBackupKey = QStringLiteral("Auto Backup");

const QString TopKey = QStringLiteral("Top");
const QString LeftKey = QStringLiteral("Left");
const QString HeightKey = QStringLiteral("Height");
const QString WidthKey = QStringLiteral("Width");

QString withDelimiter(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// A folder named in section "DATA"; an empty one would stand for the root folder, so it
// counts as not set.
QString folderSetting(const IniFile &ini, const QString &key, const QString &defaultFolder)
{
    const QString folder = ini.readString(DataSection, key, defaultFolder);
    return folder.isEmpty() ? defaultFolder : folder;
}

}  // namespace

TGlobalOptions::TGlobalOptions(const QString &programPath) : m_programPath(programPath)
{
    SetDefaults();
    Load();
}

void TGlobalOptions::SetDefaults()
{
    const QFileInfo program(m_programPath);
    FIniFileName = withDelimiter(program.absolutePath()) + program.completeBaseName() + QStringLiteral(".ini");
    FRefreshRate = 5;
    FConfirmExit = false;
    FRounding = 0;
    FCutoffTime = DateTimeValue::encodeTime(18, 0);
    FAutoStopOnExit = true;
    FAutoStop = true;
    FAutoBackup = false;
}

void TGlobalOptions::Load()
{
    FAppFolder = withDelimiter(QFileInfo(m_programPath).absolutePath());
    FReportsFolder = FAppFolder + QStringLiteral("reports/");
    const IniFile ini(FIniFileName);
    // The default folders are made whatever the ini file names; where they cannot be made,
    // the first use of the missing folder reports it.
    QDir().mkpath(FAppFolder + QStringLiteral("Backup"));
    QDir().mkpath(FAppFolder + QStringLiteral("Data"));
    FBackupLocation = withDelimiter(folderSetting(ini, BackupLocationKey, FAppFolder + QStringLiteral("Backup")));
    loadDataLocation(ini);

    FRefreshRate = ini.readInteger(TimerSection, RefreshRateKey, FRefreshRate);
    FCutoffTime = ini.readDateTime(TimerSection, CutoffTimeKey, FCutoffTime);
    FConfirmExit = ini.readBool(TimerSection, ConfirmExitKey, FConfirmExit);
    FRounding = ini.readInteger(TimerSection, RoundingKey, FRounding);
    FAutoStopOnExit = ini.readBool(TimerSection, AutoStopOnExitKey, FAutoStopOnExit);
    FAutoStop = ini.readBool(TimerSection, AutoStopKey, FAutoStop);
    FAutoBackup = ini.readBool(TimerSection, AutoBackupKey, FAutoBackup);
}

// A configured data folder that does not exist gives way to the default one, and is
// remembered so that the user is told and the next Save does not forget it.
void TGlobalOptions::loadDataLocation(const IniFile &ini)
{
    const QString configured = folderSetting(ini, DataLocationKey, FAppFolder + QStringLiteral("Data"));
    FDataLocation = configured;
    FDataLocation = withDelimiter(GetDataFolder());
    m_missingDataLocation = FDataLocation == withDelimiter(configured) ? QString() : configured;
}

void TGlobalOptions::Save()
{
    IniFile ini(FIniFileName);
    ini.writeString(DataSection, BackupLocationKey, FBackupLocation);
    ini.writeString(DataSection, DataLocationKey,
                    m_missingDataLocation.isEmpty() ? GetDataFolder() : m_missingDataLocation);
    ini.writeInteger(TimerSection, RefreshRateKey, FRefreshRate);
    ini.writeDateTime(TimerSection, CutoffTimeKey, FCutoffTime);
    ini.writeBool(TimerSection, ConfirmExitKey, FConfirmExit);
    ini.writeInteger(TimerSection, RoundingKey, FRounding);
    ini.writeBool(TimerSection, AutoStopOnExitKey, FAutoStopOnExit);
    ini.writeBool(TimerSection, AutoStopKey, FAutoStop);
    ini.writeBool(TimerSection, AutoBackupKey, FAutoBackup);
}

QString TGlobalOptions::GetDataFolder() const
{
    if (QFileInfo(FDataLocation).isDir())
        return FDataLocation;
    return FAppFolder + QStringLiteral("Data/");
}

TDateTime TGlobalOptions::GetCutoffDateTime() const
{
    return DateTimeValue::dateOf(Clock::current().nowValue()) + DateTimeValue::timeOf(FCutoffTime);
}

// Each value is applied as soon as it is read, the current one being the default: a window
// without a section stays where it is, and one with only some keys changes only those.
void TGlobalOptions::LoadFormPlacement(QWidget *form) const
{
    const IniFile ini(FIniFileName);
    const QString section = form->objectName();
    form->move(form->x(), ini.readInteger(section, TopKey, form->y()));
    form->move(ini.readInteger(section, LeftKey, form->x()), form->y());
    form->resize(form->width(), ini.readInteger(section, HeightKey, form->height()));
    form->resize(ini.readInteger(section, WidthKey, form->width()), form->height());
}

void TGlobalOptions::SaveFormPlacement(QWidget *form) const
{
    IniFile ini(FIniFileName);
    const QString section = form->objectName();
    ini.writeInteger(section, TopKey, form->y());
    ini.writeInteger(section, LeftKey, form->x());
    ini.writeInteger(section, HeightKey, form->height());
    ini.writeInteger(section, WidthKey, form->width());
}

QString TGlobalOptions::missingDataLocationWarning() const
{
    if (m_missingDataLocation.isEmpty())
        return QString();
    return QStringLiteral("The data folder \"%1\" named in the settings file does not exist, "
                          "so the data folder \"%2\" is used instead.\n"
                          "A backup made now would copy its tables over those in \"%3\".")
        .arg(QDir::toNativeSeparators(m_missingDataLocation), QDir::toNativeSeparators(FDataLocation),
             QDir::toNativeSeparators(FBackupLocation));
}
