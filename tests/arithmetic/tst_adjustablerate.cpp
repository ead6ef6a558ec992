// Adjustable-rate loans: the terms as written, the fully indexed rate to the
// eighth, the rate under the caps on each path, and the schedule with the
// payment recast at each change, row for row as arm_reference.py works them
// from the note's rules; the published examples come out.
#include "AdjustableRate.h"
#include "FixedToString.h"
#include "ArmDisclosure.h"
#include "LevelPayment.h"
#include "OfferComparison.h"

#include <QProcess>
#include <QtTest>

namespace {

Rate rateOf(const QString& text)
{
    return *Rate::fromText(text.toStdString());
}

} // namespace

class TestAdjustableRate : public QObject {
    Q_OBJECT
private slots:
    void termsAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("again");
        QTest::newRow("5/6 SOFR") << "5/6:2.75:2/1/5" << true << "5/6:2.75:2/1/5";
        QTest::newRow("7/6 with zeros") << "7/6:3.000:5.0/1/5" << true << "7/6:3:5/1/5";
        QTest::newRow("1/1") << "1/1:2:2/2/6" << true << "1/1:2:2/2/6";
        QTest::newRow("10/1 fractional") << "10/1:.125:2/2/5" << true << "10/1:0.125:2/2/5";
        QTest::newRow("2 years fixed") << "2/6:2.75:2/1/5" << false << "";
        QTest::newRow("every 3 months") << "5/3:2.75:2/1/5" << false << "";
        QTest::newRow("negative cap") << "5/6:2.75:-2/1/5" << false << "";
        QTest::newRow("two caps") << "5/6:2.75:2/1" << false << "";
        QTest::newRow("no margin") << "5/6::2/1/5" << false << "";
        QTest::newRow("margin over 99.9999") << "5/6:100:2/1/5" << false << "";
        QTest::newRow("blank") << "5/6: 2.75:2/1/5" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void termsAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, again);
        const std::optional<ArmTerms> terms = armTermsFromText(text.toStdString());
        QCOMPARE(terms.has_value(), valid);
        if (valid)
            QCOMPARE(QString::fromStdString(armTermsText(*terms)), again);
    }

    // Fannie Mae's examples of the rounding, and a negative index as zero.
    void fullyIndexedToTheEighth_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("expected");
        const int nearest = int(ArmRounding::Nearest), nearestUp = int(ArmRounding::NearestUp), up = int(ArmRounding::Up);
        QTest::newRow("7.05 nearest") << "4.3" << "2.75" << nearest << "7";
        QTest::newRow("7.05 up") << "4.3" << "2.75" << up << "7.125";
        QTest::newRow("7.0625 tie down") << "4.3125" << "2.75" << nearest << "7";
        QTest::newRow("7.0625 tie up") << "4.3125" << "2.75" << nearestUp << "7.125";
        QTest::newRow("7.0625 up") << "4.3125" << "2.75" << up << "7.125";
        QTest::newRow("6.9375 tie down") << "4.1875" << "2.75" << nearest << "6.875";
        QTest::newRow("7.07 nearest") << "4.32" << "2.75" << nearest << "7.125";
        QTest::newRow("an eighth exactly, up") << "4.375" << "2.75" << up << "7.125";
        QTest::newRow("negative index") << "-0.4" << "2.75" << nearest << "2.75";
    }
    void fullyIndexedToTheEighth()
    {
        QFETCH(QString, index);
        QFETCH(QString, margin);
        QFETCH(int, rounding);
        QFETCH(QString, expected);
        ArmTerms terms;
        terms.margin = rateOf(margin);
        terms.rounding = ArmRounding(rounding);
        QCOMPARE(fullyIndexedRate(terms, rateOf(index)), rateOf(expected));
    }

    // Each change moves at most its cap; the floor and ceiling hold.
    void ratesUnderTheCaps()
    {
        ArmTerms terms = *armTermsFromText("5/6:2.75:2/1/5");
        const auto texts = [](const std::vector<Rate>& rates) {
            QStringList out;
            for (const Rate r : rates)
                out << QString::fromStdString(shortRateText(r));
            return out.join(' ');
        };
        QCOMPARE(texts(armRates(terms, rateOf("6"), {ArmPathKind::WorstCase}, 6)), "8 9 10 11 11 11");
        QCOMPARE(texts(armRates(terms, rateOf("6"), {ArmPathKind::BestCase}, 6)), "4 3 2.75 2.75 2.75 2.75");
        QCOMPARE(texts(armRates(terms, rateOf("6"), {ArmPathKind::IndexHeld, rateOf("4.3")}, 3)), "7 7 7");
        // A premium ARM: the fully indexed rate below the start rate.
        QCOMPARE(texts(armRates(terms, rateOf("7.5"), {ArmPathKind::IndexHeld, rateOf("3.1")}, 4)),
                 "5.875 5.875 5.875 5.875");
        QCOMPARE(texts(armRates(terms, rateOf("7.5"), {ArmPathKind::Indexes, {}, {rateOf("5"), rateOf("7")}}, 3)),
                 "7.75 8.75 9.75");
        terms.minimum = rateOf("4.5");
        terms.maximum = rateOf("9.25");
        QCOMPARE(texts(armRates(terms, rateOf("6"), {ArmPathKind::WorstCase}, 4)), "8 9 9.25 9.25");
        QCOMPARE(texts(armRates(terms, rateOf("6"), {ArmPathKind::BestCase}, 3)), "4.5 4.5 4.5");
        QCOMPARE(armChangeDates(terms, 84), (std::vector<int>{61, 67, 73, 79}));
        QCOMPARE(armChangeDates(*armTermsFromText("3/1:2.25:2/2/6"), 72), (std::vector<int>{37, 49, 61}));
    }

    // Row for row as the reference works the note's rules, over the kinds, paths and roundings.
    void scheduleAsTheReference_data()
    {
        QTest::addColumn<QStringList>("arguments"); // as arm_reference.py rows takes them
        QTest::newRow("1/1 index held") << QStringList{"250000", "5.5", "30", "1/1:2.25:2/2/6", "--index", "4.6"};
        QTest::newRow("3/1 worst") << QStringList{"300000", "5.25", "30", "3/1:2.75:2/2/6", "--worst-case"};
        QTest::newRow("5/1 best") << QStringList{"216000", "3", "30", "5/1:2.25:2/2/5", "--best-case"};
        QTest::newRow("5/6 worst, extra") << QStringList{"400000", "6.125", "30", "5/6:2.75:2/1/5", "--worst-case",
                                                         "--extra", "150", "--extra-from", "13"};
        QTest::newRow("7/6 index, tie up") << QStringList{"350000", "6.375", "30", "7/6:2.75:5/1/5", "--index",
                                                          "4.3125", "--rounding", "nearest-up"};
        QTest::newRow("7/6 index, tie down") << QStringList{"350000", "6.375", "30", "7/6:2.75:5/1/5", "--index",
                                                            "4.3125"};
        QTest::newRow("10/6 up, lump") << QStringList{"500000", "6.75", "30", "10/6:3:5/1/5", "--index", "4.01",
                                                      "--rounding", "up", "--lump", "40000@130"};
        QTest::newRow("premium 5/6") << QStringList{"300000", "7.5", "30", "5/6:2.75:2/1/5", "--index", "3.1"};
        QTest::newRow("5/1 floor and ceiling") << QStringList{"216000", "3", "30", "5/1:2.25:2/2/5", "--worst-case",
                                                              "--floor", "2.25", "--ceiling", "8"};
        QTest::newRow("negative index, 15 years") << QStringList{"180000", "4", "15", "5/6:2:2/1/5", "--index", "-0.3"};
        QTest::newRow("paid off before the first change") << QStringList{"50000", "6", "30", "5/6:2.75:2/1/5",
                                                                         "--worst-case", "--lump", "50000@12"};
    }
    void scheduleAsTheReference()
    {
        QFETCH(QStringList, arguments);
        const auto value = [&](const char* name) {
            const qsizetype at = arguments.indexOf(QLatin1String(name));
            return at < 0 ? QString() : arguments[at + 1];
        };
        ScheduleInput in;
        in.loan = *Money::fromText(arguments[0].toStdString());
        in.rate = rateOf(arguments[1]);
        in.months = arguments[2].toInt() * 12;
        in.payment = *levelPayment(in.loan, in.rate, in.months);
        if (!value("--extra").isEmpty())
            in.extras.monthly = *Money::fromText(value("--extra").toStdString());
        if (!value("--extra-from").isEmpty())
            in.extras.monthlyFrom = value("--extra-from").toInt();
        if (!value("--lump").isEmpty()) {
            in.extras.lump = *Money::fromText(value("--lump").section('@', 0, 0).toStdString());
            in.extras.lumpMonth = value("--lump").section('@', 1).toInt();
        }
        ArmTerms terms = *armTermsFromText(arguments[3].toStdString());
        if (!value("--floor").isEmpty())
            terms.minimum = rateOf(value("--floor"));
        if (!value("--ceiling").isEmpty())
            terms.maximum = rateOf(value("--ceiling"));
        if (!value("--rounding").isEmpty())
            terms.rounding = *armRoundingNamed(value("--rounding").toStdString());
        ArmPath path;
        if (arguments.contains("--worst-case"))
            path.kind = ArmPathKind::WorstCase;
        else if (arguments.contains("--best-case"))
            path.kind = ArmPathKind::BestCase;
        else
            path.index = rateOf(value("--index"));
        const ArmChanges changes = armRateChanges(in, terms, path);
        QVERIFY(!changes.problem);
        in.rateChanges = changes.changes;
        const Schedule s = buildSchedule(in);
        QCOMPARE(s.status, ScheduleStatus::Ok);
        const std::vector<Rate> rates = rateOfEachPayment(in, int(s.rows.size()));

        QProcess reference;
        reference.start("python3", QStringList{ARM_REFERENCE, "rows"} + arguments);
        QVERIFY(reference.waitForFinished(60000));
        QCOMPARE(reference.exitCode(), 0);
        const QList<QByteArray> expected = reference.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(qsizetype(s.rows.size()), expected.size());
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            const ScheduleRow& r = s.rows[i];
            QByteArray row;
            for (const qint64 v : std::initializer_list<qint64>{r.month, r.payment.units(), r.principal.units(), r.interest.units(),
                                   r.extra.units(), r.balance.units(), rates[i].units()})
                row += QByteArray::number(v) + ' ';
            QCOMPARE(row.trimmed(), expected[qsizetype(i)]);
        }
    }

    // Regulation Z comment 17(c)(1)-10: $100,000 over 30 years, 12 % fully
    // indexed, 9 % the first year: A without caps, B with a 2 % cap.
    void commentExamplesPayments()
    {
        ScheduleInput in{Money(10'000'000), rateOf("9"), 360, *levelPayment(Money(10'000'000), rateOf("9"), 360), {}};
        QCOMPARE(in.payment, Money(80462));
        const ArmPath held{ArmPathKind::IndexHeld, rateOf("10")};
        const ArmChanges a = armRateChanges(in, *armTermsFromText("1/1:2:5/5/5"), held);
        QCOMPARE(a.changes.front().payment, std::optional(Money(102531)));
        const ArmChanges b = armRateChanges(in, *armTermsFromText("1/1:2:2/2/5"), held);
        QCOMPARE(b.changes[0].rate, rateOf("11"));
        QCOMPARE(b.changes[0].payment, std::optional(Money(95009)));
        QCOMPARE(b.changes[1].rate, rateOf("12"));
        QCOMPARE(b.changes[1].payment, std::optional(Money(102434)));
    }

    // The composite APR of the comment's examples: 11.63 % and 11.53 % (the
    // disclosure's two decimals), the payments the comment lists.
    void commentExamplesCompositeApr_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QList<qint64>>("stretches"); // count, payment in cents, ...
        QTest::addColumn<int>("aprHundredths");
        QTest::newRow("A, no caps") << "1/1:2:5/5/5" << QList<qint64>{12, 80462, 347, 102531} << 1163;
        QTest::newRow("B, 2 % cap") << "1/1:2:2/2/5" << QList<qint64>{12, 80462, 12, 95009, 335, 102434} << 1153;
    }
    void commentExamplesCompositeApr()
    {
        QFETCH(QString, spec);
        QFETCH(QList<qint64>, stretches);
        QFETCH(int, aprHundredths);
        OfferComparisonInput input;
        input.offers = {{Money(10'000'000), rateOf("9"), 30, Percent(), Money(), Percent()},
                        {Money(10'000'000), rateOf("12"), 30, Percent(), Money(), Percent()}};
        input.adjustable = {armTermsFromText(spec.toStdString())};
        input.homeValue = Money(20'000'000);
        input.index = rateOf("10");
        const OfferComparison c = compareOffers(input);
        QVERIFY(c.ok());
        const OfferFigures& f = c.offers[0];
        QCOMPARE(int(roundedQuotient(f.apr.units(), 10)), aprHundredths);
        // The fixed offer beside it keeps its own APR: its rate.
        QCOMPARE(c.offers[1].apr, Percent(12'000));
        // Its schedule: the payments the comment lists, then the last that clears the loan.
        ScheduleInput in{Money(10'000'000), rateOf("9"), 360, f.payment, {}};
        in.rateChanges = f.rateChanges;
        const Schedule s = buildSchedule(in);
        std::size_t row = 0;
        for (qsizetype k = 0; k < stretches.size(); k += 2)
            for (qint64 n = 0; n < stretches[k]; ++n, ++row)
                QCOMPARE(s.rows.at(row).payment.units(), stretches[k + 1]);
        QCOMPARE(row + 1, s.rows.size());
    }

    // The CFPB's ARM booklet: $216,000 over 30 years at 3 % for 5 years, 1-year
    // CMT + 2.25 %, 2.25 % to 8 %, caps 2/2.
    void bookletLoanEstimate()
    {
        ArmTerms terms = *armTermsFromText("5/1:2.25:2/2/5");
        terms.minimum = rateOf("2.25");
        terms.maximum = rateOf("8");
        const std::optional<ArmDisclosure> d = armDisclosure(Money(21'600'000), rateOf("3"), 360, terms, "1-year CMT");
        QVERIFY(d);
        QStringList columns;
        for (const ProjectedPaymentsColumn& c : d->projectedPayments)
            columns << QString::fromStdString(c.years + ' ' + c.range);
        QCOMPARE(columns.join(" | "), "Years 1-5 $911 | Year 6 $838-$1,123 | Year 7 $838-$1,350 | Years 8-30 $838-$1,467");
        QCOMPARE(d->rateAsHighAs, "Can go as high as 8 % in year 8");
        QCOMPARE(d->paymentAsHighAs, "Can go as high as $1,467 in year 8");
        QCOMPARE(d->adjusts, "Adjusts every year starting in year 6");
        QStringList table;
        for (const AirTableRow& row : d->airTable)
            table << QString::fromStdString(row.heading ? row.label : row.label + ": " + row.value);
        QCOMPARE(table, (QStringList{"Index + Margin: 1-year CMT + 2.25 %", "Initial Interest Rate: 3 %",
                                     "Minimum/Maximum Interest Rate: 2.25 %/8 %", "Change Frequency",
                                     "First Change: Beginning of 61st month",
                                     "Subsequent Changes: Every 12 months after first change",
                                     "Limits on Interest Rate Changes", "First Change: 2 %",
                                     "Subsequent Changes: 2 %"}));
    }

    // A 5/6: two changes in year 6, columns by year; a 1/1 from year 2 on.
    void projectedPaymentsColumns_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("rateHigh");
        // From arm_reference.py rows 400000 RATE YEARS SPEC --worst-case / --best-case: the least
        // best-case and the largest worst-case scheduled payment of the column's years, to the dollar.
        QTest::newRow("5/6 at 6.125 %") << "5/6:2.75:2/1/5" << "6.125" << 30
                                        << "Years 1-5 $2,430 | Year 6 $1,795-$3,157 | Year 7 $1,725-$3,670 | "
                                           "Years 8-30 $1,725-$3,670"
                                        << "Can go as high as 11.125 % in year 7";
        QTest::newRow("1/1 at 5.5 %, 15 years") << "1/1:2.25:2/2/6" << "5.5" << 15
                                                << "Year 1 $3,268 | Year 2 $2,882-$3,682 | Year 3 $2,670-$4,097 | "
                                                   "Years 4-15 $2,670-$4,508"
                                                << "Can go as high as 11.5 % in year 4";
    }
    void projectedPaymentsColumns()
    {
        QFETCH(QString, spec);
        QFETCH(QString, start);
        QFETCH(int, years);
        QFETCH(QString, expected);
        QFETCH(QString, rateHigh);
        const std::optional<ArmDisclosure> d =
            armDisclosure(Money(40'000'000), rateOf(start), years * 12, *armTermsFromText(spec.toStdString()));
        QVERIFY(d);
        QStringList columns;
        for (const ProjectedPaymentsColumn& c : d->projectedPayments)
            columns << QString::fromStdString(c.years + ' ' + c.range);
        QCOMPARE(columns.join(" | "), expected);
        QCOMPARE(QString::fromStdString(d->rateAsHighAs), rateHigh);
    }

    void refusedWhereItDoesNotApply()
    {
        ScheduleInput in{Money(10'000'000), rateOf("6"), 360, *levelPayment(Money(10'000'000), rateOf("6"), 360), {}};
        const ArmTerms terms = *armTermsFromText("5/6:2.75:2/1/5");
        ScheduleInput biweekly = in;
        biweekly.frequency = PaymentFrequency::EveryTwoWeeks;
        QCOMPARE(armRateChanges(biweekly, terms, {}).problem, std::optional(ArmProblem::NotMonthly));
        biweekly.accrual = Accrual::AppliedMonthly;
        QVERIFY(armRateChanges(biweekly, terms, {}).problem.has_value());
        ArmTerms crossed = terms;
        crossed.minimum = rateOf("12");
        QCOMPARE(armRateChanges(in, crossed, {}).problem, std::optional(ArmProblem::FloorAboveCeiling));
    }
};

QTEST_GUILESS_MAIN(TestAdjustableRate)
#include "tst_adjustablerate.moc"
