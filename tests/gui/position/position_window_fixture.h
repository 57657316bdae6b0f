#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/position/document/position_document.h"
#include "gui/position/window/position_entry.h"
#include "gui/position/window/position_window.h"
#include "support/gui_fixture.h"

namespace velmora::test {

// The position window of the run, created afresh for each test at 1280 x 800 and destroyed
// after it; the examples' folder, and a temporary folder for the files a test writes.
class PositionWindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(files.isValid());
    }

    void TearDown() override {
        destroyPositionWindow();
        GuiTest::TearDown();
    }

    static QString example(const QString& name) {
        return QDir(QStringLiteral(VELMORA_EXAMPLES_DIR)).filePath(name);
    }

    QString file(const QString& name) const { return QDir(files.path()).filePath(name); }

    // The window shown with `path` opened in it.
    PositionWindow& shown(const QString& path = QString()) {
        PositionWindow& window = positionWindow();
        window.resize(1280, 800);
        if (!path.isEmpty()) {
            EXPECT_TRUE(openPositionFile(path)) << path.toStdString();
        } else {
            showPositionWindow();
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.refreshNow();
        return window;
    }

    QTemporaryDir files;
};

}  // namespace velmora::test
