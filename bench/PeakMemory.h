// The process's peak resident memory, reset before the work a bench measures so that its peak
// is that work's own.
#pragma once
#include <QFile>

// Peak resident memory in kB since the last reset (0 where /proc does not tell).
inline qint64 PeakMemoryKb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Brings the peak down to the memory resident now.
inline void ResetPeakMemory()
{
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}
