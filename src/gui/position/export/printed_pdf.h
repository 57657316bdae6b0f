#pragma once

#include <functional>
#include <string_view>

#include <QString>

class QPrinter;

namespace velmora {

// Whether `bytes` read as a PDF file written to its end: it ends with "%%EOF", and the offset
// that its "startxref" gives is where its cross-reference table ("xref") starts. A write that
// failed on the way (a full disk) leaves bytes out, and the table is then not where it says.
bool isWholePdf(std::string_view bytes);

// Prints to the PDF file that `printer` is set to write as every export of the window writes its
// file: QPrinter writes to a new file beside it instead of in place (it does not see a write that
// fails), which is read back and takes the file's place only when it is whole and on the disk
// (FileReplacement). `print` prints the pages on the printer, false with a message when it
// cannot. False with a message naming the file ("позиция.pdf: не удалось записать файл: нет
// места на диске"); the old file then stays as it was, and no new file is left.
bool printPdfThroughNewFile(QPrinter& printer, const std::function<bool(QString&)>& print,
                            QString& message);

}  // namespace velmora
