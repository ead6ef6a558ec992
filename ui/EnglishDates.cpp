#include "EnglishDates.h"

#include <QDate>
#include <QLocale>

using namespace std::chrono;

namespace {

QString english(year_month_day day, const char* format)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(QDate(int(day.year()), int(unsigned(day.month())), int(unsigned(day.day()))), QLatin1String(format));
}

} // namespace

QString englishMonth(year_month month)
{
    return english(month / 1, "MMM yyyy");
}

QString englishLongMonth(year_month month)
{
    return english(month / 1, "MMMM yyyy");
}

QString englishDay(year_month_day day)
{
    return english(day, "MMM d, yyyy");
}
