#pragma once

#include "AdjustableRate.h"

#include <QGroupBox>

#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

// "Rate: fixed / adjustable" and, when adjustable, the note's terms (kind,
// margin, caps, floor, ceiling, rounding) and the index path to list the
// schedule on: held at a value, the worst or best case, a steady rise or fall
// a year, or the index of each change as the buyer types it.
class AdjustableRatePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit AdjustableRatePanel(QWidget* parent = nullptr);

    // The terms, or none for a fixed rate (or while the typed path does not read).
    std::optional<ArmTerms> terms() const;
    // The path over a loan of `months` payments.
    ArmPath path(int months) const;
    // The typed index at each change does not read: why, or empty.
    QString pathProblem() const;

    QComboBox* rateKind() const { return cboRate_; }
    QComboBox* pathChoice() const { return cboPath_; }

signals:
    void changed();

private:
    void showFields();
    std::optional<std::vector<Rate>> typedIndexes() const;

    QComboBox* cboRate_ = nullptr;
    QComboBox* cboKind_ = nullptr;
    QDoubleSpinBox* edtMargin_ = nullptr;
    QDoubleSpinBox* edtInitialCap_ = nullptr;
    QDoubleSpinBox* edtPeriodicCap_ = nullptr;
    QDoubleSpinBox* edtLifetimeCap_ = nullptr;
    QDoubleSpinBox* edtFloor_ = nullptr;
    QDoubleSpinBox* edtCeiling_ = nullptr;
    QComboBox* cboRounding_ = nullptr;
    QComboBox* cboPath_ = nullptr;
    QDoubleSpinBox* edtIndex_ = nullptr;
    QDoubleSpinBox* edtPerYear_ = nullptr;
    QLineEdit* edtIndexes_ = nullptr;
    QWidget* terms_ = nullptr;
    QLabel* lblPerYear_ = nullptr;
    QLabel* lblIndexes_ = nullptr;
};
