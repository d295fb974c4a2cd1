/*
 * Supplies the standard opener, which hands each URL to the desktop services and reports whether
 * they succeeded.
 */
#include "opener.h"

#include <QDesktopServices>

namespace {

class DesktopOpener : public Opener {
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

}  // namespace

Opener &Opener::standard()
{
    static DesktopOpener desktop;
    return desktop;
}
