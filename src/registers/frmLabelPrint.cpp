#include "registers/frmLabelPrint.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtLanguage.h"
#include "registers/MemberLabels.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmLabelPrint");
const QString kTitle = QStringLiteral("Member Label Print");

} // namespace

frmLabelPrint::frmLabelPrint(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 3},
            {.name = "ProgressBar1", .kind = FieldKind::Progress},
            {.name = "Frame1", .kind = FieldKind::Frame, .width = 2},
            {.name = "optSelectAll", .kind = FieldKind::Option, .caption = "Select All", .in = "Frame1"},
            {.name = "optdeSelectAll", .kind = FieldKind::Option, .caption = "deSelect All", .in = "Frame1"},
            {.name = "cmdLoad", .kind = FieldKind::Button, .caption = "Load"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    // Captions from the language settings first: the list's headings are the screen's own.
    ApplyLanguage(session, *this);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Mark"), QStringLiteral("Mno"), QStringLiteral("Name")});
    m_grid->setColumnWidth(0, 510 / 15);
    m_grid->setColumnWidth(1, 960 / 15);
    m_grid->setColumnWidth(2, 3330 / 15);
    KeepHeadingsWhole(m_grid);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (session.isGujarati()) {
        QFont own = session.Font1;
        own.setPointSize(12);
        m_grid->setFont(own);
    }
    screens::toggleMarksByKeys(m_grid, [this](int row) { toggleMark(row); });
    m_form->widget(QStringLiteral("ProgressBar1"))->hide();
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        toggleMark(row);
        if (QTableWidgetItem* mark = m_grid->item(row, 0); mark && !mark->text().isEmpty())
            mark->setForeground(QColor(0, 0, 255));
    });
    connect(m_form->get<QRadioButton>(QStringLiteral("optSelectAll")), &QRadioButton::toggled, this,
            [this](bool on) {
                if (on)
                    markAll(true);
            });
    connect(m_form->get<QRadioButton>(QStringLiteral("optdeSelectAll")), &QRadioButton::toggled, this,
            [this](bool on) {
                if (on)
                    markAll(false);
            });
    m_form->onClick(QStringLiteral("cmdLoad"), [this] { loadMembers(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { printLabels(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
}

frmLabelPrint::~frmLabelPrint()
{
    m_grid->removeEventFilter(this);
}

void frmLabelPrint::loadMembers()
{
    guarded(m_session, kScreen, QStringLiteral("cmdLoad"), [&] {
        const QList<LabelMember> members = OpenLabelMembers(m_session.db());
        auto* progress = m_form->get<QProgressBar>(QStringLiteral("ProgressBar1"));
        progress->setRange(0, int(members.size()));
        progress->setValue(0);
        progress->show();
        m_grid->setRowCount(0);
        // The members, then two empty rows.
        m_grid->setRowCount(int(members.size()) + 2);
        for (int r = 0; r < members.size(); ++r) {
            const LabelMember& m = members[r];
            m_grid->setItem(r, 0, new QTableWidgetItem(m.mark));
            m_grid->setItem(r, 1, new QTableWidgetItem(m.mno));
            m_grid->setItem(r, 2, new QTableWidgetItem(m.name));
            progress->setValue(r + 1);
            if (r % 200 == 0)
                QApplication::processEvents();
        }
        progress->hide();
    });
}

void frmLabelPrint::toggleMark(int row)
{
    const QTableWidgetItem* mno = m_grid->item(row, 1);
    if (row < 0 || !mno || mno->text().isEmpty())
        return;
    QTableWidgetItem* mark = m_grid->item(row, 0);
    const bool marked = mark->text() != QLatin1String("Y");
    if (!guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1"),
                 [&] { SetLabelMark(m_session.db(), mno->text(), marked); }))
        return;
    mark->setText(marked ? QStringLiteral("Y") : QString());
    QFont bold = mark->font();
    bold.setBold(true);
    mark->setFont(bold);
    m_grid->setCurrentCell(row, 0);
}

void frmLabelPrint::markAll(bool marked)
{
    if (!guarded(m_session, kScreen, QStringLiteral("SelectAll"), [&] { SetAllLabelMarks(m_session.db(), marked); }))
        return;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (QTableWidgetItem* mark = m_grid->item(r, 0); mark && m_grid->item(r, 1))
            mark->setText(marked ? QStringLiteral("Y") : QString());
}

void frmLabelPrint::printLabels()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint"), [&] {
        const ReportRows rows = LabelRows(m_session.db());
        if (rows.rowCount() == 0) {
            Notice(m_session, kTitle, QStringLiteral("No member is marked for label printing."),
                   MessageIcon::Information);
            return;
        }
        ReportDocument doc = labelDocument(m_session, rows);
        doc.title = kTitle;
        m_session.dlg().previewReport(doc);
    });
}

QWidget* openfrmLabelPrint(Session& session, QWidget* parent)
{
    return new frmLabelPrint(session, parent);
}

} // namespace kovira
