#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kovira {

// 1-based position where the N-th occurrence of Find begins in Text, or 0.
// Occurrences may overlap (the second "aa" of "aaa" begins at 2); case counts.
// N below 1 and an empty Text give 0.
int FindNth(const QString& Find, const QString& Text, int N);

// Text written Count times in a row; a Count of 0 or less gives an empty text.
QString RepeatString(const QString& Text, int Count);

// Text without space characters at either end; tabs and other blanks stay.
QString TrimBoth(const QString& Text);

// Text without the space characters at its end. Names, codes and keys are
// stored so, since the society's books compare text without regard to
// trailing blanks ("CASH A/C " is the head "CASH A/C").
QString TrimTrailingBlanks(const QString& Text);

// Names, codes and keys (account, member and agent numbers, head names,
// kinds, types) compare in memory as both engines compare them: the letters
// A to Z are one in either case, and every other character is only itself,
// whatever Unicode would fold it to ("ı", "ſ", "ä" and the KELVIN SIGN stay
// apart from "I", "S", "Ä" and "K", as in the database).

// Two names, codes or keys are the same as the books compare them: the case
// of A to Z and trailing blanks aside ("Saving" and "SAVING " are one head).
bool SameName(QStringView A, QStringView B);

// Whether the list holds the name, as SameName compares them.
bool ContainsName(const QStringList& Names, QStringView Name);

// Orders two keys as the engines sort them case-blind: with A to Z folded,
// every other character by its code. Negative, 0 or positive.
int CompareNames(QStringView A, QStringView B);

// The key under which a map keeps a name: trailing blanks dropped, A to Z
// in lower case, every other character as it stands. Two names are the same
// (SameName) exactly when their keys are equal.
QString NameKey(QStringView Name);

// The text with the letters a to z in upper case and every other character
// as typed: a typed key upper-cased so that it stays the key the engines
// find ("a12" gives "A12"; "ä12", "ı12" and "ſ12" stay as they are).
QString UpperKeyLetters(QStringView Text);

// Value of the N-th run of digits and points in Text ("Cheque 4521 dt", 1
// gives 4521). A run is read as far as it forms a number: "12.05.2010"
// gives 12.05 and a run of points only gives 0. When Text ends inside a run
// before N runs have ended, that last run is the result ("a1b2c3", 4 gives 3).
// Fewer runs otherwise, an empty Text or N below 1 give 0.
double ExtractNumber(const QString& Text, int N);

// Last day of the month of D (an invalid date for an invalid D).
QDate MonthEndDate(const QDate& D);

// Balance shown on the agents' deposit entry screens: always 0.
double GetDepositBalance(const QString& AcNo);

// N * (N + 1) / 2 for a positive whole N, otherwise 0.
double SumOneToN(double N);

} // namespace kovira
