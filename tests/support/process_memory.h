#pragma once

// The memory of a process as Linux's /proc reports it, for tests that bound what a request costs.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace velmora::test {

// A field of /proc/<pid>/status in kB ("VmRSS", "VmHWM"); -1 when the process or the field is
// not there. `pid` 0: this process.
inline long statusKilobytes(const char* field, long long pid = 0) {
    QFile status(pid == 0 ? QStringLiteral("/proc/self/status")
                          : QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name)) {
            return line.mid(name.size()).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

// The resident memory of process `pid` now.
inline long residentKilobytes(long long pid) {
    return statusKilobytes("VmRSS", pid);
}

// The peak resident memory of this process since the last resetPeakResident().
inline long peakResidentKilobytes() {
    return statusKilobytes("VmHWM");
}

// The peak starts again from the memory resident now; false where it cannot.
inline bool resetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

}  // namespace velmora::test
