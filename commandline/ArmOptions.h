#pragma once

#include "AdjustableRate.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

#include <optional>

// The options of an adjustable rate the schedule and the afford job share:
// --arm SPEC with --floor, --ceiling and --rounding; the index's value with
// --index. Each reader throws OptionError naming the option it cannot read.

QCommandLineOption armOption();
QCommandLineOption indexOption(const QString& description);
// --floor, --ceiling, --rounding.
QList<QCommandLineOption> armTermOptions();

// --arm's terms with its floor, ceiling and rounding, or nothing without --arm
// (refused then: any of the others given).
std::optional<ArmTerms> armTermsOption(const QCommandLineParser& parser);
// --index as a rate, -99.9999 to 99.9999 (a negative one counts as zero).
Rate indexOptionValue(const QCommandLineParser& parser);
