#include "MRXLabel.h"

#include "text/datetimetext.h"
#include "text/durationtext.h"

TMRXLabel::TMRXLabel(QWidget *parent) : QLabel(parent) {}

TMRXLabel::TMRXLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

TMRXDateTimeLabel::TMRXDateTimeLabel(QWidget *parent) : TMRXLabel(parent) {}

TMRXDateTimeLabel::TMRXDateTimeLabel(const QString &text, QWidget *parent) : TMRXLabel(text, parent) {}

void TMRXDateTimeLabel::SetValue(TDateTime V)
{
    // decode() takes the time to the nearest millisecond, so the difference of two whole
    // minutes, a hair below a whole second, comes out as that whole second.
    DateTimeValue::Parts parts = DateTimeValue::decode(V);
    parts.msec = 0;
    FValue = DateTimeValue::encode(parts);
    switch (DisplayType) {
    case dtDateTime:
        setText(DateTimeText::formatDateTime(FValue));
        break;
    case dtDate:
        setText(DateTimeText::formatDate(FValue));
        break;
    case dtTime:
        setText(DateTimeText::formatTime(FValue));
        break;
    case dtDuration:
        setText(DurationText::format(FValue));
        break;
    }
}
