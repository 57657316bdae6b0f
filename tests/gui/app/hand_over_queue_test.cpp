// The queue of files handed over: a file waits while any modal dialog is up (a question of the
// window, or one that opening a file asks), the latest in place of those before it, and opens once
// the dialog is gone.
#include "gui/app/hand_over_queue.h"

#include <QDialog>
#include <QStringList>

#include <gtest/gtest.h>

#include "gui/widgets/modal_run.h"
#include "support/event_waits.h"
#include "support/gui_fixture.h"

namespace velmora {
namespace {

class HandOverQueueTest : public test::GuiTest {
protected:
    QStringList opened;
    HandOverQueue queue{[this](const QString& path) { open(path); }};
    // Opening this file asks a question, as a file opened over unsaved changes does.
    QString asking;
    std::function<void()> duringQuestion;

    void open(const QString& path) {
        opened << path;
        if (path == asking) {
            expectModal([this](QDialog&) { duringQuestion(); });
            QDialog question;
            runModal(question);
        }
    }
};

TEST_F(HandOverQueueTest, AFileWaitsForTheDialogInFrontAndTheLatestReplacesTheOneThatWaited) {
    queue.request("a");
    EXPECT_EQ(opened, QStringList{"a"}) << "nothing asked: opened at once";

    expectModal([this](QDialog&) {
        queue.request("b");
        queue.request("c");
        EXPECT_EQ(opened, QStringList{"a"}) << "never inside another dialog's loop";
        EXPECT_EQ(queue.waiting(), "c");
    });
    QDialog other;  // the user's own dialog, such as File > Open or the recovery offer
    runModal(other);
    ASSERT_TRUE(test::waitUntil([this] { return opened.size() == 2; }));
    EXPECT_EQ(opened, (QStringList{"a", "c"}));
    EXPECT_FALSE(queue.waiting());
}

TEST_F(HandOverQueueTest, FilesHandedOverDuringTheQuestionOfAnOpeningComeAfterIt) {
    asking = "d";
    duringQuestion = [this] {
        for (const char* path : {"e", "f", "g"}) {
            queue.request(path);
        }
        EXPECT_EQ(opened, QStringList{"d"});
    };
    queue.request("d");
    EXPECT_EQ(opened, (QStringList{"d", "g"})) << "the latest, once the question was answered";
    EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace velmora
