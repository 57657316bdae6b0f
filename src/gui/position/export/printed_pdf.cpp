/*
 * Checks whether a PDF was written to its end, and prints through a temporary file that replaces
 * the target only after that check. The order is fixed: start the replacement, point the printer
 * at its temporary path, print, restore the printer's file name, read the bytes back, then finish
 * the replacement. When the bytes are not whole, a trial write on the same descriptor looks for
 * the system's reason to put in the message.
 */
#include "gui/position/export/printed_pdf.h"

#include <unistd.h>
#include <QCoreApplication>

#include <cerrno>
#include <charconv>
#include <string>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include "position/atomic_file.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

constexpr std::size_t kMaxPdfBytes = std::size_t{1} << 30;

// The reason a write to the new file fails now (a full disk stays full): a trial write after its
// end. Empty when the trial goes through.
std::u16string reasonWritesFail(int fd) {
    // A trial that goes through adds zeros to the file, so this is called only once the file has
    // been rejected. A partial write counts as going through.
    const off_t end = lseek(fd, 0, SEEK_END);
    const std::vector<char> trial(std::size_t{1} << 16, '\0');
    const ssize_t written = end < 0 ? -1 : pwrite(fd, trial.data(), trial.size(), end);
    const int error = errno;
    if (written >= 0) {
        return {};
    }
    return reasonOf(error);
}

std::string_view trimmedEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

bool isWholePdf(std::string_view bytes) {
    std::string_view text = trimmedEnd(bytes);
    if (!text.ends_with("%%EOF")) {
        return false;
    }
    // Works backwards: in "startxref\n1234\n%%EOF\n" the end marker goes first, 1234 is then the
    // run of digits at the end, "startxref" must stand before it, and "xref" must begin at byte
    // 1234.
    text = trimmedEnd(text.substr(0, text.size() - 5));
    const std::size_t digits = text.find_last_not_of("0123456789");
    if (digits == std::string_view::npos || digits + 1 == text.size()) {
        return false;
    }
    std::size_t offset = 0;
    const std::string_view number = text.substr(digits + 1);
    // An offset too large for size_t ends here as an error.
    if (std::from_chars(number.data(), number.data() + number.size(), offset).ec != std::errc()) {
        return false;
    }
    if (!trimmedEnd(text.substr(0, digits + 1)).ends_with("startxref")) {
        return false;
    }
    // The bound is tested first because substr throws when the offset lies past the end.
    return offset < bytes.size() && bytes.substr(offset).starts_with("xref");
}

bool printPdfThroughNewFile(QPrinter& printer, const std::function<bool(QString&)>& print,
                            QString& message) {
    const QString target = printer.outputFileName();
    const QString name = QFileInfo(target).fileName();
    FileReplacement replacement;
    std::u16string reason;
    if (!replacement.start(nativePath(target), Replacing::usersFile, reason)) {
        message = name + QStringLiteral(": ") + toQString(reason);
        return false;
    }
    printer.setOutputFileName(
        QFile::decodeName(QByteArray::fromStdString(replacement.temporaryPath())));
    const bool printed = print(message);
    // The caller's printer gets its own file name back whether or not printing succeeded.
    printer.setOutputFileName(target);
    if (!printed) {
        return false;
    }
    std::string bytes;
    std::u16string unread;
    if (!readWholeFile(replacement.temporaryPath(), kMaxPdfBytes, bytes, unread,
                       LinkRead::refused) ||
        !isWholePdf(bytes)) {
        const std::u16string why = reasonWritesFail(replacement.descriptor());
        message = name +
                  QCoreApplication::translate("PositionWindow", ": не удалось записать файл: ") +
                  (why.empty() ? QCoreApplication::translate("PositionWindow", "записан не весь")
                               : toQString(why));
        return false;
    }
    if (!replacement.finish(reason)) {
        message = name + QStringLiteral(": ") + toQString(reason);
        return false;
    }
    return true;
}

}  // namespace velmora
