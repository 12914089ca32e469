#include "support/DbaseFiles.h"

#include <QFile>
#include <QtEndian>

namespace kovira::test {

namespace {

quint8 versionByte(DbaseKind kind)
{
    switch (kind) {
    case DbaseKind::DBase3: return 0x03;
    case DbaseKind::DBase4: return 0x8B;
    case DbaseKind::FoxPro2: return 0xF5;
    case DbaseKind::VisualFoxPro: return 0x30;
    }
    return 0x03;
}

template <class T>
void putLittle(QByteArray& out, qsizetype at, T v)
{
    qToLittleEndian<T>(v, out.data() + at);
}

QByteArray fieldBytes(const DbaseField& f, const QVariant& v, bool foxPro)
{
    QByteArray out(f.width, ' ');
    if (v.isNull()) {
        if (foxPro && QByteArray("IBYTM").contains(f.type))
            out.fill('\0');
        return out;
    }
    // Bytes in a field of another type than C stand as given, a number's
    // to the right as dBase writes them: a damaged value.
    if (f.type != 'C' && v.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = v.toByteArray().left(f.width);
        return f.type == 'N' || f.type == 'F' ? bytes.rightJustified(f.width, ' ') : bytes.leftJustified(f.width, ' ');
    }
    switch (f.type) {
    case 'N': case 'F': {
        const QByteArray t = QByteArray::number(v.toDouble(), 'f', f.decimals);
        out = t.rightJustified(f.width, ' ', true);
        break;
    }
    case 'D':
        out = v.toDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
        break;
    case 'L':
        out = v.toBool() ? "T" : "F";
        break;
    case 'I':
        putLittle<qint32>(out, 0, v.toInt());
        break;
    case 'B':
        putLittle<double>(out, 0, v.toDouble());
        break;
    case 'Y':
        putLittle<qint64>(out, 0, qRound64(v.toDouble() * 10000));
        break;
    case 'T': {
        const QDateTime dt = v.toDateTime();
        putLittle<qint32>(out, 0, qint32(dt.date().toJulianDay()));
        putLittle<qint32>(out, 4, dt.time().msecsSinceStartOfDay());
        break;
    }
    case 'M':
        break;
    default: {
        const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toLatin1();
        out = bytes.left(f.width).leftJustified(f.width, ' ');
    }
    }
    return out;
}

} // namespace

QByteArray dbaseTableBytes(const QList<DbaseField>& fields, const QList<DbaseRecord>& records, DbaseKind kind)
{
    const bool foxPro = kind == DbaseKind::VisualFoxPro;
    int nullable = 0;
    for (const DbaseField& f : fields)
        nullable += foxPro && f.nullable ? 1 : 0;
    const int flagBytes = nullable > 0 ? (nullable + 7) / 8 : 0;
    const int descriptors = int(fields.size()) + (flagBytes > 0 ? 1 : 0);
    const int headerLength = 32 + descriptors * 32 + 1 + (foxPro ? 263 : 0);
    int recordLength = 1 + flagBytes;
    for (const DbaseField& f : fields)
        recordLength += f.width;

    QByteArray out(headerLength, '\0');
    out[0] = char(versionByte(kind));
    out[1] = char(124);  // 2024
    out[2] = char(6);
    out[3] = char(10);
    putLittle<quint32>(out, 4, quint32(records.size()));
    putLittle<quint16>(out, 8, quint16(headerLength));
    putLittle<quint16>(out, 10, quint16(recordLength));
    out[29] = char(0x03);  // Windows ANSI
    int at = 32;
    int offset = 1;
    auto descriptor = [&](const QByteArray& name, char type, int width, int decimals, quint8 flags) {
        out.replace(at, qMin<qsizetype>(name.size(), 10), name.left(10));
        out[at + 11] = type;
        putLittle<quint32>(out, at + 12, quint32(offset));
        out[at + 16] = char(width);
        out[at + 17] = char(decimals);
        out[at + 18] = char(flags);
        at += 32;
        offset += width;
    };
    for (const DbaseField& f : fields)
        descriptor(QByteArray(f.name), f.type, f.width, f.decimals, foxPro && f.nullable ? 0x02 : 0x00);
    if (flagBytes > 0)
        descriptor("_NullFlags", '0', flagBytes, 0, 0x05);
    out[at] = '\x0D';

    for (const DbaseRecord& r : records) {
        QByteArray rec(1, r.deleted ? '*' : ' ');
        QByteArray flags(flagBytes, '\0');
        int bit = 0;
        for (int i = 0; i < fields.size(); ++i) {
            const DbaseField& f = fields[i];
            const QVariant v = i < r.values.size() ? r.values[i] : QVariant();
            if (foxPro && f.nullable) {
                if (v.isNull())
                    flags[bit / 8] = char(quint8(flags.at(bit / 8)) | (1 << (bit % 8)));
                ++bit;
            }
            rec += fieldBytes(f, v, foxPro);
        }
        rec += flags;
        out += rec;
    }
    out += '\x1A';
    return out;
}

QByteArray dbaseMemoPointer(DbaseKind kind, qint64 block)
{
    if (kind != DbaseKind::VisualFoxPro)
        return QByteArray::number(block).rightJustified(10, ' ');
    QByteArray b(4, '\0');
    putLittle<quint32>(b, 0, quint32(block));
    return b;
}

bool writeDbaseTable(const QString& path, const QList<DbaseField>& fields, const QList<DbaseRecord>& records,
                     DbaseKind kind)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = dbaseTableBytes(fields, records, kind);
    return f.write(bytes) == bytes.size();
}

