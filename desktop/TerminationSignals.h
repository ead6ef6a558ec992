#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM and SIGHUP (logout, shutdown, `kill`, a closed terminal), handed to
// `onSignal` in the event loop, where the program can close its window the way
// the window manager's close does. One instance at a time.
class TerminationSignals : public QObject {
public:
    explicit TerminationSignals(std::function<void(int signalNumber)> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    void readSignal();
    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};
