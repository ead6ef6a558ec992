#pragma once

#include <QString>

#include <stdexcept>

// What went wrong with the command line, as the one line the user reads on
// standard error (exit status 2).
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// An option's value that is not one the option takes: the user is pointed to
// --help as well.
class OptionError : public UsageError {
public:
    using UsageError::UsageError;
};

// A job that ran and has no answer to give, with the one line that says why
// (exit status 1).
class NoAnswer : public std::runtime_error {
public:
    explicit NoAnswer(const QString& why) : std::runtime_error(why.toStdString()) {}
};
