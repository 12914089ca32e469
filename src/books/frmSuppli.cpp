#include "books/frmSuppli.h"

#include "books/QtDayControl.h"
#include "books/Supplementary.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "printing/runtime/ReportDocument.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmSuppli");
const QString kTitle = QStringLiteral("Daily Supplementary");

} // namespace

frmSuppli::frmSuppli(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .label = "lblTranDate_0"},
            {.name = "Combo1", .kind = FieldKind::Combo, .caption = "Type", .label = "lblTranDate_1", .sameRow = true},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK", .sameRow = true},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print", .sameRow = true},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit", .sameRow = true},
            {.name = "VSFlexGrid2", .kind = FieldKind::Grid, .width = 2},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 5, .sameRow = true},
        });
    m_kinds = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid2"));
    m_listing = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));

    auto* sides = m_form->get<QComboBox>(QStringLiteral("Combo1"));
    sides->addItems({"CREDIT", "DEBIT", "CREDIT/ DEBIT"});
    sides->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    sides->setCurrentIndex(0);

    m_kinds->setHorizontalHeaderLabels({QStringLiteral("Options"), QString()});
    m_kinds->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: blue; font-weight: bold; }"));
    m_kinds->setColumnWidth(0, 2940 / 15);
    m_kinds->setColumnHidden(1, true);
    m_kinds->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_kinds->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_kinds->setSelectionMode(QAbstractItemView::SingleSelection);
    const QList<SupplementaryKind>& list = SupplementaryKinds();
    m_kinds->setRowCount(int(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        daycontrol::setCell(m_kinds, i, 0, list[i].name);
        daycontrol::setCell(m_kinds, i, 1, list[i].code);
    }

    m_listing->horizontalHeader()->setVisible(false);
    m_listing->setFont(QFont(QStringLiteral("Verdana"), 10));
    const int twips[] = {1155, 3705, 1350, 1350, 2700};
    for (int c = 0; c < 5; ++c)
        m_listing->setColumnWidth(c, twips[c] / 15);
    m_listing->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_form->proposeWorkingDate({QStringLiteral("dtpTranDate")});
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    connect(m_kinds, &QTableWidget::currentCellChanged, this, [this] { WriteListHeading(); });
    if (auto* date = m_form->get<QLineEdit>(QStringLiteral("dtpTranDate")))
        connect(date, &QLineEdit::editingFinished, this, [this] { MarkKindsWithEntries(); });
    m_kinds->setCurrentCell(int(list.size()) - 1, 0);
    MarkKindsWithEntries();
    WriteListHeading();
}

frmSuppli::~frmSuppli()
{
    daycontrol::disconnectControls(this);
}

void frmSuppli::MarkKindsWithEntries()
{
    const auto date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
    if (!date || !date->isValid())
        return;
    guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
        for (int r = 0; r < m_kinds->rowCount(); ++r) {
            const bool posted = SupplementaryKindHasEntries(m_session.db(), daycontrol::cellText(m_kinds, r, 1), *date);
            if (QTableWidgetItem* item = m_kinds->item(r, 0))
                item->setForeground(posted ? QColor(255, 0, 0) : QColor(0, 0, 0));
        }
    });
}

void frmSuppli::WriteListHeading()
{
    m_listing->clearSpans();
    m_listing->clearContents();
    m_listing->setRowCount(3);
    const int row = m_kinds->currentRow();
    if (row < 0 || row >= SupplementaryKinds().size())
        return;
    const auto date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
    const QList<QStringList> headings = SupplementaryHeadings(m_session, date.value_or(QDate()),
                                                              SupplementaryKinds().at(row),
                                                              m_form->text(QStringLiteral("Combo1")));
    const int heights[] = {650, 550, 550};
    for (int r = 0; r < 3; ++r) {
        m_listing->setRowHeight(r, heights[r] / 15);
        for (int c = 0; c < 5; ++c)
            daycontrol::setCell(m_listing, r, c, headings[r].value(c),
                                r == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    m_listing->setSpan(0, 0, 1, 5);
    m_listing->setSpan(1, 0, 1, 4);
    QFont name = m_listing->font();
    name.setBold(true);
    name.setPointSize(13);
    m_listing->item(0, 0)->setFont(name);
}

void frmSuppli::cmdOK()
{
    WriteListHeading();
    guarded(m_session, kScreen, QStringLiteral("cmdOK_Click"), [&] {
        const auto date = daycontrol::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), kTitle,
                                                QStringLiteral("transaction date"));
        const int row = m_kinds->currentRow();
        if (!date || row < 0 || row >= SupplementaryKinds().size())
            return;
        const QString sideText = m_form->text(QStringLiteral("Combo1"));
        const SupplementarySide side = sideText == QLatin1String("CREDIT") ? SupplementarySide::Credit
            : sideText == QLatin1String("DEBIT")                          ? SupplementarySide::Debit
                                                                          : SupplementarySide::Both;
        const QList<SupplementaryLine> lines =
            SupplementaryListing(m_session, *date, SupplementaryKinds().at(row), side);
        m_listing->setRowCount(3 + int(lines.size()));
        for (int i = 0; i < lines.size(); ++i) {
            const SupplementaryLine& line = lines[i];
            const int r = 3 + i;
            if (line.kind == SupplementaryLine::Kind::Section) {
                daycontrol::setCell(m_listing, r, 0, line.cells.value(0), Qt::AlignCenter);
                m_listing->setSpan(r, 0, 1, 5);
                m_listing->item(r, 0)->setBackground(QColor(224, 224, 224));
                QFont bold = m_listing->font();
                bold.setBold(true);
                m_listing->item(r, 0)->setFont(bold);
                m_listing->setRowHeight(r, 400 / 15);
                continue;
            }
            for (int c = 0; c < 5; ++c) {
                daycontrol::setCell(m_listing, r, c, line.cells.value(c),
                                    c == 2 || c == 3 ? Qt::AlignRight | Qt::AlignVCenter
                                                     : Qt::AlignLeft | Qt::AlignVCenter);
                if (line.kind == SupplementaryLine::Kind::Total) {
                    QFont bold = m_listing->font();
                    bold.setBold(true);
                    m_listing->item(r, c)->setFont(bold);
                }
            }
        }
    });
}

void frmSuppli::cmdPrint()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint_Click"), [&] {
        QList<QStringList> headings;
        for (int r = 0; r < 3 && r < m_listing->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << daycontrol::cellText(m_listing, r, c);
            headings << cells;
        }
        QList<SupplementaryLine> lines;
        for (int r = 3; r < m_listing->rowCount(); ++r) {
            SupplementaryLine line;
            for (int c = 0; c < 5; ++c)
                line.cells << daycontrol::cellText(m_listing, r, c);
            if (m_listing->columnSpan(r, 0) == 5)
                line.kind = SupplementaryLine::Kind::Section;
            else if (line.cells.value(1) == QLatin1String("Total Amount"))
                line.kind = SupplementaryLine::Kind::Total;
            else
                line.kind = line.cells.join(QString()).isEmpty() ? SupplementaryLine::Kind::Empty
                                                                  : SupplementaryLine::Kind::Data;
            lines << line;
        }
        m_session.dlg().previewReport(SupplementaryDocument(headings, lines));
    });
}

QWidget* openfrmSuppli(Session& session, QWidget* parent)
{
    return new frmSuppli(session, parent);
}

} // namespace kovira
