#pragma once

#include "ReportChart.h"

class AffordDocument;

// The highest price against the interest rate, from 2 points below the rate
// typed to 2 points above, with the rate typed marked: what a change of rate
// does to the house a buyer can buy.
class AffordChart : public ReportChart {
    Q_OBJECT
public:
    explicit AffordChart(const AffordDocument& document, QWidget* parent = nullptr);

    void paint(QPainter& painter, const QRectF& area) const override;
    QString description() const override;

    QSize sizeHint() const override { return {480, 220}; }
    QSize minimumSizeHint() const override { return {300, 150}; }

private:
    const AffordDocument& document_;
};
