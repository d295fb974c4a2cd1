#pragma once

#include <QWidget>

class QTextBrowser;
class QUrl;

// The help window: a browser over the help pages, which may link to one another.
// The program keeps one and reuses it for every request (HelpViewer::standard()).
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Loads the page at path and brings the window to the front.
    void showPage(const QString &path);
    QUrl source() const;

private:
    void updateTitle();

    QTextBrowser *m_browser;
};
