#include "settings/streamed_value.h"

#include <QDataStream>
#include <QIODevice>
#include <QMetaType>
#include <QString>

namespace velmora {
namespace {

// Qt's reader reads on after an error; a container clears the stream's status when it starts and
// puts an earlier error back when it ends, and stops at the first item that leaves an error.
class StatusScope {
public:
    explicit StatusScope(QDataStream& stream) : stream_(stream), before_(stream.status()) {
        stream_.resetStatus();
    }
    StatusScope(const StatusScope&) = delete;
    StatusScope& operator=(const StatusScope&) = delete;
    ~StatusScope() {
        if (before_ != QDataStream::Ok) {
            stream_.resetStatus();
            stream_.setStatus(before_);
        }
    }

private:
    QDataStream& stream_;
    QDataStream::Status before_;
};

constexpr int kInvalid = 0;
constexpr int kNotRead = -1;

// The kinds of value that are decoded here, by their Qt 6 id.
bool isReadKind(int id) {
    switch (id) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::QChar:
        case QMetaType::QVariantMap:
        case QMetaType::QVariantList:
        case QMetaType::QString:
        case QMetaType::QStringList:
        case QMetaType::QByteArray:
        case QMetaType::QVariantHash:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::ULong:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::Float: return true;
        default: return false;
    }
}

// The Qt 6 id that the reader makes of an id in the stream, for the ids of the read kinds (Qt 5's
// numbers; Qt 4 numbered the kinds from Long on after 128), the invalid value and a kind named in
// the stream; kNotRead for every other id.
int kindOf(quint32 streamed, int version) {
    const bool qt4 = version < QDataStream::Qt_5_0;
    if (streamed == (qt4 ? 127u : 1024u)) {
        return QMetaType::User;
    }
    const quint32 id = qt4 && streamed >= 129 && streamed <= 135 ? streamed - 97 : streamed;
    if (id == kInvalid || (id < 64 && isReadKind(static_cast<int>(id)))) {
        return static_cast<int>(id);
    }
    return kNotRead;
}

class Walk {
public:
    Walk(QDataStream& stream, int version) : stream_(stream), version_(version) {}

    // One value, as QVariant's reader reads it.
    StreamedValue value(int depth) {
        if (depth > kStreamedValueDepth) {
            return StreamedValue::tooDeep;
        }
        quint32 streamed = 0;
        stream_ >> streamed;
        if (version_ >= QDataStream::Qt_4_2) {
            qint8 isNull = 0;
            stream_ >> isNull;
        }
        int id = kindOf(streamed, version_);
        if (id == QMetaType::User) {
            QByteArray name;
            stream_ >> name;
            id = QMetaType::fromName(name).id();
            if (!isReadKind(id)) {
                return StreamedValue::otherKind;  // an unknown name included: Qt warns of it
            }
        }
        if (id == kNotRead) {
            return StreamedValue::otherKind;
        }
        return body(id, depth);
    }

private:
    StreamedValue body(int id, int depth) {
        switch (id) {
            case kInvalid:
                if (version_ < QDataStream::Qt_5_0) {
                    QString unused;  // Qt 4 wrote a text for it
                    stream_ >> unused;
                }
                return StreamedValue::decodable;
            case QMetaType::QVariantList: return list(depth, true);
            case QMetaType::QStringList: return list(depth, false);
            case QMetaType::QVariantMap:
            case QMetaType::QVariantHash: return map(depth);
            default: {
                const QMetaType kind(id);
                void* item = kind.create();
                kind.load(stream_, item);
                kind.destroy(item);
                return StreamedValue::decodable;
            }
        }
    }

    // A list reserves room for the count it announces: no item takes fewer than 4 bytes.
    StreamedValue list(int depth, bool ofValues) {
        const StatusScope scope(stream_);
        quint32 count = 0;
        stream_ >> count;
        if (count > stream_.device()->bytesAvailable() / 4) {
            return StreamedValue::damaged;
        }
        for (quint32 i = 0; i < count; ++i) {
            if (ofValues) {
                const StreamedValue item = value(depth + 1);
                if (item != StreamedValue::decodable) {
                    return item;
                }
            } else {
                QString text;
                stream_ >> text;
            }
            if (stream_.status() != QDataStream::Ok) {
                break;
            }
        }
        return StreamedValue::decodable;
    }

    // The value of each key is read even when its key left an error.
    StreamedValue map(int depth) {
        const StatusScope scope(stream_);
        quint32 count = 0;
        stream_ >> count;
        for (quint32 i = 0; i < count; ++i) {
            QString key;
            stream_ >> key;
            const StreamedValue item = value(depth + 1);
            if (item != StreamedValue::decodable) {
                return item;
            }
            if (stream_.status() != QDataStream::Ok) {
                break;
            }
        }
        return StreamedValue::decodable;
    }

    QDataStream& stream_;
    int version_;
};

}  // namespace

StreamedValue checkStreamedValue(const QByteArray& bytes, int streamVersion) {
    QDataStream stream(bytes);
    stream.setVersion(streamVersion);
    return Walk(stream, streamVersion).value(1);
}

}  // namespace velmora
