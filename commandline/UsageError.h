#pragma once

#include <QString>

#include <stdexcept>

// What went wrong with the command line, as the one line the user reads on
// standard error (exit status 2).
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& what) : std::runtime_error(what.toStdString()) {}
};
