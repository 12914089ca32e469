#include "members/frmSakhPatrak.h"

#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "members/AgriStatements.h"
#include "platform/db/Database.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmSakhPatrak");
const QString kCaption = QStringLiteral("Sakh Patrak");
const QString kRegNo = QStringLiteral("txtRegNo");
const QString kMno = QStringLiteral("txtMno");

// Where each column of a statement stands in the three grids (0-based rows
// under the headings; column 0 the survey numbers, 1 hectares, 2 ares).
struct LandCell {
    int grid;
    int row;
    int column;
    const char* field;
    const char* caption;
};
const LandCell kCells[] = {
    {0, 0, 0, "OwnJaminSarve", "own land, survey numbers"},
    {0, 0, 1, "OwnH", "own land, hectares"},
    {0, 0, 2, "OwnR", "own land, ares"},
    {0, 1, 0, "OthJaminSarve", "other land, survey numbers"},
    {0, 1, 1, "OthH", "other land, hectares"},
    {0, 1, 2, "OthR", "other land, ares"},
    {0, 2, 1, "TotH", "total land, hectares"},
    {0, 2, 2, "TotR", "total land, ares"},
    {1, 0, 0, "EkrarJaminSarve", "land under agreement, survey numbers"},
    {1, 0, 1, "EkrarJaminH", "land under agreement, hectares"},
    {1, 0, 2, "EkrarJaminR", "land under agreement, ares"},
    {2, 0, 1, "KhetiAkashiH", "rain-fed farmland, hectares"},
    {2, 0, 2, "KhetiAkashiR", "rain-fed farmland, ares"},
    {2, 1, 1, "KhetiKuwaH", "farmland watered from wells, hectares"},
    {2, 1, 2, "KhetiKuwaR", "farmland watered from wells, ares"},
    {2, 2, 1, "KhetiTalavH", "farmland watered from ponds, hectares"},
    {2, 2, 2, "KhetiTalavR", "farmland watered from ponds, ares"},
    {2, 3, 1, "KhetiTotH", "total farmland, hectares"},
    {2, 3, 2, "KhetiTotR", "total farmland, ares"},
};
// The data rows of each grid; the row after them (grids 1 and 3) is the total.
const int kDataRows[3] = {2, 1, 3};
const int kRows[3] = {3, 1, 4};

bool isTotal(int grid, int row)
{
    return grid != 1 && row == kDataRows[grid];
}

// A cell takes typing only while the statement's fields are open.
class LandCellDelegate : public QStyledItemDelegate {
public:
    LandCellDelegate(QtMasterForm* screen, QObject* parent) : QStyledItemDelegate(parent), m_screen(screen) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (m_screen->fieldsLocked())
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

private:
    QtMasterForm* m_screen;
};

QtMasterForm::Setup statementSetup()
{
    auto s = QtMasterForm::Setup::overTable(kScreen, kCaption, QStringLiteral("SakhPatrak"), QStringLiteral("RegNo"),
                                            kRegNo);
    s.lookups.insert(kMno, {QStringLiteral("MMMember"), QStringLiteral("Name"), QStringLiteral("Mno")});
    s.changeStatusFields = {kRegNo, kMno, QStringLiteral("txtJaminMahesulAmt"), QStringLiteral("txtTotKuwa"),
                            QStringLiteral("txtTotKuwaPump")};
    s.controls = {
        {.name = "txtRegNo", .kind = FieldKind::Number, .caption = "Reg.No", .column = "RegNo", .width = 6, .tag = "1",
         .label = "lblRegNo"},
        // The register number, the member and his name on one row, over the
        // columns of the amounts' row: the grids keep their rows in sight.
        {.name = "txtMno", .kind = FieldKind::Text, .caption = "Member No", .column = "Mno", .width = 6, .tag = "1",
         .label = "lblMno", .sameRow = true},
        {.name = "txtName", .kind = FieldKind::Display, .caption = "Name", .width = 50, .tag = "1",
         .label = "lblName", .sameRow = true},
        {.name = "Label2", .kind = FieldKind::Label, .caption = "Land Held", .tag = "1"},
        {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 3},
        {.name = "Label1", .kind = FieldKind::Label, .caption = "Land under Agreement", .tag = "1"},
        {.name = "MSFlexGrid2", .kind = FieldKind::Grid, .width = 3},
        {.name = "Label3", .kind = FieldKind::Label, .caption = "Farmland by Source of Water", .tag = "1"},
        {.name = "MSFlexGrid3", .kind = FieldKind::Grid, .width = 3},
        {.name = "txtJaminMahesulAmt", .kind = FieldKind::Amount, .caption = "Mahesul Amt",
         .column = "JaminMahesulAmt", .width = 10, .tag = "1", .label = "lblJaminMahesulAmt", .noSign = true},
        {.name = "txtTotKuwa", .kind = FieldKind::Number, .caption = "Tot Kuwa", .column = "TotKuwa", .width = 6,
         .tag = "1", .label = "lblTotKuwa", .sameRow = true},
        {.name = "txtTotKuwaPump", .kind = FieldKind::Number, .caption = "Kuwa Pump", .column = "TotKuwaPump",
         .width = 6, .tag = "1", .label = "lblTotKuwaPump", .sameRow = true},
        {.name = "txtDetail", .kind = FieldKind::Memo, .caption = "Detail", .column = "Detail", .width = 250,
         .tag = "1", .label = "lblDetail"},
        {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
    };
    return s;
}

} // namespace

