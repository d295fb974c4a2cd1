#pragma once

#include "seams/seam.h"

#include <QString>
#include <QUrl>

// Opens a file or a URL in the program the system associates with it. The running program
// asks the desktop (QDesktopServices); tests install a RecordingOpener.
class Opener : public Seam<Opener> {
public:
    virtual ~Opener() = default;

    // Returns false when no program could be started for url.
    virtual bool openUrl(const QUrl &url) = 0;

    static bool open(const QUrl &url) { return current().openUrl(url); }
    static bool openFile(const QString &path) { return open(QUrl::fromLocalFile(path)); }

    static Opener &standard();
};
