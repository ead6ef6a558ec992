#pragma once

#include "Money.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// A report as a spreadsheet sees it, without a file format: a title, the
// inputs that produced the figures (a caption, then one or more values), and a
// table of typed cells under its column captions. Every figure keeps its kind
// (money, a rate, a percentage, a count, a date), so that a spreadsheet in any
// language reads it as a number. Standard C++ only.
struct BookCell {
    enum class Kind { Empty, Text, Money, Rate, Percent, Count, Month, Day };
    Kind kind = Kind::Empty;
    std::string text;                     // Text
    std::int64_t units = 0;               // cents, units of a Rate or a Percent, or a count
    std::chrono::year_month_day date{};   // Month (its 1st) and Day

    static BookCell of(std::string text) { return {Kind::Text, std::move(text), 0, {}}; }
    static BookCell of(Cents cents) { return {Kind::Money, {}, cents.units(), {}}; }
    static BookCell of(Rate rate) { return {Kind::Rate, {}, rate.units(), {}}; }
    static BookCell of(Percent percent) { return {Kind::Percent, {}, percent.units(), {}}; }
    static BookCell count(std::int64_t n) { return {Kind::Count, {}, n, {}}; }
    static BookCell month(std::chrono::year_month_day first) { return {Kind::Month, {}, 0, first}; }
    static BookCell day(std::chrono::year_month_day day) { return {Kind::Day, {}, 0, day}; }

    bool operator==(const BookCell&) const = default;
};

using BookRow = std::vector<BookCell>;

struct Book {
    std::string sheet;                  // the sheet's name: "Schedule"
    std::string title;                  // its first line
    std::vector<BookRow> inputs;        // each: a caption (Text), then its value or one value per column
    std::vector<std::string> columns;   // the table's captions
    std::vector<BookRow> rows;          // the table
    bool operator==(const Book&) const = default;
};
