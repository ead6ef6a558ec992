#include "ScheduleModel.h"

#include "MoneyText.h"

#include <QDate>
#include <QFont>
#include <QLocale>

#include <algorithm>

using namespace std::chrono;

year_month paymentMonth(year_month first, int month)
{
    return first + months(month - 1);
}

QString monthText(year_month month)
{
    return QLocale().toString(QDate(int(month.year()), int(unsigned(month.month())), 1), QStringLiteral("MMM yyyy"));
}

ScheduleModel::ScheduleModel(QObject* parent) : QAbstractTableModel(parent) {}

void ScheduleModel::setSchedule(const Schedule& schedule, year_month first, const RegionalSettings& regional)
{
    beginResetModel();
    schedule_ = schedule;
    first_ = first;
    regional_ = regional;
    rebuild();
    endResetModel();
}

void ScheduleModel::setYearly(bool yearly)
{
    if (yearly == yearly_)
        return;
    beginResetModel();
    yearly_ = yearly;
    rebuild();
    endResetModel();
}

void ScheduleModel::rebuild()
{
    lines_.clear();
    const auto& rows = schedule_.rows;
    Line year;
    int yearFirst = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScheduleRow& r = rows[i];
        const year_month date = paymentMonth(first_, r.month);
        if (!yearFirst) {
            year = Line{};
            year.year = int(date.year());
            year.subtotal = true;
            yearFirst = r.month;
        }
        year.payment += r.payment;
        year.principal += r.principal;
        year.interest += r.interest;
        year.extra += r.extra;
        year.balance = r.balance;
        if (!yearly_)
            lines_.push_back({QString::number(r.month), int(date.year()), int(unsigned(date.month())), r.payment,
                              r.principal, r.interest, r.extra, r.balance, false});
        if (date.month() == December || i + 1 == rows.size()) {
            year.number = yearFirst == r.month ? QString::number(r.month)
                                               : QStringLiteral("%1\u2013%2").arg(yearFirst).arg(r.month);
            if (!yearly_)
                year.number.clear();
            year.subtotal = !yearly_;
            lines_.push_back(year);
            yearFirst = 0;
        }
    }
}

bool ScheduleModel::isSubtotal(int row) const
{
    return row >= 0 && std::size_t(row) < lines_.size() && lines_[std::size_t(row)].subtotal;
}

int ScheduleModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

int ScheduleModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ScheduleModel::money(Cents amount) const
{
    return QString::fromStdString(curCents(amount, regional_));
}

QString ScheduleModel::plain(Cents amount) const
{
    QString text = QString::fromStdString(plainAmount(amount));
    return text.replace(u'.', QString::fromStdString(regional_.decimalSeparator));
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= lines_.size())
        return {};
    const Line& line = lines_[std::size_t(index.row())];
    const auto amount = [&](int column) -> Cents {
        switch (column) {
        case Payment: return line.payment;
        case Principal: return line.principal;
        case Interest: return line.interest;
        case Extra: return line.extra;
        default: return line.balance;
        }
    };
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == Number)
            return line.number;
        if (index.column() == Date) {
            if (line.month)
                return monthText(year(line.year) / month(unsigned(line.month)));
            return line.subtotal ? tr("Total %1").arg(line.year) : QString::number(line.year);
        }
        return money(amount(index.column()));
    case Qt::AccessibleTextRole:
        if (line.subtotal && index.column() == Date)
            return tr("Subtotal for %1").arg(line.year);
        return data(index, Qt::DisplayRole);
    case Qt::TextAlignmentRole:
        return index.column() == Date ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (line.subtotal) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number: return yearly_ ? tr("Payments") : tr("No.");
    case Date: return yearly_ ? tr("Year") : tr("Date");
    case Payment: return tr("Payment");
    case Principal: return tr("Principal");
    case Interest: return tr("Interest");
    case Extra: return tr("Extra");
    case Balance: return tr("Balance");
    default: return {};
    }
}

QString ScheduleModel::tabText(QList<int> rows) const
{
    if (rows.isEmpty())
        for (int r = 0; r < rowCount(); ++r)
            rows << r;
    std::sort(rows.begin(), rows.end());
    QStringList header;
    for (int c = 0; c < ColumnCount; ++c)
        header << headerData(c, Qt::Horizontal).toString();
    QString text = header.join(u'\t') + u'\n';
    for (const int r : rows) {
        if (r < 0 || std::size_t(r) >= lines_.size())
            continue;
        const Line& l = lines_[std::size_t(r)];
        const QString date = l.month ? QStringLiteral("%1-%2").arg(l.year).arg(l.month, 2, 10, QLatin1Char('0'))
                                     : (l.subtotal ? tr("Total %1").arg(l.year) : QString::number(l.year));
        text += QStringList{l.number, date, plain(l.payment), plain(l.principal), plain(l.interest), plain(l.extra),
                            plain(l.balance)}
                    .join(u'\t')
                + u'\n';
    }
    return text;
}
