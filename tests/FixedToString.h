#pragma once

#include "AdjustableRate.h"
#include "Money.h"
#include "Schedule.h"
#include "Worksheet.h"

#include <QtTest>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How QCOMPARE prints an amount, a rate or a percent: its plain text ("2326.42").
template <int Decimals, class Tag>
char* toString(const Fixed<Decimals, Tag>& figure)
{
    return qstrdup(figure.toText().c_str());
}

// An optional figure: its text, or "none".
template <int Decimals, class Tag>
char* toString(const std::optional<Fixed<Decimals, Tag>>& figure)
{
    return qstrdup(figure ? figure->toText().c_str() : "none");
}

// A struct's fields by name, as QCOMPARE prints them: "monthly=100.00,
// monthlyFrom=1, ..."; a failing comparison of two structs prints only the
// fields that differ, each with its value on either side (qCompare below).
class NamedFields {
public:
    template <class Value>
    NamedFields& operator()(const std::string& name, const Value& value)
    {
        fields_.emplace_back(name, spelled(value));
        return *this;
    }
    // Every field, or those whose text differs in `other`.
    std::string text(const NamedFields* other = nullptr) const
    {
        std::string text;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (other && i < other->fields_.size() && other->fields_[i] == fields_[i])
                continue;
            text += (text.empty() ? "" : ", ") + fields_[i].first + '=' + fields_[i].second;
        }
        return text;
    }
    char* release() const { return qstrdup(text().c_str()); }

    template <int Decimals, class Tag>
    static std::string spelled(const Fixed<Decimals, Tag>& figure)
    {
        return figure.toText();
    }
    template <class Value>
    static std::string spelled(const std::optional<Value>& value)
    {
        return value ? spelled(*value) : "none";
    }
    static std::string spelled(bool value) { return value ? "true" : "false"; }
    static std::string spelled(int value) { return std::to_string(value); }
    static std::string spelled(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value);
        return text;
    }
    static std::string spelled(const char* value) { return value; }
    static std::string spelled(const std::string& value) { return '"' + value + '"'; }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

inline NamedFields fieldsOf(const ExtraPayments& e)
{
    return NamedFields()("monthly", e.monthly)("monthlyFrom", e.monthlyFrom)("lump", e.lump)("lumpMonth", e.lumpMonth);
}

inline NamedFields fieldsOf(const ArmTerms& t)
{
    return NamedFields()("fixedYears", t.fixedYears)("adjustMonths", t.adjustMonths)("margin", t.margin)(
        "initialCap", t.initialCap)("periodicCap", t.periodicCap)("lifetimeCap", t.lifetimeCap)("minimum", t.minimum)(
        "maximum", t.maximum)("rounding", int(t.rounding));
}

inline NamedFields fieldsOf(const WorksheetValues& v)
{
    return NamedFields()("SalesPrice", v.SalesPrice)("DownPayment", v.DownPayment)("ActualLoan", v.ActualLoan)(
        "InterestRate", v.InterestRate)("Term", int(v.Term))("AnnualTaxes", v.AnnualTaxes)(
        "AnnualInsurance", v.AnnualInsurance)("MonthlyPI", v.MonthlyPI)("MonthlyPITI", v.MonthlyPITI)("Run", v.Run);
}

template <class T>
concept HasNamedFields = requires(const T& t) { fieldsOf(t); };

template <HasNamedFields T>
char* toString(const T& value)
{
    return fieldsOf(value).release();
}

namespace QTest {
// Two structs of named fields: on failure, the fields that differ and their
// values ("yearsKept=7" against "yearsKept=8").
template <HasNamedFields T>
bool qCompare(const T& t1, const T& t2, const char* actual, const char* expected, const char* file, int line)
{
    const NamedFields f1 = fieldsOf(t1), f2 = fieldsOf(t2);
    return compare_helper(
        t1 == t2, "Compared values are not the same (the fields that differ)",
        [&] { return const_cast<const char*>(qstrdup(f1.text(&f2).c_str())); },
        [&] { return const_cast<const char*>(qstrdup(f2.text(&f1).c_str())); }, actual, expected, file, line);
}
} // namespace QTest
