#pragma once

#include "seams/seam.h"

#include <QString>
#include <QStringList>

class QApplication;
class QWidget;

// Help topics are HTML pages in the program's help folder, one per help context number
// ("5.html" for context 5), with the contents on "contents.html". Windows and pages carry
// their help context number; F1 opens the topic of the focused widget.

// The help folder, with a trailing '/': "help/" in the program folder unless set.
QString helpFolder();
// Points the help at another folder; an empty folder restores the program's own.
void setHelpFolder(const QString &folder);

// The page of a help context ("5.html") and of the contents.
QString helpTopicPage(int context);
QString helpContentsPage();

// Gives widget its help context number (0: none of its own).
void setHelpContext(QWidget *widget, int context);
// The help context of widget, or of the nearest widget above it that has one, up to its
// window: a dialog without a context of its own does not borrow its parent window's.
// 0 when none has one.
int helpContextOf(const QWidget *widget);

// Shows the topic of context (nothing for 0), or the contents.
void showHelpTopic(int context);
void showHelpContents();

// Makes F1 (without modifiers), anywhere in application, open the topic of the widget that
// has the keyboard focus; a widget without a help context lets the key pass on.
void installHelpKey(QApplication &application);

// Where help pages are shown: the program's help window (HelpWindow), or a recorder in tests.
class HelpViewer : public Seam<HelpViewer> {
public:
    virtual ~HelpViewer() = default;
    // Shows page, a file name in the help folder.
    virtual void showPage(const QString &page) = 0;

    static HelpViewer &standard();
};

// Records the pages asked for and shows nothing.
class RecordingHelpViewer : public HelpViewer {
public:
    void showPage(const QString &page) override { m_pages.append(page); }
    const QStringList &pages() const { return m_pages; }

private:
    QStringList m_pages;
};
