#pragma once

#include "QuorvelVersion.h"

#include <QApplication>
#include <QIcon>

#include <exception>
#include <functional>

inline constexpr const char* kApplicationTitle = "Quorvel, " QUORVEL_VERSION;

// The application object. Qt does not let exceptions cross its event loop, so
// every exception an event handler lets through is caught here and handed to
// the one application-wide error handler.
class QuorvelApplication : public QApplication {
    Q_OBJECT
public:
    QuorvelApplication(int& argc, char** argv);

    // The program's icon, in the sizes it is drawn at; every window carries it.
    static QIcon programIcon();

    using ErrorHandler = std::function<void(QObject* sender, std::exception_ptr error)>;
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

    bool notify(QObject* receiver, QEvent* event) override;

    // Hands an error to the handler; an error the handler itself raises is
    // reported once more, and then given up, so reporting can never loop.
    void report(QObject* sender, std::exception_ptr error);

private:
    ErrorHandler errorHandler_;
    int reporting_ = 0;
};

// Runs `action`; an exception it throws goes to the application's handler.
void runReportingErrors(QObject* sender, const std::function<void()>& action);
