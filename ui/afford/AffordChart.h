#pragma once

#include "Affordability.h"
#include "ReportChart.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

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

    // The texts along the two axes as paint() draws them in `area`.
    struct AxisLabel {
        QRectF box;
        int flags;
        QString text;
    };
    std::vector<AxisLabel> axisLabels(const QRectF& area) const;

    QSize sizeHint() const override { return {480, 220}; }
    QSize minimumSizeHint() const override { return {300, 150}; }

private:
    struct Plot {
        QRectF rect;
        qint64 step = 1;
        qint64 axisTop = 1;
        Rate firstRate, lastRate;
        qreal x(Rate rate) const;
        qreal y(double price) const;
    };
    // A rate along the axis, and the widest of them.
    QString rateLabel(Rate rate) const;
    qreal widestRate(const QFontMetricsF& fm) const;
    std::optional<Plot> plotIn(const QRectF& area, const QFontMetricsF& fm) const;

    const AffordDocument& document_;
};
