#pragma once

#include "editors/clientprojecteditform.h"

class DateBox;
class NumberEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The editor of one vehicle trip: its client (and optionally one of the client's projects),
// the plate number, the start and end dates, the odometer readings at start and end, the
// trip type (from the trip-type list, or any text typed), a description and notes.
class TEditVehicle : public TClientProjectEditForm {
    Q_OBJECT

public:
    explicit TEditVehicle(QWidget *Owner = nullptr);

    // "Vehicle Trip Details"
    QLineEdit *VE_PlateNumber = nullptr;
    DateBox *VE_StartDate = nullptr;
    DateBox *VE_EndDate = nullptr;
    NumberEdit *VE_OdometerStart = nullptr;  // VE_OdometreStart
    NumberEdit *VE_OdometerEnd = nullptr;    // VE_OdometreEnd
    QComboBox *VE_TripType = nullptr;
    QToolButton *TripTypeButton = nullptr;
    QPlainTextEdit *VE_TripDescription = nullptr;
    // "Notes"
    QPlainTextEdit *VE_Notes = nullptr;

protected:
    void ClearRecord() override;
};
