// The schedule document's adjustable rate: its changes, the rate of each
// payment and the sentences on it.
#include "ScheduleDocument.h"

#include "LocalDecimal.h"

#include <algorithm>

void ScheduleDocument::setAdjustable(const std::optional<ArmTerms>& terms, const ArmPath& path)
{
    if (terms == arm_ && path == armPath_)
        return;
    arm_ = terms;
    armPath_ = path;
    recompute();
}

std::vector<RateChange> ScheduleDocument::adjustableChanges(const ScheduleInput& input)
{
    if (!input.shownWhole || input.rate < Rate() || input.loan <= Money() || input.months <= 0)
        return {}; // message() says why there is no schedule
    ArmChanges changes = armRateChanges(input, *arm_, armPath_);
    if (changes.problem && *changes.problem != ArmProblem::NoSchedule)
        armProblem_ = changes.problem;
    return std::move(changes.changes);
}

QString ScheduleDocument::adjustableMessage() const
{
    switch (*armProblem_) {
    case ArmProblem::NotMonthly:
        return tr("No schedule: an adjustable rate is paid monthly with interest each month. Choose Monthly and "
                  "interest with each payment, or a fixed rate.");
    case ArmProblem::AppliedMonthly:
        return tr("No schedule: an adjustable rate is not paid through a plan that holds payments. Choose a fixed "
                  "rate or monthly payments.");
    case ArmProblem::FloorAboveCeiling:
        return tr("No schedule: the adjustable rate's floor (%1 %) is above its ceiling (%2 %).")
            .arg(isolated(localText(armFloor(*arm_), regional_)),
                 isolated(localText(armCeiling(*arm_, input_.rate), regional_)));
    case ArmProblem::NoSchedule:
    case ArmProblem::Overflow:
        break;
    }
    return tr("No schedule: these figures are too large to be listed to the cent.");
}

std::vector<Rate> ScheduleDocument::rates() const
{
    return rateOfEachPayment(input_, static_cast<int>(with_.rows.size()));
}

QString ScheduleDocument::largestPayment() const
{
    if (!arm_ || with_.status != ScheduleStatus::Ok || with_.rows.empty())
        return {};
    // The scheduled payments: the last one only clears what is left.
    const auto scheduled = [](const Schedule& s) {
        return s.rows.size() > 1 ? s.rows.end() - 1 : s.rows.end();
    };
    const auto largest = std::max_element(with_.rows.begin(), scheduled(with_), [](const ScheduleRow& a, const ScheduleRow& b) {
        return a.payment < b.payment;
    });
    if (largest == with_.rows.end())
        return {};
    const std::vector<Rate> rate = rates();
    const QString path = armPath_.kind == ArmPathKind::WorstCase  ? tr("In the worst case")
                         : armPath_.kind == ArmPathKind::BestCase ? tr("In the best case")
                         : armPath_.kind == ArmPathKind::IndexHeld ? tr("With the index held")
                                                                   : tr("On this index path");
    QString sentence = tr("%1 the largest payment is %2, at %3 %, from payment %4 (%5).")
                           .arg(path, money(largest->payment),
                                isolated(withLocalDecimal(
                                    QString::fromStdString(shortRateText(rate[std::size_t(largest->month) - 1])),
                                    regional_)))
                           .arg(largest->month)
                           .arg(when(largest->month));
    if (armPath_.kind != ArmPathKind::WorstCase) {
        ScheduleInput worst = input_;
        worst.extras = extras_;
        const ArmChanges changes = armRateChanges(worst, *arm_, {ArmPathKind::WorstCase});
        worst.rateChanges = changes.changes;
        const Schedule s = buildSchedule(worst);
        if (!changes.problem && s.status == ScheduleStatus::Ok && !s.rows.empty()) {
            const auto most = std::max_element(s.rows.begin(), scheduled(s), [](const ScheduleRow& a, const ScheduleRow& b) {
                return a.payment < b.payment;
            });
            if (most != s.rows.end())
                sentence += ' ' + tr("In the worst case it can reach %1 from payment %2 (%3).")
                                      .arg(money(most->payment))
                                      .arg(most->month)
                                      .arg(when(most->month));
        }
    }
    return sentence;
}
