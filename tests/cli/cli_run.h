#pragma once

// Running the command line in the test process and reading what it printed.
#include <bit>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "cli/command_line.h"

namespace velmora::test {

struct CliResult {
    int code;
    std::string out;
    std::string err;
};

// velmora with these arguments, its output and messages kept.
inline CliResult runCli(const std::vector<std::string>& args) {
    QStringList arguments{QStringLiteral("velmora")};
    for (const std::string& arg : args) {
        arguments << QString::fromStdString(arg);
    }
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::runCommandLine(arguments, out, err);
    return {code, out.str(), err.str()};
}

// The JSON document's top object; a failure when the text is not JSON.
inline QJsonObject jsonObject(const std::string& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// A text that must be wholly one number.
inline double number(const std::string& text) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << "not wholly a number: " << text;
    return value;
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

inline std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// `text` written to the file `name` in `folder`; its path, as the command line takes it.
inline std::string writtenFile(const QDir& folder, const char* name, std::string_view text) {
    const QString path = folder.filePath(QString::fromUtf8(name));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
    out.write(text.data(), static_cast<qint64>(text.size()));
    return path.toStdString();
}

inline std::string u8(std::u16string_view text) {
    return QString::fromStdU16String(std::u16string(text)).toStdString();
}

}  // namespace velmora::test

#define EXPECT_BITS(actual, expected)                                      \
    EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(actual)),   \
              std::bit_cast<std::uint64_t>(static_cast<double>(expected))) \
        << #actual " = " << (actual) << ", " #expected " = " << (expected)