frmSakhPatrak::frmSakhPatrak(Session& session, QWidget* parent) : QtMasterForm(session, statementSetup(), parent)
{
    move(0, 0);
    for (int g = 0; g < 3; ++g) {
        QTableWidget* grid = form().get<QTableWidget>(QStringLiteral("MSFlexGrid%1").arg(g + 1));
        m_grids[g] = grid;
        grid->setRowCount(kRows[g]);
        grid->setItemDelegate(new LandCellDelegate(this, grid));
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
        connect(grid, &QTableWidget::itemChanged, this, [this, g](QTableWidgetItem* item) { cellEdited(g, item); });
    }
    // The statement prints nothing.
    button(QStringLiteral("cmdPrint"))->setEnabled(false);
    load();
    // After the screen is localised, which leaves the grids' headings blank.
    ArrangeLandGrids();
}

void frmSakhPatrak::ArrangeLandGrids()
{
    const QString language = session().Language;
    auto caption = [&](const char* key, const char* fallback) {
        return LanguageCaptionIn(session(), language, QString::fromLatin1(key), QString::fromLatin1(fallback)).text;
    };
    const QStringList rowLabels[3] = {
        {caption("lblOwnJamin", "Own Land"), caption("lblOthJamin", "Other Land"), caption("lblTotJamin", "Total")},
        {caption("lblEkrarJamin", "Agreement")},
        {caption("lblKhetiAkash", "Rain-fed"), caption("lblKhetiKuwa", "Wells"), caption("lblKhetiTalav", "Ponds"),
         caption("lblKhetiTot", "Total")},
    };
    for (int g = 0; g < 3; ++g) {
        QTableWidget* grid = m_grids[g];
        grid->setHorizontalHeaderLabels({caption("lblSarve", "Survey No"), caption("lblHect", "Hect."),
                                         caption("lblAre", "Are")});
        grid->setVerticalHeaderLabels(rowLabels[g]);
        grid->verticalHeader()->setVisible(true);
        grid->setColumnWidth(0, 1550 / 15);
        grid->setColumnWidth(1, 1050 / 15);
        grid->setColumnWidth(2, 1050 / 15);
        if (language == QLatin1String("Gujarati")) {
            QFont f = grid->font();
            f.setPointSize(11);
            grid->setFont(f);
        }
        const int height = grid->horizontalHeader()->sizeHint().height() + 4
                           + grid->rowCount() * grid->verticalHeader()->defaultSectionSize();
        grid->setFixedHeight(height);
    }
    // The farmland has no survey numbers.
    m_grids[2]->setColumnHidden(0, true);
}

void frmSakhPatrak::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    m_filling = true;
    for (const LandCell& c : kCells) {
        const QVariant v = row.value(QString::fromLatin1(c.field));
        QString text;
        if (!v.isNull())
            text = c.column == 0 ? v.toString() : numberText(v.toDouble());
        QTableWidgetItem* item = m_grids[c.grid]->item(c.row, c.column);
        if (!item) {
            item = new QTableWidgetItem;
            if (isTotal(c.grid, c.row))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grids[c.grid]->setItem(c.row, c.column, item);
        }
        item->setText(text);
    }
    m_filling = false;
    const QString mno = row.value(QStringLiteral("Mno")).toString();
    form().setText(QStringLiteral("txtName"),
                   mno.trimmed().isEmpty() ? QString() : GetAccountName(session(), mno, QStringLiteral("MEMB")));
}

void frmSakhPatrak::clearFields()
{
    QtMasterForm::clearFields();
    m_filling = true;
    for (const LandCell& c : kCells)
        if (QTableWidgetItem* item = m_grids[c.grid]->item(c.row, c.column))
            item->setText(QString());
    m_filling = false;
}

void frmSakhPatrak::cellEdited(int grid, QTableWidgetItem* item)
{
    if (m_filling || !item)
        return;
    changeStatus();
    if (item->column() != 0)
        recomputeTotals(grid);
}

// The total row of land held and of farmland: the plain sum of each area
// column, ares not carried into hectares; empty while a cell holds something
// that is not a number.
void frmSakhPatrak::recomputeTotals(int g)
{
    if (g == 1)
        return;
    QTableWidget* grid = m_grids[g];
    m_filling = true;
    for (int column = 1; column <= 2; ++column) {
        double sum = 0;
        bool whole = true;
        for (int r = 0; r < kDataRows[g]; ++r) {
            const QTableWidgetItem* item = grid->item(r, column);
            const auto v = parseTypedDecimal(item ? item->text() : QString());
            whole = whole && v.has_value();
            sum += v.value_or(0);
        }
        QTableWidgetItem* total = grid->item(kDataRows[g], column);
        if (!total) {
            total = new QTableWidgetItem;
            total->setFlags(total->flags() & ~Qt::ItemIsEditable);
            grid->setItem(kDataRows[g], column, total);
        }
        total->setText(whole ? numberText(sum) : QString());
    }
    m_filling = false;
}