namespace {

// A memo file's header of 512 bytes, naming its block length; the next
// free block is set once the texts are in.
QByteArray memoHeader(MemoForm form, int block)
{
    QByteArray file(512, '\0');
    if (form == MemoForm::FoxPro) {
        file[6] = char(block >> 8);
        file[7] = char(block & 0xFF);
    }
    if (form == MemoForm::DBase4) {
        file[20] = char(block & 0xFF);
        file[21] = char(block >> 8);
    }
    return file;
}

// One text as its form keeps it, filling whole blocks.
QByteArray memoText(MemoForm form, const QByteArray& text, int block)
{
    QByteArray b;
    switch (form) {
    case MemoForm::FoxPro:
        b = QByteArray("\0\0\0\x01", 4);
        for (int shift : {24, 16, 8, 0})
            b += char((text.size() >> shift) & 0xFF);
        b += text;
        break;
    case MemoForm::DBase3:
        b = text + "\x1A\x1A";
        break;
    case MemoForm::DBase4: {
        b = QByteArray("\xFF\xFF\x08\0", 4);
        const qint32 length = qint32(text.size() + 8);
        for (int shift : {0, 8, 16, 24})
            b += char((length >> shift) & 0xFF);
        b += text;
        break;
    }
    }
    b.append(QByteArray((block - b.size() % block) % block, '\0'));
    return b;
}

void setNextFree(MemoForm form, QByteArray& file, int block)
{
    const quint32 next = quint32((file.size() + block - 1) / block);
    for (int i = 0; i < 4; ++i)
        file[i] = char((next >> (form == MemoForm::FoxPro ? 24 - 8 * i : 8 * i)) & 0xFF);
}

int memoBlockLength(MemoForm form, int blockSize)
{
    return form == MemoForm::DBase3 ? 512 : blockSize;
}

} // namespace

QByteArray dbaseMemoBytes(MemoForm form, const QList<QByteArray>& texts, QList<int>* blocks, int blockSize)
{
    const int block = form == MemoForm::FoxPro ? blockSize : 512;
    QByteArray file = memoHeader(form, block);
    for (const QByteArray& text : texts) {
        if (blocks)
            *blocks << int(file.size() / block);
        file += memoText(form, text, block);
    }
    setNextFree(form, file, block);
    return file;
}

QByteArray dbaseMemoBytesAt(MemoForm form, const QList<std::pair<qint64, QByteArray>>& texts, int blockSize)
{
    const int block = memoBlockLength(form, blockSize);
    QByteArray file = memoHeader(form, block);
    for (const auto& [at, text] : texts) {
        const QByteArray bytes = memoText(form, text, block);
        const qint64 from = at * block;
        if (file.size() < from + bytes.size())
            file.resize(from + bytes.size(), '\0');
        file.replace(from, bytes.size(), bytes);
    }
    setNextFree(form, file, block);
    return file;
}

} // namespace kovira::test
