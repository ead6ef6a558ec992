// The one reading rule of the tool windows' sections ([Schedule], [Compare],
// [Afford], [Plan]): a number reads as its field shows it, whatever section
// holds it.
#include "AffordSettings.h"
#include "CompareSettings.h"
#include "ChoicesToString.h"
#include "FileBytes.h"
#include "PlanSettings.h"
#include "ScheduleSettings.h"

#include <QtTest>

#include <algorithm>

namespace {

// The value of `key` as its section reads it, in its field's units; nothing
// when the section names it among the values that did not read.
std::optional<qint64> readValue(const ProfileSnapshot& file, const QByteArray& section, const QByteArray& key)
{
    std::vector<std::string> unread;
    qint64 units = 0;
    if (section == "Schedule") {
        const ExtraPayments extras = LoadScheduleChoices(file, &unread);
        units = key == "Lump" ? extras.lump.units() : extras.monthly.units();
    } else if (section == "Compare") {
        const OfferChoice offer = LoadCompareChoices(file, &unread).offers.front();
        units = key == "Offer1Rate" ? offer.rate.value_or(Rate()).units() : offer.points.units();
    } else if (section == "Afford") {
        const AffordChoices c = LoadAffordChoices(file, &unread);
        units = key == "Rate" ? c.rate.value_or(Rate()).units()
                : key == "TaxRate" ? c.taxRate.units()
                              : c.income.units();
    } else if (section == "Plan") {
        const PlanValues plan = LoadPlan(file, &unread);
        units = key == "HOA" ? plan.hoa.units() : plan.mortgageInsurance.units();
    }
    if (std::find(unread.begin(), unread.end(), key.toStdString()) != unread.end())
        return std::nullopt;
    return units;
}

} // namespace

