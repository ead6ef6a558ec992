#include "BookFile.h"

#include "ExportFile.h"
#include "MoneyText.h"
#include "QuorvelVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <memory>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("BookFile", text);
}

// libxlsxwriter, loaded the first time a book is written, so that starting
// the program does not pay for it.
struct Xlsx {
#define QUORVEL_XLSX_FUNCTIONS(X)                                                                                      \
    X(workbook_new_opt) X(workbook_add_worksheet) X(workbook_add_format) X(workbook_set_properties)                  \
    X(workbook_close) X(format_set_num_format) X(format_set_num_format_index) X(format_set_bold)                      \
    X(worksheet_write_string) X(worksheet_write_number) X(worksheet_write_datetime) X(worksheet_set_column)           \
    X(lxw_strerror)
#define QUORVEL_XLSX_POINTER(name) decltype(&::name) name = nullptr;
    QUORVEL_XLSX_FUNCTIONS(QUORVEL_XLSX_POINTER)
#undef QUORVEL_XLSX_POINTER
};

// The library's functions, or nothing with the reason in `error`.
const Xlsx* xlsx(QString* error)
{
    static QString failure;
    static const std::unique_ptr<Xlsx> loaded = []() -> std::unique_ptr<Xlsx> {
        QLibrary library(QStringLiteral(QUORVEL_XLSXWRITER_SONAME));
        if (!library.load()) {
            failure = library.errorString();
            return nullptr;
        }
        auto functions = std::make_unique<Xlsx>();
#define QUORVEL_XLSX_RESOLVE(name)                                                                                     \
    functions->name = reinterpret_cast<decltype(&::name)>(library.resolve(#name));                                     \
    if (!functions->name) {                                                                                            \
        failure = library.errorString();                                                                               \
        return nullptr;                                                                                                \
    }
        QUORVEL_XLSX_FUNCTIONS(QUORVEL_XLSX_RESOLVE)
#undef QUORVEL_XLSX_RESOLVE
        return functions; // the library stays loaded: QLibrary does not unload it when it goes
    }();
    if (!loaded && error)
        *error = tr("the spreadsheet library %1 cannot be loaded (%2)")
                     .arg(QStringLiteral(QUORVEL_XLSXWRITER_SONAME), failure);
    return loaded.get();
}

// A layout ("$*", "($ *)") with its symbol quoted and its number as digits.
std::string numberFormatOf(std::string_view layout, const std::string& symbol)
{
    std::string quoted = "\"";
    for (const char c : symbol) {
        if (c == '"')
            quoted += "\"\\\"\""; // a quote cannot stand inside quotes: close, escape it, reopen
        else
            quoted += c;
    }
    quoted += '"';
    std::string format;
    for (const char c : layout) {
        if (c == '$')
            format += quoted;
        else if (c == '*')
            format += "#,##0.00";
        else if (c == ' ')
            format += ' ';
        else
            format += std::string("\\") + c; // "(", ")" and "-" as themselves
    }
    return format;
}

struct Formats {
    lxw_format* bold;
    lxw_format* money;
    lxw_format* rate;
    lxw_format* percent;
    lxw_format* count;
    lxw_format* month;
    lxw_format* day;
};

lxw_error writeCell(const Xlsx& x, lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const BookCell& cell, const Formats& f,
                    lxw_format* textFormat = nullptr)
{
    switch (cell.kind) {
    case BookCell::Kind::Empty: return LXW_NO_ERROR;
    case BookCell::Kind::Text: return x.worksheet_write_string(sheet, row, col, cell.text.c_str(), textFormat);
    // Cents up to 2^53 are exact in a double; a figure shown to the cent reads back as it is.
    case BookCell::Kind::Money: return x.worksheet_write_number(sheet, row, col, double(cell.units) / 100, f.money);
    // A rate of 6.1250 % is the fraction 0.06125, which the spreadsheet shows as 6.1250 %.
    case BookCell::Kind::Rate: return x.worksheet_write_number(sheet, row, col, double(cell.units) / 1e6, f.rate);
    case BookCell::Kind::Percent: return x.worksheet_write_number(sheet, row, col, double(cell.units) / 1e5, f.percent);
    case BookCell::Kind::Count: return x.worksheet_write_number(sheet, row, col, double(cell.units), f.count);
    case BookCell::Kind::Month:
    case BookCell::Kind::Day: {
        const int year = int(cell.date.year());
        const int month = int(unsigned(cell.date.month()));
        const int day = int(unsigned(cell.date.day()));
        // Spreadsheet dates start in 1900; an earlier one stays an ISO date in text.
        if (year < 1900 || year > 9999) {
            char text[16];
            std::snprintf(text, sizeof text, cell.kind == BookCell::Kind::Month ? "%04d-%02d" : "%04d-%02d-%02d",
                          year, month, day);
            return x.worksheet_write_string(sheet, row, col, text, nullptr);
        }
        lxw_datetime date{year, month, day, 0, 0, 0};
        return x.worksheet_write_datetime(sheet, row, col, &date,
                                        cell.kind == BookCell::Kind::Month ? f.month : f.day);
    }
    }
    return LXW_NO_ERROR;
}

// The book into a workbook file at `file`; the library's own temporary files go to `scratch`.
lxw_error writeWorkbook(const Xlsx& x, const QByteArray& file, const QByteArray& scratch, const Book& book,
                        const RegionalSettings& regional)
{
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(scratch.constData());
    lxw_workbook* workbook = x.workbook_new_opt(file.constData(), &options);
    if (!workbook)
        return LXW_ERROR_CREATING_XLSX_FILE;
    // workbook_close frees the workbook whatever happens; an error on the way is kept.
    lxw_error error = LXW_NO_ERROR;
    const auto keep = [&error](lxw_error e) {
        if (error == LXW_NO_ERROR)
            error = e;
    };
    lxw_worksheet* sheet = x.workbook_add_worksheet(workbook, book.sheet.empty() ? nullptr : book.sheet.c_str());
    if (!sheet) {
        x.workbook_close(workbook);
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    }
    const auto format = [&](const char* numberFormat) {
        lxw_format* f = x.workbook_add_format(workbook);
        x.format_set_num_format(f, numberFormat);
        return f;
    };
    const std::string currency = currencyNumberFormat(regional);
    Formats f{x.workbook_add_format(workbook), format(currency.c_str()), format("0.0000%"), format("0.000%"),
              format("0"), format("mmmm yyyy"), x.workbook_add_format(workbook)};
    x.format_set_bold(f.bold);
    x.format_set_num_format_index(f.day, 14); // the spreadsheet's own short date
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(book.title.c_str());
    properties.comments = const_cast<char*>("Quorvel " QUORVEL_VERSION);
    keep(x.workbook_set_properties(workbook, &properties));

    lxw_row_t row = 0;
    keep(x.worksheet_write_string(sheet, row++, 0, book.title.c_str(), f.bold));
    std::size_t captionWidth = book.title.size();
    for (const BookRow& input : book.inputs) {
        for (std::size_t c = 0; c < input.size(); ++c)
            keep(writeCell(x, sheet, row, lxw_col_t(c), input[c], f));
        if (!input.empty())
            captionWidth = std::max(captionWidth, input.front().text.size());
        ++row;
    }
    keep(x.worksheet_write_string(sheet, row, 0, "Made with", nullptr));
    keep(x.worksheet_write_string(sheet, row++, 1, "Quorvel " QUORVEL_VERSION, nullptr));
    ++row; // a blank line between the inputs and the table
    for (std::size_t c = 0; c < book.columns.size(); ++c)
        keep(x.worksheet_write_string(sheet, row, lxw_col_t(c), book.columns[c].c_str(), f.bold));
    ++row;
    for (const BookRow& line : book.rows) {
        for (std::size_t c = 0; c < line.size(); ++c)
            keep(writeCell(x, sheet, row, lxw_col_t(c), line[c], f));
        if (!line.empty() && line.front().kind == BookCell::Kind::Text)
            captionWidth = std::max(captionWidth, line.front().text.size());
        ++row;
    }
    std::size_t columns = book.columns.size();
    for (const BookRow& input : book.inputs)
        columns = std::max(columns, input.size());
    keep(x.worksheet_set_column(sheet, 0, 0, double(std::min<std::size_t>(captionWidth, 60) + 2), nullptr));
    if (columns > 1)
        keep(x.worksheet_set_column(sheet, 1, lxw_col_t(columns - 1), 18, nullptr));
    keep(x.workbook_close(workbook));
    return error;
}

} // namespace

std::string currencyNumberFormat(const RegionalSettings& regional)
{
    return numberFormatOf(positiveCurrencyLayout(regional.positiveCurrencyFormat), regional.currencySymbol) + ';'
           + numberFormatOf(negativeCurrencyLayout(regional.negativeCurrencyFormat), regional.currencySymbol);
}

bool writeBookFile(const QString& path, const Book& book, const RegionalSettings& regional, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The library writes to a path of its own: a folder only this user can
    // enter, removed afterwards. The export writer then puts the bytes in place.
    const Xlsx* library = xlsx(error);
    if (!library)
        return false;
    const Xlsx& x = *library;
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(scratch.errorString());
    const QString file = scratch.filePath(QStringLiteral("book.xlsx"));
    if (const lxw_error e = writeWorkbook(x, QFile::encodeName(file), QFile::encodeName(scratch.path()), book, regional);
        e != LXW_NO_ERROR)
        return fail(tr("the spreadsheet cannot be made (%1)").arg(QString::fromUtf8(x.lxw_strerror(e))));
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly))
        return fail(written.errorString());
    const QByteArray bytes = written.readAll();
    if (written.error() != QFileDevice::NoError)
        return fail(written.errorString());
    return writeExportFile(path, bytes, error);
}
