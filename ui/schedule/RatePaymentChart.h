#pragma once

#include "ReportChart.h"

#include <QColor>

class ScheduleDocument;

// The picture of an adjustable rate: the rate (left scale) and the payment
// (right scale) of each payment over the loan, as steps.
class RatePaymentChart : public ReportChart {
    Q_OBJECT
public:
    explicit RatePaymentChart(const ScheduleDocument& document, QWidget* parent = nullptr);

    void paint(QPainter& painter, const QRectF& area) const override;
    QString description() const override;

    static const QColor kRate;
    static const QColor kPayment;

    QSize sizeHint() const override { return {640, 180}; }
    QSize minimumSizeHint() const override { return {320, 120}; }

private:
    const ScheduleDocument& document_;
};
