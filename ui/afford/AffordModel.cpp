#include "AffordModel.h"

#include "BidiIsolate.h"

#include "AffordDocument.h"

AffordModel::AffordModel(const AffordDocument& document, QObject* parent)
    : FigureTable(parent), document_(document)
{
    connect(&document_, &AffordDocument::changed, this, &AffordModel::rebuild);
    rebuild();
}

void AffordModel::rebuild()
{
    beginResetModel();
    rows_.clear();
    const Affordability& a = document_.answer();
    if (a.ok()) {
        const PriceFigures& f = a.answer;
        const auto add = [&](const QString& figure, const QString& amount, bool total = false) {
            rows_.append({figure, amount, total});
        };
        add(tr("Highest price"), document_.money(priceInCents(f.price)), true);
        add(tr("Down payment"), document_.money(f.downPayment));
        add(tr("Loan"), document_.money(f.loan));
        if (const std::optional<ArmTerms>& arm = document_.adjustable()) {
            add(tr("Qualifying rate (%1)").arg(QString::fromStdString(armTermsText(*arm))),
                document_.rate(document_.qualifyingRate()));
            add(tr("Principal and interest at the qualifying rate"), document_.money(f.payment));
            if (const std::optional<Cents> start = document_.startPayment())
                add(tr("Principal and interest at the start rate"), document_.money(*start));
        } else {
            add(tr("Principal and interest"), document_.money(f.payment));
        }
        add(tr("Taxes and insurance"), document_.money(f.taxesAndInsurance));
        add(tr("Mortgage insurance"), document_.money(f.mortgageInsurance));
        add(tr("HOA or condo dues"), document_.money(f.dues));
        add(tr("Total housing payment"), document_.money(f.housing), true);
        add(a.binding == AffordBinding::Budget ? tr("Your budget") : tr("Budget (%1)").arg(document_.bindingText()),
            document_.money(a.budget));
        if (document_.hasCashFigures()) {
            add(tr("Closing costs"), document_.money(f.closingCosts));
            add(tr("Cash to close (down payment and closing costs)"), document_.money(f.cashToClose), true);
            if (const std::optional<Cents>& savings = document_.input().savings)
                add(tr("Savings"), document_.money(*savings));
            add(tr("Price set by"), document_.limitText());
        }
        if (a.housingRatio)
            add(tr("Housing ratio (of gross monthly income)"), document_.ratio(*a.housingRatio));
        if (a.totalRatio)
            add(tr("Total ratio, with other debts"), document_.ratio(*a.totalRatio));
        // One unit of the user's currency more in price ("$1.00", "1,00 €"), a month.
        add(tr("%1 more in price would cost a month").arg(document_.money(Cents(100))),
            a.nextDollar ? document_.money(a.nextDollar->housing) : tr("(the highest price the worksheet takes)"));
    }
    endResetModel();
}
