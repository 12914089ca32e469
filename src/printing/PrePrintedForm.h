#pragma once
// Printing onto pre-printed stationery (receipts, certificates, notices): the
// caller gathers one record per form, already formatted as text, and names a
// layout section of Cust_Rept_INI.INI, which places up to 55 fields in twips
// (FieldName, FieldTop, FieldLeft, FieldWidth, FieldHeight, FieldAlignment,
// FieldFont, FieldFontSize, FieldFontStyle, FieldFontEffects, offset by
// ReportTop and ReportLeft), optionally over a picture of the blank form
// (BackImageYN, BackImageName, ReportHeight, ReportWidth).

#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"

#include <QString>

#include <functional>

namespace kovira {

class Session;

// The most fields a pre-printed layout places.
constexpr int kPrePrintedFields = 55;

// Lays the records out on the section's layout: one detail band per record,
// in order. Points the session's CustReptIni at Cust_Rept_INI.INI of the data
// folder (creating the file when missing). Throws KoviraError for a layout it
// cannot place: no ReportHeight above 0 (every form would print over the
// first), a FieldTop or FieldLeft entry that is not a number, a number out of
// the layout's range, a field list shorter than FieldName, a field the records
// do not hold, or (with a background) a size that is not a number or a picture
// that cannot be read.
ReportDocument BuildPrePrintedForm(Session& session, const ReportRows& records, const QString& section);

// The value of one key of a layout section ("" when the section lacks it).
using PrePrintedKeys = std::function<QString(const QString& key)>;
// The same from keys the caller gives (a layout being designed, not yet
// saved); `section` names the layout in messages and titles the document.
ReportDocument BuildPrePrintedForm(const PrePrintedKeys& keys, const ReportRows& records, const QString& section);

// Builds the forms and prints them at once when the section's DirectPrint is
// "Y"; otherwise shows the preview. A section without DirectPrint gets
// DirectPrint=N written into it and previews.
void PrintPrePrintedForm(Session& session, const ReportRows& records, const QString& section);

} // namespace kovira
