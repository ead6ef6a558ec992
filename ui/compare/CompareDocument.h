#pragma once

#include "CompareSettings.h"
#include "DisplayMask.h"
#include "OfferComparison.h"
#include "PlanSettings.h"
#include "RegionalSettings.h"
#include "SavedValuesNote.h"
#include "Worksheet.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// What "Compare Loan Offers" shows, without widgets: the offers' inputs (as
// their fields hold them), which of them the user set and which follow the
// worksheet, what is wrong with each, and the figures and sentences of the
// comparison. The window, its table and its chart show it; `changed` after
// every change.
class CompareDocument : public QObject {
    Q_OBJECT
public:
    // The inputs of one offer, top to bottom.
    enum Input { LoanInput, RateInput, YearsInput, PointsInput, FeesInput, InsuranceInput, InputCount };

    explicit CompareDocument(QObject* parent = nullptr);

    // What each input's field shows; a value the document places is held as
    // its field would show it.
    static DisplayMask mask(Input input);
    // The caption the window labels an input with, its mnemonic marked ("&Rate (% a year):").
    static QString caption(Input input);

    // The offers as the settings file has them, and as they stand, for it.
    void setChoices(const CompareChoices& choices);
    CompareChoices choices() const;
    // Whether the user has changed anything since the choices were set.
    bool used() const { return used_; }

    // The plan the tool windows share: an offer whose mortgage insurance was
    // not typed here takes its program and rate, the home value its value.
    void setPlan(const PlanValues& plan);
    const PlanValues& plan() const { return plan_; }
    // Every offer's loan, rate and term, and the home value, follow the worksheet
    // again; the plan's appraised value is given up (the window clears the plan's).
    void followWorksheetAgain();
    // The first value kept from an earlier run that the worksheet no longer
    // has ("Offer 1, term: 25 years, this window's own; the worksheet says 15."); empty when none.
    QString keptValue() const;
    // Whether any offer's loan, rate or term, or the home value, is this window's own
    // (the plan's appraised value below the price included).
    bool anyOwnValue() const;
    // What of the worksheet's example values (its defaults) the offers take,
    // asking for the buyer's own ("The taxes and insurance are the worksheet's
    // examples ($500.00 a year each): enter your own."); empty when none.
    QString exampleValues() const;
    // Each offer's whole monthly cost with the plan, offers of one cost in one sentence
    // ("Offer 1 and Offer 2: the whole monthly cost ... is $2,780.23. The worksheet's PITI leaves out
    // dues, $75.00."), what the PITI leaves out where an offer borrows the worksheet's loan on its terms.
    QStringList costLines() const;
    // Each conventional offer above 80 % of the home value without mortgage
    // insurance, named ("Offer 1 and Offer 2: The loan is 90.0 % of the value,
    // and lenders charge mortgage insurance above 80 %: enter its rate."), a
    // sentence for each share of the value; empty when none is.
    QStringList insuranceAskedFor() const;

    // The worksheet as the main window last worked it out.
    void setWorksheet(const WorksheetValues& values, const RegionalSettings& regional);
    const RegionalSettings& regional() const { return regional_; }
    // The first payment's month, for the break-even dates (next month by default).
    void setFirstMonth(std::chrono::year_month first);
    std::chrono::year_month firstMonth() const { return first_; }

    int offerCount() const { return count_; }
    // A new offer starts as the worksheet's loan, with no points, fees or insurance.
    void addOffer();
    void removeOffer(int offer);

    // An input as its field holds it; offers past the count keep theirs.
    double value(int offer, Input input) const { return fieldNumber(offers_[std::size_t(offer)].units[input], mask(input)); }
    // An offer's inputs, each in the unit of its field's last decimal.
    LoanOffer offer(int offer) const;
    // The user's value: it stays as set when the worksheet changes. The loan
    // and fees are money, the points and insurance percents.
    void setValue(int offer, Input input, Money value);
    void setValue(int offer, Input input, Percent value);
    void setRate(int offer, Rate rate);
    void setYears(int offer, int years);
    bool ownValue(int offer, Input input) const { return offers_[std::size_t(offer)].ownValue[input]; }
    // The name as typed.
    QString name(int offer) const { return offers_[std::size_t(offer)].name; }
    void setName(int offer, const QString& name);
    // The home value and the years kept as their fields hold them.
    double homeValue() const { return homeValue_.toDouble(); }
    // The home value is the plan's appraised value, below the worksheet's price.
    bool planValueUsed() const;
    void setHomeValue(Money value);
    double yearsKept() const { return yearsKept_; }
    void setYearsKept(int years);
    // How every offer's rate is compounded, as `quorvel --compare --compounding`
    // sets it; an adjustable offer's is with each payment, so with another
    // choice there are no figures while an offer is adjustable.
    Compounding compounding() const { return compounding_; }
    void setCompounding(Compounding compounding);