class TestToolSections : public QObject {
    Q_OBJECT
private:
    ScratchSettingsFile file_;

private slots:
    // Blanks, a "+" and an exponent read as the settings file spells any real;
    // digits beyond the field's last decimal round half away from zero; integer
    // digits beyond its positions are dropped, as the main window's fields show
    // a stored value (a rate of 1500 is 500.0000); a value too big to count in
    // ten-thousandths of a unit in 64 bits does not read. A negative does not
    // read where the value takes none, nor where the field has no free position
    // for its sign. Expected counts from Python's decimal module:
    //   t = text.strip(); None unless re.fullmatch(r'[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d*)?', t)
    //   d = Decimal(re.sub(r'[eE][+-]?$', '', t))  # an exponent without digits is 0
    //   None if abs(d) >= Decimal(2**63) / 10**4
    //   u = int((d * 10**decimals).quantize(Decimal(1), rounding=ROUND_HALF_UP))
    //   if d < 0: None unless negative_fits and -u < 10**(positions + decimals - 1), else u
    //   else u % 10**(positions + decimals)
    void oneRuleInEverySection_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("units");
        const auto row = [](const char* section, const char* key, const char* stored, bool readable, qint64 units) {
            QTest::addRow("[%s] %s=%s", section, key, stored)
                << QByteArray(section) << QByteArray(key) << QByteArray(stored) << readable << units;
        };
        row("Schedule", "ExtraMonthly", "1234.5", true, 123450);
        row("Schedule", "ExtraMonthly", " 1234.5", true, 123450);
        row("Schedule", "ExtraMonthly", "+1234.5", true, 123450);
        row("Schedule", "ExtraMonthly", "1.2345E3", true, 123450);
        row("Schedule", "ExtraMonthly", "1.2345e+3", true, 123450);
        row("Schedule", "ExtraMonthly", "123450e-2", true, 123450);
        row("Schedule", "ExtraMonthly", "2.675", true, 268);
        row("Schedule", "ExtraMonthly", "1234567890.12", true, 23456789012);
        row("Schedule", "ExtraMonthly", "999999999.995", true, 0);
        row("Schedule", "ExtraMonthly", "1e14", true, 0);
        row("Schedule", "ExtraMonthly", "1e15", false, 0);
        row("Schedule", "ExtraMonthly", "-5", false, 0);
        row("Schedule", "ExtraMonthly", "-0", true, 0);
        row("Schedule", "ExtraMonthly", "-0.001", false, 0);
        row("Schedule", "ExtraMonthly", "12,5", false, 0);
        row("Schedule", "ExtraMonthly", "1e", true, 100);
        row("Schedule", "ExtraMonthly", "abc", false, 0);
        row("Schedule", "ExtraMonthly", "0x10", false, 0);
        row("Schedule", "ExtraMonthly", "--1", false, 0);
        row("Plan", "HOA", "+75", true, 7500);
        row("Plan", "HOA", "7.5E1", true, 7500);
        row("Plan", "HOA", "-1", false, 0);
        row("Plan", "HOA", "1000000075", true, 7500);
        row("Afford", "Income", "+96000", true, 9600000);
        row("Afford", "Income", "9.6e4", true, 9600000);
        row("Afford", "Income", "1096000", true, 109600000);
        row("Afford", "Income", "-0.001", false, 0);
        row("Compare", "Offer1Rate", "6.5", true, 65000);
        row("Compare", "Offer1Rate", " +6.5", true, 65000);
        row("Compare", "Offer1Rate", "6.5E0", true, 65000);
        row("Compare", "Offer1Rate", "1500", true, 5000000);
        row("Compare", "Offer1Rate", "999.99995", true, 0);
        row("Compare", "Offer1Rate", "-6.5", false, 0);
        row("Compare", "Offer1Rate", "-0.00001", false, 0);
        row("Afford", "Rate", "+6.5", true, 65000);
        row("Afford", "Rate", "6.5e0", true, 65000);
        row("Afford", "Rate", "1500", true, 5000000);
        row("Afford", "Rate", "999.99995", true, 0);
        row("Afford", "Rate", "-6.5", true, -65000);
        row("Afford", "Rate", "-99.99994", true, -999999);
        row("Afford", "Rate", "-99.99995", false, 0);
        row("Afford", "Rate", "-1500", false, 0);
        row("Afford", "Rate", "-0.00001", true, 0);
        row("Compare", "Offer1Points", "1.25", true, 1250);
        row("Compare", "Offer1Points", "+1.25", true, 1250);
        row("Compare", "Offer1Points", "125e-2", true, 1250);
        row("Compare", "Offer1Points", "1001.25", true, 1250);
        row("Compare", "Offer1Points", "-1", false, 0);
        row("Plan", "MortgageInsurance", "0.5e0", true, 500);
        row("Plan", "MortgageInsurance", "+.55", true, 550);
        row("Plan", "MortgageInsurance", "1000.5", true, 500);
        row("Plan", "MortgageInsurance", "-0.5", false, 0);
        row("Afford", "TaxRate", "+0.5", true, 500);
        row("Afford", "TaxRate", "5E-1", true, 500);
        row("Afford", "TaxRate", "1000.5", true, 500);
    }
    void oneRuleInEverySection()
    {
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, stored);
        QFETCH(bool, readable);
        QFETCH(qint64, units);
        ProfileFile file = file_.fresh("[" + section + "]\n" + key + "=" + stored + "\n");
        QCOMPARE(readValue(file.load(), section, key), readable ? std::optional<qint64>(units) : std::nullopt);
    }

    // Files the release before this rule wrote, its windows used by real keys
    // (write_tool_fixtures.py, in a decimal-point and a decimal-comma
    // locale): every value reads as typed there, nothing is named unread.
    void filesOfTheLastReleaseReadAsTyped_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("en_US") << "tools-en_US.ini";
        QTest::newRow("fr_CA") << "tools-fr_CA.ini";
    }
    void filesOfTheLastReleaseReadAsTyped()
    {
        QFETCH(QString, fixture);
        const ProfileSnapshot file = ProfileFile((QStringLiteral(FIXTURES "/") + fixture).toStdString()).load();
        std::vector<std::string> unread;

        QCOMPARE(LoadScheduleChoices(file, &unread), (ExtraPayments{Money(15'025), 13, Money(500'000), 24}));
        QCOMPARE(LoadScheduleOptions(file, &unread), ScheduleOptions{});

        CompareChoices compare = defaultCompareChoices();
        // "Credit union" typed: the first "o" after the window's Ctrl+Shift+O did not reach the field.
        compare.offers[0].name = "Credit unin";
        compare.yearsKept = 7;
        compare.homeValue = Money(41'234'567);
        for (OfferChoice& offer : compare.offers)
            offer.mortgageInsurance = Percent(550); // the plan's, written by that release as the offers' own
        QCOMPARE(LoadCompareChoices(file, &unread), compare);

        AffordChoices afford;
        afford.income = Money(9'600'000);
        afford.debts = Money(45'000);
        afford.rate = Rate(68'750);
        // Its HOA and MI there are copies of the plan's, read from [Plan] alone.
        QCOMPARE(LoadAffordChoices(file, &unread), afford);

        PlanValues plan;
        plan.mortgageInsurance = Percent(550);
        plan.hoa = Money(8'500);
        plan.value = Money(41'234'567);
        QCOMPARE(LoadPlan(file, &unread), plan);
        QCOMPARE(unread, std::vector<std::string>{});
    }
};

QTEST_APPLESS_MAIN(TestToolSections)
#include "tst_toolsections.moc"
