#pragma once
// The rules for values as the database keeps them and as every layer compares them: texts are
// stored without trailing blanks, names are the same whatever their case and trailing blanks,
// dates are ISO text (NULL for the empty date), name orders sort by a normalised key.
#include <QDate>
#include <QString>
#include <QVariant>

namespace kavendro::store {

// The text without its trailing white space.
QString trimmedRight(const QString& s);
// The same name as the windows mean it: case ignored, trailing blanks ignored.
bool sameName(const QString& a, const QString& b);
// A key for sets and maps of names: equal exactly when sameName() holds.
QString nameKey(const QString& name);
// The text at a field's width: cut to it, or filled with blanks on the right.
QString padded(const QString& s, int width);

// Texts as written: trailing blanks dropped; a value longer than its field throws ErrTooLong
// naming the field.
QString checkedText(const QString& value, int width, const char* field);
QVariant dateValue(const QDate& d);     // NULL for the empty date
QDate dateFrom(const QVariant& v);

// Normalised sort key of a name: upper case, umlauts with their base letter (Ä→A, ß→SS),
// accents removed, trailing blanks dropped. Both engines sort these keys byte-wise.
QString sortKey(const QString& name);

} // namespace kavendro::store
