#include "ui/common/printing.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

#include "storage/io_error.h"
#include "storage/record_file.h"

namespace velmo::ui {
namespace {

const QMarginsF PageMargins(15, 15, 15, 15);  // millimetres
constexpr qreal UnitsPerInch = 96;

bool AskPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogHandler& Handler()
{
    static PrintDialogHandler handler = AskPrinter;
    return handler;
}

// Lays the document out on pages of the printable area at UnitsPerInch and paints them scaled
// to the device, so that text and pictures keep their proportions at any resolution.
void PrintOn(const QTextDocument& document, QPagedPaintDevice& device)
{
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, PageMargins, QPageLayout::Millimeter);
    device.setPageLayout(layout);
    // Laid out afresh in page-sized pieces; the document itself keeps its own layout.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    const QSizeF page = layout.paintRect(QPageLayout::Inch).size() * UnitsPerInch;
    copy->setPageSize(page);
    QPainter painter(&device);
    const qreal scale = device.width() / page.width();
    for (int number = 0; number < copy->pageCount(); ++number) {
        if (number > 0)
            device.newPage();
        const QRectF shown(QPointF(0, number * page.height()), page);
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -shown.top());
        copy->drawContents(&painter, shown);
        painter.restore();
    }
}

}  // namespace

PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler)
{
    PrintDialogHandler previous = Handler();
    Handler() = handler ? std::move(handler) : AskPrinter;
    return previous;
}

void PrintDocument(QWidget* parent, const QTextDocument& document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(document.metaInformation(QTextDocument::DocumentTitle));
    if (Handler()(parent, printer))
        PrintOn(document, printer);
}

QByteArray PdfBytes(const QTextDocument& document)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("Velmo"));
        PrintOn(document, writer);
    }
    return pdf;
}

void WriteExportFile(const std::filesystem::path& file, const QByteArray& content)
{
    std::filesystem::path temporary = file.filename();
    temporary += ".velmo-tmp";
    try {
        storage::ReplaceFile(file, temporary, content.constData(), std::size_t(content.size()));
    } catch (const storage::IoError& error) {
        if (error.File() == file)
            throw;
        // The user chose `file`; the temporary name beside it would only puzzle them.
        throw error.OnFile(file);
    }
}

}  // namespace velmo::ui
