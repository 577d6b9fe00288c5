#pragma once

// Windows Metafiles put together record by record, for files no drawing
// program would write: thousands of saved states, polygons of tens of
// thousands of points, records of a wrong size.

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QtEndian>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace metafile
{

constexpr quint16 saveState = 0x001E;
constexpr quint16 restoreState = 0x0127;
constexpr quint16 endOfFile = 0x0000;
constexpr quint16 polygon = 0x0324;

inline void appendWord(QByteArray& bytes, quint16 value)
{
    char little[2];
    qToLittleEndian(value, little);
    bytes.append(little, 2);
}

inline void appendLong(QByteArray& bytes, quint32 value)
{
    char little[4];
    qToLittleEndian(value, little);
    bytes.append(little, 4);
}

// One record; its size field counts itself, the function and the parameters.
inline QByteArray record(quint16 function, const QList<quint16>& parameters)
{
    QByteArray bytes;
    appendLong(bytes, quint32(3 + parameters.size()));
    appendWord(bytes, function);
    for (quint16 parameter : parameters)
        appendWord(bytes, parameter);
    return bytes;
}

inline QByteArray record(quint16 function, std::initializer_list<quint16> parameters = {})
{
    return record(function, QList<quint16>(parameters));
}

// A polygon record, filled with the current brush and outlined with the pen.
inline QByteArray polygonOf(const QList<QPoint>& points)
{
    QList<quint16> parameters{quint16(points.size())};
    for (const QPoint& point : points)
        parameters << quint16(point.x()) << quint16(point.y());
    return record(polygon, parameters);
}

// `count` points on the circle that fills the 100 x 100 window.
inline QByteArray roundPolygon(int count)
{
    QList<QPoint> points;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * i / count;
        points << QPoint(qRound(50 + 45 * std::cos(angle)), qRound(50 + 45 * std::sin(angle)));
    }
    return polygonOf(points);
}

// `count` points running to and fro between the window's top and bottom, so
// that every row of the picture crosses nearly every edge.
inline QByteArray zigzagPolygon(int count)
{
    QList<QPoint> points;
    for (int i = 0; i < count; ++i)
        points << QPoint(5 + 90 * i / std::max(1, count - 1), i % 2 ? 95 : 5);
    return polygonOf(points);
}

// A 100 x 100 drawing: its window, the given records, a rectangle in the
// default pen and brush, and the end record; with a placeable header unless
// `bare`.
inline QByteArray file(const QByteArray& records, bool bare = false)
{
    const QByteArray body = record(0x020B, {0, 0}) + record(0x020C, {100, 100}) + records +
                            record(0x041B, {90, 90, 10, 10}) + record(endOfFile);
    QByteArray header;
    appendWord(header, 1);      // in memory
    appendWord(header, 9);      // header words
    appendWord(header, 0x0300); // version
    appendLong(header, quint32((18 + body.size()) / 2));
    quint32 largest = 0;
    for (qsizetype at = 0; at + 4 <= body.size();) {
        const quint32 words = qFromLittleEndian<quint32>(body.constData() + at);
        largest = std::max(largest, words);
        at += qsizetype(words) * 2;
    }
    appendWord(header, 0);       // objects
    appendLong(header, largest); // largest record, in words
    appendWord(header, 0);
    if (bare)
        return header + body;

    QByteArray placeable;
    appendLong(placeable, 0x9AC6CDD7);
    for (quint16 value : {0, 0, 0, 100, 100, 1440})
        appendWord(placeable, value);
    appendLong(placeable, 0);
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + 2 * i);
    appendWord(placeable, checksum);
    return placeable + header + body;
}

// `pairs` states saved and restored at once, then `open` saved for good.
inline QByteArray savingStates(int open, int pairs = 0)
{
    return file((record(saveState) + record(restoreState, {0xFFFF})).repeated(pairs) +
                record(saveState).repeated(open));
}

} // namespace metafile
