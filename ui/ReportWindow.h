#pragma once

#include "Book.h"
#include "ReportPrintJob.h"

#include <QList>
#include <QWidget>

#include <string>

class QAbstractItemModel;
class QAbstractItemView;
class QCloseEvent;
class QLabel;
class SavedPathLabel;
class SavedValuesNoteLabel;
struct UnreadValue;
class QTableView;
class QHBoxLayout;
class QPagedPaintDevice;
class QPrinter;
class QRect;
struct RegionalSettings;
struct WorksheetValues;

// A tool window that shows a report: the button row (Export CSV, Export
// Spreadsheet, Copy, Print, Save as PDF, Close; Escape closes too; where the
// last file saved went), Ctrl+C, F1 to its help page,
// placement over the owner, how screen readers read it, and the rule that
// without a report Copy, Export, Print and Save as PDF all refuse, saying why.
// A window supplies only what is its own: the worksheet it shows, whether
// there is a report and why not, its CSV, its book, its clipboard text and
// its printed pages.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    // The file names offered, the message when printing fails and the help page.
    struct Kind {
        QString fileStem;      // "schedule": schedule.csv, schedule.pdf
        QString printFailed;   // "Unable to print the schedule."
        int helpContext = 0;
    };

    // Centred over `owner`, within the screen.
    void placeOver(const QWidget* owner);
    // Centred over `owner` (a frame rectangle), made smaller where needed so
    // that it and a title bar fit `available`.
    void placeWithin(const QRect& owner, const QRect& available);

    // The worksheet as the main window last worked it out.
    virtual void showWorksheet(const WorksheetValues& values, const RegionalSettings& regional) = 0;

    // Whether there is a report to copy, export, print or save; and when there
    // is none, why, in a sentence.
    virtual bool hasReport() const = 0;
    virtual QString whyNoReport() const = 0;
    // The text Copy puts on the clipboard.
    virtual QString copyText() const = 0;
    // The bytes of the CSV file Export writes.
    virtual std::string csv() const = 0;
    // The report as a spreadsheet (Export Spreadsheet), its money in moneyFormat().
    virtual Book book() const = 0;
    virtual const RegionalSettings& moneyFormat() const = 0;

    // Writes the CSV file whole or not at all; false with the reason in `error`.
    bool writeCsv(const QString& path, QString* error = nullptr) const;
    // Writes the book as an .xlsx file, likewise.
    bool writeSpreadsheet(const QString& path, QString* error = nullptr) const;
    // Writes the printed report as a PDF file; on failure returns false with
    // the reason in `error`, the file at `path` left as it was.
    bool writePdf(const QString& path, QString* error = nullptr) const;
    // What Print hands to the printing part: this window's report and names.
    ReportPrintJob printJob() const;
    // Prints the report on a printer the print dialog has set up; a print to a
    // PDF file is written as writePdf writes. False with the reason in `error`.
    // These two bind the print library: they are in ReportWindowPrinting.cpp,
    // in the printing library (quorvel_print), not in the window.
    bool printOn(QPrinter& printer, QString* error = nullptr) const;
    // The printer as the Print button hands it to the print dialog.
    void preparePrinter(QPrinter& printer) const;

    // The note on saved values that did not read, while it is shown; empty otherwise.
    QString shownNote() const;

    void setVisible(bool visible) override;

    void copy();
    void exportCsv();
    void exportSpreadsheet();
    void print();
    void saveAsPdf();

signals:
    // F1: the help's page on this window (its help context).
    void helpRequested(int context);

protected:
    ReportWindow(const Kind& kind, QWidget* owner);

    // The printed report, on a page device set up for it.
    virtual bool drawReport(QPagedPaintDevice& device) const = 0;

    // The button row, for the bottom of the window. `printText` carries the
    // Print button's mnemonic, which must not clash with the window's own.
    QHBoxLayout* buttonRow(const QString& printText, const QString& copyTip);
    // The bold red line that says why there are no figures, hidden until then.
    static QLabel* makeMessageLabel();
    // The plain line that names the saved values that did not read, hidden
    // until showSavedValuesNote; it goes once the user changes anything here
    // (dismissSavedValuesNote) or closes the window. One per window.
    QLabel* makeNoteLabel(int lines = 2);
    // Shows the note on these values (SavedValuesNoteLabel); none when there are none.
    void showSavedValuesNote(const QList<UnreadValue>& values);
    // The caption of the label that `field` is the buddy of, as the note
    // names it: without its mnemonic and final colon.
    QString labelOf(const QWidget* field) const;
    void dismissSavedValuesNote();
    // The report's table: rows in alternating colours, the focus plainly
    // visible, Tab leaving it, cells on one line.
    static QTableView* makeReportTable(const char* objectName, const QString& accessibleName,
                                       QAbstractItemModel* model);
    // Ctrl+C anywhere in the window copies the report.
    void addCopyShortcut();
    // Ctrl+C in `view` copies the report too (the view's own Copy takes one cell).
    void copyFromView(QAbstractItemView* view);
    // F1 anywhere in the window asks for its help page.
    void addHelpShortcut(const char* objectName);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Says why there is no report; true when there is none.
    bool refuseWithoutReport();
    // Asks where to save the report as one kind of file and writes it there, or says why it cannot.
    void saveAs(const QString& title, const QString& suffix, const QString& filter,
                bool (ReportWindow::*write)(const QString&, QString*) const);

    const Kind kind_;
    QAbstractItemView* copyView_ = nullptr;
    SavedPathLabel* lblSaved_ = nullptr;
    SavedValuesNoteLabel* lblNote_ = nullptr;
};
