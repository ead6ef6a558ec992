#pragma once

#include <QObject>
#include <QPointer>

#include <array>

class NumericField;
class QAction;
class QLabel;
class QWidget;

// The keyboard's way to the worksheet's answers, which the Tab key never
// visits: F7 takes the focus to the loan amount, then the P&I and PITI
// payments, then the summary, and round again. Screen readers are told when
// an answer changes, with its new text, and read the three summary lines as
// the one sentence they are.
class ResultsKey : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kStatusTip = "F7 takes you to the results: the loan, the payments and the summary";

    ResultsKey(QWidget* window, const std::array<NumericField*, 3>& results, const std::array<QLabel*, 3>& summary);

    QAction* action() const { return action_; }

    // After a recalculation: the summary's sentence and an announcement of it.
    void summaryChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void next();

    QAction* action_;
    std::array<NumericField*, 3> results_;
    std::array<QLabel*, 3> summary_;
};
