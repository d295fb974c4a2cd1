#pragma once

#include "seams/opener.h"

#include <QList>
#include <QUrl>

// Records what it was asked to open and opens nothing; answers with succeeds.
class RecordingOpener : public Opener {
public:
    bool openUrl(const QUrl &url) override
    {
        m_opened.append(url);
        return succeeds;
    }

    const QList<QUrl> &opened() const { return m_opened; }

    bool succeeds = true;

private:
    QList<QUrl> m_opened;
};
