#pragma once

#include "OfferComparison.h"
#include "RegionalSettings.h"
#include "ReportChart.h"

#include <QColor>
#include <QStringList>

class CompareDocument;

// What each offer has cost through month m (upfront cost, interest and
// mortgage insurance), one line per offer over the longest term, with the
// years the buyer expects to keep the loan marked.
class CompareChart : public ReportChart {
    Q_OBJECT
public:
    explicit CompareChart(QWidget* parent = nullptr);
    // Shows the document's comparison, and again whenever it changes.
    explicit CompareChart(const CompareDocument& document, QWidget* parent = nullptr);

    void setComparison(const QStringList& names, const OfferComparison& comparison, int horizonMonths,
                       const RegionalSettings& regional);
    void clear();

    void paint(QPainter& painter, const QRectF& area) const override;
    // Where paint() puts the plot within `area`: month 0 at the left, the
    // longest term at the right; 0 at the bottom, costTop() at the top.
    QRectF plot(const QRectF& area) const;
    Cents costTop() const { return top_; }
    int monthsAcross() const { return months_; }
    int horizonMonths() const { return horizon_; }
    QString description() const override;

    // A month where another offer's cost so far becomes the lowest: the lead
    // changes hands there (a lender's points paid back by a lower rate).
    struct LeadChange {
        int month;
        int from;
        int to;
    };
    const std::vector<LeadChange>& leadChanges() const { return leadChanges_; }

    static QColor offerColor(int offer);
    static QString costAxisTitle();
    static QString yearsAxisTitle();

    QSize sizeHint() const override { return {560, 240}; }
    // Low enough for the compounding row above it and four long-named offers below on a laptop screen.
    QSize minimumSizeHint() const override { return {300, 128}; }

private:
    QString money(Cents amount) const;
    void findLeadChanges();

    QStringList names_;
    std::vector<std::vector<Cents>> costs_;
    int cheapest_ = -1;
    std::vector<LeadChange> leadChanges_;
    int horizon_ = 0;
    int months_ = 0;
    Cents top_{};
    RegionalSettings regional_;
};
