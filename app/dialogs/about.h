#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: the product's name, the build number of the running program, the maker's
// notice and links for technical support and the web site.
//     TAboutForm about;
//     ModalRunner::exec(about);
class TAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget *Owner = nullptr);

    QLabel *JvCaptionPanel1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *BuildLabel = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *TechSupportLabel = nullptr;
    QLabel *WebsiteLabel = nullptr;
    QPushButton *Button1 = nullptr;

private:
    void FormCreate();
    void CentreOnScreen();
};
