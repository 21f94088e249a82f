#pragma once
// Pages on A4: a document printed after the print dialog, or written as a PDF file; and the one
// way an exported file reaches the disk.

#include <QByteArray>
#include <filesystem>
#include <functional>

class QPrinter;
class QTextDocument;
class QWidget;

namespace velmo::ui {

// Pages are A4 with margins of 15 mm; a document is laid out on them at 96 units an inch, so that
// a picture of PrintableWidth units fills the width of a page.
inline constexpr int PrintableWidth = 680;

// Prints `document` on A4 once the print dialog is accepted.
void PrintDocument(QWidget* parent, const QTextDocument& document);

// Asks which printer (the print dialog); returns whether to print. Tests answer without a dialog.
using PrintDialogHandler = std::function<bool(QWidget* parent, QPrinter& printer)>;
// Replaces the real print dialog (tests); an empty handler restores it. Returns the previous one.
PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler);

// Returns: `document` as a PDF of A4 pages.
QByteArray PdfBytes(const QTextDocument& document);

// Replaces `file` by `content` through a temporary file beside it. Throws storage::IoError that
// names `file` itself, whichever step failed.
void WriteExportFile(const std::filesystem::path& file, const QByteArray& content);

}  // namespace velmo::ui
