#pragma once
// The page model: what a rendered report is, page by page, before it goes to
// a preview, a printer or a PDF file. Every item is placed in twips from the
// paper's top-left corner.

#include "printing/runtime/ReportDesign.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace kovira {

enum class ItemKind { Text, Line, Box, Image };

struct ReportItem {
    ItemKind kind = ItemKind::Text;
    QString name;      // the control it comes from
    QString section;   // the band it was printed in
    // Text, box and image: the area. Line: from rect.topLeft() by
    // (rect.width(), rect.height()), either of which may be 0.
    QRect rect;
    QString text;
    ReportFont font;
    ReportAlign alignment = ReportAlign::Left;
    bool wrap = false;
    QImage image;
    int lineWidth = 0;
    // The row of the data this item was printed for, -1 outside the detail band.
    int row = -1;
};

struct ReportPage {
    QList<ReportItem> items;

    // The first item of that control name (without regard to case), or null.
    const ReportItem* find(const QString& name) const;
    // Every item of that control name, top to bottom as printed.
    QList<ReportItem> all(const QString& name) const;
};

struct ReportDocument {
    QString title;
    int paperWidth = 11906;    // twips
    int paperHeight = 16838;
    // The printer this job goes to; empty for the system's default printer.
    QString printerName;
    QList<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    // Every item of that control name over all pages.
    QList<ReportItem> all(const QString& name) const;
    // The texts of the items of that control name over all pages.
    QStringList texts(const QString& name) const;
};

} // namespace kovira
