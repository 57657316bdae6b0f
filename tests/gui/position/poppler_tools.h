#pragma once

// poppler's pdfinfo, pdftotext and pdftoppm on a printed PDF file (poppler-utils, installed by
// scripts/setup.sh).
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace velmora::test {

// The standard output of a poppler tool; the test fails when the tool is not there or fails.
inline QString runTool(const QString& name, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) {
        ADD_FAILURE() << name.toStdString()
                      << " not found: scripts/setup.sh installs poppler-utils";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << name.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pageCount(const QString& pdf) {
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(runTool(QStringLiteral("pdfinfo"), {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

inline QString pageText(const QString& pdf, int page) {
    const QString number = QString::number(page);
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), number, QStringLiteral("-l"),
                    number, pdf, QStringLiteral("-")});
}

}  // namespace velmora::test