    // An offer's adjustable rate as typed, F/A:MARGIN:INITIAL/PERIODIC/LIFETIME
    // starting at its rate; empty: fixed.
    QString adjustableText(int offer) const { return armTexts_[std::size_t(offer)]; }
    void setAdjustableText(int offer, const QString& text);
    // What is wrong with it; empty when it reads.
    QString adjustableMessage(int offer) const;
    bool anyAdjustable() const;
    // Which offers are adjustable and what their APR is, a sentence led by a blank; empty when none is.
    QString adjustableSentence() const;
    // The index today, percent, for the adjustable offers' schedules and composite APRs.
    Rate index() const { return index_; }
    void setIndex(Rate index);
    // The Loan Estimate's lines of each adjustable offer (AIR table, Loan
    // Terms, Projected Payments): as a page of HTML, and line by line for the
    // printed page. Empty without figures or an adjustable offer.
    QString loanEstimateHtml() const;
    QStringList loanEstimateLines() const;

    // What is wrong with an input; empty when it is fine.
    QString message(int offer, Input input) const;
    QString homeValueMessage() const { return homeValueMessage_; }
    QString yearsKeptMessage() const { return yearsKeptMessage_; }
    // Why there are no figures; empty when there are.
    QString problem() const { return problem_; }
    // What was taken from the worksheet, in a sentence.
    QString source() const { return source_; }
    // The [Compare] keys that did not read as the settings file
    // was loaded (LoadCompareChoices): each named as the window shows it,
    // with what is used instead, for the note. Empty when there are none.
    QList<UnreadValue> unreadValues(const std::vector<std::string>& keys) const;

    // Whether all inputs are fine and the figures are worked out.
    bool hasFigures() const { return comparison_.ok() && !comparison_.offers.empty(); }
    const OfferComparisonInput& input() const { return input_; }
    const OfferComparison& comparison() const { return comparison_; }
    // Each offer's name for the figures: as typed, on one line, or "Offer N".
    QStringList names() const;
    // A twelfth of the year's taxes and insurance.
    Cents monthlyEscrow() const;
    // What the figures mean: the break-even and the cheapest offer; empty without figures.
    QStringList sentences() const { return sentences_; }
    // The command line's CSV of these offers.
    std::string csv() const;
    QString money(Cents amount) const;

signals:
    void changed();

private:
    struct Offer {
        QString name;
        // The name as the settings file had it, until the user types one: the
        // name field cannot hold every name whole (its length, blanks at the
        // ends, bytes that are not UTF-8), so an untouched name is saved from here.
        std::optional<std::string> nameAsRead;
        // Each input in the unit of its field's last decimal (cents, a ten-thousandth of a percent, years).
        std::array<std::int64_t, InputCount> units{};
        // Loan, rate and term the user set here; the others follow the worksheet.
        std::array<bool, InputCount> ownValue{};
        // Those of them kept from an earlier run, until changed or given up.
        std::array<bool, InputCount> keptValue{};
        bool insuranceTyped = false;       // its mortgage insurance typed here: the plan's is not taken
        std::array<QString, InputCount> messages;
    };

    // A count of a mask's last decimal as the number its field holds.
    static double fieldNumber(std::int64_t units, const DisplayMask& mask);
    void setUnits(int offer, Input input, std::int64_t units);
    void followWorksheet();
    bool adjustableRead() const; // every adjustable text reads
    void followPlan();
    bool checkInputs();
    bool followsWorksheetLoan() const;
    void recompute();
    void fail(const QString& problem);

    WorksheetValues values_;
    RegionalSettings regional_;
    std::chrono::year_month first_;
    std::array<Offer, kMaxOffers> offers_;
    int count_ = kMinOffers;
    Money homeValue_;
    bool ownHomeValue_ = false;
    bool keptHomeValue_ = false;
    PlanValues plan_;
    int yearsKept_ = 0;
    Compounding compounding_ = Compounding::WithEachPayment;
    bool used_ = false;
    bool worksheetShownWhole_ = true;  // its loan and price as their fields show them

    QString homeValueMessage_;
    QString yearsKeptMessage_;
    QString problem_;
    QString source_;
    OfferComparisonInput input_;
    OfferComparison comparison_;
    QStringList sentences_;
    std::array<QString, kMaxOffers> armTexts_;
    Rate index_{43'000}; // 4.3 %
};
