#include "PrintingDialogService.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

DialogService::PrintResult
PrintingDialogService::print(QWidget* parent, const QString& title,
                             const std::function<bool(QPagedPaintDevice&)>& draw)
{
    QPrinter printer(QPrinter::HighResolution);
    // The same page as the PDF report: A4 in portrait, margins a printer
    // can reach.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter));
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // Every page goes; a page range or the current page means nothing for a
    // report drawn in one go.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return PrintResult::Cancelled;
    return draw(printer) ? PrintResult::Printed : PrintResult::Failed;
}
