#pragma once

#include "ScheduleDates.h"

#include "ReportChart.h"

#include <QColor>

#include <chrono>
#include <utility>
#include <vector>

// The picture of a schedule: the remaining balance month by month, with and
// without the extra payments, over bars of each calendar year's payments split
// into principal and interest.
class ScheduleDocument;

class ScheduleChart : public ReportChart {
    Q_OBJECT
public:
    // Draws the document's schedules, following its changes.
    explicit ScheduleChart(const ScheduleDocument& document, QWidget* parent = nullptr);

    void paint(QPainter& painter, const QRectF& area) const override;
    // Where paint() puts the balance plot within `area`: month 0 at the left
    // edge, the last month at the right; 0.00 at the bottom, the highest
    // balance at the top.
    QRectF balancePlot(const QRectF& area) const;
    // The highest balance of either schedule, in cents: the top of the plot.
    Cents balanceTop() const { return top_; }
    // The months across the plot.
    int monthsAcross() const { return months_; }
    // The calendar years paint() labels under the bars in `area`, with the
    // centre of each label.
    std::vector<std::pair<int, qreal>> yearLabels(const QRectF& area) const;
    QString description() const override;

    static const QColor kWithExtras;
    static const QColor kWithoutExtras;
    static const QColor kPrincipal;
    static const QColor kInterest;

    QSize sizeHint() const override { return {640, 260}; }
    QSize minimumSizeHint() const override { return leastSize_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    // The whole legend's room, kept from the last change: the layout asks for it many times over.
    QSize leastSize() const;
    void keepLeastSize();
    QString money(Cents amount) const;
    bool showsExtras() const;
    QStringList legendTexts() const;
    qreal yearLabelWidth() const;

    const ScheduleDocument& document_;
    std::vector<ScheduleYear> years_;
    Cents top_{};
    Cents yearTop_{};
    int months_ = 0;
    QSize leastSize_;
};
