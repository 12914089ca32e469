#include "members/frmMemberTarij.h"

#include "forms/QtLanguage.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtGridCells.h"
#include "forms/QtScreenCalls.h"
#include "printing/SocietyHeading.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace kovira {

using namespace gridcells;

namespace {

const QString kScreen = QStringLiteral("frmMemberTarij");
const QString kCaption = QStringLiteral("Member Tarij");
constexpr int kFixedRows = 3;
constexpr int kRowHeight = 425;
const QList<GridPrintColumn> kColumns = {{QStringLiteral("Nos."), 705},
                                         {QStringLiteral("Num"), 1110},
                                         {QStringLiteral("Name"), 3495},
                                         {QStringLiteral("Op.Date"), 1350},
                                         {QStringLiteral("Cl.Date"), 1350}};

// The four figures: their box, caption label and caption (text of the
// Gujarati display font).
struct Figure {
    MemberCount figure;
    const char* box;
    const char* label;
    const char* caption;
    const char* english;
};
const Figure kFigures[] = {
    {MemberCount::Opening, "txtOpBal", "Label1", "AOPNImG BELE\u2039S (KUL S\u00BCY)",
     "Opening Balance (Members in All)"},
    {MemberCount::New, "txtNewBal", "Label2", "NVa dakL XYEL S\u00BCY", "New Members Admitted"},
    {MemberCount::Closed, "txtResBal", "Label3", "Ra|NaMUm MmJUR XYEL S\u00BCY", "Resignations Accepted"},
    {MemberCount::Closing, "txtClBal", "Label4", "KLO|mG BELE\u2039S (KUL S\u00BCY)",
     "Closing Balance (Members in All)"},
};

QString caption(const Figure& f)
{
    return QString::fromUtf8(f.caption);
}

} // namespace

frmMemberTarij::frmMemberTarij(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    move(0, 0);
    QList<ControlSpec> controls{
        {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .label = "lblFrm_Dt"},
        {.name = "dtpTo", .kind = FieldKind::Date, .caption = "To", .label = "lblUpToDt"},
        {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK", .sameRow = true},
        // Exit stands with Print under the figures, leaving the grid the
        // room of a desk's least display.
        {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
    };
    for (const Figure& f : kFigures)
        controls << ControlSpec{.name = f.box, .kind = FieldKind::Display, .caption = caption(f), .width = 10,
                                .label = f.label};
    controls << ControlSpec{.name = "Label6", .kind = FieldKind::Label, .caption = "Double Click to View Report"}
             << ControlSpec{.name = "Label5", .kind = FieldKind::Label, .caption = QString(QChar(0x2191)),
                            .sameRow = true}
             << ControlSpec{.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"};
    auto* layout = new QHBoxLayout(this);
    m_form = std::make_unique<QtForm>(session, this, controls);
    layout->addWidget(m_form->widget());
    m_grid = new QTableWidget(kFixedRows, int(kColumns.size()), this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    layout->addWidget(m_grid, 1);

    const QFont gujarati = GujaratiDisplayFont(m_session, 12);
    for (const Figure& f : kFigures) {
        QLabel* label = m_form->get<QLabel>(QString::fromLatin1(f.label));
        ShowGujaratiCaption(m_session, label, QString::fromLatin1(f.english), gujarati.pointSizeF());
        label->installEventFilter(this);
        m_form->widget(QString::fromLatin1(f.box))->installEventFilter(this);
    }
    m_form->setText(QStringLiteral("dtpFrom"), m_session.FinYearStart.toString(QStringLiteral("dd/MM/yyyy")));
    m_form->proposeWorkingDate({QStringLiteral("dtpTo")});

    m_grid->horizontalHeader()->setVisible(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setMinimumSize(560, 450);
    for (int c = 0; c < kColumns.size(); ++c)
        m_grid->setColumnWidth(c, twipsToPixels(kColumns[c].width));
    m_grid->setRowCount(50);
    ShowListTitle();
    m_grid->setFont(m_session.Font1);

    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmMemberTarij::~frmMemberTarij()
{
    screens::disconnectChildren(this);
}

bool frmMemberTarij::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (const Figure& f : kFigures)
            if (watched->objectName() == QLatin1String(f.label) || watched->objectName() == QLatin1String(f.box)) {
                showList(f.figure);
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

void frmMemberTarij::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdOK"), [&] {
        const auto [from, to] =
            screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"), QStringLiteral("dtpTo"), kCaption);
        int counts[3] = {};
        for (int i = 0; i < 3; ++i) {
            counts[i] = CountMembers(m_session.db(), kFigures[i].figure, from, to);
            m_form->setText(QString::fromLatin1(kFigures[i].box), QString::number(counts[i]));
        }
        m_form->setText(QStringLiteral("txtClBal"), QString::number(counts[0] + counts[1] - counts[2]));
    });
}

void frmMemberTarij::showList(MemberCount figure)
{
    guarded(m_session, kScreen, QStringLiteral("List"), [&] {
        const auto [from, to] =
            screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"), QStringLiteral("dtpTo"), kCaption);
        const QList<CountedMember> members = MembersOf(m_session.db(), figure, from, to);
        m_listHeading = MemberListHeading(figure, from, to);
        m_grid->setRowCount(kFixedRows);
        ShowListTitle();
        // Two empty rows stand below the list.
        m_grid->setRowCount(kFixedRows + int(members.size()) + 2);
        for (int k = 0; k < members.size(); ++k) {
            const CountedMember& m = members[k];
            const int r = kFixedRows + k;
            setCell(m_grid, r, 0, QString::number(k + 1));
            setCell(m_grid, r, 1, m.mno);
            setCell(m_grid, r, 2, m.name);
            setCell(m_grid, r, 3, m.opened.toString(QStringLiteral("dd/MM/yyyy")));
            setCell(m_grid, r, 4,
                    figure == MemberCount::Closed ? m.closed.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        }
    });
}

void frmMemberTarij::ShowListTitle()
{
    setRowText(m_grid, 0, societyName(m_session));
    setRowText(m_grid, 1, m_listHeading);
    for (int c = 0; c < kColumns.size(); ++c)
        setCell(m_grid, 2, c, kColumns[c].heading);
    const QFont verdana(QStringLiteral("Verdana"), 10);
    styleHeadingRow(m_grid, 0, {m_grid->font(), Qt::black, kRowHeight});
    styleHeadingRow(m_grid, 1, {verdana, Qt::black, kRowHeight});
    styleHeadingRow(m_grid, 2, {verdana, Qt::black, kRowHeight});
}

void frmMemberTarij::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint"), [&] {
        GridPrintPage page;
        page.titles << cell(m_grid, 0, 0) << cell(m_grid, 1, 0);
        m_session.dlg().printReport(
            gridDocument(kColumns, printedRows(m_grid, kFixedRows, int(kColumns.size())), page));
    });
}

QWidget* openfrmMemberTarij(Session& session, QWidget* parent)
{
    return new frmMemberTarij(session, parent);
}

} // namespace kovira
