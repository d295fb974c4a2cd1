#pragma once

#include "core/variant.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class DateTimeBox;
class MemoryData;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Ties controls to fields of a MemoryData's current record, as data-aware controls do: a
// control shows its field's value whenever the record or that field changes, and what the
// user types goes into the field at once (a browsed record enters edit state first). Field
// names match the data set's without regard to case, and the fields may be defined after
// the binding is made.
class FieldBindings : public QObject {
    Q_OBJECT

public:
    explicit FieldBindings(MemoryData &data, QObject *parent = nullptr);

    // A text field; the box takes no more characters than the field holds.
    void bind(QLineEdit *edit, const QString &field);
    // A memo (or text) field.
    void bind(QPlainTextEdit *memo, const QString &field);
    // A date, time or date-time field.
    void bind(DateTimeBox *box, const QString &field);
    // A text field chosen from the box's entries: the box selects the entry equal to the
    // value, letters compared without regard to case, or none when no entry is (a value
    // outside the entries then shows greyed, as the box's placeholder). The entry the user
    // chooses goes into the field.
    void bind(QComboBox *combo, const QString &field);
    // A label that shows the field's value; nothing goes back.
    void bind(QLabel *label, const QString &field);

    // The field control is bound to; empty when it is bound to none.
    QString fieldOf(const QWidget *control) const;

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
    int fieldSize(const QString &field) const;
    void store(const QString &field, const Variant &value);

    MemoryData &m_data;
    QList<Binding> m_bindings;
};
