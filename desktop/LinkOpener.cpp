#include "LinkOpener.h"

#include "Beeper.h"

#include <QProcess>
#include <QUrl>

DesktopUrlLauncher::DesktopUrlLauncher() : running_(std::make_shared<int>(0))
{
}

void DesktopUrlLauncher::launch(const QUrl& url, std::function<void()> refused)
{
    // QDesktopServices::openUrl only starts xdg-open and reports that, so a
    // desktop without a browser would pass unnoticed; its exit status tells.
    // No parent: deleting a QProcess kills it, and with it a browser.
    auto* process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels); // nothing fills an unread pipe
    auto running = running_;
    ++*running;
    auto done = [process, running, refused](bool failed) {
        --*running;
        process->deleteLater();
        if (failed && refused)
            refused();
    };
    QObject::connect(process, &QProcess::finished, process,
                     [done](int code, QProcess::ExitStatus status) { done(status != QProcess::NormalExit || code != 0); });
    QObject::connect(process, &QProcess::errorOccurred, process, [done](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) // no finished() follows
            done(true);
    });
    process->start();
}

void LinkOpener::open()
{
    // Links written without a scheme start with "www."; the desktop needs one.
    const QString target = url_.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
                               ? QLatin1String("http://") + url_
                               : url_;
    const QUrl url(target, QUrl::TolerantMode);
    if (!url.isValid()) {
        beeper_.beep();
        return;
    }
    Beeper& beeper = beeper_; // the opener may be gone when the desktop answers
    launcher_.launch(url, [&beeper] { beeper.beep(); });
}
