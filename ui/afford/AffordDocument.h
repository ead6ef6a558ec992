#pragma once

#include "Affordability.h"
#include "AdjustableRate.h"
#include "NoPriceFits.h"
#include "RegionalSettings.h"

#include <QObject>
#include <QString>

#include <vector>

// The affordability window's state, apart from any widget: the choices in,
// the highest price with its breakdown, the prices against the rate for the
// chart, and the sentences that say what they mean. The table, the chart and
// the window observe it through changed().
class AffordDocument : public QObject {
    Q_OBJECT
public:
    explicit AffordDocument(QObject* parent = nullptr);

    void setInput(const AffordInput& input);
    void setRegional(const RegionalSettings& regional);
    // An adjustable rate starting at the input's rate, as typed (empty: fixed),
    // and the index today: the price is found at its qualifying rate.
    void setAdjustable(const QString& terms, double index);
    const std::optional<ArmTerms>& adjustable() const { return arm_; }
    // The rate the answer was found at: the qualifying one of an adjustable rate.
    Rate qualifyingRate() const;
    // The principal and interest of the answer's loan at the start rate (adjustable only).
    std::optional<Cents> startPayment() const;
    // The input the answer was found for: at the qualifying rate of an adjustable rate.
    AffordInput qualifyingInput() const;
    // The adjustable rate's terms, start rate, index and start payment, for the CSV and the book.
    std::optional<AffordAdjustable> adjustableFigures() const;
    // What the adjustable rate qualifies at, and why; or why its terms do not read. Empty when fixed.
    QString adjustableSentence() const;

    const AffordInput& input() const { return input_; }
    const RegionalSettings& regional() const { return regional_; }
    const Affordability& answer() const { return answer_; }
    bool hasAnswer() const { return answer_.ok(); }
    const std::vector<RatePoint>& byRate() const { return byRate_; }

    // "You can afford a home of up to ..." or why no price fits.
    QString sentence() const;
    // The choices the answer rests on, in one sentence (for the printed report).
    QString inputsText() const;
    // Which limit sets the budget, in words ("your 28 % housing limit").
    QString bindingText() const;
    // What stops the price from rising, as the CSV's Limit names it: the
    // binding limit, "the cash you have" or the program's least down payment.
    QString limitText() const;
    // Whether the answer has the program's and the cash to close's figures (as the CSV's columns).
    bool hasCashFigures() const;

    // The command line's CSV of this answer; empty without one.
    std::string csv() const;

    // Amounts in the user's currency format, isolated from the sentence around them.
    QString money(Cents amount) const;
    QString wholeDollars(std::int64_t dollars) const;
    QString percent(Percent percent) const;
    QString ratio(Percent percent) const; // three decimals
    QString rate(Rate rate) const;

signals:
    void changed();

private:
    void recompute();
    // The figures of the sentences as money(), wholeDollars() and percent() write them.
    AffordFigureText figureText() const;

    AffordInput input_;
    RegionalSettings regional_;
    QString armText_;
    std::optional<ArmTerms> arm_;
    Rate index_{};
    Affordability answer_;
    std::vector<RatePoint> byRate_;
};
