#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// One check of a window's input, tied to the control it checks and the message shown
// beside that control when the check fails.
class Validator {
public:
    Validator(QWidget *control, const QString &errorMessage);
    virtual ~Validator() = default;

    QWidget *control() const { return m_control; }
    QString errorMessage() const { return m_errorMessage; }
    virtual bool validate() const = 0;

private:
    QPointer<QWidget> m_control;
    QString m_errorMessage;
};

// Fails when a text property of its control is empty: "text" for line edits and the
// program's date and time boxes, "currentText" for combo boxes, "plainText" for memos.
class RequiredFieldValidator : public Validator {
public:
    // Throws Error when control has no such property.
    RequiredFieldValidator(QWidget *control, const QString &errorMessage, const char *property = "text");
    bool validate() const override;

private:
    QByteArray m_property;
};

// Fails when its check says so.
class CustomValidator : public Validator {
public:
    CustomValidator(QWidget *control, const QString &errorMessage, std::function<bool()> check);
    bool validate() const override { return m_check(); }

private:
    std::function<bool()> m_check;
};

// A window's validators in the order they were added.
class Validators {
public:
    Validator &add(std::unique_ptr<Validator> validator);
    const std::vector<std::unique_ptr<Validator>> &items() const { return m_items; }
    // The first validator of control; nullptr when it has none.
    Validator *firstFor(const QWidget *control) const;

private:
    std::vector<std::unique_ptr<Validator>> m_items;
};
