#pragma once

#include "AffordFields.h"
#include "AffordSettings.h"
#include "Affordability.h"
#include "AdjustableRate.h"
#include "CanadianAffordability.h"
#include "NoPriceFits.h"
#include "PlanSettings.h"
#include "RegionalSettings.h"
#include "Worksheet.h"

#include <QObject>
#include <QString>

#include <array>
#include <vector>

// The affordability window's state, apart from any widget: its choices (each
// input's value as its field shows it, the modes and kinds), which of the
// worksheet's values are its own, what is wrong with each input, the highest
// price with its breakdown, the prices against the rate for the chart, and the
// sentences that say what they mean. The table, the chart and the window
// observe it through changed(); a setter that changes nothing says nothing.
class AffordDocument : public QObject {
    Q_OBJECT
public:
    using Input = AffordInputId;

    explicit AffordDocument(QObject* parent = nullptr);

    // The choices as the settings file has them, and as they stand, for it.
    void setChoices(const AffordChoices& choices);
    AffordChoices choices() const;
    // Whether the user has changed anything since the choices were set.
    bool used() const { return used_; }
    // The worksheet as the main window last worked it out: the rate, term,
    // down payment, taxes and insurance not set here follow it.
    void setWorksheet(const WorksheetValues& values, const RegionalSettings& regional);
    const WorksheetValues& worksheet() const { return worksheet_; }
    // They all follow the worksheet again (and are saved so).
    void followWorksheetAgain();
    // The plan's program, dues, mortgage insurance and closing costs, as another window set them.
    void setPlan(const PlanValues& plan);
    // The plan as the answer rests on it: the program, dues, mortgage
    // insurance and closing costs as this window has them, typed here or
    // set elsewhere; no home value of its own (the price searched for is it).
    PlanValues plan() const;

    // An input's value as its field shows it. Each setter takes the unit of the
    // input's mask, marks a value that follows the worksheet as the user's own,
    // and says whether anything changed.
    Money money(Input input) const { return Money(units(input, kMoneyMask)); }
    Percent percent(Input input) const { return Percent(units(input, kPointsMask)); }
    Rate rate() const { return Rate(units(Input::RateInput, kRateMask)); }
    int years() const { return int(units(Input::YearsInput, kYearsMask)); }
    bool setValue(Input input, Money value) { return setUnits(input, kMoneyMask, value.units()); }
    bool setValue(Input input, Percent value) { return setUnits(input, kPointsMask, value.units()); }
    bool setRate(Rate rate) { return setUnits(Input::RateInput, kRateMask, rate.units()); }
    bool setYears(int years) { return setUnits(Input::YearsInput, kYearsMask, years); }
    // Set here rather than following the worksheet; kept from an earlier run
    // until the user changes or gives it up.
    bool ownValue(Input input) const { return ownValue_[std::size_t(input)]; }
    bool anyOwnValue() const;
    // What is wrong with an input; empty when it is fine.
    QString problem(Input input) const { return problems_[std::size_t(input)]; }
    // The first line: a value kept from an earlier run that the worksheet no
    // longer has, or the worksheet's example taxes and insurance; empty when none.
    QString followingLine() const;

    // The modes and kinds.
    bool useBudget() const { return useBudget_; }
    void setUseBudget(bool budget);
    // A limit is used (its box ticked) or none.
    bool limitUsed(Input limit) const { return limit == Input::HousingLimitInput ? housingUsed_ : totalUsed_; }
    void setLimitUsed(Input limit, bool used);
    // The limits' item of the list for the limits as they stand (the Canadian
    // item under the Canadian rules), and one chosen: its limits, and the
    // FHA's or VA's program with those programs' limits.
    int limitsItem() const;
    void chooseLimits(int item);
    bool canada() const { return canada_; }
    // A figure as an amount or a percent of the price. Switching keeps the
    // figure, said in the other unit at the price the answer shows.
    bool downInPercent() const { return downInPercent_; }
    void setDownInPercent(bool percent);
    bool taxesAsRate() const { return taxesAsRate_; }
    void setTaxesAsRate(bool rate);
    bool closingInPercent() const { return closingInPercent_; }
    void setClosingInPercent(bool percent);
    Compounding compounding() const { return compounding_; }
    void setCompounding(Compounding compounding);
    LoanProgram program() const { return program_; }
    void setProgram(LoanProgram program);
    // The Canadian rules' input, under them.
    CanadianAffordInput canadianInput() const;

    // An adjustable rate starting at the input's rate, as typed (empty: fixed),
    // and the index today: the price is found at its qualifying rate.
    void setAdjustable(const QString& terms, Rate index);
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
    std::int64_t units(Input input, const DisplayMask& unit) const;
    bool setUnits(Input input, const DisplayMask& unit, std::int64_t units);
    // A mode or kind the user set: saved, and the answer worked out again.
    template <class Mode>
    void changeMode(Mode& mode, Mode value);
    // The down payment, taxes or closing costs of the answer shown, with its price.
    struct ShownFigure {
        std::int64_t price;
        Cents figure;
    };
    std::optional<ShownFigure> shownFigure(Input amount) const;
    // That amount's unit switched to a percent of the price or back (`inPercent` its mode).
    void switchUnit(Input amount, bool& inPercent, bool percent);
    // That figure written into its field of the other unit, at the price shown; false without a price.
    bool showInOtherUnit(Input amount, bool percent);
    // Whether the answer takes that figure as a percent: the unit it was typed in.
    bool typedInPercent(Input amount, bool inPercent) const;
    // The figures shown in a unit they were not typed in, said again at the price now shown.
    void showFiguresAsTyped();
    int presetOfLimits() const;
    void followWorksheet();
    AffordInput worksheetInput() const;
    void findProblems();
    // The input as the choices stand, its answer worked out again when it
    // changed (or always, forced), then changed().
    void recompute(bool force = false);
    void computeAnswer();
    // The figures of the sentences as money(), wholeDollars() and percent() write them.
    AffordFigureText figureText() const;

    // Each input as its field shows it, in units of its mask's last decimal.
    std::array<std::int64_t, kAffordInputs> shown_{};
    // Rate, term, down payment, taxes and insurance set here; the others follow the worksheet.
    std::array<bool, kAffordInputs> ownValue_{};
    // Those of them kept from an earlier run, until changed or given up.
    std::array<bool, kAffordInputs> keptValue_{};
    // Down payment, taxes and closing costs shown in the other unit after a switch, their
    // answer still resting on the figure as typed.
    std::array<bool, kAffordInputs> asTyped_{};
    std::array<QString, kAffordInputs> problems_;
    bool useBudget_ = false;
    bool housingUsed_ = true;
    bool totalUsed_ = true;
    bool canada_ = false;
    int limitsItem_ = 0;               // the item chosen, or the preset of the limits as they stand
    bool downInPercent_ = false;
    bool taxesAsRate_ = false;
    bool closingInPercent_ = false;
    Compounding compounding_ = Compounding::WithEachPayment;
    LoanProgram program_ = LoanProgram::Conventional;
    bool used_ = false;
    WorksheetValues worksheet_;
    AffordInput input_;
    RegionalSettings regional_;
    QString armText_;
    std::optional<ArmTerms> arm_;
    Rate index_{};
    Affordability answer_;
    std::vector<RatePoint> byRate_;
};
