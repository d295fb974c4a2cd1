#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QStatusBar;
class QVBoxLayout;

// The frame of every page the main window shows on a tab: it remembers the table its page
// works on, names itself uniquely and carries a one-line status bar at its bottom.
//
// A page is built in two steps, because a constructor cannot run the descendant's Init:
//     auto *page = TUserControl::Create<TTimerControl>("Timesheet", parent);
class TUserControl : public QWidget {
    Q_OBJECT

public:
    template <class T>
    static T *Create(const QString &TableName, QWidget *parent = nullptr)
    {
        // A page whose set-up fails is freed, not left half made.
        std::unique_ptr<T> page(new T(TableName, parent));
        static_cast<TUserControl *>(page.get())->Init();
        return page.release();
    }

    // The status bar's text; an empty text empties the bar.
    void SetStatusText(const QString &Text);

    const QString FTableName;
    QStatusBar *StatusBar1 = nullptr;

protected:
    explicit TUserControl(const QString &TableName, QWidget *parent = nullptr);

    // The concrete page's set-up, run once right after construction.
    virtual void Init() = 0;

    // Where the concrete page puts its widgets: everything above the status bar.
    QVBoxLayout *ContentLayout() const { return FContentLayout; }

    // When set, the status bar shows the hint (status tip) of the control under the mouse
    // until a status text replaces it.
    bool AutoHint = false;
    bool event(QEvent *event) override;

private:
    QVBoxLayout *FContentLayout = nullptr;
};
