#pragma once
// The report preview window: one page at a time, with page navigation, zoom,
// printing to the report's printer and export to a PDF file.

#include "printing/runtime/ReportDocument.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kovira {

class Dialogs;

// The preview window's title: the report's caption, or, where the document
// carries only its design's name, the caption of the screen that asked for it.
QString previewTitle(const ReportDocument& document);

class QtReportPreview : public QDialog {
    Q_OBJECT
public:
    // `dialogs` asks for the PDF file and reports failures.
    QtReportPreview(const ReportDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);
    ~QtReportPreview() override;

    int currentPage() const { return m_page; }   // 0-based
    double zoom() const { return m_zoom; }       // 1.0 is actual size
    void showPage(int index);
    void setZoom(double zoom);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // "Page width" follows the room the pages are shown in.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PageView;

    void print();
    void exportPdf();
    void zoomChosen(int index);
    void refresh();
    double fitWidthZoom() const;

    ReportDocument m_document;
    Dialogs& m_dialogs;
    int m_page = 0;
    double m_zoom = 1.0;
    bool m_fitWidth = true;

    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
};

} // namespace kovira
