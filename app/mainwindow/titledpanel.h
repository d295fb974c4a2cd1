#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// A panel with a caption bar on top (maroon, white bold caption) and one content widget
// below it. The bar's close button is shown on request and reports its click.
class TitledPanel : public QWidget {
    Q_OBJECT

public:
    explicit TitledPanel(QWidget *parent = nullptr);

    // Puts content below the caption bar (the panel takes it over).
    void setContent(QWidget *content);

    QString caption() const;
    void setCaption(const QString &caption);

    bool isCloseButtonShown() const;
    void setCloseButtonShown(bool shown);

    QToolButton *closeButton() const { return m_closeButton; }

signals:
    void closeClicked();

private:
    QLabel *m_caption;
    QToolButton *m_closeButton;
};
