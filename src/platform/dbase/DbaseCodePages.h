#pragma once
// The code pages a dBase table's header may declare for its character
// fields (DbaseTable::codePage), byte by byte: every byte of such a text is
// one character of its code page, or none (a byte the code page leaves
// undefined), which the caller refuses naming the byte. Windows-1252, read
// byte for byte as the legacy display font's text, is not one of them.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace kovira {

// The code pages by the names DbaseTable::codePage gives them.
QList<QByteArray> dbaseCodePages();
bool isDbaseCodePage(QByteArrayView codePage);

// The text of the bytes in the code page. A byte that is no character of it
// gives the empty text, and the byte in `noCharacter` (else -1).
QString decodeCodePage(QByteArrayView codePage, QByteArrayView bytes, int* noCharacter);

} // namespace kovira
