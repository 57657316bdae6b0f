#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include "gui/position/shared/latest_task.h"

namespace velmora {

// What a part of the window computes off the window's thread, where it takes longer than a frame
// (the binomial model's value curves at a new date or scenario), of which only the latest
// request's result is shown: a request made while another runs replaces any that waits
// (LatestTaskRunner), and a result that a later request overtook is dropped when it comes back,
// never shown as the state the part now stands for. Requests are made, and results handed to
// `deliver`, on the owner's thread; the work runs on copies of what it reads.
template <class Result>
class LatestResult {
public:
    explicit LatestResult(std::function<void(Result&&)> deliver) : deliver_(std::move(deliver)) {}
    // A request still waiting is dropped; the running one ends first, and its result with it.
    ~LatestResult() {
        tasks_.dropWaiting();
        tasks_.waitForDone();
    }
    LatestResult(const LatestResult&) = delete;
    LatestResult& operator=(const LatestResult&) = delete;

    void request(std::function<Result()> work) {
        const std::uint64_t number = ++requested_;
        tasks_.post([this, number, work = std::move(work)] {
            auto result = std::make_shared<Result>(work());
            QMetaObject::invokeMethod(
                &receiver_, [this, number, result] { arrive(number, std::move(*result)); },
                Qt::QueuedConnection);
        });
    }
    // What was asked is no longer wanted: the part shows something else now, computed on its
    // own thread.
    void cancel() {
        tasks_.dropWaiting();
        delivered_ = ++requested_;
    }
    // Whether the latest request's result is still to be shown.
    bool busy() const { return delivered_ != requested_; }
    // Waits until the latest request is done and its result handed over.
    void finish() {
        tasks_.waitForDone();
        QCoreApplication::sendPostedEvents(&receiver_);
    }

private:
    void arrive(std::uint64_t number, Result&& result) {
        if (number != requested_) {
            return;  // a later request was made since
        }
        delivered_ = number;
        deliver_(std::move(result));
    }

    std::function<void(Result&&)> deliver_;
    QObject receiver_;  // on the owner's thread: the results come back through its queue
    LatestTaskRunner tasks_;
    std::uint64_t requested_ = 0;
    std::uint64_t delivered_ = 0;
};

}  // namespace velmora
