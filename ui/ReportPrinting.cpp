#include "ReportPrinting.h"

#include "ExportFile.h"
#include "ReportPrintDialog.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrinter>

bool printsToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

bool printReportOn(QPrinter& printer, QString* error, const std::function<bool(QPagedPaintDevice&)>& draw)
{
    if (!printsToFile(printer)) {
        if (draw(printer))
            return true;
        if (error)
            *error = QObject::tr("the printer could not be used");
        return false;
    }
    // The printer would write straight to the file as it goes: drawn here
    // instead, with the paper, margins and resolution the dialog chose.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(printer.resolution());
        pdf.setTitle(printer.docName());
        pdf.setCreator(QStringLiteral("Quorvel 4.0"));
        pdf.setPdfVersion(printer.pdfVersion());
        pdf.setPageLayout(printer.pageLayout());
        if (!draw(pdf)) {
            if (error)
                *error = QObject::tr("the report could not be drawn");
            return false;
        }
    }
    return writeExportFile(printer.outputFileName(), bytes, error);
}

void prepareReportPrinter(QPrinter& printer, const ReportPrintJob& job)
{
    // The print dialog names a file to print to after the document: as the
    // exports are named ("afford.pdf"), never after a title with a "?".
    printer.setDocName(job.docName);
    printer.setPageSize(job.pageSize);
}

void runReportPrint(const ReportPrintJob& job)
{
    QPrinter printer(QPrinter::HighResolution);
    prepareReportPrinter(printer, job);
    ReportPrintDialog dialog(&printer, job.parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!printReportOn(printer, &error, job.draw))
        QMessageBox::warning(job.parent, job.title,
                             printsToFile(printer)
                                 ? QCoreApplication::translate("ReportWindow", "Unable to write to %1: %2")
                                       .arg(QDir::toNativeSeparators(printer.outputFileName()), error)
                                 : job.printFailed);
}
