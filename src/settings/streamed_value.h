#pragma once

#include <QByteArray>

namespace velmora {

// The settings file may hold values of other programs in Qt's data stream form ("@Variant(…)",
// "@DateTime(…)"), which QSettings decodes on reading by a reader that follows nested lists and
// maps without a limit and reserves room for whatever count a list announces. Velmora stores no
// such value; it lets QSettings decode one only after a walk of the same bytes by the same rules
// has shown that the decoding stays within bounds.

// How deep lists and maps may nest in a value that is decoded (the value itself is the first
// level). A value of another program nests a few levels at most.
inline constexpr int kStreamedValueDepth = 64;

enum class StreamedValue {
    decodable,  // decoded within the bounds
    tooDeep,    // lists or maps nested deeper than kStreamedValueDepth
    damaged,    // a list that announces more items than its bytes could hold
    otherKind,  // of a kind that is not decoded here: only numbers, characters, texts, byte
                // arrays and lists and maps of them are
};

// The walk over `bytes`, the value's data stream in `streamVersion` (a QDataStream::Version).
StreamedValue checkStreamedValue(const QByteArray& bytes, int streamVersion);

}  // namespace velmora
