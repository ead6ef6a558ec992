#pragma once

#include "Money.h"

#include <QAbstractTableModel>
#include <QList>

#include <chrono>
#include <optional>
#include <vector>

// The schedule as a table: one row per payment with a subtotal row after each
// calendar year, or one row per calendar year. Money in the currency format, to the cent.
class ScheduleDocument;

class ScheduleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Held follows the others only where payments are held and applied monthly
    // (the monthly view): what was paid in and waits to be applied.
    enum Column { Number, Date, Payment, Principal, Interest, Extra, Balance, ColumnCount, Held = ColumnCount };
    // The mortgage insurance paid with each payment, last, where the plan has
    // a program or a premium's rate (paid monthly: never beside Held); -1 otherwise.
    int insuranceColumn() const { return insuranceShown_ ? ColumnCount + (heldShown_ ? 1 : 0) : -1; }
    // The rate of each payment, last, where the rate is adjustable (in the
    // monthly view: a year's line may span two rates); -1 otherwise.
    int rateColumn() const
    {
        return rateShown_ ? ColumnCount + (heldShown_ ? 1 : 0) + (insuranceShown_ ? 1 : 0) : -1;
    }

    // Shows the document's schedule with the extras, following its changes.
    explicit ScheduleModel(const ScheduleDocument& document, QObject* parent = nullptr);

    // The document's view: a row for each payment or for each year.
    bool yearly() const { return yearly_; }
    bool isSubtotal(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The given rows (all when empty) under the header line, tab-separated, for
    // a spreadsheet to paste into columns: dates as YYYY-MM (YYYY-MM-DD when
    // paid other than monthly), amounts without
    // symbol or grouping, with the user's decimal separator. The view's own
    // rows: payments (no subtotal lines) in the monthly view, years in the
    // yearly one, each year's first and last payment in columns of their own.
    QString tabText(QList<int> rows) const;

    // The texts a column's width is worked out from, as the cells show them:
    // those that can be its widest (the largest amounts either side of zero,
    // the highest payment numbers, the dates of each month's latest year, the
    // last year), a few dozen at most however many rows there are.
    QStringList widthTexts(int column) const;

private:
    struct Line {
        QString number;       // payment number, or the range of a year
        int first = 0, last = 0; // a year's first and last payment
        int year = 0;
        int month = 0;        // 0: a year's line
        Cents payment{}, principal{}, interest{}, extra{}, balance{};
        bool subtotal = false;
        Cents held{};
        Cents premium{};
        std::optional<Rate> rate; // a payment's, where the rate is adjustable
    };
    void refresh();
    bool showsHeld() const;
    std::vector<Line> lines() const;
    QString money(Cents amount) const;
    QString plain(Cents amount) const;

    const ScheduleDocument& document_;
    bool yearly_ = false;
    bool heldShown_ = false;
    bool insuranceShown_ = false;
    bool showsInsurance() const;
    bool rateShown_ = false;
    bool showsRate() const;
    // The columns that come and go, as the document and the view now have them.
    void showColumns();
    QString rateText(Rate rate) const;
    std::vector<Line> lines_;
};