void frmSakhPatrak::fillRecord(QSqlRecord& row)
{
    QtMasterForm::fillRecord(row);
    double totals[3][3] = {};
    for (const LandCell& c : kCells) {
        const QTableWidgetItem* item = m_grids[c.grid]->item(c.row, c.column);
        const QString text = item ? item->text() : QString();
        const QString field = QString::fromLatin1(c.field);
        if (c.column == 0) {
            row.setValue(field, text.trimmed());
            continue;
        }
        if (isTotal(c.grid, c.row)) {
            row.setValue(field, totals[c.grid][c.column]);
            continue;
        }
        const auto area = parseTypedDecimal(text);
        if (!area) {
            m_grids[c.grid]->setCurrentCell(c.row, c.column);
            m_grids[c.grid]->setFocus();
            refuseWithNotice(session(), windowTitle(),
                             QStringLiteral("The %1 \"%2\" is not a number. Type digits with at most one decimal "
                                            "point, without commas or letters.")
                                 .arg(QString::fromLatin1(c.caption), text.trimmed()));
        }
        row.setValue(field, *area);
        totals[c.grid][c.column] += *area;
    }
    const QString mno = row.value(QStringLiteral("Mno")).toString().trimmed();
    if (!mno.isEmpty())
        row.setValue(QStringLiteral("Mno"), PadAccountNo(session(), mno, 6));
}

void frmSakhPatrak::afterAdd()
{
    guarded(session(), screenName(), QStringLiteral("Add"), [&] {
        m_proposed = QString::number(NumberSeries::propose(session().db(), landRegisterSeries()));
        form().setText(kRegNo, m_proposed);
    });
}

bool frmSakhPatrak::validateField(const QString& name)
{
    if (name == kRegNo)
        return regNoCheck();
    if (name == kMno)
        return memberCheck();
    return true;
}

// Leaving the register number of a new statement: a whole number that no
// statement has. The proposed number taken at another desk meanwhile gives
// way to the next free one.
bool frmSakhPatrak::regNoCheck()
{
    if (!addMode() || form().isLocked(kRegNo))
        return true;
    const QString typed = form().text(kRegNo).trimmed();
    const std::optional<qint64> number = parseTypedInteger(typed);
    if (typed.isEmpty() || !number || *number <= 0) {
        Notice(session(), windowTitle(),
               typed.isEmpty() ? QStringLiteral("Type the register number.")
                               : QStringLiteral("The register number \"%1\" is not a whole number above 0.").arg(typed));
        return false;
    }
    bool fine = true;
    guarded(session(), screenName(), QStringLiteral("Register No Validate"), [&] {
        if (!LandStatementExists(session().db(), *number))
            return;
        if (typed == m_proposed) {
            m_proposed = QString::number(NumberSeries::propose(session().db(), landRegisterSeries()));
            form().setText(kRegNo, m_proposed);
            return;
        }
        ShowMessage(session(), 7, MsgOk, QString(), MsgEx2);
        fine = false;
    });
    return fine;
}

// Leaving the member number: padded, and the member's name shown (none for a
// number no member has).
bool frmSakhPatrak::memberCheck()
{
    return paddedNumberCheck(kMno, 6, QStringLiteral("Mno Validate"), true, [this](const QString& mno) {
        form().setText(QStringLiteral("txtName"), GetAccountName(session(), mno, QStringLiteral("MEMB")));
        return true;
    });
}

void frmSakhPatrak::checkRow(const QSqlRecord&, const QSqlRecord& row, bool adding)
{
    if (!adding)
        return;
    const qint64 regNo = row.value(QStringLiteral("RegNo")).toLongLong();
    if (regNo <= 0) {
        form().widget(kRegNo)->setFocus();
        refuseWithNotice(session(), windowTitle(), QStringLiteral("Type the register number."));
    }
}

// The proposed number is taken now, the next free one if another desk took
// it; a typed number is claimed, refused when another desk saved it first.
QSqlRecord frmSakhPatrak::writeNew(const QSqlRecord& row)
{
    Database& db = session().db();
    QSqlRecord r = row;
    const qint64 typed = row.value(QStringLiteral("RegNo")).toLongLong();
    if (QString::number(typed) == m_proposed) {
        r.setValue(QStringLiteral("RegNo"), NumberSeries::take(db, landRegisterSeries()));
    } else if (!NumberSeries::claim(db, landRegisterSeries(), typed)) {
        ShowMessage(session(), 7, MsgOk, QString(), MsgEx2);
        throw Refused(QStringLiteral("register number in use"));
    }
    return rows().insertRow(r);
}

QWidget* openfrmSakhPatrak(Session& session, QWidget* parent)
{
    return new frmSakhPatrak(session, parent);
}

} // namespace kovira
