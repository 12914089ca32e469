#pragma once
// Gujarati text of the legacy display font travels as 8-bit bytes; files and
// imported tables carry it as Windows-1252. These two functions turn such
// bytes into the QString the program works with and back, byte for byte.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kovira {

QString fromCp1252(QByteArrayView bytes);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray toCp1252(QStringView text);

} // namespace kovira
