#pragma once

#include "core/variant.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class DateTimeBox;
class EditButton;
class MemoryData;
class MoneyEdit;
class NumberEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Ties controls to fields of a MemoryData's current record, as data-aware controls do: a
// control shows its field's value whenever the record or that field changes, and what the
// user types goes into the field at once (a browsed record enters edit state first). Field
// names match the data set's without regard to case, and the fields may be defined after
// the binding is made. A text field takes no more characters than it holds: a box stops
// at its size, and a choice that is longer is not stored (see fits()).
class FieldBindings : public QObject {
    Q_OBJECT

public:
    explicit FieldBindings(MemoryData &data, QObject *parent = nullptr);

    // A text field; the box takes no more characters than the field holds.
    void bind(QLineEdit *edit, const QString &field);
    // A memo (or text) field.
    void bind(QPlainTextEdit *memo, const QString &field);
    // A currency field; an empty field shows 0.
    void bind(MoneyEdit *edit, const QString &field);
    // An integer field; an empty field shows 0. Text that is no number in the box's range
    // is not stored.
    void bind(NumberEdit *edit, const QString &field);
    // A date, time, date-time or duration field. Text that the box cannot read is not stored.
    void bind(DateTimeBox *box, const QString &field);
    // A boolean field; an empty field shows unticked.
    void bind(QCheckBox *box, const QString &field);
    // A text field chosen from the box's entries. A box that only chooses selects the entry
    // equal to the value, letters compared without regard to case, or none when no entry is
    // (a value outside the entries then shows greyed, as the box's placeholder); the entry
    // the user chooses goes into the field. An editable box shows the value as its text,
    // selecting the entry that is exactly that, and stores what the user types or chooses.
    void bind(QComboBox *combo, const QString &field);
    // A label that shows the field's value in the form of its type: money in the locale's
    // currency form, dates, times and date-times in the locale's; nothing goes back.
    void bind(QLabel *label, const QString &field);
    // A box whose text changes only through its button: it shows the field's text.
    void bind(EditButton *box, const QString &field);

    // Whether field can hold text whole: a text field takes as many characters as its size.
    bool fits(const QString &field, const QString &text) const;
    // The characters a text field holds; 0 for a field of another type, or none yet.
    int fieldSize(const QString &field) const;
    // Shows control's field again (its entries have changed, say).
    void refresh(const QWidget *control) const;

private:
    struct Binding {
        QPointer<QWidget> control;
        QString field;
        std::function<void(const Variant &value)> show;
    };

    void add(QWidget *control, const QString &field, std::function<void(const Variant &)> show);
    void showAll() const;
    void showField(const QString &field) const;
    void show(const Binding &binding) const;
    Variant currentValue(const QString &field) const;
    QString formatted(const QString &field, const Variant &value) const;
    void store(const QString &field, const Variant &value);
    void storeText(const QString &field, const QString &text);

    MemoryData &m_data;
    QList<Binding> m_bindings;
};
