#pragma once

#include <QString>

#include <functional>
#include <memory>

class Beeper;
class QUrl;

// Hands a URL to the desktop (browser for web addresses, mail program for
// "mailto:") without waiting for it. `refused`, when given, runs once, now or
// later, if the desktop cannot open the URL.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual void launch(const QUrl& url, std::function<void()> refused) = 0;
};

// Starts `xdg-open` with the URL. It is refused when xdg-open cannot be
// started or ends with a non-zero status (3: no program for the address).
// The opener process is never killed by us: a browser it became may outlive
// the program.
class DesktopUrlLauncher : public UrlLauncher {
public:
    DesktopUrlLauncher();
    void launch(const QUrl& url, std::function<void()> refused) override;

    // Openers started and not yet ended; for tests.
    int running() const { return *running_; }

private:
    std::shared_ptr<int> running_;
};

// An invisible link control holding one URL (at most 1023 characters). Opening
// it asks the desktop once and beeps once when the desktop refuses; nothing is
// retried, and the window never waits for the desktop's answer.
class LinkOpener {
public:
    LinkOpener(UrlLauncher& launcher, Beeper& beeper) : launcher_(launcher), beeper_(beeper) {}

    void setUrl(const QString& url) { url_ = url.left(kMaxLength); }
    const QString& url() const { return url_; }
    void open();

    static constexpr qsizetype kMaxLength = 1023;

private:
    UrlLauncher& launcher_;
    Beeper& beeper_;
    QString url_;
};
