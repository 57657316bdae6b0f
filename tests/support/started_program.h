#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QString>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "support/event_waits.h"

namespace velmora::test {

// Asks the window that listens on `socketPath` to come forward, as a later start does; its
// answer ("raised\n"), or nothing when no window answers. The test program links Qt Network
// and Qt Test.
inline QByteArray askToComeForward(const QString& socketPath) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(2000)) {
        return {};
    }
    socket.write("activate\n");
    socket.waitForBytesWritten(2000);
    socket.waitForReadyRead(5000);
    return socket.readLine();
}

// Waits up to ten seconds until a window answers on `socketPath`.
inline bool waitForRunningInstance(const QString& socketPath) {
    return waitUntil(
        [&] { return QFileInfo::exists(socketPath) && askToComeForward(socketPath) == "raised\n"; },
        10000);
}

// A fixture for tests that start the built program: its runtime folder (the single-instance
// lock and socket, the user's alone) and its configuration folder are temporary folders.
class StartedProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(config.isValid());
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString socketPath() const { return QDir(runtime.path()).filePath("velmora-instance"); }

    QTemporaryDir runtime;
    QTemporaryDir config;
};

}  // namespace velmora::test
