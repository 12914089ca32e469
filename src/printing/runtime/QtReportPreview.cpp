#include "printing/runtime/QtReportPreview.h"

#include "core/Dialogs.h"
#include "platform/Errors.h"
#include "printing/runtime/QtReportPrinter.h"
#include "printing/runtime/ReportPainter.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kovira {

// Draws the current page on white paper at the chosen zoom.
class QtReportPreview::PageView : public QWidget {
public:
    // The dark margin round the paper.
    static constexpr int kGap = 12;

    explicit PageView(QtReportPreview& preview) : m_preview(preview) { setObjectName(QStringLiteral("pageView")); }

    double dotsPerInch() const { return logicalDpiX() * m_preview.m_zoom; }
    void updateSize()
    {
        const double scale = dotsPerInch() / kTwipsPerInch;
        const ReportDocument& d = m_preview.m_document;
        setFixedSize(int(d.paperWidth * scale) + 2 * kGap, int(d.paperHeight * scale) + 2 * kGap);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        const double scale = dotsPerInch() / kTwipsPerInch;
        const ReportDocument& d = m_preview.m_document;
        const QRectF paper(kGap, kGap, d.paperWidth * scale, d.paperHeight * scale);
        p.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60));
        p.fillRect(paper, Qt::white);
        if (m_preview.m_page >= 0 && m_preview.m_page < d.pageCount()) {
            p.translate(paper.topLeft());
            paintReportPage(p, d.pages[m_preview.m_page], dotsPerInch());
        }
    }

private:
    QtReportPreview& m_preview;
};

namespace {

struct ZoomChoice {
    const char* caption;
    double zoom;   // 0 fits the page's width
};

const ZoomChoice kZoomChoices[] = {{"Page width", 0}, {"50%", 0.5},   {"75%", 0.75}, {"100%", 1.0},
                                   {"125%", 1.25},    {"150%", 1.5}, {"200%", 2.0}};

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

QString previewTitle(const ReportDocument& document)
{
    // A design's own name ("rptDayBook", "Kovira - rptBankSlip (DataReport)")
    // says nothing to the clerk: the screen that asked for the report names it.
    static const QRegularExpression designName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$|\\(DataReport\\)"));
    const QString title = document.title.trimmed();
    if (!title.isEmpty() && !designName.match(title).hasMatch())
        return title;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && !sub->windowTitle().trimmed().isEmpty())
            return sub->windowTitle().trimmed();
    if (QWidget* active = QApplication::activeWindow(); active && !active->windowTitle().trimmed().isEmpty()
                                                        && !qobject_cast<QDialog*>(active))
        return active->windowTitle().trimmed();
    return QStringLiteral("Report preview");
}

QtReportPreview::QtReportPreview(const ReportDocument& document, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_document(document), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmReportPreview"));
    setWindowTitle(previewTitle(document));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(900, 700);

    auto* bar = new QHBoxLayout;
    m_first = button(QStringLiteral("cmdFirst"), QStringLiteral("|<"), this);
    m_previous = button(QStringLiteral("cmdPrevious"), QStringLiteral("<"), this);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_next = button(QStringLiteral("cmdNext"), QStringLiteral(">"), this);
    m_last = button(QStringLiteral("cmdLast"), QStringLiteral(">|"), this);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    for (const ZoomChoice& z : kZoomChoices)
        m_zoomBox->addItem(QString::fromLatin1(z.caption));
    QPushButton* printButton = button(QStringLiteral("cmdPrint"), QStringLiteral("&Print..."), this);
    QPushButton* exportButton = button(QStringLiteral("cmdExport"), QStringLiteral("Export &PDF..."), this);
    QPushButton* closeButton = button(QStringLiteral("cmdClose"), QStringLiteral("&Close"), this);
    bar->addWidget(m_first);
    bar->addWidget(m_previous);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(16);
    bar->addWidget(m_zoomBox);
    bar->addStretch();
    bar->addWidget(printButton);
    bar->addWidget(exportButton);
    bar->addWidget(closeButton);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPages"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(*this);
    m_scroll->setWidget(m_view);
    m_scroll->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { showPage(m_document.pageCount() - 1); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, &QtReportPreview::zoomChosen);
    connect(printButton, &QPushButton::clicked, this, &QtReportPreview::print);
    connect(exportButton, &QPushButton::clicked, this, &QtReportPreview::exportPdf);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    m_zoom = fitWidthZoom();
    refresh();
}

QtReportPreview::~QtReportPreview() = default;

void QtReportPreview::showPage(int index)
{
    const int count = m_document.pageCount();
    m_page = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    m_scroll->verticalScrollBar()->setValue(0);
    refresh();
}

void QtReportPreview::setZoom(double zoom)
{
    m_fitWidth = false;
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    refresh();
}

double QtReportPreview::fitWidthZoom() const
{
    // The room inside the pages' area, beside the upright scroll bar that a
    // page taller than the window brings, less the margins round the paper.
    const int bar = m_scroll->verticalScrollBar()->sizeHint().width();
    const double available =
        std::max(200, m_scroll->contentsRect().width() - bar - 2 * PageView::kGap - 8);
    const double paperInches = double(m_document.paperWidth) / kTwipsPerInch;
    return std::clamp(available / (paperInches * m_view->logicalDpiX()), 0.1, 8.0);
}

void QtReportPreview::zoomChosen(int index)
{
    if (index < 0 || index >= int(std::size(kZoomChoices)))
        return;
    if (kZoomChoices[index].zoom == 0) {
        m_fitWidth = true;
        m_zoom = fitWidthZoom();
        refresh();
    } else {
        setZoom(kZoomChoices[index].zoom);
    }
}

void QtReportPreview::refresh()
{
    const int count = m_document.pageCount();
    m_pageLabel->setText(QStringLiteral("Page %1 of %2").arg(count == 0 ? 0 : m_page + 1).arg(count));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    m_last->setEnabled(m_page + 1 < count);
    m_view->updateSize();
}

bool QtReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own size is taken before its layout has sized the pages'
    // area: the area's size is the one the page fits.
    if (watched == m_scroll && event->type() == QEvent::Resize && m_fitWidth && m_view) {
        m_zoom = fitWidthZoom();
        refresh();
    }
    return QDialog::eventFilter(watched, event);
}

void QtReportPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: showPage(m_page + 1); return;
    case Qt::Key_PageUp: showPage(m_page - 1); return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(m_document.pageCount() - 1);
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

void QtReportPreview::print()
{
    try {
        printReportDocument(m_document, this, true);
    } catch (const KoviraError& e) {
        ErrorReport report;
        report.screen = QStringLiteral("Report preview");
        report.procedure = QStringLiteral("Print");
        report.description = e.description();
        m_dialogs.error(report);
    }
}

void QtReportPreview::exportPdf()
{
    FileRequest request;
    request.kind = FileChoice::Save;
    request.title = QStringLiteral("Export to PDF");
    request.filter = QStringLiteral("PDF files (*.pdf)");
    QString path = m_dialogs.chooseFile(request);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    try {
        writeReportPdf(m_document, path);
    } catch (const KoviraError& e) {
        ErrorReport report;
        report.screen = QStringLiteral("Report preview");
        report.procedure = QStringLiteral("Export");
        report.description = e.description();
        m_dialogs.error(report);
    }
}

} // namespace kovira
