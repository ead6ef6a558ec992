#include "MonthlyCost.h"

#include "BidiIsolate.h"
#include "FieldText.h"
#include "LocalDecimal.h"
#include "MoneyText.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("MonthlyCost", text);
}

} // namespace

QStringList MonthlyCost::lines(bool compact) const
{
    QStringList out;
    for (const QString& line : {warning, whole, compact ? QString() : ends, leftOut})
        if (!line.isEmpty())
            out << line;
    return out;
}

PlanLoan planLoanOf(const WorksheetValues& values, int months, Cents payment)
{
    PlanLoan loan;
    loan.baseLoan = centsAsShown(values.ActualLoan);
    loan.price = centsAsShown(values.SalesPrice);
    loan.rate = Rate::nearest(values.InterestRate).value_or(Rate());
    loan.months = months;
    loan.payment = payment;
    loan.piti = payment + centsAsShown(values.MonthlyPITI) - centsAsShown(values.MonthlyPI);
    return loan;
}

QString insuranceAskedFor(Cents loan, Cents value, const RegionalSettings& regional)
{
    // Above 80 % of the value lenders charge a conventional loan mortgage
    // insurance: without its rate the cost would be understated, so it is asked for.
    if (value <= Cents() || loan <= Cents() || !chargesPrivateInsurance(loan, value))
        return {};
    // The loan's share of the value, to a tenth of a percent (half away from zero).
    const std::int64_t tenths = (loan.units() * 2000 / value.units() + 1) / 2;
    return tr("The loan is %1 % of the value, and lenders charge mortgage insurance above 80 %: enter its rate.")
        .arg(withLocalDecimal(QString::number(tenths / 10) + u'.' + QString::number(tenths % 10), regional));
}

QString pitiLeavesOut(Cents premium, Cents upfrontFee, Cents financedPayment, Cents dues, const RegionalSettings& regional)
{
    const auto money = [&regional](Cents amount) { return isolated(QString::fromStdString(curCents(amount, regional))); };
    QStringList parts;
    if (premium > Cents())
        parts << tr("mortgage insurance, %1").arg(money(premium));
    if (financedPayment > Cents())
        parts << tr("the payment on the financed fee of %1, %2").arg(money(upfrontFee), money(financedPayment));
    if (dues > Cents())
        parts << tr("dues, %1").arg(money(dues));
    if (parts.isEmpty())
        return {};
    // Each amount follows its name after a comma, so the last item takes ", and".
    const QString last = parts.takeLast();
    const QString list = parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + tr(", and ") + last;
    return tr("The worksheet's PITI leaves out %1.").arg(list);
}

MonthlyCost monthlyCost(const PlanValues& plan, const PlanLoan& loan, const RegionalSettings& regional)
{
    const auto money = [&regional](Cents amount) { return isolated(QString::fromStdString(curCents(amount, regional))); };
    MonthlyCost cost;
    if (loan.baseLoan <= Cents() || loan.price <= Cents())
        return cost;
    const Cents value = originalValue(plan, loan.price);
    if (plan.program == LoanProgram::Conventional && plan.mortgageInsurance == Percent())
        cost.warning = insuranceAskedFor(loan.baseLoan, value, regional);
    ProgramLoan p;
    p.program = plan.program;
    p.baseLoan = loan.baseLoan;
    p.value = value;
    p.rate = loan.rate;
    p.months = loan.months;
    p.mortgageInsurance = plan.mortgageInsurance;
    cost.costs = programCosts(p);
    cost.dues = plan.hoa;
    if (!cost.costs.ok()) {
        cost.total = loan.piti + cost.dues;
        return cost;
    }
    cost.ok = true;
    cost.premium = cost.costs.firstPremium();
    cost.financedPayment = cost.costs.upfrontFee > Cents() ? cost.costs.payment - loan.payment : Cents();
    cost.total = loan.piti + cost.premium + cost.financedPayment + cost.dues;

    cost.leftOut = pitiLeavesOut(cost.premium, cost.costs.upfrontFee, cost.financedPayment, cost.dues, regional);
    if (cost.leftOut.isEmpty())
        return cost;

    const ProgramCosts& c = cost.costs;
    if (c.lastPremium > 0 && plan.program == LoanProgram::Conventional)
        cost.ends = tr("Mortgage insurance ends after payment %1 (78 % of the value); you may ask to cancel it after "
                  "payment %2 (80 %).")
                   .arg(c.lastPremium)
                   .arg(c.cancelFrom);
    else if (c.lastPremium > 0)
        cost.ends = tr("%1's premium is paid through payment %2.").arg(QString::fromLatin1(programTitle(plan.program))).arg(c.lastPremium);
    cost.whole = tr("%1: the whole monthly cost, with taxes, insurance, mortgage insurance and dues, is %2.")
                     .arg(QString::fromLatin1(programTitle(plan.program)), money(cost.total));
    return cost;
}
