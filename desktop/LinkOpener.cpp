#include "LinkOpener.h"

#include "Beeper.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopUrlLauncher::launch(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

void LinkOpener::open()
{
    // Links written without a scheme start with "www."; the desktop needs one.
    const QString target = url_.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
                               ? QLatin1String("http://") + url_
                               : url_;
    const QUrl url(target, QUrl::TolerantMode);
    if (!url.isValid() || !launcher_.launch(url))
        beeper_.beep();
}
